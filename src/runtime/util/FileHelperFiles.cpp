// FileHelper: the operations on files.
#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "runtime/log/Debugger.h"
#include "runtime/util/FileHelper.h"

namespace KV {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct DigestFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string ReadFailure(const std::filesystem::path& path, const std::string& why) {
  Debugger::LogError("File is Error: {0} {1}", path.string(), why);
  return "";
}

}  // namespace

std::string FileHelper::MD5Hash(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "";
  if (std::filesystem::is_directory(path, ec)) return ReadFailure(path, std::strerror(EISDIR));

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return ReadFailure(path, std::strerror(errno));

  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return ReadFailure(path, "MD5 is unavailable");
  unsigned char chunk[64 * 1024];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    if (n > 0 && EVP_DigestUpdate(ctx.get(), chunk, n) != 1) return ReadFailure(path, "MD5 update failed");
    if (n < sizeof chunk) {
      if (std::ferror(file.get())) return ReadFailure(path, std::strerror(errno ? errno : EIO));
      break;
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return ReadFailure(path, "MD5 final failed");

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

std::int64_t FileHelper::GetFileSize(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

bool FileHelper::DeleteFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  if (!std::filesystem::remove(path, ec) || ec) {
    Debugger::LogError("File is Error: {0} {1}", path.string(), ec ? ec.message() : std::string("not removed"));
    return false;
  }
  Debugger::LogDebug("[Kolvi] 删除文件:{0}", path.string());
  return true;
}

}  // namespace KV
