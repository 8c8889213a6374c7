/*
 * Converts bytes to Base64 text and back through OpenSSL's block functions, slice by slice.
 * Decoding trims the end and checks length, padding and alphabet before OpenSSL sees the text,
 * because EVP_DecodeBlock alone would accept leading white space.
 */
#include "platform/storage/record/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace engine::storage {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_EncodeBlock / EVP_DecodeBlock take int lengths; work in slices well below that.
constexpr std::size_t kEncodeSlice = 3 * (1 << 20);
// Both slice sizes are whole groups (3 bytes, 4 characters), so padding can arise only in the last
// slice and the pieces join without a seam.
constexpr std::size_t kDecodeSlice = 4 * (1 << 20);

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    std::string slice;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeSlice) {
        const std::size_t count = std::min(kEncodeSlice, bytes.size() - offset);
        // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 4 input bytes need 4 *
        // (6 / 3) + 1 = 9. The returned count leaves the NUL out, so it is not appended.
        slice.resize(4 * ((count + 2) / 3) + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(slice.data()), bytes.data() + offset,
                                            static_cast<int>(count));
        text.append(slice.data(), static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // A file saved by an editor or another tool often ends with a line break.
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    }
    // Only the '=' signs counted above are exempt: "A===" has padding 2, so the '=' at index 1 is
    // refused.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) {
            return std::nullopt;
        }
    }

    Bytes bytes;
    bytes.reserve(3 * (text.size() / 4));
    Bytes slice;
    for (std::size_t offset = 0; offset < text.size(); offset += kDecodeSlice) {
        const std::size_t count = std::min(kDecodeSlice, text.size() - offset);
        slice.resize(3 * (count / 4));
        const int decoded = EVP_DecodeBlock(slice.data(), reinterpret_cast<const unsigned char*>(text.data() + offset),
                                            static_cast<int>(count));
        if (decoded < 0) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), slice.begin(), slice.begin() + decoded);
    }
    // EVP_DecodeBlock counts the '=' positions as zero bytes; drop them.
    bytes.resize(bytes.size() - padding);
    // "TQ==" decodes to 3 bytes and loses 2, leaving one. Empty text gives empty Bytes, not
    // nullopt.
    return bytes;
}

}  // namespace engine::storage
