/*
 * Checks the 256-bit-block Rijndael cipher against a published vector and against libmcrypt, first
 * block by block and then chained in CBC. The generators have fixed seeds, so a failing trial
 * comes back on the next run. Decryption is tested by undoing our own encryption once that has
 * matched the reference, so a mistake made alike in both directions cannot pass unseen.
 */
#include "platform/storage/record/Rijndael256.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <random>

#include "platform/storage/record/RijndaelCbc.h"
#include "platform/record/Hex.h"

using engine::storage::Bytes;
using engine::storage::CbcEncrypt;
using engine::storage::Rijndael256;
using recordtest::FromHex;
using recordtest::ToHex;

namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

// A view, not a copy: the vector must outlive the span and hold at least kKeySize bytes, which
// nothing here checks.
std::span<const std::uint8_t, Rijndael256::kKeySize> KeyOf(const Bytes& key) {
    return std::span<const std::uint8_t, Rijndael256::kKeySize>(key.data(), Rijndael256::kKeySize);
}

// Takes the generator by reference so that successive calls go on in one sequence and key, IV and
// text differ. The distribution works on int because the standard does not define it for
// byte-sized types.
Bytes RandomBytes(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

// libmcrypt's "rijndael-256", the independent implementation we check against.
class Mcrypt {
public:
    Mcrypt(const char* mode, const Bytes& key, const Bytes* iv) {
        static char algorithm[] = "rijndael-256";
        std::string modeName(mode);
        m_td = mcrypt_module_open(algorithm, nullptr, modeName.data(), nullptr);
        if (m_td == MCRYPT_FAILED) throw std::runtime_error("mcrypt rijndael-256 is not available");
        // The C interface takes non-const pointers, so it gets copies and the caller's key and IV
        // stay untouched. ECB has no chaining and passes a null IV.
        Bytes keyCopy = key;
        Bytes ivCopy = iv ? *iv : Bytes();
        if (mcrypt_generic_init(m_td, keyCopy.data(), static_cast<int>(keyCopy.size()), iv ? ivCopy.data() : nullptr) < 0)
            throw std::runtime_error("mcrypt_generic_init failed");
    }
    ~Mcrypt() {
        // Order matters: deinit ends the cipher state while the module is still open, and only
        // then is the module closed.
        mcrypt_generic_deinit(m_td);
        mcrypt_module_close(m_td);
    }
    // Taken by value because mcrypt_generic enciphers in place. The size must be a multiple of 32,
    // as nothing is padded. In CBC the handle carries the chain on between calls, so each message
    // needs a new object.
    Bytes Encrypt(Bytes data) {
        mcrypt_generic(m_td, data.data(), static_cast<int>(data.size()));
        return data;
    }

private:
    MCRYPT m_td;
};

}  // namespace

// Brian Gladman's vector for a 256-bit block with a 256-bit key (as Bouncy Castle's RijndaelTest
// carries it). A ShiftRows with AES's offsets 1, 2, 3 fails here.
TEST(Rijndael256, MatchesGladmanKnownAnswer) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    const Bytes plain = FromHex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    const std::string expected = "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a";

    const Rijndael256 cipher(KeyOf(key));
    // EncryptBlock overwrites its argument; working on a copy keeps plain for the comparison after
    // decryption.
    Bytes block = plain;
    cipher.EncryptBlock(std::span<std::uint8_t, kBlock>(block.data(), kBlock));
    EXPECT_EQ(ToHex(block), expected);

    cipher.DecryptBlock(std::span<std::uint8_t, kBlock>(block.data(), kBlock));
    EXPECT_EQ(block, plain);
}

TEST(Rijndael256, AgreesWithMcryptOnRandomKeysAndBlocks) {
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 200; ++trial) {
        const Bytes key = RandomBytes(random, Rijndael256::kKeySize);
        const Bytes plain = RandomBytes(random, kBlock);

        const Rijndael256 cipher(KeyOf(key));
        Bytes ours = plain;
        cipher.EncryptBlock(std::span<std::uint8_t, kBlock>(ours.data(), kBlock));
        // ECB over a single block is the bare cipher with nothing chained in, which is what
        // EncryptBlock computes.
        ASSERT_EQ(ToHex(ours), ToHex(Mcrypt("ecb", key, nullptr).Encrypt(plain))) << "trial " << trial;

        cipher.DecryptBlock(std::span<std::uint8_t, kBlock>(ours.data(), kBlock));
        ASSERT_EQ(ours, plain) << "trial " << trial;
    }
}

// mcrypt's CBC does no padding, so its output for whole blocks must equal ours up to our final pad block.
TEST(Rijndael256, CbcAgreesWithMcryptOverWholeBlocks) {
    std::mt19937 random(77);
    // One block involves only the IV; two and five also test that each cipher block feeds the
    // next.
    for (const std::size_t blocks : {1u, 2u, 5u}) {
        const Bytes key = RandomBytes(random, Rijndael256::kKeySize);
        const Bytes iv = RandomBytes(random, kBlock);
        const Bytes plain = RandomBytes(random, blocks * kBlock);

        const Rijndael256 cipher(KeyOf(key));
        const Bytes ours = CbcEncrypt(cipher, std::span<const std::uint8_t, kBlock>(iv.data(), kBlock), plain);
        ASSERT_EQ(ours.size(), plain.size() + kBlock);  // a whole pad block follows

        const Bytes theirs = Mcrypt("cbc", key, &iv).Encrypt(plain);
        // In CBC a block never affects those before it, so our extra pad block leaves the prefix
        // comparable: for two blocks ours has 96 bytes and the first 64 are compared.
        EXPECT_EQ(ToHex(Bytes(ours.begin(), ours.begin() + static_cast<long>(plain.size()))), ToHex(theirs))
            << blocks << " blocks";
    }
}
