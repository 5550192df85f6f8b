#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quillet::cli {

// A file opened for reading by its name, or the process's standard input: the few system calls
// under the command line's file reading (cli/file_reading.cpp), one set per system. Errors are
// errno values, so strerror can tell them on every system.
class ReadableFile {
public:
    // Opens `path` (shared, not inherited by child processes); IsOpen() tells whether that
    // worked, and errno why not. `noWait`: a FIFO without a writer must not hold the program
    // up (where the system has such files).
    explicit ReadableFile(const std::string& path, bool noWait = false) noexcept;
    // Standard input, as bytes (no newline or end-of-file translation), left open at the end.
    [[nodiscard]] static ReadableFile StandardInput() noexcept;

    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ReadableFile(ReadableFile&&) = delete;
    ReadableFile& operator=(ReadableFile&&) = delete;
    ~ReadableFile();

    [[nodiscard]] bool IsOpen() const noexcept { return m_descriptor >= 0; }
    // The size of a regular file; nothing for anything else (a folder, a device, a FIFO).
    [[nodiscard]] std::optional<std::uint64_t> RegularFileSize() const noexcept;
    // Up to `size` bytes into `buffer`: how many, 0 at the end, or -1 with errno set. An
    // interrupted read is tried again.
    [[nodiscard]] std::ptrdiff_t Read(char* buffer, std::size_t size) const noexcept;

private:
    ReadableFile(int descriptor, bool owned) noexcept : m_descriptor(descriptor), m_owned(owned) {}

    int m_descriptor;
    bool m_owned;
};

// What a path given as an operand names, links followed: a folder, something else (a file, a
// device, a pipe), or nothing that can be looked at.
enum class PathKind { kNothing, kFolder, kOther };
[[nodiscard]] PathKind KindOfPath(const std::string& path) noexcept;

}  // namespace quillet::cli
