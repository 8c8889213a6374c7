#pragma once
// The pass phrase of the record fuzz target. Its seed records are enciphered with it, so that the
// fuzzer starts from files that decipher and reaches the record reader behind the cipher.
#include <string_view>

namespace fuzzing {

inline constexpr std::string_view kRecordPassPhrase = "fuzzing pass phrase";

}  // namespace fuzzing
