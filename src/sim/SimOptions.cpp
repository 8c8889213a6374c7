/*
 * Turns the text of a run's options into numbers and checks the finished options before the run
 * starts. Each check returns nothing when its option is fine, or one line naming the option and
 * the reason, and CheckSimOptions passes on the first such line. The path checks only query the
 * file system, and they hand over a std::error_code so that a failed query counts as a plain no
 * instead of throwing.
 */
#include "sim/SimOptions.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "runtime/util/CommandLineNumber.h"
#include "runtime/util/CommandLinePath.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// A folder needs both bits: write permission to add an entry, and search permission to reach it.
bool WritableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

std::optional<std::string> CheckOutputFile(const char* option, const fs::path& file) {
  if (file.empty()) return std::nullopt;
  if (auto tooLong = KV::CheckPathLength(option, file)) return tooLong;
  std::error_code ec;
  const std::string quoted = "\"" + file.string() + "\"";
  if (fs::is_directory(file, ec)) return std::string(option) + " " + quoted + " is a folder, not a file";
  // A bare name such as out.json has no parent path, so the current folder is checked instead.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::exists(folder, ec))
    return std::string(option) + " " + quoted + ": the folder \"" + folder.string() + "\" does not exist";
  if (!fs::is_directory(folder, ec))
    return std::string(option) + " " + quoted + ": \"" + folder.string() + "\" is not a folder";
  // An existing file is judged by its own write permission; a new one depends on the folder that
  // will hold it.
  if (fs::exists(file, ec)) {
    if (::access(file.c_str(), W_OK) != 0) return std::string(option) + " " + quoted + " cannot be written";
  } else if (!WritableFolder(folder)) {
    return std::string(option) + " " + quoted + ": the folder \"" + folder.string() + "\" cannot be written";
  }
  return std::nullopt;
}

std::optional<std::string> CheckDataDir(const fs::path& dir) {
  if (dir.empty()) return std::nullopt;
  if (auto tooLong = KV::CheckPathLength("--data-dir", dir)) return tooLong;
  std::error_code ec;
  const std::string quoted = "\"" + dir.string() + "\"";
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) return "--data-dir " + quoted + " is not a folder";
    if (!WritableFolder(dir)) return "--data-dir " + quoted + " cannot be written";
    return std::nullopt;
  }
  // It will be made: its nearest existing ancestor must be a writable folder.
  fs::path ancestor = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
  while (!ancestor.empty() && !fs::exists(ancestor, ec)) ancestor = ancestor.parent_path();
  // A relative path such as a/b/c with nothing there yet runs through a/b and a to the empty path,
  // which means the current folder.
  if (ancestor.empty()) ancestor = ".";
  if (!fs::is_directory(ancestor, ec) || !WritableFolder(ancestor))
    return "--data-dir " + quoted + " cannot be made: \"" + ancestor.string() + "\" is not a writable folder";
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseMinutes(const std::string& text) {
  const std::optional<double> value = KV::ParseDecimalNumber(text);
  // The limit is 7 * 24 * 60 = 10080: exactly 10080 passes, 0 does not.
  if (!value || *value <= 0.0 || *value > kMaxMinutes) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseSeed(const std::string& text) { return KV::ParseWholeNumber(text); }

std::optional<std::string> CheckSimOptions(const SimOptions& options) {
  // The struct may have been filled without ParseMinutes, so the range is tested again. NaN needs
  // isfinite, since both comparisons are false for it.
  if (!std::isfinite(options.minutes) || options.minutes <= 0.0 || options.minutes > kMaxMinutes)
    return "--minutes must be a positive number of game minutes, at most " + std::to_string(static_cast<int>(kMaxMinutes));
  if (auto bad = CheckDataDir(options.dataDir)) return bad;
  if (auto bad = CheckOutputFile("--report", options.report)) return bad;
  if (auto bad = CheckOutputFile("--timeline", options.timeline)) return bad;
  if (auto bad = CheckOutputFile("--plot", options.plot)) return bad;
  if (auto bad = CheckOutputFile("--trace", options.trace)) return bad;
  return std::nullopt;
}

}  // namespace sim
