#pragma once
// An SQLite VFS that passes every call to the default one, but first asks a FaultInjectingFileOps
// whether the disk operation may happen (counted in the same sequence as the record files' own
// calls, so one index walks through every system call of a save point, SQLite's included), and
// tells a DurabilityModel what was synced. Without a FaultInjectingFileOps it only passes calls on.
// Open a store with KvOptions{.vfs = FileOpsVfs::kName} (or KvSaveBatch::UseVfs).
#include "platform/storage/files/FaultInjectingFileOps.h"

namespace crashtest {

class DurabilityModel;

class FileOpsVfs {
 public:
  static constexpr const char* kName = "farm-crash-test";

  // Registers the VFS once per process (not as the default).
  static void Install();
  // Where calls are counted and failed, and where syncs are reported; nullptr for neither.
  static void Route(engine::storage::FaultInjectingFileOps* faults, DurabilityModel* model);
};

}  // namespace crashtest
