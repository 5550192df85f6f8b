// Reading the files named on the command line, on Windows, through the C run-time's ANSI file
// calls: shared opens, and errno values that strerror can tell.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "cli/base_script_check.h"

namespace quillet::cli {

namespace {

class CrtFile {
public:
    explicit CrtFile(const std::string& path) noexcept
        : m_fd(::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)) {}
    CrtFile(const CrtFile&) = delete;
    CrtFile& operator=(const CrtFile&) = delete;
    CrtFile(CrtFile&&) = delete;
    CrtFile& operator=(CrtFile&&) = delete;
    ~CrtFile() {
        if (m_fd >= 0) {
            ::_close(m_fd);
        }
    }
    [[nodiscard]] int Get() const noexcept { return m_fd; }

private:
    int m_fd;
};

// Reads to the end, or to `limit` bytes (EFBIG beyond); the run-time's error number, or 0.
int ReadToEnd(int fd, std::string& bytes, std::size_t limit) {
    std::array<char, std::size_t{64} * 1024> chunk{};
    for (;;) {
        const int got = ::_read(fd, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        if (static_cast<std::size_t>(got) > limit - bytes.size()) {
            return EFBIG;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::string> ReadBaseScriptForCheck(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const CrtFile file(path);
    struct _stat64 status {};
    if (file.Get() < 0 || ::_fstat64(file.Get(), &status) != 0 ||
        (status.st_mode & _S_IFMT) != _S_IFREG ||
        static_cast<std::uint64_t>(status.st_size) > kLargestCheckedBaseScript) {
        return std::nullopt;
    }
    std::string bytes;
    if (ReadToEnd(file.Get(), bytes, kLargestCheckedBaseScript) != 0) {
        return std::nullopt;
    }
    return bytes;
}

int ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    if (path.find('\0') != std::string::npos) {
        return ENOENT;
    }
    const CrtFile file(path);
    if (file.Get() < 0) {
        return errno;
    }
    bytes.clear();
    const int failure = ReadToEnd(file.Get(), bytes, limit);
    if (failure != 0) {
        bytes.clear();
    }
    return failure;
}

int ReadStandardInput(std::string& bytes, std::size_t limit) {
    // Bytes as they come: text mode would turn CR LF into LF and stop at a Ctrl+Z.
    ::_setmode(0, _O_BINARY);
    bytes.clear();
    const int failure = ReadToEnd(0, bytes, limit);
    if (failure != 0) {
        bytes.clear();
    }
    return failure;
}

}  // namespace quillet::cli
