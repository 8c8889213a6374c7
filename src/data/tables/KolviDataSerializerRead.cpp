// The reading direction: one message per call, merged into the object given.

#include "data/tables/KolviDataSerializer.h"

#include <algorithm>
#include <climits>

#include "data/tables/TableType.h"
#include "data/tables/TableWire.h"

using namespace tablewire;

namespace {

using Reader = KolviDataSerializer::Reader;

// Field 6: a packed run of varints or a single element; either way appended to what is there.
void ReadIntArray(Reader& in, int end, std::uint32_t tag, std::vector<std::int32_t>& out, std::string_view message)
{
    // The low three bits of a tag are its wire type. For field 6, tag 48 (6 * 8 + 0) is a single
    // varint, and tag 50 (6 * 8 + 2) is a length-delimited run.
    if ((tag & 7) == kVarint) {
        out.push_back(ReadInt32(in, message));
        return;
    }
    // Varints differ in length, so the element count is not known ahead and the loop goes by
    // position. An empty run appends nothing.
    ReadNested(in, end, message, [&](int runEnd) {
        while (in.CurrentPosition() < runEnd) {
            out.push_back(ReadInt32(in, message));
        }
    });
}

// Field 7: a packed run of fixed32 values or a single element.
void ReadFloatArray(Reader& in, int end, std::uint32_t tag, std::vector<float>& out, std::string_view message)
{
    if ((tag & 7) == kFixed32) {
        out.push_back(ReadFloat(in, message));
        return;
    }
    ReadNested(in, end, message, [&](int runEnd) {
        // A fixed32 takes 4 bytes, so the run length gives the count: 40 bytes left make room for
        // 10 more floats on top of those already held.
        out.reserve(out.size() + static_cast<std::size_t>(runEnd - in.CurrentPosition()) / 4);
        while (in.CurrentPosition() < runEnd) {
            out.push_back(ReadFloat(in, message));
        }
    });
}

// Fields may come in any order, and those absent from the input keep the value the row already
// had. A repeated number field overwrites the earlier value, while the arrays grow. Each case
// matches field number and wire type together, so a known field with an unexpected wire type goes
// to the default branch.
void ReadInto(GAME_CONSTANT_DATA& row, Reader& in, int end)
{
    constexpr std::string_view kMessage = "GAME_CONSTANT_DATA";
    while (std::uint32_t tag = NextTag(in, end, kMessage)) {
        switch (tag) {
        case Tag(1, kVarint): row.ID = ReadInt32(in, kMessage); break;
        case Tag(2, kLengthDelimited): ReadText(in, end, row.DESCRIPTION, kMessage); break;
        case Tag(3, kVarint): row.INT_VALUE = ReadInt32(in, kMessage); break;
        case Tag(4, kFixed32): row.FLOAT_VALUE = ReadFloat(in, kMessage); break;
        case Tag(5, kLengthDelimited): ReadText(in, end, row.STRING_VALUE, kMessage); break;
        case Tag(6, kVarint):
        case Tag(6, kLengthDelimited): ReadIntArray(in, end, tag, row.INT_ARRAY, kMessage); break;
        case Tag(7, kFixed32):
        case Tag(7, kLengthDelimited): ReadFloatArray(in, end, tag, row.FLOAT_ARRAY, kMessage); break;
        // Each occurrence of field 8 adds one element, so the array follows the order in the file.
        case Tag(8, kLengthDelimited): ReadText(in, end, row.STRING_ARRAY.emplace_back(), kMessage); break;
        default: SkipField(in, tag, 8, kMessage);
        }
    }
}

// Works as for GAME_CONSTANT_DATA, but without arrays, so each field has exactly one accepted wire
// type. The number given to SkipField is the highest field number of the message and has to grow
// when a field is added.
void ReadInto(ITEMS_DATA& row, Reader& in, int end)
{
    constexpr std::string_view kMessage = "ITEMS_DATA";
    while (std::uint32_t tag = NextTag(in, end, kMessage)) {
        switch (tag) {
        case Tag(1, kVarint): row.ID = ReadInt32(in, kMessage); break;
        case Tag(2, kLengthDelimited): ReadText(in, end, row.NAME, kMessage); break;
        case Tag(3, kLengthDelimited): ReadText(in, end, row.DESCRIPTION, kMessage); break;
        case Tag(4, kVarint): row.TYPE = ReadInt32(in, kMessage); break;
        case Tag(5, kVarint): row.INIT_COUNT = ReadInt32(in, kMessage); break;
        case Tag(6, kLengthDelimited): ReadText(in, end, row.ATLAS, kMessage); break;
        case Tag(7, kLengthDelimited): ReadText(in, end, row.ICON, kMessage); break;
        case Tag(8, kLengthDelimited): ReadText(in, end, row.COMMENT, kMessage); break;
        default: SkipField(in, tag, 8, kMessage);
        }
    }
}

// The field numbers differ from those of ITEMS_DATA: with no TYPE or INIT_COUNT in between, ATLAS
// is field 4 here and field 6 there. The two readers cannot be swapped.
void ReadInto(ITEMS_TYPE_DATA& row, Reader& in, int end)
{
    constexpr std::string_view kMessage = "ITEMS_TYPE_DATA";
    while (std::uint32_t tag = NextTag(in, end, kMessage)) {
        switch (tag) {
        case Tag(1, kVarint): row.ID = ReadInt32(in, kMessage); break;
        case Tag(2, kLengthDelimited): ReadText(in, end, row.NAME, kMessage); break;
        case Tag(3, kLengthDelimited): ReadText(in, end, row.DESCRIPTION, kMessage); break;
        case Tag(4, kLengthDelimited): ReadText(in, end, row.ATLAS, kMessage); break;
        case Tag(5, kLengthDelimited): ReadText(in, end, row.ICON, kMessage); break;
        case Tag(6, kLengthDelimited): ReadText(in, end, row.COMMENT, kMessage); break;
        default: SkipField(in, tag, 6, kMessage);
        }
    }
}

// Every case number is part of the file format. Changing one makes existing LEVEL files read into
// the wrong member or skip the field.
void ReadInto(LEVEL_DATA& row, Reader& in, int end)
{
    constexpr std::string_view kMessage = "LEVEL_DATA";
    while (std::uint32_t tag = NextTag(in, end, kMessage)) {
        switch (tag) {
        case Tag(1, kVarint): row.ID = ReadInt32(in, kMessage); break;
        case Tag(2, kLengthDelimited): ReadText(in, end, row.NAME, kMessage); break;
        case Tag(3, kLengthDelimited): ReadText(in, end, row.DESCRIPTION, kMessage); break;
        case Tag(4, kVarint): row.NEXT_ID = ReadInt32(in, kMessage); break;
        case Tag(5, kVarint): row.CHAPTER_ID = ReadInt32(in, kMessage); break;
        case Tag(6, kVarint): row.INDEX = ReadInt32(in, kMessage); break;
        case Tag(7, kLengthDelimited): ReadText(in, end, row.SCENE, kMessage); break;
        case Tag(8, kLengthDelimited): ReadText(in, end, row.ATLAS, kMessage); break;
        case Tag(9, kLengthDelimited): ReadText(in, end, row.ICON, kMessage); break;
        case Tag(10, kLengthDelimited): ReadText(in, end, row.COMMENT, kMessage); break;
        default: SkipField(in, tag, 10, kMessage);
        }
    }
}

// A map entry: field 1 the key, field 2 the row. A second field 2 merges into the row read so far.
template <class Row>
void ReadInto(TableEntry<Row>& entry, Reader& in, int end, std::string_view message)
{
    while (std::uint32_t tag = NextTag(in, end, message)) {
        switch (tag) {
        case Tag(1, kVarint): entry.first = ReadInt32(in, message); break;
        case Tag(2, kLengthDelimited): {
            // The row is created only when the entry has none. An entry without field 2 leaves
            // `second` untouched, which is how a key without a row differs from a key with a
            // default row.
            Row& row = entry.second ? *entry.second : entry.second.emplace();
            ReadNested(in, end, message, [&](int rowEnd) { ReadInto(row, in, rowEnd); });
            break;
        }
        default: SkipField(in, tag, 2, message);
        }
    }
}

// Reads a table as a series of field 1 entries. Each entry is decoded directly into a slot
// appended to Para and is indexed afterwards, because its key is known only once its bytes have
// been read.
template <class Table>
void ReadInto(Table& table, Reader& in, int end)
{
    constexpr std::string_view kMessage = TableTraits<Table>::Name;
    while (std::uint32_t tag = NextTag(in, end, kMessage)) {
        if (tag != Tag(1, kLengthDelimited)) {
            SkipField(in, tag, 1, kMessage);
            continue;
        }
        // Taken after the tag but before the length prefix, so the size measured below covers the
        // prefix and the entry's content.
        const int entryStart = in.CurrentPosition();
        auto& entry = table.Para.AppendUnindexed();
        // `entry` refers to a slot inside Para. It must not be used after the Reserve below, which
        // may move the rows.
        ReadNested(in, end, kMessage,
                   [&](int entryEnd) { ReadInto(entry, in, entryEnd, TableTraits<Table>::EntryName); });
        std::int32_t key = entry.first;
        // A duplicate key ends the whole decode: the file is not a dictionary.
        if (!table.Para.IndexLast()) {
            Fail(in, kMessage, "duplicate key " + std::to_string(key));
        }
        // Rows of one table are about the same size: after the first, make room for the rest at once
        // instead of growing (and moving every row) again and again.
        if (table.Para.size() == 1 && end != INT_MAX) {
            // Never below 16 bytes an entry, so a crafted tiny first entry cannot make us reserve more than a
            // small multiple of the file's size.
            std::size_t entrySize = static_cast<std::size_t>(std::max(in.CurrentPosition() - entryStart, 16));
            // With 1000 bytes left and a first entry of 40 bytes the guess is 1000 / 40 + 1 = 26.
            // A first entry of 5 bytes counts as 16, giving 1000 / 16 + 1 = 63. The added 1 covers
            // the remainder of the division.
            std::size_t guess = static_cast<std::size_t>(end - in.CurrentPosition()) / entrySize + 1;
            // The cap of 1,048,576 rows limits only this early allocation; a larger table can
            // still be read and grows as it goes.
            table.Para.Reserve(std::min<std::size_t>(guess, 1u << 20));
        }
    }
}

// Shared body of the table and row readers: it merges into the object given, or into a new one
// when the optional is empty. If reading throws, the partly filled object is dropped with the
// parameter and the caller gets no result.
template <class T>
T ReadMessage(std::optional<T> value, Reader& in)
{
    T& object = value ? *value : value.emplace();
    ReadInto(object, in, MessageEnd(in));
    // `object` is a reference into the optional, so without the explicit move the return would
    // copy the whole table.
    return std::move(object);
}

// Needs no optional around the pair, since an entry always exists and only its row may be absent.
// Returning the by-value parameter moves it.
template <class Row>
TableEntry<Row> ReadPair(TableEntry<Row> pair, Reader& in, std::string_view message)
{
    ReadInto(pair, in, MessageEnd(in), message);
    return pair;
}

}  // namespace

// The overloads from here on only select the message type; the merging rules are those of
// ReadMessage and the matching ReadInto.
GAME_CONSTANT KolviDataSerializer::Read(std::optional<GAME_CONSTANT> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
GAME_CONSTANT_DATA KolviDataSerializer::Read(std::optional<GAME_CONSTANT_DATA> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
ITEMS KolviDataSerializer::Read(std::optional<ITEMS> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
ITEMS_DATA KolviDataSerializer::Read(std::optional<ITEMS_DATA> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
ITEMS_TYPE KolviDataSerializer::Read(std::optional<ITEMS_TYPE> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
ITEMS_TYPE_DATA KolviDataSerializer::Read(std::optional<ITEMS_TYPE_DATA> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
LEVEL KolviDataSerializer::Read(std::optional<LEVEL> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
LEVEL_DATA KolviDataSerializer::Read(std::optional<LEVEL_DATA> value, Reader& reader)
{
    return ReadMessage(std::move(value), reader);
}
// Entry readers pass their message name along, because one template serves all four row types and
// cannot name the table itself. Tables and rows take theirs from inside ReadInto.
TableEntry<GAME_CONSTANT_DATA> KolviDataSerializer::Read(TableEntry<GAME_CONSTANT_DATA> pair, Reader& reader)
{
    return ReadPair(std::move(pair), reader, "GAME_CONSTANT entry");
}
TableEntry<ITEMS_DATA> KolviDataSerializer::Read(TableEntry<ITEMS_DATA> pair, Reader& reader)
{
    return ReadPair(std::move(pair), reader, "ITEMS entry");
}
TableEntry<ITEMS_TYPE_DATA> KolviDataSerializer::Read(TableEntry<ITEMS_TYPE_DATA> pair, Reader& reader)
{
    return ReadPair(std::move(pair), reader, "ITEMS_TYPE entry");
}
TableEntry<LEVEL_DATA> KolviDataSerializer::Read(TableEntry<LEVEL_DATA> pair, Reader& reader)
{
    return ReadPair(std::move(pair), reader, "LEVEL entry");
}
