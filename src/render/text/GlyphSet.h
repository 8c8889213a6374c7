#pragma once
// The characters the game has asked to write, so the font atlas holds exactly those (the CJK
// face has tens of thousands; baking them all would take seconds and a huge texture). New ones
// mark the set changed; the renderer rebuilds the atlas between frames.
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

class GlyphSet {
 public:
  GlyphSet();
  // Adds every character of the UTF-8 text; true when one of them is new.
  bool Add(std::string_view utf8);
  bool Contains(char32_t c) const;
  // Whether something was added since the last TakeChanged().
  bool changed() const { return changed_; }
  bool TakeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
  }
  // Zero-terminated pairs of inclusive ranges, in ImGui's glyph-range layout (16-bit characters).
  std::vector<std::uint16_t> Ranges() const;

  // One character of UTF-8 from `text` at `i` (advanced past it); U+FFFD for a broken sequence.
  static char32_t Next(std::string_view text, std::size_t& i);

 private:
  std::vector<std::uint64_t> bits_;
  bool changed_ = false;
};

}  // namespace render
