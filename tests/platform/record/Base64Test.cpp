/*
 * Checks the Base64 encoder and decoder against fixed pairs of text, then checks the decoder's
 * strictness: malformed input gives an empty optional, while trailing spaces, tabs and line breaks
 * are accepted.
 */
#include "platform/storage/record/Base64.h"

#include <gtest/gtest.h>

using engine::storage::AsBytes;
using engine::storage::AsText;
using engine::storage::Base64Decode;
using engine::storage::Base64Encode;

// RFC 4648 section 10, both ways.
TEST(Base64, MatchesRfc4648Vectors) {
    // The lengths run through all padding forms. For "f", the bits 01100110 split into 011001 (25,
    // Z) and 10 filled up to 100000 (32, g), then two "=" complete the group.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(AsText(*decoded), plain);
    }
}

TEST(Base64, RefusesAnythingNotStrict) {
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes: as a plain C string, "Zm9v\0" would shrink to the
    // valid "Zm9v". "Zm9\n" has four characters but only three digits.
    for (const std::string& bad : {"Zg"s, "Zg="s, "Zm9vY"s, "Zg==Zg=="s, "Z==="s, "===="s, " Zm9v"s, "\nZm9v"s,
                                   "Zm 9v"s, "Zm9v\r\nZm9v"s, "Zg==\n="s, "Zm9v\n\v"s, "Zm9v\0"s, "Zm9-"s,
                                   "Zm9_"s, "Zm9v\0AAA"s, "Zm=v"s, "Zm9\n"s}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << '"' << bad << '"';
    }
}

// Files written by other tools or saved from an editor end with a line break; only white space at
// the very end is read past.
TEST(Base64, IgnoresTrailingWhiteSpace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zm9vYmFy\n", "foobar"}, {"Zm9vYmFy\r\n", "foobar"}, {"Zm9vYg==\r\n", "foob"},
        {"Zm8=  ", "fo"},          {"Zg==\t \r\n\n", "f"},    {"\r\n", ""},
    };
    for (const auto& [text, plain] : cases) {
        const auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded.has_value()) << '"' << text << '"';
        EXPECT_EQ(AsText(*decoded), plain);
    }
}
