#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace quillet::cli {

// How much of the script is collected before it goes to the output in one write.
inline constexpr std::size_t kOutputBufferBytes = std::size_t{256} << 10;

// The script file of a command-line run, collected into large writes. A folder of a hundred
// thousand drawings would otherwise cost a hundred thousand write calls, more than the rest of
// the run together. Whatever the run handed over reaches the file before it is closed or
// abandoned, so a cancelled run leaves every byte it generated; a failed write fails the piece
// that caused it, and the bytes it took with it are not tried again.
class BufferedOutputFile final : public OutputFile {
public:
    explicit BufferedOutputFile(std::unique_ptr<OutputFile> inner,
                                std::size_t capacity = kOutputBufferBytes);

    void Write(const char* bytes, std::size_t count) override;
    void WriteParts(std::span<const std::string_view> parts) override;
    // Writes what is held, then closes; a failure closes the file underneath all the same.
    void Close() override;
    // Writes what is held as far as the file takes it, then closes; never throws.
    void Abort() noexcept override;

private:
    void Flush();

    void Append(std::string_view bytes) noexcept;

    std::unique_ptr<OutputFile> m_inner;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;  // NOLINT(*-avoid-c-arrays): one block, never grown
    std::size_t m_used = 0;
};

// A file system whose output files are buffered; every other operation is passed through.
class BufferedOutputFileSystem final : public ForwardingFileSystem {
public:
    explicit BufferedOutputFileSystem(FileSystem& inner,
                                      std::size_t capacity = kOutputBufferBytes) noexcept
        : ForwardingFileSystem(inner), m_capacity(capacity) {}

    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    std::unique_ptr<OutputFile> OpenReplacingOutput(const std::string& path) override;

private:
    [[nodiscard]] std::unique_ptr<OutputFile> Buffered(std::unique_ptr<OutputFile> file) const;

    std::size_t m_capacity;
};

}  // namespace quillet::cli
