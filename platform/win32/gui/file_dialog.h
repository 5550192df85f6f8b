#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/services.h"

namespace quillet {

class CDialog;

// The system's pickers: GetOpenFileNameA and GetSaveFileNameA in the Explorer style, and
// SHBrowseForFolderA in its classic form. Paths come back in the ANSI code page, the file
// system's bytes for the ...A calls.
class Win32FilePickerService final : public FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override;
};

// A filter "label|patterns|...|" as the pickers take it: each '|' a NUL, the whole ending in
// two, in the ANSI code page. Empty for an empty filter.
std::string PickerFilter(std::string_view filter);

// The open and save dialog of the program's code, answered by the application's picker
// service.
class CFileDialog {
public:
    CFileDialog(bool bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                unsigned dwFlags, const char* lpszFilter, CDialog* pParentWnd = nullptr);

    int DoModal();
    [[nodiscard]] std::string GetPathName() const { return m_pathName; }

    // The title (UTF-8); empty gives the picker's own.
    std::string m_title;

private:
    FileDialogRequest m_request;
    std::string m_pathName;
};

// The folder picker: a full folder path, or nothing when the user did not confirm one.
std::optional<std::string> BrowseForFolder(CDialog* owner, std::string_view title, unsigned flags);

}  // namespace quillet
