// Decoding a 10,000-row table: our codec against protoc's generated parser on the very same bytes.
// Both build a fresh table per iteration and free it, as the loader does.

#include <benchmark/benchmark.h>

#include <string>

#include "data/tables/TableCodec.h"
#include "proto/table_layout.pb.h"

namespace {

// Two tables of different shape, one mostly strings and one mixing numbers with arrays, are built
// in memory, encoded once and then decoded over and over. OurCodec and Protobuf are the two timed
// loops, and both read the same cached bytes. The input comes from EncodeTable in either case, so
// the protobuf runs also depend on its output being readable as table_layout messages. Each loop
// compares the decoded row count with kRows, which ties the builders and the checks together.
constexpr int kRows = 10000;

ITEMS ManyItems()
{
    ITEMS table;
    for (int i = 0; i < kRows; ++i) {
        ITEMS_DATA row;
        row.ID = 2010101 + i;
        row.NAME = "Item " + std::to_string(i);
        row.DESCRIPTION = "A description long enough to leave small-string storage, #" + std::to_string(i);
        row.TYPE = i % 7;
        // Every third row holds 0: row 3 gives 0, while rows 4 and 5 give 4 and 5.
        row.INIT_COUNT = i % 3 == 0 ? 0 : i;
        row.ATLAS = "ItemIcons";
        row.ICON = "Icon_" + std::to_string(i);
        // Odd rows leave COMMENT as the row type's default.
        if (i % 2 == 0) {
            row.COMMENT = "even";
        }
        // IDs run from 2010101 to 2020100 without repeats, so no row is lost to a duplicate key
        // and the count stays at kRows.
        table.Para.TryAdd(row.ID, std::move(row));
    }
    return table;
}

GAME_CONSTANT ManyConstants()
{
    GAME_CONSTANT table;
    for (int i = 0; i < kRows; ++i) {
        GAME_CONSTANT_DATA row;
        row.ID = 1010101 + i;
        row.DESCRIPTION = "Constant " + std::to_string(i);
        row.INT_VALUE = -i;
        row.FLOAT_VALUE = 0.25f * static_cast<float>(i);
        // Row 5 holds 5, 6, 7 and 1000000, with INT_VALUE -5 and FLOAT_VALUE 1.25.
        row.INT_ARRAY = {i, i + 1, i + 2, 1000000};
        row.FLOAT_ARRAY = {1.5f, 2.5f};
        row.STRING_ARRAY = {"a", "b"};
        table.Para.TryAdd(row.ID, std::move(row));
    }
    return table;
}

const std::vector<std::uint8_t>& ItemsBytes()
{
    // Built on the first call and reused afterwards. That call is made while the arguments of the
    // timed function are evaluated, so building and encoding stay outside its loop.
    static const std::vector<std::uint8_t> bytes = EncodeTable(ManyItems());
    return bytes;
}

const std::vector<std::uint8_t>& ConstantsBytes()
{
    static const std::vector<std::uint8_t> bytes = EncodeTable(ManyConstants());
    return bytes;
}

template <class TableT>
void OurCodec(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        // The table lives for one iteration, so its destruction is timed along with the decoding.
        TableT table = DecodeTable<TableT>(bytes);
        benchmark::DoNotOptimize(table);
        if (table.Para.size() != kRows) {
            state.SkipWithError("wrong row count");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <class Message>
void Protobuf(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        Message table;
        // The row count is looked at only if parsing succeeded. ParseFromArray takes an int
        // length, hence the cast.
        if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) || table.para_size() != kRows) {
            state.SkipWithError("protobuf did not parse the table");
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Items_OurCodec(benchmark::State& state) { OurCodec<ITEMS>(state, ItemsBytes()); }
void BM_Items_ProtobufMap(benchmark::State& state) { Protobuf<table_layout::ITEMS>(state, ItemsBytes()); }
// A protobuf map field has the same wire form as a repeated message of key and value, which lets
// one byte string serve two message types.
void BM_Items_ProtobufList(benchmark::State& state) { Protobuf<table_layout::ITEMS_LIST>(state, ItemsBytes()); }
void BM_GameConstant_OurCodec(benchmark::State& state) { OurCodec<GAME_CONSTANT>(state, ConstantsBytes()); }
void BM_GameConstant_ProtobufMap(benchmark::State& state)
{
    Protobuf<table_layout::GAME_CONSTANT>(state, ConstantsBytes());
}
void BM_GameConstant_ProtobufList(benchmark::State& state)
{
    Protobuf<table_layout::GAME_CONSTANT_LIST>(state, ConstantsBytes());
}

}  // namespace

BENCHMARK(BM_Items_OurCodec)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Items_ProtobufMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Items_ProtobufList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameConstant_OurCodec)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameConstant_ProtobufMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameConstant_ProtobufList)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
