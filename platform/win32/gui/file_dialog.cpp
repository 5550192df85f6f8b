#include "platform/win32/gui/file_dialog.h"

#include <array>
#include <vector>

#include "platform/win32/exact_ansi.h"
#include "platform/win32/gui/dialog.h"
#include "platform/win32/gui/text.h"
#include "platform/win32/gui/win_app.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// Long enough for the longest path the ANSI calls take, and more.
constexpr DWORD kPathBuffer = 32768;

// The warning for a chosen path that the code page cannot spell: the one the run gives for the
// path it stands for.
std::string_view UnspellableWarning(FileDialogRequest::Kind kind) {
    switch (kind) {
        case FileDialogRequest::Kind::Open:
            return Text(TextId::kBaseScriptOpenFailed);
        case FileDialogRequest::Kind::Save:
            return Text(TextId::kOutputOpenFailed);
        case FileDialogRequest::Kind::Folder:
            break;
    }
    return Text(TextId::kTargetFolderOpenFailed);
}

std::optional<std::wstring> PickFile(const FileDialogRequest& request) {
    const std::wstring filter = PickerFilter(request.filter);
    const std::wstring title = win32::Utf8ToWide(request.title);
    std::vector<wchar_t> path(kPathBuffer, L'\0');
    OPENFILENAMEW ofn{};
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
    const BOOL chosen = request.kind == FileDialogRequest::Kind::Save ? ::GetSaveFileNameW(&ofn)
                                                                      : ::GetOpenFileNameW(&ofn);
    if (chosen == FALSE || path[0] == L'\0') {
        return std::nullopt;
    }
    return std::wstring(path.data());
}

std::optional<std::wstring> PickFolder(const FileDialogRequest& request) {
    const std::wstring title = win32::Utf8ToWide(request.title);
    std::array<wchar_t, MAX_PATH> display{};
    BROWSEINFOW info{};
    info.hwndOwner = request.owner;
    info.pszDisplayName = display.data();
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    // The classic tree: the new style would need COM set up in this thread, which the program
    // never does.
    info.ulFlags = request.flags;
    const PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&info);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::array<wchar_t, MAX_PATH> path{};
    const BOOL ok = ::SHGetPathFromIDListW(list, path.data());
    ::CoTaskMemFree(list);
    if (ok == FALSE || path[0] == L'\0') {
        return std::nullopt;
    }
    return std::wstring(path.data());
}

}  // namespace

std::wstring PickerFilter(std::string_view filter) {
    const std::vector<FileFilterEntry> entries = ParseFileFilter(filter);
    if (entries.empty()) {
        return {};
    }
    std::wstring converted;
    for (const FileFilterEntry& entry : entries) {
        converted += win32::Utf8ToWide(entry.label);
        converted += L'\0';
        converted += win32::Utf8ToWide(entry.patterns);
        converted += L'\0';
    }
    converted += L'\0';
    return converted;
}

std::optional<std::string> Win32FilePickerService::Pick(const FileDialogRequest& request) {
    const std::optional<std::wstring> picked =
        request.kind == FileDialogRequest::Kind::Folder ? PickFolder(request) : PickFile(request);
    if (!picked) {
        return std::nullopt;
    }
    return PickedPath(*picked, request.kind);
}

std::optional<std::string> PickedPath(std::wstring_view picked, FileDialogRequest::Kind kind) {
    // The pickers are asked in UTF-16, so that a path the code page cannot spell shows as
    // such: the ANSI pickers would return a look-alike (Muller for Müller), another folder or
    // file that may well exist.
    std::string path;
    if (!platform::ToAnsiExactly(picked, path)) {
        AfxMessageBox(UnspellableWarning(kind), MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return path;
}

}  // namespace quillet
