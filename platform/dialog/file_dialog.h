#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One entry of a picker's filter: the label shown, and its patterns as written ("*.scr;*.txt").
struct FileFilterEntry {
    std::string label;
    std::string patterns;
    bool operator==(const FileFilterEntry&) const = default;
};

// A filter "label|patterns|label|patterns|" as its entries, up to the first empty label or a
// label without patterns. Split in UTF-8, where '|' is always a character of its own; in
// Shift_JIS 0x7C can be the second byte of a character.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);

// The folder picker: a full folder path, or nothing when the user did not confirm one.
std::optional<std::string> BrowseForFolder(CDialogBase* owner, std::string_view title,
                                           unsigned flags);

}  // namespace quillet
