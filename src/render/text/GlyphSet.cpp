#include "render/text/GlyphSet.h"

namespace render {

namespace {
constexpr char32_t kLast = 0xFFFF;  // ImGui as Debian builds it keeps 16-bit characters
}

GlyphSet::GlyphSet() : bits_((kLast + 1) / 64, 0) {
  // Printable ASCII and Latin-1 are always there, so plain texts never wait for a rebuild.
  for (char32_t c = 0x20; c <= 0xFF; ++c)
    if (c < 0x7F || c >= 0xA0) bits_[c / 64] |= std::uint64_t(1) << (c % 64);
  for (char32_t c : {U'\uFFFD', U'\u2026'}) bits_[c / 64] |= std::uint64_t(1) << (c % 64);
}

char32_t GlyphSet::Next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  // A sequence cut short (by the end or by a byte that does not continue it) is one broken
  // character; reading goes on at the byte that broke it.
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (b & 0x3F);
    ++i;
  }
  return c;
}

bool GlyphSet::Contains(char32_t c) const { return c <= kLast && (bits_[c / 64] >> (c % 64) & 1) != 0; }

bool GlyphSet::Add(std::string_view utf8) {
  bool added = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = Next(utf8, i);
    if (c < 0x20 || c > kLast || Contains(c)) continue;
    bits_[c / 64] |= std::uint64_t(1) << (c % 64);
    added = true;
  }
  changed_ = changed_ || added;
  return added;
}

std::vector<std::uint16_t> GlyphSet::Ranges() const {
  std::vector<std::uint16_t> ranges;
  char32_t c = 0;
  while (c <= kLast) {
    if (!Contains(c)) {
      ++c;
      continue;
    }
    const char32_t first = c;
    while (c + 1 <= kLast && Contains(c + 1)) ++c;
    ranges.push_back(static_cast<std::uint16_t>(first));
    ranges.push_back(static_cast<std::uint16_t>(c));
    ++c;
  }
  ranges.push_back(0);
  return ranges;
}

}  // namespace render
