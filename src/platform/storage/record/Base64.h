#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/record/Bytes.h"

namespace engine::storage {

// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding, no line breaks).
std::string Base64Encode(ByteView bytes);

// Strict: the text must be a whole number of 4-character groups of the alphabet, with '=' only as
// the last one or two characters, optionally followed by trailing white space (spaces, tabs, CR,
// LF), which is ignored. Anything else (white space or line breaks before the end, stray
// characters, missing padding) gives nullopt rather than a best guess.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::storage
