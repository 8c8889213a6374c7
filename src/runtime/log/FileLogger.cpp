#include "runtime/log/FileLogger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/storage/files/FileError.h"
#include "platform/storage/files/OpenDataFile.h"
#include "platform/storage/files/ReadWholeFile.h"

namespace KV {

std::FILE* FileLogger::Open(const std::filesystem::path& path, std::string& problem) {
  // Never through a link (it would empty whatever it points at, outside the data folder), and
  // never waiting on a FIFO in its place, which would hold up the start of the game. Emptied only
  // once it is known to be a regular file.
  int fd = -1;
  try {
    fd = engine::storage::OpenDataFileForWriting(path, O_WRONLY | O_CREAT);
  } catch (const engine::storage::FileRefusedError& refused) {
    problem = refused.what();
    refused_ = true;
    return nullptr;
  } catch (const std::exception& failure) {
    problem = failure.what();
    return nullptr;
  }
  std::FILE* file = ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) {
    problem = engine::storage::FileError("empty", path, errno).what();
    ::close(fd);
  }
  return file;
}

FileLogger::FileLogger() {
  const std::filesystem::path folder = engine::World::HasCurrent() ? engine::Application::persistentDataPath()
                                                                   : std::filesystem::current_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  path_ = folder / kFileName;
  if (textWriter) std::fclose(textWriter);
  textWriter = Open(path_, problem_);
  if (textWriter) {
    static const unsigned char bom[] = {0xEF, 0xBB, 0xBF};
    std::fwrite(bom, 1, sizeof bom, textWriter);
    std::fflush(textWriter);
  }
}

FileLogger::~FileLogger() { ShutDown(); }

void FileLogger::Write(const std::string& text) {
  if (!textWriter) return;
  std::string line = text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), textWriter);
  std::fflush(textWriter);
}

void FileLogger::ShutDown() {
  if (!textWriter) return;
  std::fflush(textWriter);
  std::fclose(textWriter);
  // Clearing the pointer lets the destructor call ShutDown again without closing twice.
  textWriter = nullptr;
}

}  // namespace KV
