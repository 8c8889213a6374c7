#include "platform/storage/files/WriteFileAtomically.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/files/FileError.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "support/TempDir.h"

using namespace engine::storage;

namespace {

const std::string kOld = "the old record, complete";
const std::string kNew = "the new record, which is rather longer than the old one";

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override { WriteFileAtomically(m_path, kOld); }

    std::string Content() const { return ReadWholeFile(m_path).value_or("<missing>"); }
    bool TemporaryLeft() const { return std::filesystem::exists(TemporaryPathFor(m_path)); }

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
    EXPECT_FALSE(TemporaryLeft());
    const std::vector<FileOpKind> expected = {FileOpKind::Open, FileOpKind::Write, FileOpKind::Fsync,
                                              FileOpKind::Close, FileOpKind::Rename, FileOpKind::FsyncDirectory};
    EXPECT_EQ(ops.Calls(), expected);
}

// Fail each call in turn: the write is reported failed, the name holds the whole old content
// (or, when only the final folder sync failed, the whole new content), no temporary file is left.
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

        EXPECT_THROW(WriteFileAtomically(m_path, kNew, ops), FileError);
        EXPECT_EQ(Content(), failAt > renameAt ? kNew : kOld);
        EXPECT_FALSE(TemporaryLeft());
    }
}

// Stop the machine after each call in turn: the name holds the whole old or the whole new
// content, never a torn mix; the next write (after "reboot") succeeds over the leftover temporary.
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

        WriteFileAtomically(m_path, "after reboot");
        EXPECT_EQ(Content(), "after reboot");
        EXPECT_FALSE(TemporaryLeft());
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
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(AtomicWrite, ResumesShortWritesAndInterruptedWrites) {
    FaultInjectingFileOps ops;
    ops.LimitWriteSize(5);
    ops.FailOperation(2, EINTR);  // the second write call
    WriteFileAtomically(m_path, kNew, ops);
    EXPECT_EQ(Content(), kNew);
}

TEST_F(AtomicWrite, ReportsAMissingFolder) {
    EXPECT_THROW(WriteFileAtomically(m_dir / "no-such-folder" / "file", kNew), FileError);
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
    farmtest::TempDir dir;
    EXPECT_EQ(ReadWholeFile(dir / "absent"), std::nullopt);
    EXPECT_THROW(ReadWholeFile(dir.Path()), FileError);  // a folder where a file should be

    const std::string big(100'000, 'q');
    WriteFileAtomically(dir / "big", big);
    EXPECT_EQ(ReadWholeFile(dir / "big"), big);
}
