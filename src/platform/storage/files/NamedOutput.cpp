/*
 * Writes output to a path chosen by the caller, picking the method by what the name refers to.
 * WriteNamedFile hands regular and absent files to WriteFileAtomically, refuses folders, and sends
 * the bytes for other kinds through OpenInPlace and WriteAll. OpenNamedOutput also goes through
 * OpenInPlace, with flags that create or empty a regular file, and gives the descriptor to a
 * DescriptorStream, which buffers the output and closes the descriptor when destroyed. Both look
 * at the name with stat before they open it.
 */
#include "platform/storage/files/NamedOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <streambuf>
#include <string>
#include <system_error>

#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/WriteFileAtomically.h"

namespace engine::storage {

namespace {

// Opens a name that is not a regular file for writing into it: never made, never emptied, and
// without waiting on a FIFO that nobody reads. Blocking once open.
int OpenInPlace(const std::filesystem::path& path, int extraFlags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A non-blocking open for writing answers ENXIO when a FIFO has no reader; a blocking one
        // would wait for a reader to come.
        if (errno == ENXIO) throw OutputRefusedError(path, "it is a FIFO that nobody reads", ENXIO);
        if (errno == EISDIR) throw OutputRefusedError(path, "it is a folder", EISDIR);
        throw FileError("open", path, errno);
    }
    // O_NONBLOCK was only for the open. Left on, a write to a full pipe would fail with EAGAIN
    // instead of waiting for the reader.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // Kept because close may overwrite errno before the error is built.
        const int reason = errno;
        ::close(fd);
        throw FileError("open", path, reason);
    }
    return fd;
}

// Repeats until all bytes are taken: if 10 bytes are given and 4 are written, the next round
// starts at the fifth. A result of 0 sets no errno, so it is reported as EIO rather than looping
// forever.
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw FileError("write", path, written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Sole owner of a descriptor, so that an exception between the open and the explicit Close still
// releases it.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // close(2), whose failure can be a deferred write error.
    int Close() {
        const int result = ::close(m_fd);
        // Cleared even when close failed, or the destructor would close the same number again,
        // which may by then belong to another file.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A buffered stream buffer over a descriptor it owns.
class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }
    ~DescriptorBuffer() override {
        Flush();
        ::close(m_fd);
    }

protected:
    // Called when the buffer has no room left: empties it, then stores the character that did not
    // fit. An eof argument only flushes, and not_eof turns it into a value that does not read as
    // failure.
    int_type overflow(int_type c) override {
        if (!Flush()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush() {
        const char* next = pbase();
        while (next < pptr()) {
            const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(pptr() - next));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            next += written;
        }
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return true;
    }

    int m_fd;
    std::array<char, 64 * 1024> m_buffer{};
};

class DescriptorStream final : public std::ostream {
public:
    // The base is constructed before m_buffer exists, so it starts with no buffer; the rdbuf call
    // attaches it and clears the badbit that a null buffer sets.
    explicit DescriptorStream(int fd) : std::ostream(nullptr), m_buffer(fd) { rdbuf(&m_buffer); }

private:
    DescriptorBuffer m_buffer;
};

}  // namespace

OutputRefusedError::OutputRefusedError(const std::filesystem::path& path, std::string_view reason, int errorNumber)
    : FileError(WholeMessage{}, "could not write '" + path.string() + "': " + std::string(reason), path, errorNumber) {}

void WriteNamedFile(const std::filesystem::path& path, std::string_view bytes, FileOps& ops) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A dangling link is replaced by the file, as before; any other failure names the path.
        if (errno == ENOENT) return WriteFileAtomically(path, bytes, ops);
        throw FileError("write", path, errno);
    }
    if (S_ISDIR(status.st_mode)) throw OutputRefusedError(path, "it is a folder", EISDIR);
    if (S_ISREG(status.st_mode)) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code error;
            // Follows the whole chain of links to the real file, so that the replacement lands
            // there and not on the link.
            const std::filesystem::path target = std::filesystem::canonical(path, error);
            if (error) throw FileError("write", path, error.value());
            return WriteFileAtomically(target, bytes, ops);
        }
        return WriteFileAtomically(path, bytes, ops);
    }
    // A device, a FIFO, a socket: what it is stays; the bytes go into it.
    Descriptor fd(OpenInPlace(path, 0));
    // The name may have come to mean a regular file since the stat above; writing into that in
    // place would bypass the atomic replacement.
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode))
        throw OutputRefusedError(path, "it changed while being opened", EAGAIN);
    WriteAll(fd.Get(), bytes, path);
    if (fd.Close() != 0) throw FileError("close", path, errno);
}

std::unique_ptr<std::ostream> OpenNamedOutput(const std::filesystem::path& path) {
    struct stat status {};
    // Any stat failure counts as absent here; if the name is really unreachable, the open below
    // reports why.
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) throw OutputRefusedError(path, "it is a folder", EISDIR);
    // A regular file (or none) is made or emptied; anything else is written into as it is.
    const int flags = !exists || S_ISREG(status.st_mode) ? O_CREAT | O_TRUNC : 0;
    const int fd = OpenInPlace(path, flags);
    return std::make_unique<DescriptorStream>(fd);
}

}  // namespace engine::storage
