// Reading a file from outside: what is not a regular file is refused without blocking, and no more
// than the cap is ever read.
#include "platform/storage/files/ReadWholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/WriteFileAtomically.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

using namespace engine::storage;

namespace {

// A file of `size` bytes that takes no room on the disk.
std::filesystem::path Sparse(const std::filesystem::path& path, std::uintmax_t size) {
    // resize_file works only on a file that exists, so an empty one is made first. Growing it
    // changes the stated size and writes no data.
    WriteFileAtomically(path, "");
    std::filesystem::resize_file(path, size);
    return path;
}

// The refusal ReadWholeFile throws, or a failure of the test when it returns or throws another.
FileRefusedError RefusalOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const FileRefusedError& refusal) {
        // Handed back by value, so the caller can check the message, error number and path after
        // the read has unwound.
        return refusal;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not refused but failed: " << other.what();
        // There is no refusal to return, so the exception goes on and ends the calling test, after
        // the failure above has been recorded.
        throw;
    }
    ADD_FAILURE() << "read instead of refused";
    // Thrown outside the try block, so the handlers above can't catch it and report the same
    // failure twice.
    throw std::logic_error("read");
}

TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
    FARM_SKIP_IN_BROWSER_BUILD("node's file system makes no FIFO");
    farmtest::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The links show that the kind is judged by what a path leads to, not by the link itself.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    std::filesystem::create_directory(dir / "folder");

    struct Case {
        std::string name;
        const char* kind;
        int errorNumber;
    };
    const Case cases[] = {
        {"fifo", "a FIFO", EINVAL},  // no writer: a blocking open would never return
        {"link-to-fifo", "a FIFO", EINVAL},
        {"zero", "a character device", EINVAL},  // endless: a read would fill the memory
        {"folder", "a folder", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir / c.name;
        // A fresh recorder for each case, so the call counts below cover this one read alone.
        FaultInjectingFileOps ops;
        const FileRefusedError refusal = RefusalOf([&] { ReadWholeFile(path, ops); });
        EXPECT_EQ(std::string(refusal.what()),
                  "could not read '" + path.string() + "': it is " + c.kind + ", not a regular file");
        EXPECT_EQ(refusal.ErrorNumber(), c.errorNumber);
        // For the two links this is the path that was asked for, not the target behind it.
        EXPECT_EQ(refusal.Path(), path);
        // The kind is settled on the opened descriptor before the first read, so not one byte is
        // taken from the FIFO or the device.
        EXPECT_EQ(std::count(ops.Calls().begin(), ops.Calls().end(), FileOpKind::Read), 0);
        EXPECT_EQ(ops.Calls().back(), FileOpKind::Close) << "the descriptor is given back";
    }
}

TEST(ReadWholeFile, ReadsUpToTheCapAndRefusesOneByteMore) {
    farmtest::TempDir dir;
    const std::string text(100'000, 'q');
    WriteFileAtomically(dir / "at-cap", text);
    EXPECT_EQ(ReadWholeFile(dir / "at-cap", text.size()), text);
    // The cap is a limit, not an expected length: 100000 bytes under a cap of 100001 come back
    // whole.
    EXPECT_EQ(ReadWholeFile(dir / "at-cap", text.size() + 1), text);

    // 100000 bytes against a cap of 99999 is the smallest possible excess, which pins the
    // comparison to the exact byte.
    const FileRefusedError refusal = RefusalOf([&] { ReadWholeFile(dir / "at-cap", text.size() - 1); });
    EXPECT_EQ(std::string(refusal.what()),
              "could not read '" + (dir / "at-cap").string() + "': it is larger than the 99999 bytes limit");
    EXPECT_EQ(refusal.ErrorNumber(), EFBIG);

    EXPECT_EQ(ReadWholeFile(dir / "absent", 10), std::nullopt) << "missing stays missing";
    WriteFileAtomically(dir / "empty", "");
    // A cap of 0 still admits a file of 0 bytes, and the result is an empty string, distinct from
    // the nullopt of a missing file.
    EXPECT_EQ(ReadWholeFile(dir / "empty", 0), "");
}

TEST(ReadWholeFile, AFileStatingItsSizeAboveTheCapIsRefusedWithoutReadingIt) {
    FARM_SKIP_IN_BROWSER_BUILD("a file over 2 GiB (a 32-bit off_t)");
    farmtest::TempDir dir;
    // The shift needs the wide type: 1 << 40 does not fit a 32-bit int.
    const auto path = Sparse(dir / "huge", std::uintmax_t{1} << 40);  // a terabyte of nothing
    FaultInjectingFileOps ops;
    const FileRefusedError refusal = RefusalOf([&] { ReadWholeFile(path, kMaxRecordFileBytes, ops); });
    EXPECT_EQ(std::string(refusal.what()), "could not read '" + path.string() + "': it is larger than the 16 MiB limit");
    // With no Read call recorded, the refusal can only come from the size the file states.
    EXPECT_EQ(std::count(ops.Calls().begin(), ops.Calls().end(), FileOpKind::Read), 0);
    EXPECT_EQ(ops.Calls().back(), FileOpKind::Close);

    // Without a cap of its own a reader gets the default one.
    const auto overDefault = Sparse(dir / "over-default", kDefaultReadCap + 1);
    EXPECT_THROW(ReadWholeFile(overDefault), FileRefusedError);
    const auto atDefault = Sparse(dir / "at-default", kDefaultReadCap);
    // The default cap is inclusive too: one byte more was refused above, while exactly the cap is
    // read in full.
    EXPECT_EQ(ReadWholeFile(atDefault)->size(), kDefaultReadCap);
}

TEST(ReadWholeFile, AFileThatStatesNoSizeIsCutOffOnceTheReadingPassesTheCap) {
    // Kernel files state a size of 0 and hold more; the reading itself has to stop at the cap.
    const std::filesystem::path kernelFile = "/proc/self/status";
    struct stat status {};
    ASSERT_EQ(::stat(kernelFile.c_str(), &status), 0);
    // These checks guard the premise: a regular file stating 0 bytes passes both the kind and the
    // size test, leaving only the count of bytes read to stop it.
    ASSERT_TRUE(S_ISREG(status.st_mode));
    ASSERT_EQ(status.st_size, 0);

    // Under a roomy cap the file yields more than 100 bytes, so the cap of 100 below is sure to be
    // passed.
    EXPECT_GT(ReadWholeFile(kernelFile, kMiB)->size(), 100u);
    FaultInjectingFileOps ops;
    const FileRefusedError refusal = RefusalOf([&] { ReadWholeFile(kernelFile, 100, ops); });
    EXPECT_EQ(refusal.ErrorNumber(), EFBIG);
    EXPECT_EQ(std::count(ops.Calls().begin(), ops.Calls().end(), FileOpKind::Read), 1) << "one read passes 100 bytes";
}

TEST(ReadWholeFile, OtherFailuresStayFileErrors) {
    farmtest::TempDir dir;
    WriteFileAtomically(dir / "file", "content");
    FaultInjectingFileOps ops;
    // The open succeeds and the first read fails, so the error arises while a descriptor is held;
    // the last check expects it closed.
    ops.FailFirst(FileOpKind::Read, EIO);
    try {
        ReadWholeFile(dir / "file", ops);
        ADD_FAILURE() << "the I/O error was not reported";
    } catch (const FileRefusedError& refusal) {
        // Caught ahead of FileError, so a refusal can't pass for the expected I/O error.
        ADD_FAILURE() << "an I/O error is no refusal: " << refusal.what();
    } catch (const FileError& error) {
        EXPECT_EQ(error.ErrorNumber(), EIO);
    }
    EXPECT_EQ(ops.Calls().back(), FileOpKind::Close);
}

}  // namespace
