#pragma once

#include <optional>
#include <span>

#include "platform/storage/record/Bytes.h"
#include "platform/storage/record/Rijndael256.h"

namespace engine::storage {

using Iv256 = std::span<const std::uint8_t, Rijndael256::kBlockSize>;

// CBC over Rijndael-256 with PKCS#7 padding: 1 to 32 bytes, each holding the pad length, so the
// ciphertext is always a whole number of blocks and at least one block long.
Bytes CbcEncrypt(const Rijndael256& cipher, Iv256 iv, ByteView plainText);

enum class CbcFailure { BadLength, BadPadding };

struct CbcDecryption {
    Bytes plainText;
    std::optional<CbcFailure> failure;
};

// Refuses (with the reason) a ciphertext that is empty or not a multiple of 32 bytes, and one
// whose last block does not end in a valid PKCS#7 pad. Without a MAC a damaged file still passes
// the pad check about once in 256; callers must check what the plain text says.
CbcDecryption CbcDecrypt(const Rijndael256& cipher, Iv256 iv, ByteView cipherText);

}  // namespace engine::storage
