/*
 * Checks the JSON form of tables. One group of tests prints a table of awkward values and reads it
 * back, or looks at how single values are printed. The other feeds in faulty JSON, mostly by
 * editing one good ITEMS text, and expects a TableCodecError whose message points to the entry and
 * field. AwkwardConstants supplies the values, and its order matters because tests index into the
 * printed arrays.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "data/tables/AnyTable.h"
#include "data/tables/TableCodec.h"
#include "data/tables/TableJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Holds values that a careless printer loses: both int32 limits, infinities, three NaN bit
// patterns, negative zero, the smallest and largest floats, empty and quoted text, and an entry
// without a row. Positions 0, 2 and 4 of FLOAT_ARRAY and the entry order are used by the tests
// below.
GAME_CONSTANT AwkwardConstants()
{
    GAME_CONSTANT table;
    GAME_CONSTANT_DATA a;
    a.ID = 7;
    a.DESCRIPTION = "";
    a.FLOAT_VALUE = 0.1f;
    a.INT_ARRAY = {-2147483647 - 1, 2147483647};
    a.FLOAT_ARRAY = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     std::bit_cast<float>(0x7fc00000u), std::bit_cast<float>(0xffc00000u),
                     std::bit_cast<float>(0x7f800001u), -0.0f, std::numeric_limits<float>::denorm_min(),
                     std::numeric_limits<float>::max()};
    a.STRING_ARRAY = {"\xe9\xb8\xa1\xe8\x9b\x8b", "", "\"quoted\"\n"};
    table.Para.TryAdd(9, a);  // key and ID may differ
    table.Para.TryAdd(-3, std::nullopt);
    return table;
}

TEST(TableJson, PrintedFormEncodesToTheSameBytes)
{
    GAME_CONSTANT table = AwkwardConstants();
    std::string text = TableToJson(table).dump(2);
    GAME_CONSTANT back = TableFromJson<GAME_CONSTANT>(ParseTableJson(text));
    // Bytes are compared because a NaN is unequal to itself and -0 equals 0, so comparing the
    // tables would fail on the first and miss the second.
    EXPECT_EQ(EncodeTable(back), EncodeTable(table)) << text;
}

TEST(TableJson, FloatsPrintInTheirShortestFormAndAbsentDiffersFromEmpty)
{
    Json json = TableToJson(AwkwardConstants());
    const Json& row = json["entries"][0]["row"];
    EXPECT_EQ(json["type"], "GAME_CONSTANT");
    EXPECT_EQ(json["entries"][0]["key"], 9);
    // Compares the printed text: 0.1f widened to double would print as 0.10000000149011612.
    EXPECT_EQ(row["FLOAT_VALUE"].dump(), "0.1");
    EXPECT_EQ(row["DESCRIPTION"], "");
    EXPECT_TRUE(row["STRING_VALUE"].is_null());
    EXPECT_EQ(row["FLOAT_ARRAY"][0], "Infinity");
    EXPECT_EQ(row["FLOAT_ARRAY"][2], "NaN");
    // The plain pattern 0x7fc00000 prints as "NaN"; this one has other bits, so it is printed in
    // hex to come back exactly.
    EXPECT_EQ(row["FLOAT_ARRAY"][4], "0x7f800001");
    EXPECT_TRUE(json["entries"][1]["row"].is_null());
}

TEST(TableJson, TypeIsToldByName)
{
    EXPECT_EQ(TableTypeFromName("ITEMS"), TableType::ITEMS);
    EXPECT_EQ(TableTypeFromName("ITEMS_TYPE"), TableType::ITEMS_TYPE);
    EXPECT_EQ(TableTypeFromName("GAME_CONSTANT"), TableType::GAME_CONSTANT);
    EXPECT_EQ(TableTypeFromName("LEVEL"), TableType::LEVEL);
    // Names match by exact case, and a row type's name does not count as a table's.
    EXPECT_FALSE(TableTypeFromName("items").has_value());
    EXPECT_FALSE(TableTypeFromName("LEVEL_DATA").has_value());
    EXPECT_EQ(TableTypeName(TableType::ITEMS_TYPE), "ITEMS_TYPE");
    // Even a table with no entries must carry its type in the JSON, or it could not be read back.
    EXPECT_EQ(TypeOf(AnyTableFromJson(TableToJson(LEVEL{}))), TableType::LEVEL);
}

const char* const kGoodItems = R"({"type": "ITEMS", "entries": [
  {"key": 1, "row": {"ID": 1, "NAME": "Coin", "DESCRIPTION": null, "TYPE": 0, "INIT_COUNT": 5,
                     "ATLAS": null, "ICON": null, "COMMENT": null}}]})";

// Only the first match of from is replaced, so it must appear in kGoodItems with the same spacing;
// the test asserts that it was found.
struct BadJsonCase {
    const char* name;
    const char* from;  // replaced in kGoodItems
    const char* to;
    const char* message;
};

class BadJson : public testing::TestWithParam<BadJsonCase> {};

TEST_P(BadJson, FailsNamingTheEntryAndField)
{
    std::string text = kGoodItems;
    const BadJsonCase& c = GetParam();
    std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    try {
        // Parsing sits inside the try as well, because the syntax case already fails there.
        TableFromJson<ITEMS>(ParseTableJson(text));
        FAIL() << "accepted " << text;
    } catch (const TableCodecError& failure) {
        EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
    }
}

// Some cases also fix the order of checks. In misspelt_field ICON is missing too, yet the unknown
// ICONS is reported; in row_not_object the unknown "x" is reported and not the row of 1. While the
// key is missing or unreadable, the message names the entry by its zero-based index alone.
// 2147483648 is one above the int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Items, BadJson,
    testing::Values(
        BadJsonCase{"text_as_number", R"("NAME": "Coin")", R"("NAME": 3)",
                    "ITEMS entry 0 (key 1): NAME: expected text or null, got number"},
        BadJsonCase{"number_as_text", R"("INIT_COUNT": 5)", R"("INIT_COUNT": "5")",
                    "ITEMS entry 0 (key 1): INIT_COUNT: expected a whole number, got string"},
        BadJsonCase{"fraction", R"("INIT_COUNT": 5)", R"("INIT_COUNT": 5.5)", "INIT_COUNT: expected a whole number"},
        BadJsonCase{"out_of_range", R"("TYPE": 0)", R"("TYPE": 2147483648)", "TYPE: 2147483648 is outside the int32"},
        BadJsonCase{"missing_field", R"("ICON": null, )", "", "ITEMS entry 0 (key 1): missing field \"ICON\""},
        BadJsonCase{"misspelt_field", R"("ICON")", R"("ICONS")", "unknown field \"ICONS\""},
        BadJsonCase{"missing_key", R"("key": 1, )", "", "ITEMS entry 0: missing field \"key\""},
        BadJsonCase{"bad_key", R"("key": 1)", R"("key": null)", "ITEMS entry 0: key: expected a whole number"},
        BadJsonCase{"duplicate_key", "}}]}", R"(}}, {"key": 1, "row": null}]})",
                    "ITEMS entry 1 (key 1): duplicate key 1"},
        BadJsonCase{"row_not_object", R"("row": {)", R"("row": 1, "x": {)", "unknown field \"x\""},
        BadJsonCase{"wrong_table", R"("type": "ITEMS")", R"("type": "LEVEL")", "\"type\" is \"LEVEL\""},
        BadJsonCase{"syntax", "}}]}", "}}]", "table JSON:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableJson, FloatOutsideTheFloatRangeIsRefused)
{
    Json json = TableToJson(AwkwardConstants());
    // 1e300 fits a double, which is how the JSON library holds it, but lies far above the float
    // maximum of about 3.4e38.
    json["entries"][0]["row"]["FLOAT_VALUE"] = 1e300;
    EXPECT_THROW(TableFromJson<GAME_CONSTANT>(json), TableCodecError);
    json["entries"][0]["row"]["FLOAT_VALUE"] = "0x3f800000";  // bits of 1.0, not a NaN
    EXPECT_THROW(TableFromJson<GAME_CONSTANT>(json), TableCodecError);
}

}  // namespace
