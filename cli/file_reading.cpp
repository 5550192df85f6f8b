// Reading the files named on the command line: the rules, the same on every system, over the
// system calls of ReadableFile.
#include <array>
#include <cerrno>
#include <cstdint>

#include "cli/base_script_check.h"
#include "cli/readable_file.h"

namespace quillet::cli {

namespace {

// Reads to the end, or to `limit` bytes (EFBIG beyond); the system's error number, or 0. On a
// failure `bytes` is left empty.
int ReadToEnd(const ReadableFile& file, std::string& bytes, std::size_t limit) {
    bytes.clear();
    std::array<char, std::size_t{64} * 1024> chunk{};
    for (;;) {
        const std::ptrdiff_t got = file.Read(chunk.data(), chunk.size());
        const int failure = got < 0                                                ? errno
                            : static_cast<std::size_t>(got) > limit - bytes.size() ? EFBIG
                                                                                   : 0;
        if (failure != 0) {
            bytes.clear();
            return failure;
        }
        if (got == 0) {
            return 0;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

int ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    const ReadableFile file(path);
    if (!file.IsOpen()) {
        return errno;
    }
    return ReadToEnd(file, bytes, limit);
}

int ReadStandardInput(std::string& bytes, std::size_t limit) {
    return ReadToEnd(ReadableFile::StandardInput(), bytes, limit);
}

}  // namespace quillet::cli
