/*
 * Tracks what would survive a power cut in two maps joined by inode: name to inode, and inode to
 * bytes. Fsync and FsyncDirectory go to the inner FileOps first, and only success there updates a
 * map. Settle takes the whole folder as the baseline; PowerCut rewrites the folder from the maps.
 */
#include "DurabilityModel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace crashtest {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool InodeOf(const fs::path& path, ino_t* inode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *inode = st.st_ino;
  return true;
}

}  // namespace

DurabilityModel::DurabilityModel(fs::path folder, engine::storage::FileOps& inner)
    : m_folder(std::move(folder)), m_inner(inner) {}

DurabilityModel::~DurabilityModel() {
  for (const auto& [inode, fd] : m_held) ::close(fd);
}

void DurabilityModel::Hold(const fs::path& path, ino_t inode) {
  // One descriptor per inode is enough: it stays valid across renames and unlinks until the
  // destructor closes it.
  if (m_held.count(inode)) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) m_held[inode] = fd;
}

void DurabilityModel::Settle() {
  m_names.clear();
  m_content.clear();
  m_created.clear();
  for (const auto& entry : fs::directory_iterator(m_folder)) {
    ino_t inode;
    if (!InodeOf(entry.path(), &inode)) continue;
    m_names[entry.path().filename().string()] = inode;
    m_content[inode] = Slurp(entry.path());
    Hold(entry.path(), inode);
  }
}

void DurabilityModel::ContentDurable(const fs::path& path) {
  ino_t inode;
  if (!InodeOf(path, &inode)) return;
  m_content[inode] = Slurp(path);
  Hold(path, inode);
}

void DurabilityModel::NamesDurable() {
  // Rebuilt from scratch so that removed or renamed-away names drop out. Content is left as last
  // synced: if "a" was synced and then renamed to "b", "b" maps to the same inode and finds those
  // bytes.
  m_names.clear();
  for (const auto& entry : fs::directory_iterator(m_folder)) {
    ino_t inode;
    if (!InodeOf(entry.path(), &inode)) continue;
    m_names[entry.path().filename().string()] = inode;
    Hold(entry.path(), inode);
  }
}

// The files are created anew under other inodes, so the maps no longer describe the folder until
// the next Settle.
void DurabilityModel::PowerCut() {
  for (const auto& entry : fs::directory_iterator(m_folder)) {
    std::error_code ec;
    if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
  }
  for (const auto& [name, inode] : m_names) {
    auto content = m_content.find(inode);
    // A name that reached the disk before its content did: an empty file.
    std::ofstream(m_folder / name, std::ios::binary | std::ios::trunc)
        << (content == m_content.end() ? std::string() : content->second);
  }
}

void DurabilityModel::Opened(const fs::path& path, bool created) {
  if (created) m_created.insert(path.filename().string());
}

void DurabilityModel::Synced(const fs::path& path) {
  ContentDurable(path);
  // SQLite's unix layer syncs the folder at the first sync of a log or journal it created.
  if (m_created.erase(path.filename().string()) > 0) {
    // Only this one name becomes durable; other pending renames and deletions still wait for
    // NamesDurable.
    ino_t inode;
    if (InodeOf(path, &inode)) m_names[path.filename().string()] = inode;
  }
}

int DurabilityModel::Open(const fs::path& path, int flags, mode_t mode) {
  const int fd = m_inner.Open(path, flags, mode);
  if (fd >= 0) m_fds[fd] = path;
  return fd;
}

int DurabilityModel::Fsync(int fd) {
  const int result = m_inner.Fsync(fd);
  if (result == 0) {
    auto it = m_fds.find(fd);
    if (it != m_fds.end()) ContentDurable(it->second);
  }
  return result;
}

int DurabilityModel::Close(int fd) {
  // Forgotten before the real close, because the system may give the same number to the next open.
  m_fds.erase(fd);
  return m_inner.Close(fd);
}

int DurabilityModel::FsyncDirectory(const fs::path& folder) {
  const int result = m_inner.FsyncDirectory(folder);
  // Compares the directories themselves, so another spelling of the path still matches.
  if (result == 0 && fs::equivalent(folder, m_folder)) NamesDurable();
  return result;
}

}  // namespace crashtest
