#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace engine::storage {

// Fills the span from OpenSSL's CSPRNG (RAND_bytes). Throws std::runtime_error when it cannot.
void FillRandomBytes(std::span<std::uint8_t> out);

// Where the record codec draws its salts and IVs; tests pass a seeded source to get fixed output.
using RandomSource = std::function<void(std::span<std::uint8_t>)>;

}  // namespace engine::storage
