#pragma once

#include <cstddef>
#include <string_view>

#include "platform/storage/record/Bytes.h"

namespace engine::storage {

// PBKDF2 with HMAC-SHA1 (RFC 2898), through OpenSSL. Throws std::runtime_error if OpenSSL refuses.
Bytes Pbkdf2HmacSha1(std::string_view passPhrase, ByteView salt, int iterations, std::size_t length);

}  // namespace engine::storage
