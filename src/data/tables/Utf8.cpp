/*
 * Checks and repairs UTF-8 text with one shared step: SequenceLength judges the bytes at an index,
 * and both public functions walk the text by its answer. The check stops at the first 0, while the
 * repair writes a replacement and moves on by the consumed count. Each step advances by at least
 * one byte, so both loops end.
 */
#include "data/tables/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace {

// Length of the well-formed sequence starting at text[i], or 0 with `consumed` set to the length of the
// maximal ill-formed subpart (at least 1) to replace.
std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t& consumed)
{
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t lead = byte(i);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // This range is for the second byte alone, the only one that a special lead narrows. Later
    // bytes use 80 to BF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // overlong
        } else if (lead == 0xED) {
            high = 0x9F;  // surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;  // overlong
        } else if (lead == 0xF4) {
            high = 0x8F;  // above U+10FFFF
        }
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            consumed = k;
            return 0;
        }
        std::uint8_t b = byte(i + k);
        std::uint8_t lo = k == 1 ? low : 0x80;
        std::uint8_t hi = k == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            // The bytes before k are replaced as one, and this byte is judged afresh as a possible
            // lead. E2 82 41 gives 2 here: one replacement, then the letter A.
            consumed = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Most table text is ASCII: skip it eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            __builtin_memcpy(&word, text.data() + i, sizeof word);
            // The mask picks the top bit of each byte, so the test gives the same answer in either
            // byte order.
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            i += 8;
        }
        // The skip can land exactly on the end, and SequenceLength reads its first byte without a
        // bounds check.
        if (i >= text.size()) {
            break;
        }
        std::size_t consumed = 0;
        std::size_t length = SequenceLength(text, i, consumed);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t consumed = 0;
        std::size_t length = SequenceLength(text, i, consumed);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            i += consumed;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}
