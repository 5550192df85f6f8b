/*
 * The POSIX side of file reading: a descriptor opened by name and owned, or standard input
 * borrowed and never closed, with stat-based checks. A name holding a NUL byte is refused as
 * missing, both when opening and when telling a path's kind.
 */
#include "cli/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillet::cli {

namespace {

int OpenForReading(const std::string& path, bool noWait) noexcept {
    // c_str() would end the name at its first NUL and open a shorter, different path.
    if (path.find('\0') != std::string::npos) {
        errno = ENOENT;  // no file has such a name
        return -1;
    }
    return ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | (noWait ? O_NONBLOCK : 0));
}

}  // namespace

ReadableFile::ReadableFile(const std::string& path, bool noWait) noexcept
    : ReadableFile(OpenForReading(path, noWait), true) {}

ReadableFile ReadableFile::StandardInput() noexcept {
    return {STDIN_FILENO, false};
}

ReadableFile::~ReadableFile() {
    // A failed open leaves -1, so nothing is closed then.
    if (m_owned && m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::optional<std::uint64_t> ReadableFile::RegularFileSize() const noexcept {
    struct stat status {};
    if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::ptrdiff_t ReadableFile::Read(char* buffer, std::size_t size) const noexcept {
    for (;;) {
        const ssize_t got = ::read(m_descriptor, buffer, size);
        // Only EINTR loops; a real error returns -1 with errno kept for the caller.
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

PathKind KindOfPath(const std::string& path) noexcept {
    struct stat status {};
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0) {
        return PathKind::kNothing;
    }
    return S_ISDIR(status.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

}  // namespace quillet::cli
