/*
 * Pins down the exact bytes that EncodeTable writes, then checks that DecodeTable restores what
 * was encoded and that KolviDataSerializer picks a type by number. Expected bytes are assembled
 * with the wire helpers rather than the codec, so a mistake shared by encoder and decoder still
 * shows in the layout tests. The round-trip tests compare whole tables first, then look at what
 * equality can't judge: the sign of zero and the bits of a NaN.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "data/tables/TableCodec.h"
#include "WireBuilder.h"

using namespace wire;

namespace {

// Rows are encoded only as part of a table, so the row goes in under key 1 and callers compare
// with Entry(1, ...). A row type that is neither LEVEL_DATA nor ITEMS_DATA selects GAME_CONSTANT,
// so a further row type needs its own branch here.
template <class Row>
Bytes RowBytes(const Row& row)
{
    typename std::conditional_t<std::is_same_v<Row, LEVEL_DATA>, LEVEL,
                                std::conditional_t<std::is_same_v<Row, ITEMS_DATA>, ITEMS, GAME_CONSTANT>>
        table;
    table.Para.TryAdd(1, row);
    return EncodeTable(table);
}

TEST(WriteLayout, IntegersAlwaysWrittenTextsOnlyWhenPresent)
{
    LEVEL_DATA level;  // ID 0, no texts
    level.SCENE = "";  // present but empty: written
    EXPECT_EQ(RowBytes(level), Entry(1, Int(1, 0) + Int(4, 0) + Int(5, 0) + Int(6, 0) + Text(7, "")));
}

TEST(WriteLayout, NegativeInt32TakesTenBytes)
{
    ITEMS_DATA item;
    item.ID = -1;
    // Sign extension makes -1 sixty-four one bits: nine groups of seven give nine 0xff bytes, and
    // the one bit left over gives the closing 0x01. The leading 0x08 is field 1 with wire type 0.
    Bytes expected = Bytes{0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01} + Int(4, 0) + Int(5, 0);
    EXPECT_EQ(RowBytes(item), Entry(1, expected));
}

TEST(WriteLayout, ArraysOneFieldPerElementAbsentTextsSkipped)
{
    GAME_CONSTANT_DATA constant;
    constant.ID = 5;
    constant.DESCRIPTION = "d";
    constant.FLOAT_VALUE = 1.0f;
    constant.INT_ARRAY = {3, -1};
    constant.FLOAT_ARRAY = {0.5f};
    constant.STRING_ARRAY = {"a", std::nullopt, "b"};
    // Each array element carries its own header instead of sharing one packed block. The absent
    // middle text leaves no trace, so three elements become two fields and the gap can't be
    // recovered on reading.
    Bytes expected = Int(1, 5) + Text(2, "d") + Int(3, 0) + Fixed32(4, 0x3f800000) + Int(6, 3) + Int(6, -1) +
                     Fixed32(7, 0x3f000000) + Text(8, "a") + Text(8, "b");
    EXPECT_EQ(RowBytes(constant), Entry(1, expected));
}

TEST(WriteLayout, EntryWithoutRowWritesOnlyItsKey)
{
    ITEMS table;
    table.Para.TryAdd(0, std::nullopt);
    // The key is written even when it is 0, while a missing row drops field 2 altogether; an empty
    // row would still leave a header and a zero length.
    EXPECT_EQ(EncodeTable(table), Len(1, Int(1, 0)));
}

// Every property set, keys deliberately out of order, many rows: written and read back unchanged, in
// the same order.
TEST(CodecRoundTrip, FullTablesComeBackEqualInDictionaryOrder)
{
    LEVEL levels;
    GAME_CONSTANT constants;
    for (int i = 0; i < 2000; ++i) {
        // 2003 is prime and doesn't divide 7919, so the 2000 keys are distinct and TryAdd must
        // succeed each time. They lie between -1000 and 1002; i = 1 gives 7919 % 2003 - 1000 =
        // 910, the key looked up at the end for the negative zero.
        std::int32_t key = (i * 7919) % 2003 - 1000;
        LEVEL_DATA level;
        level.ID = key;
        level.NAME = "Level " + std::to_string(i);
        level.DESCRIPTION = i % 3 ? std::optional<std::string>("\xe5\x86\x9c\xe5\x9c\xba") : std::nullopt;
        level.NEXT_ID = key + 1;
        level.CHAPTER_ID = -i;
        level.INDEX = i;
        level.SCENE = "Farm_" + std::to_string(i);
        level.ATLAS = "";
        level.ICON = std::string(300, 'i');  // a length that needs two varint bytes
        level.COMMENT = i % 2 ? std::optional<std::string>("c") : std::nullopt;
        ASSERT_TRUE(levels.Para.TryAdd(key, level));

        GAME_CONSTANT_DATA constant;
        constant.ID = key;
        constant.INT_VALUE = std::numeric_limits<std::int32_t>::min() + i;
        constant.FLOAT_VALUE = i == 1 ? -0.0f : 1.0f / static_cast<float>(i + 1);
        constant.INT_ARRAY = {i, -i};
        constant.FLOAT_ARRAY = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
        constant.STRING_ARRAY = {"x", ""};
        // Every tenth entry has a key but no row, so absent rows are covered among present ones.
        ASSERT_TRUE(constants.Para.TryAdd(key, i % 10 ? std::optional(constant) : std::nullopt));
    }
    LEVEL levelsBack = DecodeTable<LEVEL>(EncodeTable(levels));
    EXPECT_EQ(levelsBack, levels);
    for (const auto& [key, row] : levels.Para) {
        ASSERT_NE(levelsBack.Para.Find(key), nullptr) << key;
        EXPECT_EQ(levelsBack.Para.Find(key)->ID, key);
    }
    EXPECT_FALSE(levelsBack.Para.Contains(5000));
    GAME_CONSTANT back = DecodeTable<GAME_CONSTANT>(EncodeTable(constants));
    EXPECT_EQ(back, constants);
    // == does not tell -0 from 0.
    ASSERT_NE(back.Para.Find(910), nullptr);
    EXPECT_TRUE(std::signbit(back.Para.Find(910)->FLOAT_VALUE));
}

TEST(CodecRoundTrip, NaNKeepsItsBits)
{
    GAME_CONSTANT_DATA constant;
    // A NaN is unequal even to itself, so comparing tables would fail on a perfect copy; the bits
    // are compared instead.
    constant.FLOAT_VALUE = std::bit_cast<float>(0x7fc01234u);
    GAME_CONSTANT table;
    table.Para.TryAdd(1, constant);
    GAME_CONSTANT back = DecodeTable<GAME_CONSTANT>(EncodeTable(table));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Para.Find(1)->FLOAT_VALUE), 0x7fc01234u);
}

TEST(KolviDataSerializerKeys, TypesAreKeyedByTheirPlaceInTheList)
{
    KolviDataSerializer serializer;
    // The numbers are positions, so inserting or reordering types shifts the keys that callers
    // pass to Serialize and Deserialize. A type outside the list gets -1.
    EXPECT_EQ(serializer.GetKeyImpl(typeid(GAME_CONSTANT)), 0);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(ITEMS_DATA)), 3);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(LEVEL_DATA)), 7);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(TableEntry<GAME_CONSTANT_DATA>)), 8);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(TableEntry<LEVEL_DATA>)), 11);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(int)), -1);
}

TEST(KolviDataSerializerKeys, GenericEntryPointsDispatchByKeyAndRefuseOtherTypes)
{
    KolviDataSerializer serializer;
    Bytes entry = Int(1, 4) + Len(2, Int(1, 4) + Text(2, "Feed"));
    google::protobuf::io::CodedInputStream reader(entry.data(), static_cast<int>(entry.size()));
    reader.PushLimit(static_cast<int>(entry.size()));
    std::any pair = serializer.Deserialize(9, {}, reader);
    auto* read = std::any_cast<TableEntry<ITEMS_DATA>>(&pair);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->first, 4);
    EXPECT_EQ(read->second->NAME, "Feed");

    EXPECT_FALSE(serializer.Deserialize(12, {}, reader).has_value());

    std::string out;
    {
        // The inner scope matters: destroying the writer and then the stream hands back unused
        // buffer space, so out has its final length only after the closing brace.
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream writer(&stream);
        serializer.Serialize(-1, ITEMS{}, writer);
        EXPECT_THROW(serializer.Serialize(2, LEVEL{}, writer), TableCodecError);
        serializer.Serialize(9, *read, writer);
    }
    // Only the last call leaves bytes: key -1 writes nothing and the mismatched LEVEL throws.
    // Fields 4 and 5 were absent from the input but come out as zeros, because integers are
    // written regardless.
    EXPECT_EQ(Bytes(out.begin(), out.end()), Int(1, 4) + Len(2, Int(1, 4) + Text(2, "Feed") + Int(4, 0) + Int(5, 0)));
}

}  // namespace
