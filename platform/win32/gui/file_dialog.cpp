#include "platform/win32/gui/file_dialog.h"

#include <array>
#include <vector>

#include "platform/win32/gui/dialog.h"
#include "platform/win32/gui/text.h"
#include "platform/win32/gui/win_app.h"

namespace quillet {
namespace {

// Long enough for the longest path the ANSI calls take, and more.
constexpr DWORD kPathBuffer = 32768;

std::optional<std::string> PickFile(const FileDialogRequest& request) {
    const std::string filter = PickerFilter(request.filter);
    const std::string title = win32::Utf8ToAnsi(request.title);
    std::vector<char> path(kPathBuffer, '\0');
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = kPathBuffer;
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The program asks about an existing file itself: the picker's own question stays off
    // unless a caller asks for it.
    ofn.Flags = request.flags | OFN_EXPLORER;
    const BOOL chosen = request.kind == FileDialogRequest::Kind::Save ? ::GetSaveFileNameA(&ofn)
                                                                      : ::GetOpenFileNameA(&ofn);
    if (chosen == FALSE || path[0] == '\0') {
        return std::nullopt;
    }
    return std::string(path.data());
}

std::optional<std::string> PickFolder(const FileDialogRequest& request) {
    const std::string title = win32::Utf8ToAnsi(request.title);
    std::array<char, MAX_PATH> display{};
    BROWSEINFOA info{};
    info.hwndOwner = request.owner;
    info.pszDisplayName = display.data();
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    // The classic tree: the new style would need COM set up in this thread, which the program
    // never does.
    info.ulFlags = request.flags;
    const PIDLIST_ABSOLUTE list = ::SHBrowseForFolderA(&info);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::array<char, MAX_PATH> path{};
    const BOOL ok = ::SHGetPathFromIDListA(list, path.data());
    ::CoTaskMemFree(list);
    if (ok == FALSE || path[0] == '\0') {
        return std::nullopt;
    }
    return std::string(path.data());
}

}  // namespace

std::string PickerFilter(std::string_view filter) {
    if (filter.empty()) {
        return {};
    }
    // Split in UTF-8, where '|' is always a character of its own; in Shift_JIS 0x7C can be
    // the second byte of a character.
    std::string converted;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        converted += win32::Utf8ToAnsi(filter.substr(start, end - start));
        converted += '\0';
        start = end + 1;
    }
    converted += '\0';
    return converted;
}

std::optional<std::string> Win32FilePickerService::Pick(const FileDialogRequest& request) {
    return request.kind == FileDialogRequest::Kind::Folder ? PickFolder(request)
                                                           : PickFile(request);
}

}  // namespace quillet
