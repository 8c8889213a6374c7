#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

enum class FileOpKind { Open, Read, Write, Fsync, Close, Rename, Unlink, FsyncDirectory };

std::string_view NameOf(FileOpKind kind);

// A FileOps for tests that passes calls on to another FileOps (the real one by default) and can
// break them on purpose:
//  - FailOperation(n, errno): the n-th call (0-based, counted over all kinds) is not carried out and
//    fails with that errno (a failing Close still releases the descriptor, as close(2) does).
//  - FailFirst(kind, errno): the same for the first call of one kind.
//  - CrashAfter(n): calls 0..n-1 happen; from call n on nothing reaches the disk any more and every
//    call fails with EIO, as if the machine had stopped. Descriptors still open are closed when
//    this object goes away (a dead process loses its descriptors, not its written pages).
//  - LimitWriteSize(bytes): every write moves at most that many bytes, to exercise short writes.
//  - FillDiskAtWrite(n): the disk is full from the n-th write (0-based, counted over writes only)
//    on: that write and every later one fail with ENOSPC; nothing else is affected.
// AdmitOperation lets another file layer (a test's SQLite VFS) count and fail its calls in the
// same sequence, so one index walks through every system call of a save, whoever makes it.
// Every call is recorded in Calls(), so a test can find the index of the step it wants to break.
class FaultInjectingFileOps final : public FileOps {
public:
    explicit FaultInjectingFileOps(FileOps& inner = RealFileOps());
    ~FaultInjectingFileOps() override;

    FaultInjectingFileOps(const FaultInjectingFileOps&) = delete;
    FaultInjectingFileOps& operator=(const FaultInjectingFileOps&) = delete;

    void FailOperation(std::size_t index, int errorNumber);
    void FailFirst(FileOpKind kind, int errorNumber);
    void CrashAfter(std::size_t operationCount);
    void LimitWriteSize(std::size_t maxBytes);
    void FillDiskAtWrite(std::size_t writeIndex);
    // Records a call of `kind` made elsewhere and says whether it may go through (errno set when not).
    bool AdmitOperation(FileOpKind kind) { return Admit(kind); }

    const std::vector<FileOpKind>& Calls() const noexcept { return m_calls; }
    bool Crashed() const noexcept;

    int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* bytes, std::size_t size) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int FsyncDirectory(const std::filesystem::path& folder) override;

private:
    // Records the call and says whether it may go through; when not, errno is set.
    bool Admit(FileOpKind kind);

    FileOps& m_inner;
    std::vector<FileOpKind> m_calls;
    std::optional<std::size_t> m_failIndex;
    int m_failErrno = 0;
    std::optional<FileOpKind> m_failKind;
    int m_failKindErrno = 0;
    std::optional<std::size_t> m_crashAfter;
    std::optional<std::size_t> m_maxWrite;
    std::optional<std::size_t> m_fullAtWrite;
    std::size_t m_writes = 0;
    std::set<int> m_openDescriptors;
};

}  // namespace engine::storage
