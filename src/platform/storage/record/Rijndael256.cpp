/*
 * Encrypts and decrypts one 32-byte block in place. The S-box and its inverse are worked out at
 * compile time and serve both the key schedule and the rounds. Constructing a cipher expands the
 * key into 15 round keys that the block functions only read, upwards to encrypt and downwards,
 * with the inverse steps, to decrypt. All steps share one layout: row r of column c is state[r + 4
 * * c].
 */
#include "platform/storage/record/Rijndael256.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace engine::storage {

namespace {

constexpr std::uint8_t Xtime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// XORs together the doublings of a that the set bits of b select: 3 times 7 is 3 ^ 6 ^ 12 = 9. The
// loop ends after the highest set bit of b, so the small constant goes second.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1) {
            product ^= a;
        }
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t value, int count) {
    return static_cast<std::uint8_t>((value << count) | (value >> (8 - count)));
}

// The S-box is derived (inverse in GF(2^8), then the affine map) rather than typed in, so a
// mistyped table entry cannot hide in it.
struct SubstitutionTables {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
};

constexpr SubstitutionTables MakeSubstitutionTables() {
    SubstitutionTables tables;
    // Walk p over the powers of the generator 3 while q walks over their inverses (powers of 3^-1),
    // so each step has an element and its multiplicative inverse at hand.
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    // The test comes last because p starts at 1. The first step gives p = 0x03 and q = 0xf6, hence
    // forward[0x03] = 0x7b; the 255th brings p back to 1 and fills forward[1], so each nonzero
    // byte is set once.
    do {
        p = static_cast<std::uint8_t>(p ^ Xtime(p));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) {
            q ^= 0x09;
        }
        const auto s = static_cast<std::uint8_t>(q ^ RotateLeft(q, 1) ^ RotateLeft(q, 2) ^ RotateLeft(q, 3) ^
                                                 RotateLeft(q, 4) ^ 0x63);
        tables.forward[p] = s;
    } while (p != 1);
    tables.forward[0] = 0x63;  // 0 has no inverse; the affine map of 0
    for (int x = 0; x < 256; ++x) {
        tables.inverse[tables.forward[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(x);
    }
    return tables;
}

constexpr SubstitutionTables kTables = MakeSubstitutionTables();
// Stops the build if the derivation breaks: 0x00 is the entry set by hand, 0x01 the last one the
// loop writes.
static_assert(kTables.forward[0x00] == 0x63 && kTables.forward[0x01] == 0x7c && kTables.forward[0x53] == 0xed);

constexpr std::size_t kColumns = 8;
// Left shift of rows 0..3 for an eight-column state.
constexpr std::array<std::size_t, 4> kRowShift = {0, 1, 3, 4};

using State = std::span<std::uint8_t, Rijndael256::kBlockSize>;

void AddRoundKey(State state, const Rijndael256::Block& roundKey) {
    for (std::size_t i = 0; i < Rijndael256::kBlockSize; ++i) {
        state[i] ^= roundKey[i];
    }
}

void SubBytes(State state) {
    for (auto& byte : state) {
        byte = kTables.forward[byte];
    }
}

void InvSubBytes(State state) {
    for (auto& byte : state) {
        byte = kTables.inverse[byte];
    }
}

void ShiftRows(State state) {
    // A copy is needed because bytes are overwritten before their old values have been moved. Row
    // 1 of column 7 wraps round to column 0, so state[29] takes before[1].
    Rijndael256::Block before;
    std::copy(state.begin(), state.end(), before.begin());
    for (std::size_t row = 1; row < 4; ++row) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            state[row + 4 * column] = before[row + 4 * ((column + kRowShift[row]) % kColumns)];
        }
    }
}

void InvShiftRows(State state) {
    Rijndael256::Block before;
    std::copy(state.begin(), state.end(), before.begin());
    for (std::size_t row = 1; row < 4; ++row) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            state[row + 4 * ((column + kRowShift[row]) % kColumns)] = before[row + 4 * column];
        }
    }
}

// Multiplies each column by the matrix whose first row is 2 3 1 1, writing 3 * v as Xtime(v) ^ v.
// The column db 13 53 45 becomes 8e 4d a1 bc.
void MixColumns(State state) {
    for (std::size_t column = 0; column < kColumns; ++column) {
        std::uint8_t* a = state.data() + 4 * column;
        const std::uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        a[0] = static_cast<std::uint8_t>(Xtime(a0) ^ Xtime(a1) ^ a1 ^ a2 ^ a3);
        a[1] = static_cast<std::uint8_t>(a0 ^ Xtime(a1) ^ Xtime(a2) ^ a2 ^ a3);
        a[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ Xtime(a2) ^ Xtime(a3) ^ a3);
        a[3] = static_cast<std::uint8_t>(Xtime(a0) ^ a0 ^ a1 ^ a2 ^ Xtime(a3));
    }
}

void InvMixColumns(State state) {
    for (std::size_t column = 0; column < kColumns; ++column) {
        std::uint8_t* a = state.data() + 4 * column;
        const std::uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        a[0] = static_cast<std::uint8_t>(Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9));
        a[1] = static_cast<std::uint8_t>(Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13));
        a[2] = static_cast<std::uint8_t>(Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11));
        a[3] = static_cast<std::uint8_t>(Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14));
    }
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeySize> key) {
    // Key expansion for Nk = 8: 8 * 15 = 120 words of 4 bytes.
    constexpr std::size_t kKeyWords = kKeySize / 4;
    constexpr std::size_t kTotalWords = kColumns * (kRounds + 1);
    std::array<std::array<std::uint8_t, 4>, kTotalWords> words{};
    for (std::size_t i = 0; i < kKeyWords; ++i) {
        for (std::size_t b = 0; b < 4; ++b) {
            words[i][b] = key[4 * i + b];
        }
    }
    std::uint8_t roundConstant = 0x01;
    for (std::size_t i = kKeyWords; i < kTotalWords; ++i) {
        std::array<std::uint8_t, 4> temp = words[i - 1];
        if (i % kKeyWords == 0) {
            // Word 8 is words[0] XORed with this rotated, substituted form of words[7] and the
            // round constant. The braces build a whole new array before the assignment, so temp
            // can be read while it is replaced.
            temp = {kTables.forward[temp[1]], kTables.forward[temp[2]], kTables.forward[temp[3]],
                    kTables.forward[temp[0]]};
            temp[0] ^= roundConstant;
            // Doubling in the field keeps the constant from running out: 0x80 at word 64 is
            // followed by 0x1b at word 72, not by zero.
            roundConstant = Xtime(roundConstant);
        } else if (i % kKeyWords == 4) {
            for (auto& byte : temp) {
                byte = kTables.forward[byte];
            }
        }
        for (std::size_t b = 0; b < 4; ++b) {
            words[i][b] = static_cast<std::uint8_t>(words[i - kKeyWords][b] ^ temp[b]);
        }
    }
    for (std::size_t round = 0; round <= kRounds; ++round) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            for (std::size_t b = 0; b < 4; ++b) {
                m_roundKeys[round][4 * column + b] = words[kColumns * round + column][b];
            }
        }
    }
    // The words begin with the key itself. A plain memset on an array about to go out of scope
    // could be optimised away; this call is not.
    OPENSSL_cleanse(words.data(), sizeof(words));
}

Rijndael256::~Rijndael256() { OPENSSL_cleanse(m_roundKeys.data(), sizeof(m_roundKeys)); }

void Rijndael256::EncryptBlock(std::span<std::uint8_t, kBlockSize> block) const {
    AddRoundKey(block, m_roundKeys[0]);
    for (int round = 1; round < kRounds; ++round) {
        SubBytes(block);
        ShiftRows(block);
        MixColumns(block);
        AddRoundKey(block, m_roundKeys[static_cast<std::size_t>(round)]);
    }
    // The last round has no MixColumns, which is why DecryptBlock starts without InvMixColumns.
    SubBytes(block);
    ShiftRows(block);
    AddRoundKey(block, m_roundKeys[kRounds]);
}

void Rijndael256::DecryptBlock(std::span<std::uint8_t, kBlockSize> block) const {
    AddRoundKey(block, m_roundKeys[kRounds]);
    for (int round = kRounds - 1; round >= 1; --round) {
        InvShiftRows(block);
        InvSubBytes(block);
        AddRoundKey(block, m_roundKeys[static_cast<std::size_t>(round)]);
        // Has to follow AddRoundKey, since EncryptBlock mixes before it adds the round key; the
        // other order would need transformed round keys.
        InvMixColumns(block);
    }
    InvShiftRows(block);
    InvSubBytes(block);
    AddRoundKey(block, m_roundKeys[0]);
}

}  // namespace engine::storage
