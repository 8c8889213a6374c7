#include "platform/storage/files/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/storage/files/FileError.h"

namespace engine::storage {

namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kRandomLength = 12;
// Taken names are skipped; this many in a row means something is wrong with the folder.
constexpr int kAttempts = 64;

std::string RandomSuffix() {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded from the OS once per thread; the names need not be secret (O_EXCL is what keeps a
    // planted link out), only unlikely to collide.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string suffix(kRandomLength, '\0');
    for (char& c : suffix) c = kAlphabet[pick(generator)];
    return suffix;
}

}  // namespace

TemporaryFile CreateTemporaryFileBeside(const std::filesystem::path& target, FileOps& ops) {
    int lastErrno = EEXIST;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += std::string(kMarker) + RandomSuffix();
        int fd = -1;
        do {
            fd = ops.Open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            return {fd, std::move(candidate)};
        }
        lastErrno = errno;
        // ELOOP: O_NOFOLLOW met a link (some systems say so instead of EEXIST). Either way the name
        // is someone else's; anything else will not get better with another name.
        if (lastErrno != EEXIST && lastErrno != ELOOP) {
            break;
        }
    }
    throw FileError("create a temporary file beside", target, lastErrno);
}

namespace {

// "<name>.tmp-<random>" with a name before the marker.
bool IsTemporaryFileName(const std::string& name) {
    if (name.size() <= kMarker.size() + kRandomLength) return false;
    const std::size_t marker = name.size() - kRandomLength - kMarker.size();
    if (name.compare(marker, kMarker.size(), kMarker) != 0) return false;
    for (std::size_t i = marker + kMarker.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
    if (candidate.parent_path() != target.parent_path()) {
        return false;
    }
    const std::string prefix = target.filename().string() + std::string(kMarker);
    const std::string name = candidate.filename().string();
    return name.size() == prefix.size() + kRandomLength && name.compare(0, prefix.size(), prefix) == 0 &&
           IsTemporaryFileName(name);
}

std::vector<std::filesystem::path> RemoveTemporaryFilesIn(const std::filesystem::path& folder, FileOps& ops) {
    std::vector<std::filesystem::path> removed;
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return removed;
    std::vector<std::filesystem::path> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsTemporaryFileName(entry->d_name)) candidates.push_back(folder / entry->d_name);
    }
    ::closedir(listing);
    for (const std::filesystem::path& candidate : candidates) {
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (ops.Unlink(candidate) == 0) removed.push_back(candidate);
    }
    return removed;
}

}  // namespace engine::storage
