/*
 * Dispatches from a run-time key to the typed Write and Read overloads. One tuple, KnownTypes,
 * fixes the numbering: knownTypes is derived from it and WithType walks it to turn a key back into
 * a static type. Serialize and Deserialize check the key range first, then the type held in the
 * std::any, so the casts that follow cannot fail.
 */
#include "data/tables/KolviDataSerializer.h"

#include <string>
#include <tuple>

#include "data/tables/TableCodecError.h"

namespace {

// The order of knownTypes; a type's key is its index.
using KnownTypes = std::tuple<GAME_CONSTANT, GAME_CONSTANT_DATA, ITEMS, ITEMS_DATA, ITEMS_TYPE, ITEMS_TYPE_DATA,
                              LEVEL, LEVEL_DATA, TableEntry<GAME_CONSTANT_DATA>, TableEntry<ITEMS_DATA>,
                              TableEntry<ITEMS_TYPE_DATA>, TableEntry<LEVEL_DATA>>;

// Indexed by the same key as KnownTypes, so both must keep the same order: key 3 is ITEMS_DATA and
// key 9 is the ITEMS entry.
constexpr std::array<const char*, 12> kTypeNames{
    "GAME_CONSTANT", "GAME_CONSTANT_DATA", "ITEMS", "ITEMS_DATA", "ITEMS_TYPE", "ITEMS_TYPE_DATA", "LEVEL",
    "LEVEL_DATA", "GAME_CONSTANT entry", "ITEMS entry", "ITEMS_TYPE entry", "LEVEL entry"};

template <std::size_t... I>
std::array<std::type_index, sizeof...(I)> TypeIndexes(std::index_sequence<I...>)
{
    return {std::type_index(typeid(std::tuple_element_t<I, KnownTypes>))...};
}

[[noreturn]] void FailSubtype(int key)
{
    throw TableCodecError(std::string("unexpected sub-type: the value is not a ") + kTypeNames[key]);
}

// Calls f with a value-initialised object of the type of key (only to name the type).
template <class F, std::size_t... I>
void WithType(int key, F&& f, std::index_sequence<I...>)
{
    ((key == static_cast<int>(I) ? (f(std::tuple_element_t<I, KnownTypes>{}), 0) : 0), ...);
}

// Tells Deserialize which form of Read to call: entries are passed as plain pairs, tables and rows
// as optionals.
template <class T>
struct IsEntry : std::false_type {};
template <class Row>
struct IsEntry<TableEntry<Row>> : std::true_type {};

}  // namespace

const std::array<std::type_index, 12> KolviDataSerializer::knownTypes =
    TypeIndexes(std::make_index_sequence<std::tuple_size_v<KnownTypes>>{});

int KolviDataSerializer::GetKeyImpl(std::type_index type) const
{
    for (std::size_t i = 0; i < knownTypes.size(); ++i) {
        if (knownTypes[i] == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KolviDataSerializer::Serialize(int key, const std::any& value, Writer& writer) const
{
    if (key < 0 || key >= static_cast<int>(knownTypes.size())) {
        return;
    }
    // An empty value is an error here, while Deserialize accepts one and starts a new object.
    if (!value.has_value() || std::type_index(value.type()) != knownTypes[key]) {
        FailSubtype(key);
    }
    WithType(
        key,
        [&](auto tag) {
            using T = decltype(tag);
            // The pointer form of any_cast reads the object in place instead of copying a whole
            // table.
            Write(*std::any_cast<T>(&value), writer);
        },
        std::make_index_sequence<std::tuple_size_v<KnownTypes>>{});
}

std::any KolviDataSerializer::Deserialize(int key, std::any value, Reader& reader) const
{
    if (key < 0 || key >= static_cast<int>(knownTypes.size())) {
        return {};
    }
    if (value.has_value() && std::type_index(value.type()) != knownTypes[key]) {
        FailSubtype(key);
    }
    std::any result;
    WithType(
        key,
        [&](auto tag) {
            using T = decltype(tag);
            if constexpr (IsEntry<T>::value) {
                // A pair starts from the one given, else from key 0 and no row.
                T start = value.has_value() ? std::any_cast<T&&>(std::move(value)) : T{0, std::nullopt};
                result = Read(std::move(start), reader);
            } else {
                // Left empty when no value was given, which makes Read create the object.
                std::optional<T> start;
                if (value.has_value()) {
                    start.emplace(std::any_cast<T&&>(std::move(value)));
                }
                result = Read(std::move(start), reader);
            }
        },
        std::make_index_sequence<std::tuple_size_v<KnownTypes>>{});
    return result;
}
