/*
 * Turns a whole table file into a table object and back. Decoding wraps the bytes in a limited
 * protobuf reader and lets KolviDataSerializer build the table, which comes back in a std::any.
 * Encoding measures the table first, allocates exactly that much, writes into it and checks that
 * the count came out as measured.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "data/tables/KolviDataSerializer.h"
#include "data/tables/TableCodecError.h"
#include "data/tables/TableType.h"

// A whole table file is one table message with no length prefix. An empty file is an empty table.
// Throws TableCodecError when the bytes are not a table of this type.
template <class TableT>
TableT DecodeTable(std::span<const std::uint8_t> bytes)
{
    // Protobuf streams take int sizes, so the check has to come before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw TableCodecError("table file too large: " + std::to_string(bytes.size()) + " bytes");
    }
    const int size = static_cast<int>(bytes.size());
    google::protobuf::io::CodedInputStream reader(bytes.data(), size);
    // Without a pushed limit BytesUntilLimit reports -1, and MessageEnd would then treat the input
    // as having no known end.
    reader.PushLimit(size);
    KolviDataSerializer serializer;
    std::any result = serializer.Deserialize(serializer.GetKeyImpl(typeid(TableT)), {}, reader);
    // The pointer form of any_cast gives null on a type mismatch, where the value form would throw
    // std::bad_any_cast.
    TableT* table = std::any_cast<TableT>(&result);
    if (table == nullptr) {
        throw TableCodecError(std::string("decoding gave no ") + std::string(TableTraits<TableT>::Name));
    }
    return std::move(*table);
}

// As DecodeTable, with the failure's message in error instead of an exception.
template <class TableT>
std::optional<TableT> TryDecodeTable(std::span<const std::uint8_t> bytes, std::string& error)
{
    // Other exceptions, such as std::bad_alloc, still pass through. On success error keeps its old
    // content.
    try {
        return DecodeTable<TableT>(bytes);
    } catch (const TableCodecError& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

template <class TableT>
std::vector<std::uint8_t> EncodeTable(const TableT& table)
{
    const std::size_t size = KolviDataSerializer::SizeOf(table);
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw TableCodecError(std::string(TableTraits<TableT>::Name) + " too large to write");
    }
    std::vector<std::uint8_t> bytes(size);
    google::protobuf::io::ArrayOutputStream stream(bytes.data(), static_cast<int>(size));
    bool failed = false;
    {
        google::protobuf::io::CodedOutputStream writer(&stream);
        KolviDataSerializer::Write(table, writer);
        // Trim flushes the writer and returns unused buffer space, so it comes before the error
        // and count checks.
        writer.Trim();
        // HadError catches a buffer that was too small, the count one that was not filled: both
        // mean SizeOf and Write disagree.
        failed = writer.HadError() || writer.ByteCount() != static_cast<std::int64_t>(size);
    }
    if (failed) {
        throw TableCodecError(std::string("writing ") + std::string(TableTraits<TableT>::Name) + " failed");
    }
    return bytes;
}
