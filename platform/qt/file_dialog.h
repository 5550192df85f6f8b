#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/services.h"

namespace quillet {

class CDialog;

// Qt's own file dialog (not the desktop's), the same on every desktop and drivable by keys.
class QtFilePickerService final : public FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override;
};

// The dialog that Pick shows, configured but not shown.
std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request);

// The chosen path as Pick returns it: a folder without a trailing '/' (the root excepted).
std::string PickedPath(const QString& path, FileDialogRequest::Kind kind);

// The open and save dialog of the program's code, answered by the application's picker
// service.
class CFileDialog {
public:
    CFileDialog(bool bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                unsigned dwFlags, const char* lpszFilter, CDialog* pParentWnd = nullptr);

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
std::optional<std::string> BrowseForFolder(CDialog* owner, std::string_view title, unsigned flags);

}  // namespace quillet
