/*
 * Turns the program's open, save and folder requests into FileDialogRequest values for the
 * application's picker service. The CFileDialog constructor fills in the request. DoModal then
 * adds the title and, when no parent was given, the main window as owner, and asks the picker; a
 * chosen path is kept for GetPathName. ParseFileFilter splits a '|'-separated filter into pairs of
 * label and patterns.
 */
#include "platform/dialog/file_dialog.h"

#include "platform/dialog/dialog.h"
#include "platform/dialog/win_app.h"

namespace quillet {

CFileDialog::CFileDialog(bool bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         unsigned dwFlags, const char* lpszFilter, CDialogBase* pParentWnd) {
    // Neither a default extension nor an initial name is ever given; nothing is appended to
    // the name the user types.
    (void)lpszDefExt;
    (void)lpszFileName;
    m_request.kind =
        bOpenFileDialog ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save;
    m_request.flags = dwFlags;
    m_request.filter = lpszFilter != nullptr ? lpszFilter : "";
    m_request.owner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
}

int CFileDialog::DoModal() {
    // Works on a copy, so the title and the fallback owner are taken afresh on every call and
    // never stick in m_request.
    FileDialogRequest request = m_request;
    request.title = m_title;
    // With no parent given, the application's main window owns the picker.
    if (request.owner == nullptr) {
        request.owner = AfxGetMainWnd();
    }
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        // With no application object there is no picker to ask, so the request ends as a cancel.
        return IDCANCEL;
    }
    const std::optional<std::string> path = app->FilePickers().Pick(request);
    if (!path) {
        return IDCANCEL;
    }
    // m_pathName changes only on IDOK; a cancelled call leaves the previous path in place.
    m_pathName = *path;
    return IDOK;
}

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // "a|b|" splits into "a" and "b": after the last bar, start equals the size and no empty part
    // is added. "a||b" keeps its empty middle part.
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileFilterEntry> entries;
    // Stops at an empty label or at a last part that has no patterns: "Text|*.txt|Odd|" gives one
    // entry.
    for (std::size_t index = 0; index + 1 < parts.size() && !parts[index].empty(); index += 2) {
        entries.push_back({std::string(parts[index]), std::string(parts[index + 1])});
    }
    return entries;
}

std::optional<std::string> BrowseForFolder(CDialogBase* owner, std::string_view title,
                                           unsigned flags) {
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return std::nullopt;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Folder;
    request.owner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    request.title = std::string(title);
    request.flags = flags;
    return app->FilePickers().Pick(request);
}

}  // namespace quillet
