// The writing direction: fields in ascending number, nothing packed, texts only when present.

#include "data/tables/KolviDataSerializer.h"
#include "data/tables/TableWire.h"

using namespace tablewire;

namespace {

using Writer = KolviDataSerializer::Writer;

// Adds up the bytes that Write emits for the same row. The total goes out as the row's length
// prefix, ahead of the row itself, so a field added to Write has to be counted here too, or a
// reader would end the row at the wrong byte.
std::size_t RowSize(const GAME_CONSTANT_DATA& row)
{
    // The bare 5 is FLOAT_VALUE: one tag byte and four fixed bytes, whatever the value. An int
    // costs its tag plus a varint, so 300 takes 3 bytes and -1 takes 11, since negatives are
    // sign-extended to ten bytes.
    std::size_t size = Int32FieldSize(row.ID) + TextFieldSize(2, row.DESCRIPTION) + Int32FieldSize(row.INT_VALUE) +
                       5 + TextFieldSize(5, row.STRING_VALUE);
    // Unpacked, so the tag is paid again for each element: 1 and 300 together take 2 + 3 = 5
    // bytes.
    for (std::int32_t value : row.INT_ARRAY) {
        size += Int32FieldSize(value);
    }
    size += 5 * row.FLOAT_ARRAY.size();
    // An empty string still costs two bytes, its tag and a zero length.
    for (const auto& text : row.STRING_ARRAY) {
        size += TextFieldSize(8, text);
    }
    return size;
}

// Zero numbers are counted because Write emits them as well: a row of zeros without texts is three
// ints of two bytes, 6 in all.
std::size_t RowSize(const ITEMS_DATA& row)
{
    return Int32FieldSize(row.ID) + TextFieldSize(2, row.NAME) + TextFieldSize(3, row.DESCRIPTION) +
           Int32FieldSize(row.TYPE) + Int32FieldSize(row.INIT_COUNT) + TextFieldSize(6, row.ATLAS) +
           TextFieldSize(7, row.ICON) + TextFieldSize(8, row.COMMENT);
}

std::size_t RowSize(const ITEMS_TYPE_DATA& row)
{
    return Int32FieldSize(row.ID) + TextFieldSize(2, row.NAME) + TextFieldSize(3, row.DESCRIPTION) +
           TextFieldSize(4, row.ATLAS) + TextFieldSize(5, row.ICON) + TextFieldSize(6, row.COMMENT);
}

// Field 10 still has a one-byte tag (10 << 3 | 2 = 82). Tags grow to two bytes at field 16, and
// Int32FieldSize counts a fixed 1, so number fields have to stay below 16.
std::size_t RowSize(const LEVEL_DATA& row)
{
    return Int32FieldSize(row.ID) + TextFieldSize(2, row.NAME) + TextFieldSize(3, row.DESCRIPTION) +
           Int32FieldSize(row.NEXT_ID) + Int32FieldSize(row.CHAPTER_ID) + Int32FieldSize(row.INDEX) +
           TextFieldSize(7, row.SCENE) + TextFieldSize(8, row.ATLAS) + TextFieldSize(9, row.ICON) +
           TextFieldSize(10, row.COMMENT);
}

// The entry's payload without its own header. Key 5 with a 10-byte row gives 2 + (1 + 1 + 10) =
// 14.
template <class Row>
std::size_t EntrySize(const TableEntry<Row>& entry)
{
    std::size_t size = Int32FieldSize(entry.first);
    if (entry.second) {
        size += LengthDelimitedSize(2, RowSize(*entry.second));
    }
    return size;
}

// Wraps each payload in its field 1 header, so a 14-byte entry adds 16. An empty table comes to 0
// bytes.
template <class Table>
std::size_t TableSize(const Table& table)
{
    std::size_t size = 0;
    for (const auto& entry : table.Para) {
        size += LengthDelimitedSize(1, EntrySize(entry));
    }
    return size;
}

template <class Row>
void WriteEntry(const TableEntry<Row>& entry, Writer& out)
{
    WriteInt32(out, 1, entry.first);
    // A missing row leaves field 2 out, while a row of default values is still written, so the two
    // stay distinct in the file.
    if (entry.second) {
        // The length precedes the content on the wire, so it is computed up front instead of being
        // patched in afterwards.
        WriteNestedHeader(out, 2, RowSize(*entry.second));
        KolviDataSerializer::Write(*entry.second, out);
    }
}

template <class Table>
void WriteTable(const Table& table, Writer& out)
{
    for (const auto& entry : table.Para) {
        // WriteEntry emits the payload alone; the header has to come from here, with the size that
        // EntrySize predicts for it.
        WriteNestedHeader(out, 1, EntrySize(entry));
        WriteEntry(entry, out);
    }
}

}  // namespace

// Numbers go out even when zero, and RowSize relies on that. The field order matches the other row
// writers: ascending.
void KolviDataSerializer::Write(const GAME_CONSTANT_DATA& value, Writer& writer)
{
    WriteInt32(writer, 1, value.ID);
    WriteText(writer, 2, value.DESCRIPTION);
    WriteInt32(writer, 3, value.INT_VALUE);
    WriteFloat(writer, 4, value.FLOAT_VALUE);
    WriteText(writer, 5, value.STRING_VALUE);
    // One tagged record per element, in array order; an empty array leaves no trace on the wire.
    for (std::int32_t element : value.INT_ARRAY) {
        WriteInt32(writer, 6, element);
    }
    for (float element : value.FLOAT_ARRAY) {
        WriteFloat(writer, 7, element);
    }
    for (const auto& element : value.STRING_ARRAY) {
        WriteText(writer, 8, element);
    }
}

void KolviDataSerializer::Write(const ITEMS_DATA& value, Writer& writer)
{
    WriteInt32(writer, 1, value.ID);
    WriteText(writer, 2, value.NAME);
    WriteText(writer, 3, value.DESCRIPTION);
    WriteInt32(writer, 4, value.TYPE);
    WriteInt32(writer, 5, value.INIT_COUNT);
    WriteText(writer, 6, value.ATLAS);
    WriteText(writer, 7, value.ICON);
    WriteText(writer, 8, value.COMMENT);
}

void KolviDataSerializer::Write(const ITEMS_TYPE_DATA& value, Writer& writer)
{
    WriteInt32(writer, 1, value.ID);
    WriteText(writer, 2, value.NAME);
    WriteText(writer, 3, value.DESCRIPTION);
    WriteText(writer, 4, value.ATLAS);
    WriteText(writer, 5, value.ICON);
    WriteText(writer, 6, value.COMMENT);
}

void KolviDataSerializer::Write(const LEVEL_DATA& value, Writer& writer)
{
    WriteInt32(writer, 1, value.ID);
    WriteText(writer, 2, value.NAME);
    WriteText(writer, 3, value.DESCRIPTION);
    WriteInt32(writer, 4, value.NEXT_ID);
    WriteInt32(writer, 5, value.CHAPTER_ID);
    WriteInt32(writer, 6, value.INDEX);
    WriteText(writer, 7, value.SCENE);
    WriteText(writer, 8, value.ATLAS);
    WriteText(writer, 9, value.ICON);
    WriteText(writer, 10, value.COMMENT);
}

// The table's content goes out with no length in front, so the caller has to know where it ends.
void KolviDataSerializer::Write(const GAME_CONSTANT& value, Writer& writer) { WriteTable(value, writer); }
void KolviDataSerializer::Write(const ITEMS& value, Writer& writer) { WriteTable(value, writer); }
void KolviDataSerializer::Write(const ITEMS_TYPE& value, Writer& writer) { WriteTable(value, writer); }
void KolviDataSerializer::Write(const LEVEL& value, Writer& writer) { WriteTable(value, writer); }

void KolviDataSerializer::Write(const TableEntry<GAME_CONSTANT_DATA>& pair, Writer& writer) { WriteEntry(pair, writer); }
void KolviDataSerializer::Write(const TableEntry<ITEMS_DATA>& pair, Writer& writer) { WriteEntry(pair, writer); }
void KolviDataSerializer::Write(const TableEntry<ITEMS_TYPE_DATA>& pair, Writer& writer) { WriteEntry(pair, writer); }
void KolviDataSerializer::Write(const TableEntry<LEVEL_DATA>& pair, Writer& writer) { WriteEntry(pair, writer); }

// The exact byte count that Write produces for the same table; EncodeTable allocates its buffer
// from it.
std::size_t KolviDataSerializer::SizeOf(const GAME_CONSTANT& value) { return TableSize(value); }
std::size_t KolviDataSerializer::SizeOf(const ITEMS& value) { return TableSize(value); }
std::size_t KolviDataSerializer::SizeOf(const ITEMS_TYPE& value) { return TableSize(value); }
std::size_t KolviDataSerializer::SizeOf(const LEVEL& value) { return TableSize(value); }
