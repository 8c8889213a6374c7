// Pins the record file format with a file made outside our code: tests/data/record/SaveData_known
// was written by an independent implementation (OpenSSL's PBKDF2 and Base64, libmcrypt's
// "rijndael-256" in CBC, the PKCS#7 pad done by hand), which this test also runs to show that the
// checked-in bytes are what it makes. Our store must read that file and, given the same salt and
// IV, write it byte for byte. The iteration count and the layout are spelled out here on purpose:
// a change to the production constants has to break this test.
#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/record/Hex.h"
#include "platform/storage/record/RecordStore.h"
#include "support/TempDir.h"

using engine::storage::RecordCodec;
using engine::storage::RecordStore;
using recordtest::FromHex;

namespace {

const std::filesystem::path kFixtureFolder = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / "record";
constexpr const char* kFixtureName = "SaveData_known";
constexpr const char* kPassPhrase = "known-answer pass phrase";
const std::vector<std::uint8_t> kSalt = FromHex("8c1f3a5e27b9d4406e12f7a9c3580db16f4e29a7d81b0c95e3724fa6c8d1b03e");
const std::vector<std::uint8_t> kIv = FromHex("5d2e8b71c4096af31e7d52b8a0c6f94437e1ba0d69c2f58e134a7bd09e6c2f81");
// Compact JSON with sorted keys, as the store writes it.
constexpr const char* kRecord =
    R"({"bag":{"items":[{"count":1250,"itemID":2010101},{"count":7,"itemID":2010102}]},)"
    R"("levels":{"currentLevelID":3010102,"levels":[{"bestScore":5,"levelID":3010101,"levelState":2,"score":3},)"
    R"({"bestScore":0,"levelID":3010102,"levelState":0,"score":0}]},"name":"Farmer",)"
    R"("otherRecord":{"m_isFirstGame":false},"saveTimeStamp":"1700000000000"})";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file as the independent implementation writes it:
//   Base64( salt (bytes 0..31) | IV (bytes 32..63) | rijndael-256-CBC(key, IV, text + PKCS#7 pad) )
//   key = PBKDF2-HMAC-SHA1(pass phrase, salt, 1000 iterations, 32 bytes)
std::string IndependentRecordFile() {
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC_SHA1(kPassPhrase, static_cast<int>(std::strlen(kPassPhrase)), kSalt.data(),
                             static_cast<int>(kSalt.size()), 1000, 32, key) != 1)
    throw std::runtime_error("PKCS5_PBKDF2_HMAC_SHA1 failed");

  std::vector<unsigned char> data(kRecord, kRecord + std::strlen(kRecord));
  const std::size_t pad = 32 - data.size() % 32;
  data.insert(data.end(), pad, static_cast<unsigned char>(pad));

  static char algorithm[] = "rijndael-256";
  static char mode[] = "cbc";
  MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
  if (td == MCRYPT_FAILED) throw std::runtime_error("mcrypt rijndael-256 is not available");
  std::vector<unsigned char> iv = kIv;
  if (mcrypt_generic_init(td, key, 32, iv.data()) < 0) throw std::runtime_error("mcrypt_generic_init failed");
  mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);

  std::vector<unsigned char> file(kSalt.begin(), kSalt.end());
  file.insert(file.end(), kIv.begin(), kIv.end());
  file.insert(file.end(), data.begin(), data.end());
  std::string text(4 * ((file.size() + 2) / 3) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), file.data(), static_cast<int>(file.size()))));
  return text;
}

// Hands out the fixed salt first, then the fixed IV: the order the codec draws them in.
engine::storage::RandomSource FixedSaltThenIv() {
  auto draws = std::make_shared<int>(0);
  return [draws](std::span<std::uint8_t> out) {
    const std::vector<std::uint8_t>& bytes = (*draws)++ == 0 ? kSalt : kIv;
    ASSERT_EQ(out.size(), bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin());
  };
}

}  // namespace

TEST(RecordKnownAnswer, TheCheckedInFileIsWhatTheIndependentImplementationWrites) {
  const std::string fixture = ReadFile(kFixtureFolder / kFixtureName);
  ASSERT_FALSE(fixture.empty()) << "missing " << (kFixtureFolder / kFixtureName);
  EXPECT_EQ(IndependentRecordFile(), fixture);
  ASSERT_EQ(nlohmann::json::parse(kRecord).dump(), kRecord) << "the record literal must be the store's compact form";
}

TEST(RecordKnownAnswer, OurStoreReadsItAndWritesItByteForByte) {
  const std::string fixture = ReadFile(kFixtureFolder / kFixtureName);
  RecordStore reader(kFixtureFolder, kPassPhrase);
  EXPECT_EQ(reader.Load(kFixtureName), nlohmann::json::parse(kRecord));

  farmtest::TempDir dir;
  RecordStore writer(dir.Path(), kPassPhrase);
  writer.SetCodec(RecordCodec(FixedSaltThenIv()));
  writer.Save(kFixtureName, nlohmann::json::parse(kRecord));
  EXPECT_EQ(ReadFile(dir / kFixtureName), fixture);
}
