// Through the C run-time's ANSI file calls: shared opens, and errno values that strerror can
// tell.
#include "cli/readable_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

namespace quillet::cli {

namespace {

int OpenForReading(const std::string& path) noexcept {
    if (path.find('\0') != std::string::npos) {
        errno = ENOENT;  // no file has such a name
        return -1;
    }
    return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

}  // namespace

// Windows has no FIFO that an open could wait on: `noWait` changes nothing.
ReadableFile::ReadableFile(const std::string& path, bool /*noWait*/) noexcept
    : ReadableFile(OpenForReading(path), true) {}

ReadableFile ReadableFile::StandardInput() noexcept {
    // Bytes as they come: text mode would turn CR LF into LF and stop at a Ctrl+Z.
    ::_setmode(0, _O_BINARY);
    return {0, false};
}

ReadableFile::~ReadableFile() {
    if (m_owned && m_descriptor >= 0) {
        ::_close(m_descriptor);
    }
}

std::optional<std::uint64_t> ReadableFile::RegularFileSize() const noexcept {
    struct _stat64 status {};
    if (::_fstat64(m_descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::ptrdiff_t ReadableFile::Read(char* buffer, std::size_t size) const noexcept {
    constexpr std::size_t kLargestRead = std::size_t{1} << 30;  // _read takes an unsigned count
    return ::_read(m_descriptor, buffer,
                   static_cast<unsigned>(size < kLargestRead ? size : kLargestRead));
}

PathKind KindOfPath(const std::string& path) noexcept {
    if (path.find('\0') != std::string::npos) {
        return PathKind::kNothing;
    }
    // The attributes of what a link leads to, as the run's own opens see it.
    const HANDLE handle = ::CreateFileA(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Held by another program, or not to be opened at all: the run reports what it finds.
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return PathKind::kNothing;
        }
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kOther;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (known == FALSE) {
        return PathKind::kOther;
    }
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder
                                                                          : PathKind::kOther;
}

}  // namespace quillet::cli
