#pragma once

#include <any>
#include <array>
#include <optional>
#include <typeindex>

#include <google/protobuf/io/coded_stream.h>

#include "data/tables/GAME_CONSTANT.h"
#include "data/tables/ITEMS.h"
#include "data/tables/ITEMS_TYPE.h"
#include "data/tables/LEVEL.h"
#include "data/tables/TableEntry.h"

// The codec of the table files: a fixed field-by-field reader and writer for the four tables, their rows
// and their key/row pairs, over the Protocol Buffers wire reader and writer. A type's key is its position
// in `knownTypes`. Every failure is a TableCodecError; nothing here catches.
class KolviDataSerializer {
public:
    using Reader = google::protobuf::io::CodedInputStream;
    using Writer = google::protobuf::io::CodedOutputStream;

    static const std::array<std::type_index, 12> knownTypes;

    // The type's position in knownTypes, or -1.
    int GetKeyImpl(std::type_index type) const;
    template <class T>
    static int KeyOf();

    // Writes value (holding exactly the type of key) with the writer for key; a key outside 0..11 writes
    // nothing. A value of another type fails with an unexpected sub-type error.
    void Serialize(int key, const std::any& value, Writer& writer) const;
    // Reads one message of the type of key into value (empty: start from a new object) and returns it;
    // a key outside 0..11 returns an empty value.
    std::any Deserialize(int key, std::any value, Reader& reader) const;

    // The fixed writers and readers. A reader reads up to the reader's current limit and merges into the
    // given object (or a new one); the object is returned.
    static void Write(const GAME_CONSTANT& value, Writer& writer);
    static void Write(const GAME_CONSTANT_DATA& value, Writer& writer);
    static void Write(const ITEMS& value, Writer& writer);
    static void Write(const ITEMS_DATA& value, Writer& writer);
    static void Write(const ITEMS_TYPE& value, Writer& writer);
    static void Write(const ITEMS_TYPE_DATA& value, Writer& writer);
    static void Write(const LEVEL& value, Writer& writer);
    static void Write(const LEVEL_DATA& value, Writer& writer);
    static void Write(const TableEntry<GAME_CONSTANT_DATA>& pair, Writer& writer);
    static void Write(const TableEntry<ITEMS_DATA>& pair, Writer& writer);
    static void Write(const TableEntry<ITEMS_TYPE_DATA>& pair, Writer& writer);
    static void Write(const TableEntry<LEVEL_DATA>& pair, Writer& writer);

    static GAME_CONSTANT Read(std::optional<GAME_CONSTANT> value, Reader& reader);
    static GAME_CONSTANT_DATA Read(std::optional<GAME_CONSTANT_DATA> value, Reader& reader);
    static ITEMS Read(std::optional<ITEMS> value, Reader& reader);
    static ITEMS_DATA Read(std::optional<ITEMS_DATA> value, Reader& reader);
    static ITEMS_TYPE Read(std::optional<ITEMS_TYPE> value, Reader& reader);
    static ITEMS_TYPE_DATA Read(std::optional<ITEMS_TYPE_DATA> value, Reader& reader);
    static LEVEL Read(std::optional<LEVEL> value, Reader& reader);
    static LEVEL_DATA Read(std::optional<LEVEL_DATA> value, Reader& reader);
    static TableEntry<GAME_CONSTANT_DATA> Read(TableEntry<GAME_CONSTANT_DATA> pair, Reader& reader);
    static TableEntry<ITEMS_DATA> Read(TableEntry<ITEMS_DATA> pair, Reader& reader);
    static TableEntry<ITEMS_TYPE_DATA> Read(TableEntry<ITEMS_TYPE_DATA> pair, Reader& reader);
    static TableEntry<LEVEL_DATA> Read(TableEntry<LEVEL_DATA> pair, Reader& reader);

    // Bytes that Write puts on the wire for the object.
    static std::size_t SizeOf(const GAME_CONSTANT& value);
    static std::size_t SizeOf(const ITEMS& value);
    static std::size_t SizeOf(const ITEMS_TYPE& value);
    static std::size_t SizeOf(const LEVEL& value);
};

template <class T>
int KolviDataSerializer::KeyOf()
{
    return KolviDataSerializer{}.GetKeyImpl(typeid(T));
}
