#pragma once

// A tiny hand-rolled wire writer for building test inputs, independent of the codec under test.

#include <cstdint>
#include <string_view>
#include <vector>

namespace wire {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Varint(std::uint64_t value)
{
    Bytes out;
    do {
        std::uint8_t byte = value & 0x7f;
        value >>= 7;
        out.push_back(value ? byte | 0x80 : byte);
    } while (value);
    return out;
}

inline Bytes Header(std::uint32_t field, std::uint32_t wireType) { return Varint((field << 3) | wireType); }

// int32 the standard way: negative values sign-extended to 64 bits.
inline Bytes Int(std::uint32_t field, std::int32_t value)
{
    return Header(field, 0) + Varint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

inline Bytes Fixed32(std::uint32_t field, std::uint32_t bits)
{
    return Header(field, 5) + Bytes{std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
                                    std::uint8_t(bits >> 24)};
}

inline Bytes Len(std::uint32_t field, const Bytes& payload)
{
    return Header(field, 2) + Varint(payload.size()) + payload;
}

inline Bytes Text(std::uint32_t field, std::string_view text) { return Len(field, Bytes(text.begin(), text.end())); }

// A table entry: key, and the row when given.
inline Bytes Entry(std::int32_t key, const Bytes& row) { return Len(1, Int(1, key) + Len(2, row)); }

}  // namespace wire
