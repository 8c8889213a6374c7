#pragma once
// The work behind `farm table encode|decode`: readable table sources (the JSON of TableJson.h) to
// binary table files and back. Each returns the process exit code (0 or kFailure), writes results
// to `out` and a one-line reason to `err`. Nothing here logs.
#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace TableFileTool {

inline constexpr int kFailure = 1;

// Encodes the table source `source` (its "type" says which table) into `output`, replacing it
// atomically.
int Encode(const std::filesystem::path& source, const std::filesystem::path& output, std::ostream& err);

// Prints the table file `file`, read as the table type named `typeName`, as JSON that Encode accepts.
int Decode(std::string_view typeName, const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace TableFileTool
