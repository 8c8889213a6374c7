/*
 * Holds the wire helpers for the less common cases: raising errors, skipping fields and repairing
 * text. The inline readers in the header call them when the quick path does not apply.
 */
#include "data/tables/TableWire.h"

#include <google/protobuf/wire_format_lite.h>

#include "data/tables/TableCodecError.h"
#include "data/tables/Utf8.h"

namespace tablewire {

void Fail(const CodedInputStream& in, std::string_view message, std::string_view what)
{
    std::string text;
    text.append(what).append(" in ").append(message).append(" at byte ").append(std::to_string(in.CurrentPosition()));
    throw TableCodecError(text);
}

void SkipField(CodedInputStream& in, std::uint32_t tag, std::uint32_t highestKnownField, std::string_view message)
{
    // A tag is the field number shifted left by three plus the wire type: 26 is field 3, type 2.
    std::uint32_t field = tag >> 3;
    if (field <= highestKnownField) {
        Fail(in, message, "bad wire type " + std::to_string(tag & 7) + " for field " + std::to_string(field));
    }
    // Moves the reader past the value; false means the data was malformed or ended early.
    if (!google::protobuf::internal::WireFormatLite::SkipField(&in, tag)) {
        Fail(in, message, "unreadable unknown field " + std::to_string(field));
    }
}

void MakeValidUtf8(std::string& text)
{
    // ReadText calls this for non-ASCII text only, and valid UTF-8 is left as it is.
    if (!IsValidUtf8(text)) {
        text = ReplaceInvalidUtf8(text);
    }
}

}  // namespace tablewire
