#pragma once
// File and fixed-buffer text helpers.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace KV {

class FileHelper {
 public:
  // The MD5 digest of the file as 32 upper-case hex digits; "" when it does not exist or cannot be
  // read (a read failure is logged as an error).
  static std::string MD5Hash(const std::filesystem::path& path);
  // Length in bytes; 0 when the file does not exist.
  static std::int64_t GetFileSize(const std::filesystem::path& path);
  // Deletes an existing file and logs it; a failure to delete is logged as an error instead.
  // True when the file was deleted.
  static bool DeleteFile(const std::filesystem::path& path);

  // A fixed-size text buffer read as UTF-8 up to its first NUL, with emoji (U+1F300 to U+1F6FF)
  // removed and malformed bytes shown as U+FFFD.
  static std::string TdrBytesToString(std::span<const std::uint8_t> bytes);
  // Writes the UTF-8 text into the start of the buffer. The buffer bounds it: text that does not
  // fit is cut at the last whole character, and the bytes after the text are zeroed so that no
  // older, longer text shows through. Returns the number of text bytes written.
  static std::size_t StringToTdrBytes(std::span<std::uint8_t> bytes, std::string_view text);
  // UTF-16 units up to the first NUL, 1 for a code below 256 and 2 for any other (wide) one; a
  // character outside the Basic Multilingual Plane (an emoji) is two wide units, 4.
  static int GetStringVisualLength(std::string_view text);
  // "0" for 0, else the number with "st", "nd", "rd" or "th" chosen by its last digit alone.
  static std::string GetOrdinalStr(int num);
};

}  // namespace KV
