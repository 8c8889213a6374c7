#pragma once
// A calendar date-time to the second with no time zone attached: the clock's time stamps count
// seconds from 1970-01-01 00:00:00 of whatever zone the stamp was taken in (the synchronised clock
// is shifted by eight hours), so a plain local time is the honest type for them.
#include <chrono>
#include <cstdint>

namespace KV {

using DateTime = std::chrono::local_seconds;

// 1970-01-01 00:00:00.
inline constexpr DateTime kEpoch{};

}  // namespace KV
