/*
 * Streams a file through OpenSSL's MD5 in 64 KiB pieces, so memory use does not grow with file
 * size, then writes the digest as hex. Owning pointers release the file and the digest context
 * even when a step throws.
 */
#include "platform/storage/files/FileDigest.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/storage/files/FileError.h"

namespace engine::storage {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct DigestFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
}  // namespace

std::optional<std::string> FileMd5Hex(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  if (std::filesystem::is_directory(path, ec)) throw FileError("read", path, EISDIR);
  // Cleared so that a stale value is not reported; if the failing call sets none, EIO stands in.
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw FileError("open", path, errno ? errno : EIO);
  std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw FileError("digest", path, ENOSYS);
  unsigned char chunk[64 * 1024];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    if (n > 0 && EVP_DigestUpdate(ctx.get(), chunk, n) != 1) throw FileError("digest", path, EIO);
    // A short count means either the end or an error, and ferror tells which. A file of exactly 64
    // KiB takes a second read, which returns 0.
    if (n < sizeof chunk) {
      if (std::ferror(file.get())) throw FileError("read", path, errno ? errno : EIO);
      break;
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) throw FileError("digest", path, EIO);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x3F becomes "3F".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace engine::storage
