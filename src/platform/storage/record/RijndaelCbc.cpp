/*
 * Chains 32-byte blocks: each plain block is XORed with the previous cipher block, or with the IV
 * for the first, before it is encrypted. The IV is not part of the output, so the caller has to
 * keep it for decryption.
 */
#include "platform/storage/record/RijndaelCbc.h"

#include <algorithm>

namespace engine::storage {

namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

}  // namespace

Bytes CbcEncrypt(const Rijndael256& cipher, Iv256 iv, ByteView plainText) {
    // Runs from 1 to 32: 40 bytes get 24 more, while 32 bytes get a whole extra block, so there is
    // a pad to remove in every case.
    const std::size_t padLength = kBlock - plainText.size() % kBlock;
    Bytes out(plainText.begin(), plainText.end());
    out.insert(out.end(), padLength, static_cast<std::uint8_t>(padLength));

    Rijndael256::Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t offset = 0; offset < out.size(); offset += kBlock) {
        std::span<std::uint8_t, kBlock> block(out.data() + offset, kBlock);
        for (std::size_t i = 0; i < kBlock; ++i) {
            block[i] ^= chain[i];
        }
        cipher.EncryptBlock(block);
        std::copy(block.begin(), block.end(), chain.begin());
    }
    return out;
}

CbcDecryption CbcDecrypt(const Rijndael256& cipher, Iv256 iv, ByteView cipherText) {
    CbcDecryption result;
    if (cipherText.empty() || cipherText.size() % kBlock != 0) {
        result.failure = CbcFailure::BadLength;
        return result;
    }

    Bytes out(cipherText.begin(), cipherText.end());
    Rijndael256::Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    Rijndael256::Block saved;
    for (std::size_t offset = 0; offset < out.size(); offset += kBlock) {
        std::span<std::uint8_t, kBlock> block(out.data() + offset, kBlock);
        // DecryptBlock overwrites the cipher block in place, but the next block still needs it as
        // its chain value.
        std::copy(block.begin(), block.end(), saved.begin());
        cipher.DecryptBlock(block);
        for (std::size_t i = 0; i < kBlock; ++i) {
            block[i] ^= chain[i];
        }
        chain = saved;
    }

    const std::uint8_t padLength = out.back();
    // The range is tested first so that out.end() - padLength stays inside the buffer, which holds
    // at least 32 bytes here.
    const bool padOk = padLength >= 1 && padLength <= kBlock &&
                       std::all_of(out.end() - padLength, out.end(), [&](std::uint8_t b) { return b == padLength; });
    if (!padOk) {
        result.failure = CbcFailure::BadPadding;
        return result;
    }
    out.resize(out.size() - padLength);
    result.plainText = std::move(out);
    return result;
}

}  // namespace engine::storage
