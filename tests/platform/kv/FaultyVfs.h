#pragma once
// An SQLite VFS for tests that passes everything to the default VFS but can fail the disk
// operations (read, write, sync, truncate) of its files from the Nth one on, the way SQLite's own
// tests fail I/O on purpose, or kill the process at the Nth one. Open a store with
// KvOptions{.vfs = FaultyVfs::kName}.

namespace kvtest {

class FaultyVfs {
 public:
  static constexpr const char* kName = "kv-test-faulty";

  // Registers the VFS once per process (not as the default).
  static void Install();

  // From the nth disk operation counted from now (1 = the next one), fail. With persistent, that
  // one and all later ones fail until Heal; otherwise only that one.
  static void FailAt(int n, bool persistent);
  // The process SIGKILLs itself at the nth disk operation or lock of the log's index counted from
  // now, before carrying it out: a crash at a chosen point, for a forked child.
  static void KillAt(int n);
  static void Heal();
  // Disk operations since the last FailAt or Heal.
  static int Operations();
  // Of those, the syncs that went through.
  static int Syncs();
  static bool Failed();
};

}  // namespace kvtest
