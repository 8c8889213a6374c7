/*
 * Splits the text at its first x or X and accepts it only when both halves are plain numbers in
 * range.
 */
#include <charconv>

#include "app/play/PlayOptions.h"

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  constexpr int kLargest = 16384;
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  const auto number = [](const char* first, const char* last) -> std::optional<int> {
    // Digits only: no sign, no spaces, no fraction.
    for (const char* p = first; p != last; ++p)
      if (*p < '0' || *p > '9') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // A number too long for an int sets ec, so 99999999999x5 is refused instead of wrapping round;
    // zero fails here too.
    if (ec != std::errc() || end != last || value <= 0 || value > kLargest) return std::nullopt;
    return value;
  };
  const auto w = number(text.data(), text.data() + x);
  const auto h = number(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}
