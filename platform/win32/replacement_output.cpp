#include "platform/replacement_output.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <string>
#include <utility>

#include "platform/win32/unfinished_file.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_file_system.h"

namespace quillet::platform {

namespace {

class Win32ReplacementFile final : public OutputFile {
public:
    Win32ReplacementFile(UniqueHandle old, UniqueHandle temporary, std::string temporaryPath,
                         std::string target) noexcept
        : m_old(std::move(old)),
          m_temporary(std::move(temporary)),
          m_temporaryPath(std::move(temporaryPath)),
          m_target(std::move(target)) {
        m_unfinished.Guard(m_temporary.Get());
    }
    Win32ReplacementFile(const Win32ReplacementFile&) = delete;
    Win32ReplacementFile& operator=(const Win32ReplacementFile&) = delete;
    Win32ReplacementFile(Win32ReplacementFile&&) = delete;
    Win32ReplacementFile& operator=(Win32ReplacementFile&&) = delete;
    ~Win32ReplacementFile() override { Abort(); }

    void Write(const char* bytes, std::size_t count) override {
        WriteAll(m_temporary.Get(), bytes, count);
    }

    void Close() override {
        if (!m_temporary) {
            return;
        }
        DWORD error = ERROR_SUCCESS;
        if (::FlushFileBuffers(m_temporary.Get()) == FALSE) {
            error = ::GetLastError();
        }
        // From here until the new script has the old one's name or is gone, an interruption
        // waits: it finds the one or the other, never a temporary file left over.
        const InterruptsHeldBack heldBack;
        m_unfinished.Release();
        if (::CloseHandle(m_temporary.Release()) == FALSE && error == ERROR_SUCCESS) {
            error = ::GetLastError();
        }
        // The old file is let go only now: held with no sharing, it could not be replaced.
        m_old.Reset();
        if (error == ERROR_SUCCESS &&
            ::MoveFileExA(m_temporaryPath.c_str(), m_target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
            error = ::GetLastError();
        }
        if (error != ERROR_SUCCESS) {
            Abort();
            throw CFileException(static_cast<int>(error));
        }
        m_temporaryPath.clear();
    }

    void Abort() noexcept override {
        const InterruptsHeldBack heldBack;
        if (m_temporary) {
            MarkForDeletion(m_temporary.Get(), true);
        }
        m_unfinished.Release();
        m_temporary.Reset();
        if (!m_temporaryPath.empty()) {
            ::DeleteFileA(m_temporaryPath.c_str());
            m_temporaryPath.clear();
        }
        m_old.Reset();
    }

private:
    UniqueHandle m_old;
    UniqueHandle m_temporary;
    std::string m_temporaryPath;  // empty once moved into place or removed
    std::string m_target;
    UnfinishedFile m_unfinished;
};

// A file this run made, removed again unless the run succeeds: marked for deletion through its
// own handle, so that only this very file goes, whatever its path leads to by then.
class Win32NewFile final : public OutputFile {
public:
    explicit Win32NewFile(UniqueHandle file) noexcept : m_file(std::move(file)) {
        m_unfinished.Guard(m_file.Get());
    }
    Win32NewFile(const Win32NewFile&) = delete;
    Win32NewFile& operator=(const Win32NewFile&) = delete;
    Win32NewFile(Win32NewFile&&) = delete;
    Win32NewFile& operator=(Win32NewFile&&) = delete;
    ~Win32NewFile() override { Abort(); }

    void Write(const char* bytes, std::size_t count) override {
        WriteAll(m_file.Get(), bytes, count);
    }

    void Close() override {
        if (!m_file) {
            return;
        }
        if (::FlushFileBuffers(m_file.Get()) == FALSE) {
            const DWORD error = ::GetLastError();
            Abort();
            throw CFileException(static_cast<int>(error));
        }
        const InterruptsHeldBack heldBack;
        m_unfinished.Release();
        if (::CloseHandle(m_file.Release()) == FALSE) {
            throw CFileException(static_cast<int>(::GetLastError()));
        }
    }

    void Abort() noexcept override {
        const InterruptsHeldBack heldBack;
        if (!m_file) {
            return;
        }
        MarkForDeletion(m_file.Get(), true);
        m_unfinished.Release();
        m_file.Reset();
    }

private:
    UniqueHandle m_file;
    UnfinishedFile m_unfinished;
};

// The path that `handle` has open as the system names it, without the "\\?\" prefix; the
// bytes of the ANSI code page. Nothing when it cannot be had.
bool FinalPath(HANDLE handle, std::string& path) {
    std::array<char, MAX_PATH> buffer{};
    const DWORD length =
        ::GetFinalPathNameByHandleA(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    if (length == 0 || length >= buffer.size()) {
        return false;
    }
    path.assign(buffer.data(), length);
    if (path.starts_with(R"(\\?\UNC\)")) {
        path.erase(2, 6);  // \\?\UNC\server\share: \\server\share
    } else if (path.starts_with(R"(\\?\)")) {
        path.erase(0, 4);
    }
    return true;
}

}  // namespace

Replacement OpenReplacement(const std::string& path, CodePage codePage) {
    Replacement replacement;
    if (path.find('\0') != std::string::npos) {
        return replacement;
    }
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return replacement;
    }
    // The ordinary open's checks, in its order: the read-only attribute, then the open with
    // no sharing, which another holder's hold refuses.
    UniqueHandle old(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!old) {
        const DWORD error = ::GetLastError();
        replacement.applies = error != ERROR_FILE_NOT_FOUND;
        replacement.reason = SystemErrorText(error);
        return replacement;
    }
    if (::GetFileType(old.Get()) != FILE_TYPE_DISK) {
        return replacement;
    }
    replacement.applies = true;
    std::string target;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        replacement.reason = SystemErrorText(ERROR_ACCESS_DENIED);
        return replacement;
    }
    if (!FinalPath(old.Get(), target)) {
        replacement.reason = SystemErrorText(::GetLastError());
        return replacement;
    }
    // Beside the file the path leads to: a move within one folder never copies.
    std::size_t lastSeparator = std::string::npos;
    WalkCharacters(target, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && (target[position] == '\\' || target[position] == '/')) {
            lastSeparator = position;
        }
    });
    if (lastSeparator == std::string::npos) {
        replacement.reason = SystemErrorText(ERROR_PATH_NOT_FOUND);
        return replacement;
    }
    static std::atomic<unsigned> counter{0};
    // DELETE, so that an interruption can have it removed through this handle.
    const InterruptsHeldBack heldBack;
    UniqueHandle temporary;
    std::string temporaryPath;
    for (int attempt = 0; attempt < 100 && !temporary; ++attempt) {
        temporaryPath = target.substr(0, lastSeparator + 1) + "~quillet-" +
                        std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter) +
                        ".tmp";
        temporary = UniqueHandle(::CreateFileA(
            temporaryPath.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
            attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
            nullptr));
        if (!temporary && ::GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (!temporary) {
        replacement.reason = SystemErrorText(::GetLastError());
        return replacement;
    }
    replacement.temporaryPath = temporaryPath;
    replacement.file = std::make_unique<Win32ReplacementFile>(std::move(old), std::move(temporary),
                                                              std::move(temporaryPath), target);
    return replacement;
}

std::unique_ptr<OutputFile> OpenNewOutput(const std::string& path, CodePage codePage) {
    (void)codePage;  // the path is handed to the system whole
    if (path.empty() || path.find('\0') != std::string::npos) {
        return nullptr;
    }
    // CREATE_NEW: nothing may stand there. Share mode 0, as the ordinary open holds its file;
    // DELETE, so that Abort or an interruption can remove it through this handle.
    const InterruptsHeldBack heldBack;
    UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return nullptr;
    }
    const bool onDisk = ::GetFileType(file.Get()) == FILE_TYPE_DISK;
    auto output = std::make_unique<Win32NewFile>(std::move(file));
    if (!onDisk) {
        return nullptr;  // destroying `output` removes what was made
    }
    return output;
}

}  // namespace quillet::platform
