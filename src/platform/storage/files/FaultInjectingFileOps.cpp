/*
 * Stands in front of another FileOps and decides, before a call is passed on, whether it goes
 * through. Each operation first goes to Admit, which appends its kind to the call list and tests
 * the armed faults against it; a refusal means -1 with errno already set, and the inner object is
 * not called. Close departs from this, because a refused close may still have to release the
 * descriptor. The set of open descriptors ties Open, Close and the destructor together.
 */
#include "platform/storage/files/FaultInjectingFileOps.h"

#include <algorithm>
#include <cerrno>

namespace engine::storage {

std::string_view NameOf(FileOpKind kind) {
    switch (kind) {
        case FileOpKind::Open: return "open";
        case FileOpKind::Read: return "read";
        case FileOpKind::Write: return "write";
        case FileOpKind::Fsync: return "fsync";
        case FileOpKind::Close: return "close";
        case FileOpKind::Rename: return "rename";
        case FileOpKind::Unlink: return "unlink";
        case FileOpKind::FsyncDirectory: return "fsync-dir";
    }
    return "?";
}

FaultInjectingFileOps::FaultInjectingFileOps(FileOps& inner) : m_inner(inner) {}

FaultInjectingFileOps::~FaultInjectingFileOps() {
    // Goes to the inner object directly, so these closes are neither recorded nor refused by an
    // armed fault.
    for (const int fd : m_openDescriptors) {
        m_inner.Close(fd);
    }
}

void FaultInjectingFileOps::FailOperation(std::size_t index, int errorNumber) {
    m_failIndex = index;
    m_failErrno = errorNumber;
}

void FaultInjectingFileOps::FailFirst(FileOpKind kind, int errorNumber) {
    m_failKind = kind;
    m_failKindErrno = errorNumber;
}

void FaultInjectingFileOps::CrashAfter(std::size_t operationCount) { m_crashAfter = operationCount; }

// At least one byte, since a write that moves nothing would give a caller's loop no progress.
void FaultInjectingFileOps::LimitWriteSize(std::size_t maxBytes) { m_maxWrite = std::max<std::size_t>(maxBytes, 1); }

void FaultInjectingFileOps::FillDiskAtWrite(std::size_t writeIndex) { m_fullAtWrite = writeIndex; }

// Turns true with the first refused call, not when the limit is reached: after CrashAfter(2), two
// calls leave the list at 2 and the third makes it 3.
bool FaultInjectingFileOps::Crashed() const noexcept { return m_crashAfter && m_calls.size() > *m_crashAfter; }

bool FaultInjectingFileOps::Admit(FileOpKind kind) {
    // Taken before the push, so the index is 0-based; refused calls use up an index too.
    const std::size_t index = m_calls.size();
    m_calls.push_back(kind);
    if (m_crashAfter && index >= *m_crashAfter) {
        errno = EIO;
        return false;
    }
    if (m_failIndex && index == *m_failIndex) {
        errno = m_failErrno;
        return false;
    }
    // With FillDiskAtWrite(1) the first write compares 0 with 1 and passes; the second compares 1
    // with 1 and fails.
    if (kind == FileOpKind::Write && m_fullAtWrite && m_writes++ >= *m_fullAtWrite) {
        errno = ENOSPC;
        return false;
    }
    if (m_failKind && *m_failKind == kind) {
        // Disarmed by its first hit, so a retry of the same kind is not refused by this fault
        // again.
        m_failKind.reset();
        errno = m_failKindErrno;
        return false;
    }
    return true;
}

int FaultInjectingFileOps::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    if (!Admit(FileOpKind::Open)) {
        return -1;
    }
    const int fd = m_inner.Open(path, flags, mode);
    if (fd >= 0) {
        m_openDescriptors.insert(fd);
    }
    return fd;
}

ssize_t FaultInjectingFileOps::Read(int fd, void* buffer, std::size_t size) {
    if (!Admit(FileOpKind::Read)) {
        return -1;
    }
    return m_inner.Read(fd, buffer, size);
}

ssize_t FaultInjectingFileOps::Write(int fd, const void* bytes, std::size_t size) {
    if (!Admit(FileOpKind::Write)) {
        return -1;
    }
    return m_inner.Write(fd, bytes, m_maxWrite ? std::min(size, *m_maxWrite) : size);
}

int FaultInjectingFileOps::Fsync(int fd) {
    if (!Admit(FileOpKind::Fsync)) {
        return -1;
    }
    return m_inner.Fsync(fd);
}

int FaultInjectingFileOps::Close(int fd) {
    const bool admitted = Admit(FileOpKind::Close);
    if (!admitted && Crashed()) {
        return -1;  // the machine is gone; the destructor releases the descriptor
    }
    // The inner close may change errno, so the injected reason is kept and put back afterwards.
    const int savedErrno = errno;
    m_openDescriptors.erase(fd);
    const int result = m_inner.Close(fd);
    if (!admitted) {
        errno = savedErrno;
        return -1;
    }
    return result;
}

int FaultInjectingFileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!Admit(FileOpKind::Rename)) {
        return -1;
    }
    return m_inner.Rename(from, to);
}

int FaultInjectingFileOps::Unlink(const std::filesystem::path& path) {
    if (!Admit(FileOpKind::Unlink)) {
        return -1;
    }
    return m_inner.Unlink(path);
}

int FaultInjectingFileOps::FsyncDirectory(const std::filesystem::path& folder) {
    if (!Admit(FileOpKind::FsyncDirectory)) {
        return -1;
    }
    return m_inner.FsyncDirectory(folder);
}

}  // namespace engine::storage
