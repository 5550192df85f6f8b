#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/services.h"

namespace quillet {

class CDialogBase;

// The open and save dialog of the program's code, answered by the application's picker
// service.
class CFileDialog {
public:
    CFileDialog(bool bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                unsigned dwFlags, const char* lpszFilter, CDialogBase* pParentWnd = nullptr);

    // IDOK when a path was chosen, IDCANCEL otherwise.
    int DoModal();
    [[nodiscard]] std::string GetPathName() const { return m_pathName; }

    // The title (UTF-8); empty gives the picker's own.
    std::string m_title;

private:
    FileDialogRequest m_request;
    std::string m_pathName;
};

// The folder picker: a full folder path, or nothing when the user did not confirm one.
std::optional<std::string> BrowseForFolder(CDialogBase* owner, std::string_view title,
                                           unsigned flags);

}  // namespace quillet
