#pragma once
// What a power cut leaves of a data folder: a FileOps layer (and the receiver of the SQLite VFS's
// syncs) that remembers what was made durable. A file's content is durable once it was synced;
// a name (a created file, a rename) once its folder was synced. PowerCut() puts the folder back
// to exactly that: synced content under synced names, everything else gone.
//
// Inodes that a durable name or content refers to are held open, so the system cannot hand their
// numbers to new files while the model still tells them apart by number.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/storage/files/FileOps.h"

namespace crashtest {

class DurabilityModel final : public engine::storage::FileOps {
 public:
  explicit DurabilityModel(std::filesystem::path folder,
                           engine::storage::FileOps& inner = engine::storage::RealFileOps());
  ~DurabilityModel() override;
  DurabilityModel(const DurabilityModel&) = delete;
  DurabilityModel& operator=(const DurabilityModel&) = delete;

  // Everything in the folder now is on the disk (the state a finished save point left).
  void Settle();
  // The machine stops: the folder's files become what was durable.
  void PowerCut();

  // The SQLite layer: `path` was opened (`created`: it did not exist before), synced.
  void Opened(const std::filesystem::path& path, bool created);
  void Synced(const std::filesystem::path& path);

  int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override { return m_inner.Read(fd, buffer, size); }
  ssize_t Write(int fd, const void* bytes, std::size_t size) override { return m_inner.Write(fd, bytes, size); }
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return m_inner.Rename(from, to);
  }
  int Unlink(const std::filesystem::path& path) override { return m_inner.Unlink(path); }
  int FsyncDirectory(const std::filesystem::path& folder) override;

 private:
  void Hold(const std::filesystem::path& path, ino_t inode);
  void ContentDurable(const std::filesystem::path& path);
  void NamesDurable();

  std::filesystem::path m_folder;
  engine::storage::FileOps& m_inner;
  std::map<std::string, ino_t> m_names;    // durable name -> inode
  std::map<ino_t, std::string> m_content;  // durable content of an inode
  std::map<int, std::filesystem::path> m_fds;
  std::set<std::string> m_created;  // SQLite files created since Settle: named at their first sync
  std::map<ino_t, int> m_held;
};

}  // namespace crashtest
