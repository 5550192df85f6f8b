// Reading the files named on the command line, on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "cli/base_script_check.h"
#include "platform/unique_fd.h"

namespace quillet::cli {

namespace {

// Reads to the end, or to `limit` bytes (EFBIG beyond); the system's error number, or 0.
int ReadToEnd(int fd, std::string& bytes, std::size_t limit) {
    std::array<char, std::size_t{64} * 1024> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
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
    // Non-blocking: a FIFO without a writer must not hold the program up before the run.
    const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > kLargestCheckedBaseScript) {
        return std::nullopt;
    }
    std::string bytes;
    if (ReadToEnd(fd.Get(), bytes, kLargestCheckedBaseScript) != 0) {
        return std::nullopt;
    }
    return bytes;
}

int ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    if (path.find('\0') != std::string::npos) {
        return ENOENT;
    }
    const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return errno;
    }
    bytes.clear();
    const int failure = ReadToEnd(fd.Get(), bytes, limit);
    if (failure != 0) {
        bytes.clear();
    }
    return failure;
}

int ReadStandardInput(std::string& bytes, std::size_t limit) {
    bytes.clear();
    const int failure = ReadToEnd(STDIN_FILENO, bytes, limit);
    if (failure != 0) {
        bytes.clear();
    }
    return failure;
}

}  // namespace quillet::cli
