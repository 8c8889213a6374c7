#pragma once
// The process's resident memory as the kernel counts it: now (VmRSS) and its peak so far (VmHWM),
// read from /proc/self/status. Linux only; elsewhere there is no reading.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

struct MemoryUse {
  std::int64_t residentKb = 0;
  std::int64_t peakResidentKb = 0;
};

// Nothing where the system does not tell (not Linux, or the file unreadable).
std::optional<MemoryUse> ReadMemoryUse();
// The two figures of a /proc/<pid>/status text; nothing unless both are there.
std::optional<MemoryUse> ParseProcStatus(std::string_view status);

}  // namespace sim
