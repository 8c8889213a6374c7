/*
 * Turns plain text into a self-contained record text and back. Encode obtains salt and IV, takes
 * the cipher for pass phrase and salt from the key cache, enciphers, and joins the parts before
 * Base64. Decode splits them again and uses the salt and IV found in the text, not the codec's
 * own, so one codec can read what another wrote under the same pass phrase. Malformed input comes
 * back as a failure value, while a failing random source or key derivation leaves as an exception.
 */
#include "platform/storage/record/RecordCodec.h"

#include <array>

#include "platform/storage/record/Base64.h"
#include "platform/storage/record/Rijndael256.h"
#include "platform/storage/record/RijndaelCbc.h"

namespace engine::storage {

namespace {

// CBC needs an IV of exactly one cipher block.
static_assert(RecordCodec::kIvSize == Rijndael256::kBlockSize);

}  // namespace

std::string_view DescribeDecodeFailure(DecodeFailure failure) {
    switch (failure) {
        case DecodeFailure::BadBase64: return "not valid Base64";
        case DecodeFailure::TooShort: return "shorter than salt and IV (64 bytes)";
        case DecodeFailure::BadLength: return "cipher text length is not a positive multiple of 32 bytes";
        case DecodeFailure::BadPadding: return "bad padding (damaged, or another pass phrase)";
    }
    return "unknown failure";
}

RecordCodec::RecordCodec() : m_random(FillRandomBytes) {}

RecordCodec::RecordCodec(RandomSource random) : m_random(std::move(random)) {}

std::string RecordCodec::Encode(std::string_view plainText, std::string_view passPhrase) const {
    if (!m_salt) {
        std::array<std::uint8_t, kSaltSize> salt{};
        m_random(salt);
        // Stored only once filled: if m_random throws, m_salt stays empty and the next Encode
        // draws again.
        m_salt = salt;
    }
    const std::array<std::uint8_t, kSaltSize>& salt = *m_salt;
    std::array<std::uint8_t, kIvSize> iv{};
    m_random(iv);

    const Rijndael256& cipher = m_keys.CipherFor(passPhrase, salt, kIterations);
    const Bytes cipherText = CbcEncrypt(cipher, iv, AsBytes(plainText));

    Bytes file;
    // Ten bytes of text are padded to 32, so the file is 32 + 32 + 32 = 96 bytes, or 128 Base64
    // characters.
    file.reserve(kSaltSize + kIvSize + cipherText.size());
    file.insert(file.end(), salt.begin(), salt.end());
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), cipherText.begin(), cipherText.end());
    return Base64Encode(file);
}

DecodeResult RecordCodec::Decode(std::string_view base64Text, std::string_view passPhrase) const {
    DecodeResult result;
    const std::optional<Bytes> file = Base64Decode(base64Text);
    if (!file) {
        result.failure = DecodeFailure::BadBase64;
        return result;
    }
    // Exactly 64 bytes pass here but leave no ciphertext, so they fail below as BadLength; so do
    // 100 bytes, which leave 36.
    if (file->size() < kSaltSize + kIvSize) {
        result.failure = DecodeFailure::TooShort;
        return result;
    }
    const ByteView all(*file);
    const ByteView salt = all.subspan(0, kSaltSize);
    const std::span<const std::uint8_t, kIvSize> iv(file->data() + kSaltSize, kIvSize);
    const ByteView cipherText = all.subspan(kSaltSize + kIvSize);
    // Check the length before paying for the key derivation.
    if (cipherText.empty() || cipherText.size() % Rijndael256::kBlockSize != 0) {
        result.failure = DecodeFailure::BadLength;
        return result;
    }

    const Rijndael256& cipher = m_keys.CipherFor(passPhrase, salt, kIterations);
    CbcDecryption decrypted = CbcDecrypt(cipher, iv, cipherText);
    if (decrypted.failure) {
        result.failure = *decrypted.failure == CbcFailure::BadLength ? DecodeFailure::BadLength
                                                                     : DecodeFailure::BadPadding;
        return result;
    }
    result.plainText.assign(AsText(decrypted.plainText));
    return result;
}

}  // namespace engine::storage
