#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/record/RandomBytes.h"
#include "platform/storage/record/RecordKeyCache.h"

namespace engine::storage {

// Why a record text could not be turned back into plain text.
enum class DecodeFailure {
    BadBase64,   // not strict Base64
    TooShort,    // fewer than 64 bytes: no room for salt and IV
    BadLength,   // the ciphertext after salt and IV is empty or not a multiple of 32 bytes
    BadPadding,  // deciphered, but the PKCS#7 pad is wrong (damage, or another pass phrase)
};

// A short English reason, for logs and error messages ("bad padding", ...).
std::string_view DescribeDecodeFailure(DecodeFailure failure);

struct DecodeResult {
    std::string plainText;
    std::optional<DecodeFailure> failure;

    bool Ok() const noexcept { return !failure.has_value(); }
};

// The enciphered text form of a record file:
//   Base64( salt[32] | IV[32] | Rijndael-256-CBC-PKCS#7(key, IV, plain text) )
//   key = PBKDF2-HMAC-SHA1(pass phrase, salt, 1000 iterations, 32 bytes)
// A codec draws its salt once, at its first Encode, and keeps it for its life; every Encode draws
// a fresh IV, so encoding the same text twice still gives different files. The key is derived
// once per (pass phrase, salt) and kept: Decode of a file with another salt derives for that salt.
// The random source is asked for the salt first, then for one IV per Encode.
//
// Not thread-safe: the kept keys change under const calls.
class RecordCodec {
public:
    static constexpr std::size_t kSaltSize = 32;
    static constexpr std::size_t kIvSize = 32;
    static constexpr int kIterations = 1000;

    // Salts and IVs come from OpenSSL's generator unless a source is given (tests).
    RecordCodec();
    explicit RecordCodec(RandomSource random);

    std::string Encode(std::string_view plainText, std::string_view passPhrase) const;
    DecodeResult Decode(std::string_view base64Text, std::string_view passPhrase) const;

private:
    RandomSource m_random;
    mutable std::optional<std::array<std::uint8_t, kSaltSize>> m_salt;
    mutable RecordKeyCache m_keys;
};

}  // namespace engine::storage
