// FileHelper: fixed-buffer texts and small text forms.
#include <algorithm>
#include <cstring>

#include "data/tables/Utf8.h"
#include "runtime/util/FileHelper.h"

namespace KV {

namespace {

// Decodes the code point at `pos` of valid UTF-8 and moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
  ++pos;
  for (; extra > 0 && pos < text.size(); --extra, ++pos) cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
  return cp;
}

// The pictographs the chat font cannot draw: U+1F300 to U+1F6FF (UTF-16 D83C DF00 to D83D DEFF).
bool IsRemovedEmoji(char32_t cp) { return cp >= 0x1F300 && cp <= 0x1F6FF; }

std::string_view UpToNul(std::string_view text) { return text.substr(0, std::min(text.find('\0'), text.size())); }

}  // namespace

std::string FileHelper::TdrBytesToString(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return "";
  const std::string_view raw = UpToNul(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::string text = ReplaceInvalidUtf8(raw);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!IsRemovedEmoji(NextCodePoint(text, pos))) out.append(text, start, pos - start);
  }
  return out;
}

std::size_t FileHelper::StringToTdrBytes(std::span<std::uint8_t> bytes, std::string_view text) {
  std::size_t length = std::min(text.size(), bytes.size());
  // Never end inside a character: step back over continuation bytes of a cut one.
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  if (length > 0) std::memcpy(bytes.data(), text.data(), length);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(length), bytes.end(), std::uint8_t{0});
  return length;
}

int FileHelper::GetStringVisualLength(std::string_view text) {
  const std::string valid = ReplaceInvalidUtf8(UpToNul(text));
  int length = 0;
  // Counted in UTF-16 units, as the scripting language's strings are: a character outside the
  // Basic Multilingual Plane is a surrogate pair, two wide units.
  for (std::size_t pos = 0; pos < valid.size();) {
    const char32_t cp = NextCodePoint(valid, pos);
    length += cp < 256 ? 1 : cp < 0x10000 ? 2 : 4;
  }
  return length;
}

std::string FileHelper::GetOrdinalStr(int num) {
  if (num == 0) return "0";
  const int lastDigit = static_cast<int>(static_cast<long long>(num) % 10 * (num < 0 ? -1 : 1));
  const char* suffix = lastDigit == 1 ? "st" : lastDigit == 2 ? "nd" : lastDigit == 3 ? "rd" : "th";
  return std::to_string(num) + suffix;
}

}  // namespace KV
