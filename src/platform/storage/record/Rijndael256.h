#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine::storage {

// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds): the cipher of the
// record files. AES only has 128-bit blocks and no maintained library offers this variant, so it is
// written here, byte-oriented and plain; a save file is a few kilobytes.
//
// The one place where it differs from AES beyond the sizes: with eight columns ShiftRows moves
// rows 1, 2 and 3 left by 1, 3 and 4 columns (not 1, 2, 3).
class Rijndael256 {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    using Block = std::array<std::uint8_t, kBlockSize>;

    explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key);
    ~Rijndael256();

    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    // In place, one block.
    void EncryptBlock(std::span<std::uint8_t, kBlockSize> block) const;
    void DecryptBlock(std::span<std::uint8_t, kBlockSize> block) const;

private:
    static constexpr int kRounds = 14;
    // One 32-byte round key per round plus the initial one, laid out like the state (column-major).
    std::array<Block, kRounds + 1> m_roundKeys{};
};

}  // namespace engine::storage
