/*
 * Converts table files in both directions for a command line. Encode goes from JSON text through
 * an AnyTable to bytes and a written file; Decode goes from bytes through an AnyTable to JSON on
 * `out`. Both get their input from Read, which has already reported the reason when it returns
 * nothing, so they just return kFailure then.
 */
#include "data/loader/TableFileTool.h"

#include <exception>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "data/tables/AnyTable.h"
#include "data/tables/TableCodecError.h"
#include "data/tables/TableJson.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/NamedOutput.h"

namespace TableFileTool {

namespace {

// The file's bytes, or nothing after reporting why (a FIFO, a device or a file above the cap is
// refused rather than read).
std::optional<std::string> Read(const std::filesystem::path& file, std::ostream& err) {
  try {
    // A missing file is an empty result here, not an exception, so it needs its own message.
    std::optional<std::string> bytes = engine::storage::ReadWholeFile(file, engine::storage::kMaxTableFileBytes);
    if (!bytes) err << "error: no such file: " << file.string() << "\n";
    return bytes;
  } catch (const std::exception& failure) {
    err << "error: " << failure.what() << "\n";
    return std::nullopt;
  }
}

std::string TypeList() {
  std::string names;
  // Listed by hand: a new table type has to be added here to appear in the error message.
  for (TableType type : {TableType::GAME_CONSTANT, TableType::ITEMS, TableType::ITEMS_TYPE, TableType::LEVEL})
    names += (names.empty() ? "" : ", ") + std::string(TableTypeName(type));
  return names;
}

}  // namespace

int Encode(const std::filesystem::path& source, const std::filesystem::path& output, std::ostream& err) {
  std::optional<std::string> text = Read(source, err);
  if (!text) return kFailure;
  std::vector<std::uint8_t> bytes;
  try {
    // The whole conversion finishes before the output is touched, so a source that fails here
    // leaves an existing output file as it was.
    bytes = EncodeAnyTable(AnyTableFromJson(ParseTableJson(*text)));
  } catch (const TableCodecError& failure) {
    err << "error: " << source.string() << " is not a table source: " << failure.what() << "\n";
    return kFailure;
  }
  try {
    // A regular file is replaced atomically; a device or FIFO is written into, never replaced.
    engine::storage::WriteNamedFile(output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception& failure) {
    err << "error: " << failure.what() << "\n";
    return kFailure;
  }
  return 0;
}

int Decode(std::string_view typeName, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // Checked before the file is read, so an unknown type name is reported even when the file is
  // missing too.
  std::optional<TableType> type = TableTypeFromName(typeName);
  if (!type) {
    err << "error: unknown table type \"" << typeName << "\" (one of " << TypeList() << ")\n";
    return kFailure;
  }
  std::optional<std::string> bytes = Read(file, err);
  if (!bytes) return kFailure;
  try {
    // The span only views the characters held by `bytes`, which must stay alive until decoding is
    // done.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    AnyTable table = DecodeAnyTable(*type, std::span<const std::uint8_t>(data, bytes->size()));
    out << AnyTableToJson(table).dump(2) << "\n";
  } catch (const TableCodecError& failure) {
    err << "error: " << file.string() << " is not a " << typeName << " table: " << failure.what() << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace TableFileTool
