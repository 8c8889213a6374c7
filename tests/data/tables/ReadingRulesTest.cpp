/*
 * Pins what the decoder accepts, how it fills gaps and what it refuses. Inputs are mostly
 * assembled with the wire helpers, so they can take shapes the encoder does not write: packed
 * arrays, missing keys, split rows, unknown fields. They go through DecodeTable, TryDecodeTable
 * or, for a stream of unknown length, KolviDataSerializer::Read. Refused input must raise
 * TableCodecError, and the BadFiles cases also check part of its text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>

#include <google/protobuf/io/zero_copy_stream_impl.h>

#include "data/tables/TableCodec.h"
#include "WireBuilder.h"

using namespace wire;

namespace {

// A row holding only the int arrays it was given, keyed 1, for the array cases.
GAME_CONSTANT ConstantsWith(std::vector<std::int32_t> ints, std::vector<float> floats = {},
                            std::vector<std::optional<std::string>> texts = {})
{
    // Key and ID are both 1 to match the Entry(1, Int(1, 1) + ...) of the cases, which leaves the
    // arrays as the only thing that can differ.
    GAME_CONSTANT_DATA row;
    row.ID = 1;
    row.INT_ARRAY = std::move(ints);
    row.FLOAT_ARRAY = std::move(floats);
    row.STRING_ARRAY = std::move(texts);
    GAME_CONSTANT table;
    table.Para.TryAdd(1, row);
    return table;
}

// The row holds only the inner message; the test wraps it in an entry with key 1.
struct ArrayCase {
    const char* name;
    Bytes row;
    GAME_CONSTANT expected;
};

class ArrayEncodings : public testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayEncodings, DecodeToTheSameArrays)
{
    const ArrayCase& c = GetParam();
    EXPECT_EQ(DecodeTable<GAME_CONSTANT>(Entry(1, c.row)), c.expected);
}

const std::uint32_t kOne = std::bit_cast<std::uint32_t>(1.0f);
const std::uint32_t kHalf = std::bit_cast<std::uint32_t>(0.5f);

// The Int(3, 0) in two cases sets a scalar to its default, so it breaks up the run without
// changing the expected row. Varint(~0ull) is the ten-byte form of -1. The names become test name
// suffixes, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrayEncodings,
    testing::Values(
        ArrayCase{"packed_ints", Int(1, 1) + Len(6, Varint(1) + Varint(2) + Varint(3)), ConstantsWith({1, 2, 3})},
        ArrayCase{"unpacked_ints", Int(1, 1) + Int(6, 1) + Int(6, 2) + Int(6, 3), ConstantsWith({1, 2, 3})},
        // A repeated field that comes back after another field appends to what was read.
        ArrayCase{"interrupted_run", Int(1, 1) + Int(6, 1) + Int(6, 2) + Int(3, 0) + Int(6, 3),
                  ConstantsWith({1, 2, 3})},
        ArrayCase{"packed_then_unpacked", Int(1, 1) + Len(6, Varint(1) + Varint(2)) + Int(6, 3),
                  ConstantsWith({1, 2, 3})},
        ArrayCase{"packed_negative_ints", Int(1, 1) + Len(6, Varint(~0ull) + Varint(7)), ConstantsWith({-1, 7})},
        ArrayCase{"empty_packed_run", Int(1, 1) + Len(6, {}), ConstantsWith({})},
        ArrayCase{"unpacked_floats", Int(1, 1) + Fixed32(7, kOne) + Fixed32(7, kHalf), ConstantsWith({}, {1.0f, 0.5f})},
        ArrayCase{"texts", Int(1, 1) + Text(8, "a") + Text(8, "") + Int(3, 0) + Text(8, "b"),
                  ConstantsWith({}, {}, {"a", "", "b"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayEncodingsPacked, PackedFloatsReadAsTheirUnpackedForm)
{
    // Fixed32 values go low byte first: 1.0f is 0x3f800000, hence 00 00 80 3f. The run is the bare
    // values end to end, with one header and length in front.
    Bytes packed{std::uint8_t(kOne), std::uint8_t(kOne >> 8), std::uint8_t(kOne >> 16), std::uint8_t(kOne >> 24),
                 std::uint8_t(kHalf), std::uint8_t(kHalf >> 8), std::uint8_t(kHalf >> 16), std::uint8_t(kHalf >> 24)};
    EXPECT_EQ(DecodeTable<GAME_CONSTANT>(Entry(1, Int(1, 1) + Len(7, packed))), ConstantsWith({}, {1.0f, 0.5f}));
}

TEST(ReadingRules, EmptyStreamIsAnEmptyTable)
{
    EXPECT_TRUE(DecodeTable<ITEMS>(Bytes{}).Para.empty());
    EXPECT_TRUE(DecodeTable<LEVEL>(Bytes{}).Para.empty());
}

TEST(ReadingRules, AReaderOverAStreamOfUnknownLengthStopsAtItsEnd)
{
    // No limit tells this reader where the message ends; the end of the stream does.
    Bytes bytes = Entry(2010101, Int(1, 2010101) + Text(2, "Coin")) + Entry(7, {});
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    google::protobuf::io::IstreamInputStream stream(&text);
    google::protobuf::io::CodedInputStream reader(&stream);
    ITEMS table = KolviDataSerializer::Read(std::optional<ITEMS>{}, reader);
    EXPECT_EQ(table, DecodeTable<ITEMS>(bytes));
    EXPECT_EQ(table.Para.size(), 2u);

    // A cut-short stream still fails instead of passing for a shorter table.
    std::istringstream cut(std::string(bytes.begin(), bytes.begin() + 5));
    // The five bytes are 0a 10 08 f5 d7: an entry that promises 16 bytes and stops inside the
    // varint of its key.
    google::protobuf::io::IstreamInputStream cutStream(&cut);
    google::protobuf::io::CodedInputStream cutReader(&cutStream);
    EXPECT_THROW(KolviDataSerializer::Read(std::optional<ITEMS>{}, cutReader), TableCodecError);
}

// An absent key reads as the int32 default, 0. The row's ID of 42 is not used in its place.
TEST(ReadingRules, EntryWithoutKeyIsStoredUnderZero)
{
    ITEMS table = DecodeTable<ITEMS>(Len(1, Len(2, Int(1, 42))));
    ASSERT_NE(table.Para.Find(0), nullptr);
    EXPECT_EQ(table.Para.Find(0)->ID, 42);
}

// Find gives null both for an unknown key and for a key without a row; only Contains tells the two
// apart.
TEST(ReadingRules, EntryWithoutRowKeepsTheKeyWithNoRow)
{
    LEVEL table = DecodeTable<LEVEL>(Len(1, Int(1, 3010101)));
    EXPECT_TRUE(table.Para.Contains(3010101));
    EXPECT_EQ(table.Para.Find(3010101), nullptr);
}

TEST(ReadingRules, EmptyRowMessageIsADefaultRow)
{
    // A zero-length field 2 still counts as a row, unlike a field 2 that is left out.
    ITEMS table = DecodeTable<ITEMS>(Len(1, Int(1, 9) + Len(2, {})));
    ASSERT_NE(table.Para.Find(9), nullptr);
    EXPECT_EQ(*table.Para.Find(9), ITEMS_DATA{});
}

TEST(ReadingRules, SecondRowFieldMergesIntoTheFirst)
{
    // The second field 2 carries only INIT_COUNT. NAME must survive it, so the decoder has to go
    // on filling the existing row rather than start a new one.
    ITEMS table = DecodeTable<ITEMS>(Len(1, Int(1, 9) + Len(2, Int(1, 9) + Text(2, "Egg")) + Len(2, Int(5, 4))));
    const ITEMS_DATA* row = table.Para.Find(9);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NAME, "Egg");
    EXPECT_EQ(row->INIT_COUNT, 4);
}

TEST(ReadingRules, EntriesAfterOtherFieldsJoinTheSameDictionaryInFileOrder)
{
    // Keys 7, 3, 5 are neither ascending nor descending, so a sorted container would fail. The
    // unknown field 2 between the entries must not start a new dictionary.
    ITEMS table = DecodeTable<ITEMS>(Entry(7, Int(1, 7)) + Int(2, 5) + Entry(3, Int(1, 3)) + Entry(5, Int(1, 5)));
    std::vector<std::int32_t> keys;
    for (const auto& [key, row] : table.Para) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::int32_t>{7, 3, 5}));
}

TEST(ReadingRules, UnknownFieldsOfEveryWireTypeAreSkippedAtEveryLevel)
{
    // Covers wire types 0, 1, 2 and 5 and a group (3 to 4). The group contains its own field 1,
    // which has to be skipped with it and not taken for a key or an ID. Bytes(8, 0xAA) is eight
    // bytes of 0xAA; with braces it would be two bytes.
    Bytes unknown = Int(20, 5) + Header(21, 1) + Bytes(8, 0xAA) + Text(22, "x") + Fixed32(23, 1) + Header(24, 3) +
                    Int(1, 9) + Header(24, 4);
    Bytes row = unknown + Int(1, 2010101) + unknown + Text(2, "Coin") + unknown;
    Bytes bytes = unknown + Len(1, unknown + Int(1, 2010101) + unknown + Len(2, row) + unknown) + unknown;
    ITEMS table = DecodeTable<ITEMS>(bytes);
    ASSERT_EQ(table.Para.size(), 1u);
    ASSERT_NE(table.Para.Find(2010101), nullptr);
    EXPECT_EQ(table.Para.Find(2010101)->NAME, "Coin");
}

TEST(ReadingRules, NegativeInt32ReadsBackFromTenBytes)
{
    // The minimum is written as a subtraction because 2147483648 does not fit in an int. The 11
    // bytes checked below are one header byte plus a ten-byte varint, since negatives are
    // sign-extended to 64 bits.
    Bytes row = Int(1, -1) + Int(4, -2147483647 - 1);
    ASSERT_EQ(Int(1, -1).size(), 11u);
    LEVEL table = DecodeTable<LEVEL>(Entry(-1, row));
    ASSERT_NE(table.Para.Find(-1), nullptr);
    EXPECT_EQ(table.Para.Find(-1)->ID, -1);
    EXPECT_EQ(table.Para.Find(-1)->NEXT_ID, -2147483647 - 1);
}

TEST(ReadingRules, EmptyTextIsPresentAndIllFormedUtf8BecomesReplacementCharacters)
{
    // The literal is split after \xff because a hex escape would swallow the following b as
    // another digit. The stray ff and the cut-off pair e2 82 each become one U+FFFD (ef bf bd), so
    // the pair counts as a single error.
    ITEMS table = DecodeTable<ITEMS>(Entry(1, Text(2, "") + Text(3, "a\xff" "b\xe2\x82") + Text(6, "\xe9\xb8\xa1")));
    const ITEMS_DATA* row = table.Para.Find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NAME, "");
    EXPECT_EQ(row->DESCRIPTION, "a\xef\xbf\xbd" "b\xef\xbf\xbd");
    EXPECT_EQ(row->ATLAS, "\xe9\xb8\xa1");  // well-formed text is left alone
    EXPECT_FALSE(row->ICON.has_value());
}

struct FailureCase {
    const char* name;
    Bytes bytes;
    const char* message;  // part of the failure's text
};

class BadFiles : public testing::TestWithParam<FailureCase> {};

TEST_P(BadFiles, FailWithAMessageSayingWhy)
{
    try {
        DecodeTable<ITEMS>(GetParam().bytes);
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // so it fails the test too.
        FAIL() << "decoded";
    } catch (const TableCodecError& failure) {
        EXPECT_NE(std::string(failure.what()).find(GetParam().message), std::string::npos) << failure.what();
    }
}

// In duplicate_missing_keys the first entry has no key and the second an explicit 0, so both land
// on 0. In length_past_end 20 bytes are promised and 2 follow. In row_length_past_entry the row
// claims 5 bytes where its entry has 2 left, so the limit is the enclosing entry and not just the
// file. overlong_varint has eleven bytes, one more than a 64-bit varint can take.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        FailureCase{"duplicate_key", Entry(5, Int(1, 5)) + Entry(5, Int(1, 6)), "duplicate key 5 in ITEMS"},
        FailureCase{"duplicate_key_apart", Entry(5, {}) + Int(9, 1) + Entry(5, {}), "duplicate key 5"},
        FailureCase{"duplicate_missing_keys", Len(1, {}) + Len(1, Int(1, 0)), "duplicate key 0"},
        FailureCase{"length_past_end", Header(1, 2) + Varint(20) + Int(1, 1), "length past the end"},
        FailureCase{"row_length_past_entry", Len(1, Int(1, 1) + Header(2, 2) + Varint(5) + Int(1, 1)),
                    "length past the end of the data in ITEMS entry"},
        FailureCase{"text_past_row", Entry(1, Header(2, 2) + Varint(9) + Bytes{'a'}), "in ITEMS_DATA"},
        FailureCase{"truncated_varint", Entry(1, Header(1, 0) + Bytes{0x80}), "truncated varint in ITEMS_DATA"},
        FailureCase{"overlong_varint", Entry(1, Header(1, 0) + Bytes(10, 0xff) + Bytes{0x01}), "ITEMS_DATA"},
        FailureCase{"known_field_wrong_wire_type", Entry(1, Text(1, "7")), "bad wire type 2 for field 1 in ITEMS_DATA"},
        FailureCase{"table_field_wrong_wire_type", Int(1, 3), "bad wire type 0 for field 1 in ITEMS"},
        FailureCase{"field_number_zero", Bytes{0x00, 0x00}, "bad field header in ITEMS"},
        FailureCase{"wire_type_seven", Header(30, 7), "unreadable unknown field 30"},
        FailureCase{"stray_end_group", Header(30, 4), "unreadable unknown field 30"},
        FailureCase{"unclosed_group", Header(30, 3) + Int(1, 1), "unreadable unknown field 30"},
        FailureCase{"truncated_fixed64", Header(30, 1) + Bytes(3, 0), "unreadable unknown field 30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingRules, EveryProperPrefixOfAOneRowFileFails)
{
    Bytes full = Entry(2010101, Int(1, 2010101) + Text(2, "Coin") + Int(5, 100));
    ASSERT_NO_THROW(DecodeTable<ITEMS>(full));
    // Starts at 1 because zero bytes are a valid empty table. The single entry spans all 20 bytes,
    // so each cut from 1 to 19 falls inside it; with two entries, a cut between them would decode.
    for (std::size_t length = 1; length < full.size(); ++length) {
        Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(DecodeTable<ITEMS>(prefix), TableCodecError) << "prefix of " << length << " bytes";
    }
}

TEST(ReadingRules, TryDecodeGivesTheFailureTextInsteadOfThrowing)
{
    std::string error;
    EXPECT_FALSE(TryDecodeTable<ITEMS>(Entry(1, {}) + Entry(1, {}), error).has_value());
    EXPECT_NE(error.find("duplicate key 1"), std::string::npos);
    // The string still holds the earlier failure here, so success is read from the returned
    // optional and not from the text.
    EXPECT_TRUE(TryDecodeTable<ITEMS>(Bytes{}, error).has_value());
}

}  // namespace
