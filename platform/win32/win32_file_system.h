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

private:
    CodePage m_codePage;
};

}  // namespace quillet::platform
