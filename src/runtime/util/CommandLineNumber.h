#pragma once
// Numbers given on the command line, read the one strict way every `farm` command shares: plain
// decimal digits and nothing else (no spaces around them, no sign, no "0x", no exponent), so that
// " 5", "0x10" or "-1" is refused with a clear line instead of read as something the user did not
// write.
#include <cstdint>
#include <optional>
#include <string_view>

namespace KV {

// A whole number of digits only, from 0 to `max`; nothing for anything else (an empty text too).
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max = UINT64_MAX);

// A decimal number: digits with at most one '.' among them ("5", "0.5", ".5", "2."); nothing for
// anything else.
std::optional<double> ParseDecimalNumber(std::string_view text);

}  // namespace KV
