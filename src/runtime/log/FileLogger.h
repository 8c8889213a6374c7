#pragma once
// Writes "Debug.log" in the persistent data folder: UTF-8 with a byte-order mark, emptied when it
// opens, one line per message, flushed at once so a crash loses nothing. A name that is not a
// regular file (a symbolic link, a FIFO, a folder) is left alone: the log then has no file, and
// Problem() says why.
#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/log/ILogger.h"

namespace KV {

class FileLogger final : public ILogger {
 public:
  static constexpr const char* kFileName = "Debug.log";

  FileLogger();
  ~FileLogger() override;
  void ShutDown() override;
  void Write(const std::string& text) override;
  const std::filesystem::path& path() const { return path_; }
  // Why there is no file to write to; empty when there is one.
  const std::string& Problem() const { return problem_; }
  // Whether the name was left alone because it is no regular file (a link, a FIFO), rather than
  // the folder being unwritable.
  bool Refused() const { return refused_; }

 private:
  std::FILE* Open(const std::filesystem::path& path, std::string& problem);

  // The one open writer of the process.
  static inline std::FILE* textWriter = nullptr;
  std::filesystem::path path_;
  std::string problem_;
  bool refused_ = false;
};

}  // namespace KV
