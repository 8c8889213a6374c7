#pragma once
// The work behind `farm save decode|encode|check`: reading, writing and checking record files
// outside the game. Each returns the process exit code (0 or kSaveToolFailure) and writes results
// to `out` and a one-line reason to `err`. Nothing here logs or touches Debug.log.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace SaveFileTool {

inline constexpr int kFailure = 1;

// The pass phrase for record files in `folder`: the first line of `passPhraseFile` when given,
// else the stored setting of that data folder (its settings.json), else the built-in default.
// Throws std::runtime_error naming the pass phrase file (never its content) when it cannot be read.
std::string ResolvePassPhrase(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& passPhraseFile);

// Prints the record's JSON (indented).
int Decode(const std::filesystem::path& file, const std::string& passPhrase, std::ostream& out, std::ostream& err);

// Reads a record's JSON from `jsonFile` ("-": standard input), checks that it is a record and
// writes it, enciphered, to `output` (replacing it atomically).
int Encode(const std::filesystem::path& jsonFile, const std::filesystem::path& output, const std::string& passPhrase,
           std::istream& in, std::ostream& out, std::ostream& err);

// Which of the main and backup record files in `folder` can be read, and which one a load would
// use. Fails when neither can.
int Check(const std::filesystem::path& folder, const std::string& passPhrase, std::ostream& out, std::ostream& err);

}  // namespace SaveFileTool
