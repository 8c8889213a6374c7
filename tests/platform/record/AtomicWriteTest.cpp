#include "platform/storage/files/WriteFileAtomically.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/TemporaryFile.h"
#include "support/TempDir.h"

using namespace engine::storage;

namespace {

const std::string kOld = "the old record, complete";
const std::string kNew = "the new record, which is rather longer than the old one";

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Passes every call on, but first plants a link to `target` at the name of each of the first
// `count` files about to be created: an attacker who guessed (or raced to) exactly that name.
class LinkPlanter final : public FileOps {
public:
    LinkPlanter(std::filesystem::path target, int count) : m_target(std::move(target)), m_left(count) {}
    std::vector<std::filesystem::path> planted;

    int Open(const std::filesystem::path& p, int flags, mode_t mode) override {
        if ((flags & O_CREAT) && m_left > 0) {
            --m_left;
            std::filesystem::create_symlink(m_target, p);
            planted.push_back(p);
        }
        return m_inner.Open(p, flags, mode);
    }
    ssize_t Read(int fd, void* b, std::size_t n) override { return m_inner.Read(fd, b, n); }
    ssize_t Write(int fd, const void* b, std::size_t n) override { return m_inner.Write(fd, b, n); }
    int Fsync(int fd) override { return m_inner.Fsync(fd); }
    int Close(int fd) override { return m_inner.Close(fd); }
    int Rename(const std::filesystem::path& a, const std::filesystem::path& b) override { return m_inner.Rename(a, b); }
    int Unlink(const std::filesystem::path& p) override { return m_inner.Unlink(p); }
    int FsyncDirectory(const std::filesystem::path& f) override { return m_inner.FsyncDirectory(f); }

private:
    std::filesystem::path m_target;
    int m_left;
    FileOps& m_inner = RealFileOps();
};

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override { WriteFileAtomically(m_path, kOld); }

    std::string Content() const { return ReadWholeFile(m_path).value_or("<missing>"); }
    // Everything in the folder besides the file itself, which a failed write must not leave.
    std::set<std::string> Leftovers() const {
        std::set<std::string> names = Entries(m_dir.Path());
        names.erase(m_path.filename().string());
        return names;
    }

    // The calls of an undisturbed write of kNew in chunks of 8 bytes, so the write is several calls
    // and a crash can tear the temporary file.
    std::vector<FileOpKind> CleanWriteCalls() {
        farmtest::TempDir scratch;
        FaultInjectingFileOps ops;
        ops.LimitWriteSize(8);
        WriteFileAtomically(scratch / "probe", kNew, ops);
        return ops.Calls();
    }

    farmtest::TempDir m_dir;
    std::filesystem::path m_path = m_dir / "SaveData_1";
};

}  // namespace

TEST_F(AtomicWrite, SyncsTheDataBeforeTheRenameAndTheFolderAfter) {
    FaultInjectingFileOps ops;
    WriteFileAtomically(m_path, kNew, ops);
    EXPECT_EQ(Content(), kNew);
    EXPECT_TRUE(Leftovers().empty());
    const std::vector<FileOpKind> expected = {FileOpKind::Open, FileOpKind::Write, FileOpKind::Fsync,
                                              FileOpKind::Close, FileOpKind::Rename, FileOpKind::FsyncDirectory};
    EXPECT_EQ(ops.Calls(), expected);

    // ReplaceFile is the same without the folder sync, which SyncFolderOf does on its own.
    FaultInjectingFileOps replace;
    ReplaceFile(m_path, kOld, replace);
    EXPECT_EQ(Content(), kOld);
    EXPECT_EQ(std::count(replace.Calls().begin(), replace.Calls().end(), FileOpKind::FsyncDirectory), 0);
    SyncFolderOf(m_path, replace);
    EXPECT_EQ(replace.Calls().back(), FileOpKind::FsyncDirectory);
}

// Fail each call in turn: the write is reported failed, the name holds the whole old content
// (or, when only the final folder sync failed, the whole new content, reported as such), and no
// temporary file is left.
TEST_F(AtomicWrite, FailureAtAnyStepLeavesOldOrNewAndNoTemporary) {
    const std::vector<FileOpKind> calls = CleanWriteCalls();
    ASSERT_GT(calls.size(), 8u);
    const auto renameAt = static_cast<std::size_t>(std::find(calls.begin(), calls.end(), FileOpKind::Rename) - calls.begin());

    for (std::size_t failAt = 0; failAt < calls.size(); ++failAt) {
        SCOPED_TRACE("failing call " + std::to_string(failAt) + " (" + std::string(NameOf(calls[failAt])) + ")");
        WriteFileAtomically(m_path, kOld);
        FaultInjectingFileOps ops;
        ops.LimitWriteSize(8);
        ops.FailOperation(failAt, EIO);

        if (failAt > renameAt) {
            try {
                WriteFileAtomically(m_path, kNew, ops);
                ADD_FAILURE() << "a failed folder sync was reported as a confirmed write";
            } catch (const FolderSyncError& error) {
                EXPECT_NE(std::string(error.what()).find("was replaced"), std::string::npos) << error.what();
            }
        } else {
            try {
                WriteFileAtomically(m_path, kNew, ops);
                ADD_FAILURE() << "the failure was not reported";
            } catch (const FolderSyncError& error) {
                ADD_FAILURE() << "reported as replaced although it was not: " << error.what();
            } catch (const FileError&) {
            }
        }
        EXPECT_EQ(Content(), failAt > renameAt ? kNew : kOld);
        EXPECT_TRUE(Leftovers().empty());
    }
}

// Stop the machine after each call in turn: the name holds the whole old or the whole new
// content, never a torn mix; the next write (after "reboot") succeeds beside what the crash left.
TEST_F(AtomicWrite, CrashAfterAnyStepLeavesOldOrNew) {
    const std::vector<FileOpKind> calls = CleanWriteCalls();
    const auto renameAt = static_cast<std::size_t>(std::find(calls.begin(), calls.end(), FileOpKind::Rename) - calls.begin());

    for (std::size_t crashAfter = 0; crashAfter <= calls.size(); ++crashAfter) {
        SCOPED_TRACE("crash after " + std::to_string(crashAfter) + " calls");
        WriteFileAtomically(m_path, kOld);
        {
            FaultInjectingFileOps ops;
            ops.LimitWriteSize(8);
            ops.CrashAfter(crashAfter);
            try {
                WriteFileAtomically(m_path, kNew, ops);
            } catch (const FileError&) {
                // what the dead process would have said does not matter; the disk does
            }
        }
        EXPECT_EQ(Content(), crashAfter > renameAt ? kNew : kOld);
        for (const std::string& name : Leftovers()) {
            EXPECT_TRUE(IsTemporaryFileOf(m_path, m_dir / name)) << name;
        }

        WriteFileAtomically(m_path, "after reboot");
        EXPECT_EQ(Content(), "after reboot");
    }
}

TEST_F(AtomicWrite, FailedFsyncIsNotRetriedAndKeepsTheOldFile) {
    FaultInjectingFileOps ops;
    ops.FailFirst(FileOpKind::Fsync, EIO);
    try {
        WriteFileAtomically(m_path, kNew, ops);
        FAIL() << "an fsync failure must fail the write";
    } catch (const FileError& error) {
        EXPECT_EQ(error.ErrorNumber(), EIO);
        EXPECT_NE(std::string(error.what()).find("fsync"), std::string::npos) << error.what();
    }
    EXPECT_EQ(std::count(ops.Calls().begin(), ops.Calls().end(), FileOpKind::Fsync), 1);
    EXPECT_EQ(std::count(ops.Calls().begin(), ops.Calls().end(), FileOpKind::Rename), 0);
    EXPECT_EQ(Content(), kOld);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicWrite, ResumesShortWritesAndInterruptedWrites) {
    FaultInjectingFileOps ops;
    ops.LimitWriteSize(5);
    ops.FailOperation(2, EINTR);  // the second write call
    WriteFileAtomically(m_path, kNew, ops);
    EXPECT_EQ(Content(), kNew);
    // An interrupted open is tried again under the same name.
    FaultInjectingFileOps interruptedOpen;
    interruptedOpen.FailFirst(FileOpKind::Open, EINTR);
    WriteFileAtomically(m_path, kOld, interruptedOpen);
    EXPECT_EQ(Content(), kOld);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicWrite, ReportsAMissingFolder) {
    EXPECT_THROW(WriteFileAtomically(m_dir / "no-such-folder" / "file", kNew), FileError);
}

// A link or a file someone else put where the temporary file goes (the old fixed name, or exactly
// the name about to be created) is never written through or reused: its target outside the data
// folder keeps its bytes, and the write succeeds under another name.
TEST_F(AtomicWrite, NeverWritesThroughAPlantedLinkOrFile) {
    farmtest::TempDir outside;
    const std::filesystem::path victim = outside / "victim";
    WriteFileAtomically(victim, "not yours");

    std::filesystem::create_symlink(victim, m_dir / "SaveData_1.tmp");
    WriteFileAtomically(m_path, kNew);
    EXPECT_EQ(Content(), kNew);

    LinkPlanter planter(victim, 3);
    WriteFileAtomically(m_path, kOld, planter);
    EXPECT_EQ(Content(), kOld);
    ASSERT_EQ(planter.planted.size(), 3u);
    for (const auto& link : planter.planted) {
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link << ": a planted name was removed or replaced";
    }

    // A plain file planted at the old name is not reused either.
    std::filesystem::remove(m_dir / "SaveData_1.tmp");
    WriteFileAtomically(m_dir / "SaveData_1.tmp", "someone's file");
    WriteFileAtomically(m_path, kNew);
    EXPECT_EQ(ReadWholeFile(m_dir / "SaveData_1.tmp"), "someone's file");

    EXPECT_EQ(ReadWholeFile(victim), "not yours");
    EXPECT_EQ(Content(), kNew);
}

TEST(TemporaryFile, FreshNamesBesideTheTarget) {
    farmtest::TempDir dir;
    const std::filesystem::path target = dir / "SaveData_1";
    const TemporaryFile first = CreateTemporaryFileBeside(target, RealFileOps());
    const TemporaryFile second = CreateTemporaryFileBeside(target, RealFileOps());
    ::close(first.fd);
    ::close(second.fd);
    EXPECT_NE(first.path, second.path);
    EXPECT_TRUE(IsTemporaryFileOf(target, first.path)) << first.path;
    EXPECT_EQ(first.path.parent_path(), dir.Path());
    EXPECT_FALSE(IsTemporaryFileOf(target, dir / "SaveData_1.tmp"));
    EXPECT_FALSE(IsTemporaryFileOf(dir / "SaveData_1_BackUp", first.path));
    // A folder that cannot hold it is reported, not retried forever.
    EXPECT_THROW(CreateTemporaryFileBeside(dir / "missing" / "SaveData_1", RealFileOps()), FileError);
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
    farmtest::TempDir dir;
    EXPECT_EQ(ReadWholeFile(dir / "absent"), std::nullopt);
    EXPECT_THROW(ReadWholeFile(dir.Path()), FileError);  // a folder where a file should be

    const std::string big(100'000, 'q');
    WriteFileAtomically(dir / "big", big);
    EXPECT_EQ(ReadWholeFile(dir / "big"), big);
}
