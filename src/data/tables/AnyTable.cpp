/*
 * Bridges a table type known only at run time to the typed codec and JSON functions. Going in, a
 * switch on TableType picks the template instance; going out, std::visit picks it from the
 * alternative the variant holds.
 */
#include "data/tables/AnyTable.h"

#include "data/tables/TableCodec.h"
#include "data/tables/TableJson.h"

TableType TypeOf(const AnyTable& table)
{
    return std::visit([](const auto& each) { return TableTraits<std::decay_t<decltype(each)>>::Type; }, table);
}

AnyTable DecodeAnyTable(TableType type, std::span<const std::uint8_t> bytes)
{
    switch (type) {
    case TableType::GAME_CONSTANT: return DecodeTable<GAME_CONSTANT>(bytes);
    case TableType::ITEMS: return DecodeTable<ITEMS>(bytes);
    case TableType::ITEMS_TYPE: return DecodeTable<ITEMS_TYPE>(bytes);
    case TableType::LEVEL: return DecodeTable<LEVEL>(bytes);
    }
    // Reached only when `type` holds a value outside the enumerators. Leaving out a default case
    // lets compilers warn when a new table type is not handled above.
    throw TableCodecError("not a table type");
}

std::vector<std::uint8_t> EncodeAnyTable(const AnyTable& table)
{
    return std::visit([](const auto& each) { return EncodeTable(each); }, table);
}

nlohmann::ordered_json AnyTableToJson(const AnyTable& table)
{
    return std::visit([](const auto& each) { return TableToJson(each); }, table);
}

AnyTable AnyTableFromJson(const nlohmann::ordered_json& json)
{
    switch (TableTypeOfJson(json)) {
    case TableType::GAME_CONSTANT: return TableFromJson<GAME_CONSTANT>(json);
    case TableType::ITEMS: return TableFromJson<ITEMS>(json);
    case TableType::ITEMS_TYPE: return TableFromJson<ITEMS_TYPE>(json);
    case TableType::LEVEL: return TableFromJson<LEVEL>(json);
    }
    throw TableCodecError("not a table type");
}
