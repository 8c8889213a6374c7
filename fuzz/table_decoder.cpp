// Arbitrary bytes as each of the four table files. Decoding either fails with TableCodecError or gives a
// table that survives both of its own round trips: wire form and JSON form.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/tables/AnyTable.h"
#include "data/tables/TableCodec.h"
#include "data/tables/TableJson.h"

namespace {

template <class TableT>
void CheckDecode(std::span<const std::uint8_t> bytes)
{
    TableT table;
    try {
        table = DecodeTable<TableT>(bytes);
    } catch (const TableCodecError&) {
        return;
    }
    std::vector<std::uint8_t> written = EncodeTable(table);
    TableT again = DecodeTable<TableT>(written);
    if (EncodeTable(again) != written) {
        std::abort();
    }
    TableT fromJson = TableFromJson<TableT>(ParseTableJson(TableToJson(table).dump()));
    if (EncodeTable(fromJson) != written) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    CheckDecode<GAME_CONSTANT>(bytes);
    CheckDecode<ITEMS>(bytes);
    CheckDecode<ITEMS_TYPE>(bytes);
    CheckDecode<LEVEL>(bytes);
    return 0;
}
