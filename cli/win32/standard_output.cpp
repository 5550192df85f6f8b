#include "cli/standard_output.h"

#include "platform/win32/win32_file_system.h"

namespace quillet::cli {

namespace {

// Writes to the handle that the process was given: a pipe, a console, a file that cmd.exe
// opened. Each piece still reaches it in as few writes as it takes.
class StandardOutput final : public OutputFile {
public:
    StandardOutput(HANDLE handle, bool durable) noexcept : m_handle(handle), m_durable(durable) {}

    void Write(const char* bytes, std::size_t count) override {
        platform::WriteAll(m_handle, bytes, count);
    }

    void Close() override {
        // The handle belongs to the process; only the promise that the script is on disk is
        // kept here, where the handle leads to a disk at all.
        if (m_durable && ::FlushFileBuffers(m_handle) == FALSE) {
            throw CFileException(static_cast<int>(::GetLastError()));
        }
    }

    void Abort() noexcept override {}

private:
    HANDLE m_handle;
    bool m_durable;
};

HANDLE StandardOutputHandle() noexcept {
    return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

bool StandardOutputIsFile(const std::string& path) {
    const HANDLE handle = StandardOutputHandle();
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && platform::IsFileOf(handle, path);
}

std::unique_ptr<OutputFile> OpenStandardOutput() {
    // A program started without standard output has none to write the script to.
    const HANDLE handle = StandardOutputHandle();
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<StandardOutput>(handle, ::GetFileType(handle) == FILE_TYPE_DISK);
}

}  // namespace quillet::cli
