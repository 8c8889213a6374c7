#pragma once

// Small throwing helpers over the Protocol Buffers wire reader and writer, shared by the table codec.
// Every read is bounded by a limit pushed on the reader, so "end of message" is simply "no bytes left
// before the limit" and a length that points past the data is caught before anything is allocated.

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/io/coded_stream.h>

namespace tablewire {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

enum WireType : std::uint32_t { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5 };

constexpr std::uint32_t Tag(std::uint32_t field, WireType type) { return (field << 3) | type; }

// Throws TableCodecError: "<what> in <message> at byte <position>".
[[noreturn]] void Fail(const CodedInputStream& in, std::string_view message, std::string_view what);

// Where the current message ends, as a reader position. Reads are also bounded by a limit pushed on the
// reader; the position is kept beside it because comparing it is far cheaper than asking the reader.
inline int MessageEnd(const CodedInputStream& in)
{
    int left = in.BytesUntilLimit();
    return left < 0 ? INT_MAX : in.CurrentPosition() + left;
}

// The next field header of the current message, or 0 at its end.
inline std::uint32_t NextTag(CodedInputStream& in, int end, std::string_view message)
{
    if (in.CurrentPosition() >= end) {
        return 0;
    }
    std::uint32_t tag = in.ReadTagNoLastTag();
    // A reader over a stream of unknown length has no limit to stop at: its end is the message's end.
    if (tag == 0 && end == INT_MAX && in.ConsumedEntireMessage()) {
        return 0;
    }
    if ((tag >> 3) == 0) {
        Fail(in, message, "bad field header");
    }
    return tag;
}

// A field whose number the message knows but whose wire type is not the one it is written with fails;
// a field the message does not know is skipped, whatever it holds.
void SkipField(CodedInputStream& in, std::uint32_t tag, std::uint32_t highestKnownField, std::string_view message);

inline std::int32_t ReadInt32(CodedInputStream& in, std::string_view message)
{
    // A negative int32 arrives sign-extended over ten bytes; the reader keeps the low 32 bits.
    std::uint32_t value = 0;
    if (!in.ReadVarint32(&value)) {
        Fail(in, message, "truncated varint");
    }
    return static_cast<std::int32_t>(value);
}

inline float ReadFloat(CodedInputStream& in, std::string_view message)
{
    std::uint32_t bits = 0;
    if (!in.ReadLittleEndian32(&bits)) {
        Fail(in, message, "truncated fixed32");
    }
    return std::bit_cast<float>(bits);
}

// Reads a length and checks it fits in what is left of the current message.
inline int ReadLength(CodedInputStream& in, int end, std::string_view message)
{
    std::uint32_t length = 0;
    if (!in.ReadVarint32(&length)) {
        Fail(in, message, "truncated length");
    }
    if (length > static_cast<std::uint32_t>(end - in.CurrentPosition())) {
        Fail(in, message, "length past the end of the data");
    }
    return static_cast<int>(length);
}

// Text is UTF-8; bytes that are not become U+FFFD, as the game's text type would show them.
void MakeValidUtf8(std::string& text);

inline bool IsAscii(const std::string& text)
{
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        __builtin_memcpy(&word, text.data() + i, sizeof word);
        bits |= word;
    }
    for (; i < text.size(); ++i) {
        bits |= static_cast<std::uint8_t>(text[i]);
    }
    return (bits & 0x8080808080808080ull) == 0;
}

inline void ReadText(CodedInputStream& in, int end, std::string& out, std::string_view message)
{
    int length = ReadLength(in, end, message);
    const void* data = nullptr;
    int available = 0;
    in.GetDirectBufferPointerInline(&data, &available);
    if (available >= length) {
        // Straight from the reader's buffer, without zero-filling the string first.
        out.assign(static_cast<const char*>(data), static_cast<std::size_t>(length));
        in.Skip(length);
    } else if (!in.ReadString(&out, length)) {
        Fail(in, message, "truncated text");
    }
    if (!IsAscii(out)) {
        MakeValidUtf8(out);
    }
}

inline void ReadText(CodedInputStream& in, int end, std::optional<std::string>& out, std::string_view message)
{
    ReadText(in, end, out.emplace(), message);
}

// Runs body(innerEnd) over a length-delimited nested message.
template <class Body>
void ReadNested(CodedInputStream& in, int end, std::string_view message, Body&& body)
{
    int length = ReadLength(in, end, message);
    int innerEnd = in.CurrentPosition() + length;
    CodedInputStream::Limit outer = in.PushLimit(length);
    body(innerEnd);
    in.PopLimit(outer);
}

// Sizes of what the writers below put on the wire.
inline std::size_t Int32FieldSize(std::int32_t value)
{
    return 1 + CodedOutputStream::VarintSize32SignExtended(value);
}

inline std::size_t TagSize(std::uint32_t field) { return CodedOutputStream::VarintSize32(field << 3); }

inline std::size_t LengthDelimitedSize(std::uint32_t field, std::size_t length)
{
    return TagSize(field) + CodedOutputStream::VarintSize32(static_cast<std::uint32_t>(length)) + length;
}

inline std::size_t TextFieldSize(std::uint32_t field, const std::optional<std::string>& text)
{
    return text ? LengthDelimitedSize(field, text->size()) : 0;
}

inline void WriteInt32(CodedOutputStream& out, std::uint32_t field, std::int32_t value)
{
    out.WriteTag(Tag(field, kVarint));
    out.WriteVarint32SignExtended(value);
}

inline void WriteFloat(CodedOutputStream& out, std::uint32_t field, float value)
{
    out.WriteTag(Tag(field, kFixed32));
    out.WriteLittleEndian32(std::bit_cast<std::uint32_t>(value));
}

inline void WriteText(CodedOutputStream& out, std::uint32_t field, const std::string& text)
{
    out.WriteTag(Tag(field, kLengthDelimited));
    out.WriteVarint32(static_cast<std::uint32_t>(text.size()));
    out.WriteRaw(text.data(), static_cast<int>(text.size()));
}

inline void WriteText(CodedOutputStream& out, std::uint32_t field, const std::optional<std::string>& text)
{
    if (text) {
        WriteText(out, field, *text);
    }
}

inline void WriteNestedHeader(CodedOutputStream& out, std::uint32_t field, std::size_t length)
{
    out.WriteTag(Tag(field, kLengthDelimited));
    out.WriteVarint32(static_cast<std::uint32_t>(length));
}

}  // namespace tablewire
