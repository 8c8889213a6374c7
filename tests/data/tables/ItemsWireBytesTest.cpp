/*
 * Pins the encoded form of a one-row ITEMS table to literal bytes, in both directions, so an
 * encoder and decoder that changed together would still be caught.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/tables/TableCodec.h"

namespace {

// 0a 0e opens a 14-byte entry; 08 f5 d7 7a is key 2010101 (117 + 87*128 + 122*16384); 12 08 opens
// an 8-byte row with the same ID, then zeros for fields 4 and 5.
const std::vector<std::uint8_t> kCoinOnlyItems{0x0a, 0x0e, 0x08, 0xf5, 0xd7, 0x7a, 0x12, 0x08,
                                               0x08, 0xf5, 0xd7, 0x7a, 0x20, 0x00, 0x28, 0x00};

ITEMS CoinOnlyItems()
{
    ITEMS_DATA coin;
    coin.ID = 2010101;
    ITEMS table;
    table.Para.TryAdd(2010101, coin);
    return table;
}

TEST(ItemsWireBytes, CoinRowIsWrittenAsTheKnownSixteenBytes)
{
    EXPECT_EQ(EncodeTable(CoinOnlyItems()), kCoinOnlyItems);
}

TEST(ItemsWireBytes, KnownSixteenBytesDecodeToTheCoinRow)
{
    ITEMS table = DecodeTable<ITEMS>(kCoinOnlyItems);
    ASSERT_EQ(table.Para.size(), 1u);
    const ITEMS_DATA* coin = table.Para.Find(2010101);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->ID, 2010101);
    EXPECT_EQ(coin->TYPE, 0);
    EXPECT_EQ(coin->INIT_COUNT, 0);
    EXPECT_FALSE(coin->NAME.has_value());
    EXPECT_FALSE(coin->ICON.has_value());
    EXPECT_EQ(table, CoinOnlyItems());
}

}  // namespace
