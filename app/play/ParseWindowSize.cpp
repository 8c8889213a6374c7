
/*
 * Splits the text at its first x or X and accepts it only if both sides are whole numbers from 1
 * to 16384: "540x960" gives {540, 960}.
 */
#include "app/play/PlayOptions.h"
#include "runtime/util/CommandLineNumber.h"

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  constexpr int kLargest = 16384;
  const std::size_t x = text.find_first_of("xX");
  // Refuses an empty side, as in "x960" or "540x".
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  const auto number = [](const char* first, const char* last) -> std::optional<int> {
    // The commands' one reading of a number: digits only, no sign, no spaces, no fraction.
    const auto value = KV::ParseWholeNumber(std::string_view(first, static_cast<std::size_t>(last - first)), kLargest);
    if (!value || *value == 0) return std::nullopt;
    return static_cast<int>(*value);
  };
  const auto w = number(text.data(), text.data() + x);
  // A second x lands in this part, so "1x2x3" fails as a number.
  const auto h = number(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}
