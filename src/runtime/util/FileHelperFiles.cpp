// FileHelper: the operations on files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/storage/files/FileDigest.h"
#include "platform/storage/files/FileError.h"
#include "runtime/log/Debugger.h"
#include "runtime/util/FileHelper.h"

namespace KV {

namespace {

// Returns the empty text itself, so a catch block can log the failure and yield the result in one
// statement.
std::string ReadFailure(const std::filesystem::path& path, const std::string& why) {
  Debugger::LogError("File is Error: {0} {1}", path.string(), why);
  return "";
}

}  // namespace

std::string FileHelper::MD5Hash(const std::filesystem::path& path) {
  try {
    // An empty optional becomes "" without a log entry; a thrown FileError takes the logged path
    // below.
    return engine::storage::FileMd5Hex(path).value_or("");
  } catch (const engine::storage::FileError& e) {
    return ReadFailure(path, std::strerror(e.ErrorNumber()));
  }
}

std::int64_t FileHelper::GetFileSize(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing. A directory is not a
  // regular file, so it also gives 0.
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

bool FileHelper::DeleteFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // remove returns false with no error set when the file vanished after the check above, hence the
  // fallback text.
  if (!std::filesystem::remove(path, ec) || ec) {
    Debugger::LogError("File is Error: {0} {1}", path.string(), ec ? ec.message() : std::string("not removed"));
    return false;
  }
  Debugger::LogDebug("[Kolvi] 删除文件:{0}", path.string());
  return true;
}

}  // namespace KV
