#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "core/code_page.h"
#include "core/file_system.h"

namespace quillet::platform {

// Writes all `count` bytes to the handle, in as many WriteFile calls as the system needs.
// Raises CFileException with the system's error code, and with ERROR_DISK_FULL when the handle
// takes no more bytes.
void WriteAll(HANDLE handle, const char* bytes, std::size_t count);

// True when `path` names the file that `handle` has open (same volume serial number and file
// index). A path that cannot be opened at all names no such file.
bool IsFileOf(HANDLE handle, const std::string& path);

// The system's words for an error code, as FormatMessageW gives them in the user's language,
// in UTF-8 without the final full stop and line break: "The system cannot find the file
// specified". The console shows them in its own code page, as it shows every message.
std::string SystemErrorText(DWORD error);

// The generation run's file and folder operations on the Win32 API, with ANSI paths walked by
// `codePage` (the system's ANSI code page). Both files are opened with share mode 0, so no
// other opener can reach them while the run holds them, and a file that another holder has
// open is neither opened nor emptied. The listing keeps the system's order, and full paths
// are built from GetFullPathNameA's result with '\' between the folder and the name.
class Win32FileSystem final : public FileSystem {
public:
    explicit Win32FileSystem(CodePage codePage) noexcept : m_codePage(codePage) {}

    bool Exists(const std::string& path) override;
    // Same volume serial number and file index: one file, whatever names lead to it.
    bool IsSameFile(const std::string& left, const std::string& right) override;
    bool CanEnterAndList(const std::string& folder) override;
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) override;
    bool ChangeDirectory(const std::string& folder) override;
    // The current directory as GetFullPathNameA resolves "*.*" in it, cut before the last
    // separator: "D:\work\dwg", or "D:" at a drive's root. False when the resolved pattern
    // does not fit the system's 260-byte path buffer.
    bool CurrentDirectory(std::string& path) override;
    bool CanSpellCurrentDirectory() override;
    // Both listings search the folder's "*.*" by its wide names, and take each kind from the
    // find data's attributes: a folder that is a reparse point (a junction or a symbolic link)
    // is a link to a folder.
    bool ListCurrentDirectory(NameList& names) override;
    bool ListFolder(const std::string& directory, NameList& names) override;
    // GetFullPathNameA, within the system's 260-byte path buffer.
    bool AbsolutePath(const std::string& path, std::string& absolute) override;
    [[nodiscard]] bool KeepsListingOrder() const override { return true; }
    [[nodiscard]] char PathSeparator() const override { return '\\'; }
    // The system's words for the last failure's error code (SystemErrorText).
    [[nodiscard]] std::string FailureReason() const override;
    // The system's words for the error code a CFileException carries.
    [[nodiscard]] std::string DescribeError(int error) const override;

    // An error of this program's own (bit 29 marks them), for a failure the system has no code
    // for: a console or a pipe named as the base script.
    static constexpr DWORD kNotARegularFile = 0x20000001;

private:
    // Remembers `error` as the reason of the failure, and gives `result`, which says that the
    // operation failed. Asked for before anything else can change the last error.
    template <typename Result>
    Result Failed(Result result, DWORD error = ::GetLastError()) noexcept {
        m_failure = error;
        return result;
    }

    CodePage m_codePage;
    DWORD m_failure = ERROR_SUCCESS;
};

}  // namespace quillet::platform
