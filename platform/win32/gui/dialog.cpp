#include "platform/win32/gui/dialog.h"

// After the dialog's header, which brings <windows.h>.
#include <shellapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog/access_keys.h"
#include "platform/dialog/module_resources.h"
#include "platform/win32/gui/dialog_template.h"
#include "platform/win32/gui/file_dialog.h"
#include "platform/win32/gui/module.h"
#include "platform/win32/gui/win_app.h"

namespace quillet {
void SetPathText(HWND control, std::string_view path) {
    if (control == nullptr) {
        return;
    }
    const std::string copy(path);
    ::SetWindowTextA(control, copy.c_str());
}

CDialog::CDialog(int templateId, CDialog* pParentWnd)
    : CDialogBase(templateId), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_modeless && m_hWnd != nullptr) {
        ::DestroyWindow(m_hWnd);
    }
}

int CDialog::DoModal() {
    const DialogTemplate* dialog = FindDialogTemplate(TemplateId());
    if (dialog == nullptr) {
        return -1;
    }
    const std::vector<std::uint32_t> data = win32::BuildDialogTemplateEx(*dialog);
    // Owned by the window it is opened from: the parent given, else the window the program
    // last activated, else the main window. The owner is disabled meanwhile.
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (owner == nullptr) {
        owner = ::GetActiveWindow();
    }
    if (owner == nullptr) {
        owner = AfxGetMainWnd();
    }
    const INT_PTR result = ::DialogBoxIndirectParamA(
        ::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(data.data()), owner,
        &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    return static_cast<int>(result);
}

bool CDialog::Create() {
    if (m_hWnd != nullptr) {
        return true;
    }
    const DialogTemplate* dialog = FindDialogTemplate(TemplateId());
    if (dialog == nullptr) {
        return false;
    }
    const std::vector<std::uint32_t> data = win32::BuildDialogTemplateEx(*dialog);
    m_modeless = true;
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return ::CreateDialogIndirectParamA(
               ::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(data.data()), owner,
               &CDialog::DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd == nullptr) {
        return;
    }
    if (m_modeless) {
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        return;
    }
    ::EndDialog(m_hWnd, nResult);
}

HWND CDialog::GetDlgItem(int nID) const {
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, nID) : nullptr;
}

std::string CDialog::GetDlgItemText(int nID) const {
    const HWND control = GetDlgItem(nID);
    if (control == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void CDialog::SetDlgItemText(int nID, std::string_view text) {
    const std::string copy(text);
    ::SetDlgItemTextA(m_hWnd, nID, copy.c_str());
}

namespace {

// The space left of each row's text, as the system's own list boxes leave it.
constexpr int kRowMargin = 2;

}  // namespace

std::string CDialog::GetDlgItemRows(int nID) const {
    const HWND list = GetDlgItem(nID);
    const ListRows* shown = list != nullptr ? RowsOf(list) : nullptr;
    if (shown == nullptr) {
        return {};
    }
    // As many rows as the list itself holds, so a count it refused shows here.
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    std::string rows;
    for (LRESULT index = 0; index < count && static_cast<std::size_t>(index) < shown->rows.size();
         ++index) {
        rows.append(shown->rows[static_cast<std::size_t>(index)]).append("\r\n");
    }
    return rows;
}

void CDialog::SetDlgItemRows(int nID, std::string rows) {
    const HWND list = GetDlgItem(nID);
    if (list == nullptr) {
        return;
    }
    ListRows& shown = m_listRows[nID];
    shown.bytes = std::move(rows);
    shown.rows.clear();
    std::string_view rest(shown.bytes);
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        shown.rows.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    // The rows are as high as the list's font, and the list scrolls sideways as far as the
    // widest row reaches.
    const HDC dc = ::GetDC(list);
    const HGDIOBJ oldFont =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    LONG widest = 0;
    for (const std::string_view row : shown.rows) {
        SIZE size{};
        if (::GetTextExtentPoint32A(dc, row.data(), static_cast<int>(row.size()), &size) != FALSE) {
            widest = std::max(widest, size.cx);
        }
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(list, dc);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
    ::SendMessageA(list, LB_SETCOUNT, shown.rows.size(), 0);
    const LONG extent = widest + 2 * kRowMargin;
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

const CDialog::ListRows* CDialog::RowsOf(HWND list) const {
    const auto found = m_listRows.find(::GetDlgCtrlID(list));
    return found != m_listRows.end() && ::GetDlgItem(m_hWnd, found->first) == list ? &found->second
                                                                                   : nullptr;
}

bool CDialog::DrawListRow(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType != ODT_LISTBOX) {
        return false;
    }
    const ListRows* shown = RowsOf(item.hwndItem);
    if (shown == nullptr) {
        return false;
    }
    RECT area = item.rcItem;
    if (item.itemAction == ODA_FOCUS) {
        ::DrawFocusRect(item.hDC, &area);
        return true;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::SetBkColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // An empty list still draws its focus rectangle, for an item number of -1.
    const std::string_view row =
        item.itemID < shown->rows.size() ? shown->rows[item.itemID] : std::string_view();
    ::ExtTextOutA(item.hDC, area.left + kRowMargin, area.top, ETO_OPAQUE | ETO_CLIPPED, &area,
                  row.data(), static_cast<UINT>(row.size()), nullptr);
    if ((item.itemState & ODS_FOCUS) != 0) {
        ::DrawFocusRect(item.hDC, &area);
    }
    return true;
}

INT_PTR CDialog::ListKey(HWND list, unsigned key) const {
    // -1: the list moves its caret as it does for any key; -2: the key was taken here.
    const ListRows* shown = RowsOf(list);
    if (shown == nullptr || ::GetKeyState(VK_CONTROL) >= 0) {
        return -1;
    }
    if (key == 'A') {
        ::SendMessageA(list, LB_SETSEL, TRUE, -1);
        return -2;
    }
    if (key == 'C' || key == VK_INSERT) {
        CopyListSelection(list, *shown);
        return -2;
    }
    return -1;
}

void CDialog::CopyListSelection(HWND list, const ListRows& shown) const {
    const LRESULT count = ::SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) {
        return;
    }
    std::vector<int> selected(static_cast<std::size_t>(count));
    const LRESULT got = ::SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                       reinterpret_cast<LPARAM>(selected.data()));
    selected.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    std::string text;
    for (const int index : selected) {
        if (index >= 0 && static_cast<std::size_t>(index) < shown.rows.size()) {
            text.append(shown.rows[static_cast<std::size_t>(index)]).append("\r\n");
        }
    }
    // The clipboard's Unicode text, converted from the code page the rows are in: the text
    // form would be read back in the keyboard's language's code page, which may be another.
    const int wide =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    const HGLOBAL memory =
        ::GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(wide) + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        return;
    }
    auto* const unicode = static_cast<wchar_t*>(::GlobalLock(memory));
    if (unicode == nullptr) {
        ::GlobalFree(memory);
        return;
    }
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), unicode, wide);
    unicode[wide] = L'\0';
    ::GlobalUnlock(memory);
    // Once the clipboard holds the memory, it is the clipboard's.
    if (::OpenClipboard(m_hWnd) == FALSE) {
        ::GlobalFree(memory);
        return;
    }
    ::EmptyClipboard();
    if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

unsigned CDialog::IsDlgButtonChecked(int nIDButton) const {
    return m_hWnd != nullptr ? ::IsDlgButtonChecked(m_hWnd, nIDButton) : BST_UNCHECKED;
}

void CDialog::CheckDlgButton(int nIDButton, unsigned nCheck) {
    if (m_hWnd != nullptr) {
        ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
    }
}

std::string CDialog::GetCaption() const {
    if (m_hWnd == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthA(m_hWnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void CDialog::SetCaption(std::string_view text) {
    if (m_hWnd != nullptr) {
        const std::string copy(text);
        ::SetWindowTextA(m_hWnd, copy.c_str());
    }
}

void CDialog::DragAcceptFiles(bool bAccept) {
    if (m_hWnd != nullptr) {
        ::DragAcceptFiles(m_hWnd, bAccept ? TRUE : FALSE);
    }
}

void CDialog::DropFiles(WPARAM dropHandle) {
    auto* const drop = reinterpret_cast<HDROP>(dropHandle);
    // Asked in UTF-16 and converted as the pickers convert: a name the code page cannot spell
    // is refused with the picker's warning rather than reaching the run as a look-alike.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::wstring> paths;
    for (UINT index = 0; index < count; ++index) {
        const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        const UINT copied = ::DragQueryFileW(drop, index, path.data(), length + 1);
        path.resize(copied);
        paths.push_back(std::move(path));
    }
    ::DragFinish(drop);
    std::vector<DroppedItem> items;
    for (const std::wstring& path : paths) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return;
        }
        const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (paths.size() > 1) {
            // One drop sets one field: the dialog says so, whatever the names.
            items.push_back({{}, folder});
            continue;
        }
        const std::optional<std::string> converted = PickedPath(
            path, folder ? FileDialogRequest::Kind::Folder : FileDialogRequest::Kind::Open);
        if (!converted) {
            return;
        }
        items.push_back({*converted, folder});
    }
    if (!items.empty()) {
        OnDropFiles(items);
    }
}

void CDialog::SetIcon(HICON hIcon, bool bBigIcon) {
    // The small icon (caption, task bar) is the icon group's own 16 x 16 image where the
    // program made the icon through LoadIcon; the system would shrink the big one otherwise.
    HICON icon = hIcon;
    if (bBigIcon) {
        m_hBigIcon = hIcon;
    } else if (const HICON smallIcon = LoadSmallIconFor(hIcon); smallIcon != nullptr) {
        icon = smallIcon;
    }
    ::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(icon));
}

void CDialog::OnSysCommand(unsigned nID, std::intptr_t lParam) {
    (void)nID;
    (void)lParam;
    m_defaultSysCommand = true;
}

CMenu* CDialog::GetSystemMenu(bool bRevert) {
    const HMENU menu = ::GetSystemMenu(m_hWnd, bRevert ? TRUE : FALSE);
    if (bRevert || menu == nullptr) {
        return nullptr;
    }
    m_systemMenu.m_hMenu = menu;
    return &m_systemMenu;
}

void CDialog::CentreWindow() {
    RECT window{};
    if (m_hWnd == nullptr || ::GetWindowRect(m_hWnd, &window) == FALSE) {
        return;
    }
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    const bool overOwner =
        owner != nullptr && ::IsWindowVisible(owner) != FALSE && ::IsIconic(owner) == FALSE;
    const HMONITOR monitor = overOwner ? ::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                       : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(monitor, &info) == FALSE) {
        return;
    }
    const RECT work = info.rcWork;
    RECT area = work;
    if (overOwner) {
        ::GetWindowRect(owner, &area);
    }
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    LONG x = area.left + (area.right - area.left - width) / 2;
    LONG y = area.top + (area.bottom - area.top - height) / 2;
    // Within the work area; a window larger than it keeps its top-left corner inside.
    x = std::max(work.left, std::min(x, work.right - width));
    y = std::max(work.top, std::min(y, work.bottom - height));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDialog::PaintMinimized() {
    if (::IsIconic(m_hWnd) == FALSE || m_hBigIcon == nullptr) {
        return false;
    }
    // A minimized window that draws itself shows its icon, centred.
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    ::SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_hBigIcon);
    ::EndPaint(m_hWnd, &paint);
    return true;
}

void CDialog::PlaceLabelsBeforeTheirFields() {
    // The dialog manager takes a label's access key to the next control that Tab reaches after
    // the label: each label with a key goes just before the control it names. Labels are no tab
    // stops, so the order of Tab stays as the template has it.
    const DialogTemplate* dialog = FindDialogTemplate(TemplateId());
    if (dialog == nullptr) {
        return;
    }
    // The controls in the template's order, as the dialog manager made them.
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    if (controls.size() != dialog->items.size()) {
        return;
    }
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const std::optional<std::size_t> buddy = LabelBuddy(dialog->items, index);
        if (!buddy) {
            continue;
        }
        const HWND before = ::GetWindow(controls[*buddy], GW_HWNDPREV);
        if (before != controls[index]) {
            ::SetWindowPos(controls[index], before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        dialog->m_hWnd = hwnd;
        dialog->WindowMade();
    } else {
        dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    if (dialog == nullptr) {
        return FALSE;
    }
    if (message == WM_NCDESTROY) {
        dialog->m_listRows.clear();
        dialog->WindowGone();
        dialog->m_hWnd = nullptr;
        return FALSE;
    }
    return dialog->OnMessage(message, wParam, lParam);
}

INT_PTR CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            PlaceLabelsBeforeTheirFields();
            // TRUE: the system puts the focus on the first tab stop.
            const bool focusFirst = OnInitDialog();
            // A template at (0, 0) without a centring style opens centred: the dialog manager
            // would leave it in the display's top-left corner.
            const DialogTemplate* dialog = FindDialogTemplate(TemplateId());
            if (dialog != nullptr && (dialog->style & DS_CENTER) == 0 && dialog->x == 0 &&
                dialog->y == 0) {
                CentreWindow();
            }
            return focusFirst ? TRUE : FALSE;
        }
        case WM_COMMAND:
            // Clicks, Enter and Escape; an edit's notifications are not commands.
            if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
                return OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
            }
            return FALSE;
        case WM_SYSCOMMAND:
            m_defaultSysCommand = false;
            OnSysCommand(static_cast<unsigned>(wParam), lParam);
            return m_defaultSysCommand ? FALSE : TRUE;
        case WM_HELP:
            SendHelpCommand();
            return TRUE;
        case WM_PAINT:
            return PaintMinimized() ? TRUE : FALSE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(m_hBigIcon);
        case WM_DROPFILES:
            DropFiles(wParam);
            return TRUE;
        case WM_DRAWITEM:
            return DrawListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
        case WM_VKEYTOITEM:
            return ListKey(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        case WM_CHARTOITEM:
            // Typing in a list without texts finds nothing: the list stays where it is.
            return RowsOf(reinterpret_cast<HWND>(lParam)) != nullptr ? -2 : -1;
        default:
            return FALSE;
    }
}

}  // namespace quillet
