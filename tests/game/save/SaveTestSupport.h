#pragma once
// Small fixtures of the save tests: trees that differ in every field, raw file access, and a
// file-operation recorder that knows which file each rename replaced.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/files/FileOps.h"
#include "save/records/ObjPlayer.h"
#include "save/records/RecordJson.h"

namespace savetest {

// A tree whose every field tells it apart from another made with a different `coins`.
inline std::unique_ptr<ObjPlayer> MakeTree(int coins) {
  auto tree = std::make_unique<ObjPlayer>();
  tree->name = "Farmer" + std::to_string(coins);
  tree->saveTimeStamp = std::to_string(1700000000000LL + coins);
  tree->bag.CreateItem(2010101, coins);
  tree->bag.CreateItem(2010102, coins + 1);
  tree->levels.currentLevelID = 3010102;
  tree->levels.CreateLevel(3010101)->levelState = LevelState::Passed;
  tree->levels.CreateLevel(3010102)->UpdateScore(coins);
  tree->otherRecord.m_isFirstGame = coins % 2 == 0;
  return tree;
}

inline std::string Dump(const ObjPlayer& tree) { return RecordToJson(tree).dump(); }

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Passes every call on and records the file name each rename put in place.
class RenameRecorder final : public engine::storage::FileOps {
 public:
  explicit RenameRecorder(engine::storage::FileOps& inner = engine::storage::RealFileOps()) : m_inner(inner) {}
  std::vector<std::string> replaced;

  int Open(const std::filesystem::path& p, int flags, mode_t mode) override { return m_inner.Open(p, flags, mode); }
  ssize_t Read(int fd, void* b, std::size_t n) override { return m_inner.Read(fd, b, n); }
  ssize_t Write(int fd, const void* b, std::size_t n) override { return m_inner.Write(fd, b, n); }
  int Fsync(int fd) override { return m_inner.Fsync(fd); }
  int Close(int fd) override { return m_inner.Close(fd); }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const int result = m_inner.Rename(from, to);
    if (result == 0) replaced.push_back(to.filename().string());
    return result;
  }
  int Unlink(const std::filesystem::path& p) override { return m_inner.Unlink(p); }
  int FsyncDirectory(const std::filesystem::path& f) override { return m_inner.FsyncDirectory(f); }

 private:
  engine::storage::FileOps& m_inner;
};

}  // namespace savetest
