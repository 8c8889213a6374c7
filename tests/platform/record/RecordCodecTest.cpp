#include "platform/storage/record/RecordCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/storage/record/Base64.h"
#include "platform/storage/record/Pbkdf2.h"
#include "platform/storage/record/Rijndael256.h"
#include "platform/storage/record/RijndaelCbc.h"

using namespace engine::storage;

namespace {

constexpr std::string_view kPass = "farm pass phrase";

RandomSource SeededSource(unsigned seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](std::span<std::uint8_t> out) {
        for (auto& b : out) b = static_cast<std::uint8_t>((*generator)() & 0xff);
    };
}

Bytes Unbase64(const std::string& text) {
    auto bytes = Base64Decode(text);
    if (!bytes) throw std::runtime_error("test produced bad Base64");
    return *bytes;
}

// A record file whose last deciphered block is `lastBlock` as it stands, with no pad added: lets a
// test put any byte pattern where the pad should be.
std::string FileEndingInBlock(const Bytes& lastBlock) {
    const Bytes salt(RecordCodec::kSaltSize, 0x5a);
    const Bytes iv(RecordCodec::kIvSize, 0xa5);
    const Bytes key = Pbkdf2HmacSha1(kPass, salt, RecordCodec::kIterations, Rijndael256::kKeySize);
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    Bytes encrypted = CbcEncrypt(cipher, std::span<const std::uint8_t, 32>(iv.data(), 32), lastBlock);
    encrypted.resize(Rijndael256::kBlockSize);  // drop the pad block CbcEncrypt appended
    Bytes file = salt;
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), encrypted.begin(), encrypted.end());
    return Base64Encode(file);
}

Bytes BlockEndingIn(std::initializer_list<std::uint8_t> tail) {
    Bytes block(Rijndael256::kBlockSize, 'x');
    std::copy(tail.begin(), tail.end(), block.end() - static_cast<long>(tail.size()));
    return block;
}

}  // namespace

TEST(RecordCodec, RoundTripsAroundBlockBoundaries) {
    const RecordCodec codec;
    for (const std::size_t length : {0u, 1u, 31u, 32u, 33u, 1000u}) {
        std::string plain(length, '\0');
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 7 + 3);

        const std::string encoded = codec.Encode(plain, kPass);
        // salt + IV + the text padded up to the next whole block (a full pad block on a boundary).
        EXPECT_EQ(Unbase64(encoded).size(), 64 + (length / 32 + 1) * 32) << length;

        const DecodeResult decoded = codec.Decode(encoded, kPass);
        ASSERT_TRUE(decoded.Ok()) << length << ": " << DescribeDecodeFailure(*decoded.failure);
        EXPECT_EQ(decoded.plainText, plain);
    }
}

// One salt for the codec's life (so the key is derived once), a fresh IV for every file; files
// under any other salt (another store, an earlier run) still read, and the codec's own salt stays.
TEST(RecordCodec, KeepsItsSaltDrawsAFreshIvPerFileAndReadsOtherSalts) {
    int draws = 0;
    const RecordCodec codec([&draws](std::span<std::uint8_t> out) {
        ++draws;
        FillRandomBytes(out);
    });
    const Bytes first = Unbase64(codec.Encode("{\"count\":1}", kPass));
    const Bytes second = Unbase64(codec.Encode("{\"count\":1}", kPass));
    EXPECT_EQ(draws, 3) << "one salt, then one IV per file";
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 32), Bytes(second.begin(), second.begin() + 32));
    EXPECT_NE(Bytes(first.begin() + 32, first.begin() + 64), Bytes(second.begin() + 32, second.begin() + 64));
    EXPECT_NE(first, second);

    const RecordCodec other;
    const std::string foreign = other.Encode("{\"count\":2}", kPass);
    const Bytes foreignBytes = Unbase64(foreign);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 32), Bytes(foreignBytes.begin(), foreignBytes.begin() + 32));
    for (const std::string& pass : {std::string(kPass), std::string("a second pass phrase")}) {
        SCOPED_TRACE(pass);
        const std::string mine = codec.Encode("{\"count\":3}", pass);
        EXPECT_EQ(codec.Decode(other.Encode("{\"count\":2}", pass), pass).plainText, "{\"count\":2}");
        EXPECT_EQ(codec.Decode(mine, pass).plainText, "{\"count\":3}");
        // Another pass phrase under the same salt gets its own key, not the kept one.
        EXPECT_NE(codec.Decode(mine, pass + "!").plainText, "{\"count\":3}");
    }
    const Bytes third = Unbase64(codec.Encode("{\"count\":4}", kPass));
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 32), Bytes(third.begin(), third.begin() + 32));
}

TEST(RecordCodec, RefusesDamagedOrForeignText) {
    const RecordCodec codec(SeededSource(1));
    const std::string good = codec.Encode("{\"m_isFirstGame\":false,\"items\":[1,2,3]}", kPass);
    Bytes goodBytes = Unbase64(good);

    Bytes oneByteShort = goodBytes;
    oneByteShort.pop_back();
    Bytes saltAndIvOnly(goodBytes.begin(), goodBytes.begin() + 64);
    Bytes under64(goodBytes.begin(), goodBytes.begin() + 63);

    struct Case {
        std::string name;
        std::string text;
        std::string passPhrase;
        DecodeFailure expected;
    };
    const std::vector<Case> cases = {
        {"pad byte 0", FileEndingInBlock(BlockEndingIn({0x00})), std::string(kPass), DecodeFailure::BadPadding},
        {"pad byte 33", FileEndingInBlock(BlockEndingIn({0x21})), std::string(kPass), DecodeFailure::BadPadding},
        {"pad bytes disagree", FileEndingInBlock(BlockEndingIn({0x02, 0x03, 0x03})), std::string(kPass),
         DecodeFailure::BadPadding},
        {"wrong pass phrase", good, "another pass phrase", DecodeFailure::BadPadding},
        {"length not a multiple of 32", Base64Encode(oneByteShort), std::string(kPass), DecodeFailure::BadLength},
        {"no cipher text", Base64Encode(saltAndIvOnly), std::string(kPass), DecodeFailure::BadLength},
        {"63 bytes", Base64Encode(under64), std::string(kPass), DecodeFailure::TooShort},
        {"empty", "", std::string(kPass), DecodeFailure::TooShort},
        {"bad Base64", good.substr(0, good.size() - 1), std::string(kPass), DecodeFailure::BadBase64},
        {"line break inside", good.substr(0, 40) + "\n" + good.substr(40), std::string(kPass),
         DecodeFailure::BadBase64},
    };
    for (const auto& c : cases) {
        const DecodeResult result = codec.Decode(c.text, c.passPhrase);
        ASSERT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(*result.failure, c.expected) << c.name << ": " << DescribeDecodeFailure(*result.failure);
    }

    // The crafted files are well-formed apart from the pad: with a valid pad the same path decodes.
    const DecodeResult control = codec.Decode(FileEndingInBlock(BlockEndingIn({0x01})), kPass);
    ASSERT_TRUE(control.Ok());
    EXPECT_EQ(control.plainText, std::string(31, 'x'));
}
