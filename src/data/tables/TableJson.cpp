/*
 * Turns tables into ordered JSON and back through two sets of overloads, ToJson for writing and
 * FromJson for reading. Both directions walk a row with the same field visitor, so the property
 * names and their order come from one place. Reading is strict: the shape of each object is
 * checked before its values are used, and the first problem throws TableCodecError. The `where`
 * text passed down gains a part at each step (table, entry, key, field, array index), so the
 * message points at the exact value. The public functions at the end bind these templates to the
 * four table types.
 */
#include "data/tables/TableJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

#include "data/tables/TableCodecError.h"
#include "data/tables/TableFields.h"

using Json = nlohmann::ordered_json;

namespace {

// These two bit patterns have names in the JSON, and writer and reader both use the constants, so
// a named NaN comes back with the same sign and payload.
constexpr std::uint32_t kQuietNaN = 0x7fc00000u;
constexpr std::uint32_t kNegativeQuietNaN = 0xffc00000u;

// Takes the float's bits, not the float: under emscripten's JavaScript exceptions a call that may
// throw goes through JavaScript, where a float argument becomes a number and a signalling NaN's
// payload is lost (0x7f800001 arrives as 0x7fc00001).
Json FloatBitsToJson(std::uint32_t bits)
{
    const float value = std::bit_cast<float>(bits);
    if (std::isfinite(value)) {
        // Through the float's own shortest form, so 0.1f prints as 0.1 and reads back as the same float.
        char text[32];
        // Widening 0.1f straight to double would print 0.10000000149011612. The text "0.1" goes
        // through strtod instead, giving the double that prints as 0.1. to_chars writes no
        // terminator and strtod needs one; the shortest form of a float is well under 32
        // characters, so there is room for it.
        auto result = std::to_chars(text, text + sizeof text, value);
        *result.ptr = '\0';
        return std::strtod(text, nullptr);
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (bits == kQuietNaN) {
        return "NaN";
    }
    if (bits == kNegativeQuietNaN) {
        return "-NaN";
    }
    char text[16];
    // A NaN with other bits keeps its payload as text: 0x7f800001 becomes "0x7f800001", exactly
    // the ten characters that the reader asks for.
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(bits));
    return text;
}

Json ToJson(std::int32_t value) { return value; }
// Takes a reference so that the bits are picked up from memory and the float itself is not passed
// as an argument.
Json ToJson(const float& value) { return FloatBitsToJson(std::bit_cast<std::uint32_t>(value)); }
Json ToJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

template <class T>
Json ToJson(const std::vector<T>& values)
{
    // Starts as an explicit array, because a default Json is null and an empty vector would then
    // print as null, which the reader refuses.
    Json array = Json::array();
    for (const auto& value : values) {
        array.push_back(ToJson(value));
    }
    return array;
}

template <class Row>
Json RowToJson(const Row& row)
{
    Json object = Json::object();
    // The field's type selects the ToJson overload, so a field of a new type needs an overload
    // here and a matching FromJson.
    VisitFields(row, [&](const char* name, const auto& value) { object[name] = ToJson(value); });
    return object;
}

template <class Table>
Json ToJsonTable(const Table& table)
{
    Json entries = Json::array();
    for (const auto& [key, row] : table.Para) {
        Json entry = Json::object();
        entry["key"] = key;
        entry["row"] = row ? RowToJson(*row) : Json(nullptr);
        entries.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["type"] = TableTraits<Table>::Name;
    json["entries"] = std::move(entries);
    return json;
}

// Where in the document a value came from, for the error message.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TableCodecError(where + ": " + what); }

void FromJson(const Json& json, std::int32_t& out, const std::string& where)
{
    bool fits = false;
    // The unsigned test has to come first, since is_number_integer is true for unsigned values as
    // well. Read as int64, 18446744073709551615 would turn into -1 and pass the range check. A
    // number written with a fraction, even 1.0, is neither kind and is refused.
    if (json.is_number_unsigned()) {
        fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    } else if (json.is_number_integer()) {
        std::int64_t value = json.get<std::int64_t>();
        fits = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    } else {
        Fail(where, "expected a whole number, got " + std::string(json.type_name()));
    }
    if (!fits) {
        Fail(where, json.dump() + " is outside the int32 range");
    }
    out = static_cast<std::int32_t>(json.get<std::int64_t>());
}

void FromJson(const Json& json, float& out, const std::string& where)
{
    if (json.is_number()) {
        // Whole numbers are accepted too, so 3 and 3.0 give the same float.
        double value = json.get<double>();
        // Halfway between FLT_MAX and the next power of two: from there on a double rounds to infinity.
        // (The shortest forms of the largest floats lie just above FLT_MAX and still round to it.)
        constexpr double kFloatRoundsToInfinity = 3.4028235677973366e+38;
        // The comparison is negated so that a NaN held as a JSON number fails as well; a plain >=
        // test would let it through.
        if (!(std::fabs(value) < kFloatRoundsToInfinity)) {
            Fail(where, json.dump() + " is outside the float range");
        }
        out = static_cast<float>(value);
        return;
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "Infinity" || text == "-Infinity") {
            out = text[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
            return;
        }
        if (text == "NaN" || text == "-NaN") {
            out = std::bit_cast<float>(text[0] == '-' ? kNegativeQuietNaN : kQuietNaN);
            return;
        }
        std::uint32_t bits = 0;
        // Ten characters are "0x" plus eight digits. The prefix is skipped by hand because
        // from_chars does not accept it in base 16.
        if (text.size() == 10 && text.starts_with("0x")) {
            auto result = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
            // The parse must end at the last character, which refuses "0x7fc0000g", and the bits
            // must be a NaN: "0x3f800000" is 1.0 and has to be written as a number.
            if (result.ec == std::errc() && result.ptr == text.data() + text.size() &&
                std::isnan(std::bit_cast<float>(bits))) {
                out = std::bit_cast<float>(bits);
                return;
            }
        }
        Fail(where, "\"" + text + "\" is not a number (only NaN, -NaN, Infinity, -Infinity or a NaN's bits 0x........)");
    }
    Fail(where, "expected a number, got " + std::string(json.type_name()));
}

void FromJson(const Json& json, std::optional<std::string>& out, const std::string& where)
{
    if (json.is_null()) {
        out.reset();
    } else if (json.is_string()) {
        out = json.get<std::string>();
    } else {
        Fail(where, "expected text or null, got " + std::string(json.type_name()));
    }
}

template <class T>
void FromJson(const Json& json, std::vector<T>& out, const std::string& where)
{
    if (!json.is_array()) {
        Fail(where, "expected an array, got " + std::string(json.type_name()));
    }
    out.clear();
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // The element is created first and filled in place by the overload for its type; its index
        // is added to the path, as in "[2]" for the third one.
        FromJson(json[i], out.emplace_back(), where + "[" + std::to_string(i) + "]");
    }
}

// Every member present, nothing else: a misspelt property must not silently read as absent.
void RequireMembers(const Json& json, const std::set<std::string>& allowed, const std::string& where)
{
    if (!json.is_object()) {
        Fail(where, "expected an object, got " + std::string(json.type_name()));
    }
    // Two passes are needed: this one finds names that are not allowed, the next finds allowed
    // names that are absent.
    for (const auto& [name, value] : json.items()) {
        if (allowed.count(name) == 0) {
            Fail(where, "unknown field \"" + name + "\"");
        }
    }
    for (const auto& name : allowed) {
        if (!json.contains(name)) {
            Fail(where, "missing field \"" + name + "\"");
        }
    }
}

template <class Row>
Row RowFromJson(const Json& json, const std::string& where)
{
    Row row;
    std::set<std::string> names;
    // A first visit to the still unfilled row collects its field names, so the check follows the
    // row type without a separate list. After it, json.at(name) below cannot miss.
    VisitFields(row, [&](const char* name, auto&) { names.insert(name); });
    RequireMembers(json, names, where);
    VisitFields(row, [&](const char* name, auto& value) { FromJson(json.at(name), value, where + ": " + name); });
    return row;
}

template <class Table>
Table FromJsonTable(const Json& json)
{
    using Row = typename TableTraits<Table>::Row;
    const std::string tableName(TableTraits<Table>::Name);
    RequireMembers(json, {"type", "entries"}, tableName);
    // A "type" that is not text compares unequal and is reported here through dump, so it needs no
    // type check of its own.
    if (json.at("type") != tableName) {
        Fail(tableName, "\"type\" is " + json.at("type").dump() + ", not \"" + tableName + "\"");
    }
    const Json& entries = json.at("entries");
    if (!entries.is_array()) {
        Fail(tableName + ": entries", "expected an array, got " + std::string(entries.type_name()));
    }
    Table table;
    // Sizes the index once for the whole file: 100 entries get 256 slots, and TryAdd then never
    // has to rehash on the way.
    table.Para.Reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Until the key is read, the position from 0 identifies the entry; the key is appended
        // afterwards, so later messages carry both.
        std::string where = tableName + " entry " + std::to_string(i);
        const Json& entry = entries[i];
        RequireMembers(entry, {"key", "row"}, where);
        std::int32_t key = 0;
        FromJson(entry.at("key"), key, where + ": key");
        where += " (key " + std::to_string(key) + ")";
        std::optional<Row> row;
        if (!entry.at("row").is_null()) {
            row = RowFromJson<Row>(entry.at("row"), where);
        }
        // TryAdd leaves the dictionary unchanged on a repeated key. Failing discards the local
        // table, so the caller never receives a partly filled one.
        if (!table.Para.TryAdd(key, std::move(row))) {
            Fail(where, "duplicate key " + std::to_string(key));
        }
    }
    return table;
}

}  // namespace

Json TableToJson(const GAME_CONSTANT& table) { return ToJsonTable(table); }
Json TableToJson(const ITEMS& table) { return ToJsonTable(table); }
Json TableToJson(const ITEMS_TYPE& table) { return ToJsonTable(table); }
Json TableToJson(const LEVEL& table) { return ToJsonTable(table); }

// The return type cannot be deduced, so callers name the table type. The header declares the
// template without a body, which is why each supported type needs its own specialisation here.
template <>
GAME_CONSTANT TableFromJson<GAME_CONSTANT>(const Json& json)
{
    return FromJsonTable<GAME_CONSTANT>(json);
}
template <>
ITEMS TableFromJson<ITEMS>(const Json& json)
{
    return FromJsonTable<ITEMS>(json);
}
template <>
ITEMS_TYPE TableFromJson<ITEMS_TYPE>(const Json& json)
{
    return FromJsonTable<ITEMS_TYPE>(json);
}
template <>
LEVEL TableFromJson<LEVEL>(const Json& json)
{
    return FromJsonTable<LEVEL>(json);
}

TableType TableTypeOfJson(const Json& json)
{
    // The order matters: at("type") throws the library's own exception unless the value is an
    // object with that member. The entries are not looked at, so a caller can use this to choose
    // which TableFromJson to run.
    if (!json.is_object() || !json.contains("type") || !json.at("type").is_string()) {
        throw TableCodecError("table JSON: missing \"type\" (one of GAME_CONSTANT, ITEMS, ITEMS_TYPE, LEVEL)");
    }
    const std::string& name = json.at("type").get_ref<const std::string&>();
    std::optional<TableType> type = TableTypeFromName(name);
    if (!type) {
        throw TableCodecError("table JSON: \"" + name + "\" is not a table type");
    }
    return *type;
}

Json ParseTableJson(std::string_view text)
{
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        // The library's exceptions are rethrown as TableCodecError, so callers have one type to
        // catch for bad syntax and bad content.
        throw TableCodecError(std::string("table JSON: ") + failure.what());
    }
}
