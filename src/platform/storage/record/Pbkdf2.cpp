/*
 * Derives a key of the requested length from a pass phrase and salt in one OpenSSL call. No state
 * is kept between calls, and the returned bytes are the caller's to wipe.
 */
#include "platform/storage/record/Pbkdf2.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine::storage {

Bytes Pbkdf2HmacSha1(std::string_view passPhrase, ByteView salt, int iterations, std::size_t length) {
    Bytes key(length);
    // OpenSSL wants a non-null salt pointer even for an empty salt.
    static const unsigned char kNoSalt = 0;
    const unsigned char* saltData = salt.empty() ? &kNoSalt : salt.data();
    // OpenSSL returns 1 on success.
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), saltData,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          key.data()) != 1) {
        throw std::runtime_error("PBKDF2 key derivation failed");
    }
    return key;
}

}  // namespace engine::storage
