/*
 * Fills a span by asking OpenSSL for random bytes in pieces, and throws if a piece fails.
 */
#include "platform/storage/record/RandomBytes.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace engine::storage {

void FillRandomBytes(std::span<std::uint8_t> out) {
    std::size_t offset = 0;
    while (offset < out.size()) {
        // RAND_bytes takes an int length: a 3 GiB span goes as 2147483647 and then 1073741825
        // bytes.
        const std::size_t count = std::min<std::size_t>(out.size() - offset, INT_MAX);
        if (RAND_bytes(out.data() + offset, static_cast<int>(count)) != 1) {
            throw std::runtime_error("the random number generator failed");
        }
        offset += count;
    }
}

}  // namespace engine::storage
