/*
 * Derives keys from published inputs and compares them, as lower-case hex, with the published
 * results.
 */
#include "platform/storage/record/Pbkdf2.h"

#include <gtest/gtest.h>

#include "platform/record/Hex.h"

using engine::storage::AsBytes;
using engine::storage::Pbkdf2HmacSha1;

namespace {

struct Pbkdf2Vector {
    std::string password;
    std::string salt;
    int iterations;
    std::size_t length;
    std::string expectedHex;
};

}  // namespace

// RFC 6070 (the 16777216-iteration case left out for time).
TEST(Pbkdf2HmacSha1, MatchesRfc6070Vectors) {
    // SHA-1 yields 20 bytes a block, so length 25 needs a second block cut to 5 bytes and length
    // 16 cuts the first. The explicit sizes 9 and 5 keep the zero bytes inside the last password
    // and salt, where a plain C string would end.
    const std::vector<Pbkdf2Vector> vectors = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(recordtest::ToHex(Pbkdf2HmacSha1(v.password, AsBytes(v.salt), v.iterations, v.length)), v.expectedHex)
            << v.password << " / " << v.iterations;
    }
}
