/*
 * Checks the shipped JSON tables under content/tables. Each is parsed, turned into a typed table,
 * encoded, decoded and encoded again, with both bytes and JSON compared; a second test looks up
 * the coin item and follows the levels linked by NEXT_ID. The tests get their data through
 * ReadContent, so the source tree must be present when they run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables/AnyTable.h"
#include "data/tables/TableCodec.h"
#include "data/tables/TableJson.h"

namespace {

// Three steps up from tests/data/tables lead to the root that holds content.
const std::filesystem::path kContentTables =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "tables";

nlohmann::ordered_json ReadContent(const char* type)
{
    // The open is not checked here: a missing file gives empty text, which goes on to
    // ParseTableJson.
    std::ifstream file(kContentTables / (std::string(type) + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return ParseTableJson(text.str());
}

TEST(ContentTables, EachDecodesAndEncodesBackUnchanged)
{
    for (const char* type : {"GAME_CONSTANT", "ITEMS", "ITEMS_TYPE", "LEVEL"}) {
        SCOPED_TRACE(type);
        nlohmann::ordered_json source = ReadContent(type);
        AnyTable table = AnyTableFromJson(source);
        EXPECT_EQ(TableTypeName(TypeOf(table)), type);
        std::vector<std::uint8_t> bytes = EncodeAnyTable(table);
        AnyTable decoded = DecodeAnyTable(TypeOf(table), bytes);
        EXPECT_EQ(EncodeAnyTable(decoded), bytes);
        EXPECT_EQ(AnyTableToJson(decoded), source);
    }
}

TEST(ContentTables, CoinItemAndTheLevelChainArePresent)
{
    ITEMS items = TableFromJson<ITEMS>(ReadContent("ITEMS"));
    const ITEMS_DATA* coin = items.Para.Find(2010101);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->ID, 2010101);
    EXPECT_GE(coin->INIT_COUNT, 0);

    LEVEL levels = TableFromJson<LEVEL>(ReadContent("LEVEL"));
    const LEVEL_DATA* first = levels.Para.Find(3010101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SCENE, "Farm_01");
    std::vector<std::int32_t> chain;
    for (const LEVEL_DATA* level = first; level != nullptr; level = levels.Para.Find(level->NEXT_ID)) {
        ASSERT_TRUE(level->SCENE.has_value());
        // Checked before the push: a chain already as long as the table has to revisit a row, so a
        // cycle fails here instead of running forever.
        ASSERT_LT(chain.size(), levels.Para.size()) << "NEXT_ID loops";
        chain.push_back(level->ID);
        if (level->NEXT_ID == 0) {
            break;
        }
        ASSERT_TRUE(levels.Para.Contains(level->NEXT_ID)) << "dangling NEXT_ID " << level->NEXT_ID;
    }
    EXPECT_EQ(chain, (std::vector<std::int32_t>{3010101, 3010102, 3010103}));
}

}  // namespace
