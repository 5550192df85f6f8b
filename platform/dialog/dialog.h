#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/command_map.h"
#include "platform/dialog/handles.h"
#include "platform/dialog/win_constants.h"

namespace quillet {

class CDialogBase;
// The backend's menu: a window's system menu, which a dialog may add entries to.
class CMenu;

// The direction and the dialog of one data exchange.
class CDataExchange {
public:
    CDataExchange(CDialogBase* pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    bool m_bSaveAndValidate;  // true: controls into members
    CDialogBase* m_pDlgWnd;
};

// Exchanges a control's whole text with a byte string in the program's character set (the
// locale's; the ANSI code page on Windows). A multi-line edit's line breaks are CR LF in the
// string. A number the template has no control for exchanges nothing.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);

// Exchanges a check box's state with an int: BST_CHECKED (1) when it is ticked, BST_UNCHECKED
// (0) when not. A value other than 0 ticks the box. A number the template has no control for
// exchanges nothing.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// One item dropped onto a window that accepts files: its path as the pickers would have given
// it, and whether it is a folder.
struct DroppedItem {
    std::string path;
    bool folder = false;

    bool operator==(const DroppedItem&) const = default;
};

// Shows a path that a picker gave as a control's text; DDX_Text gives back exactly these bytes,
// whatever the locale's character set makes of them (Qt shows the file system's own bytes as
// the pickers named them; Windows holds the ANSI bytes as they are). Each backend defines it.
void SetPathText(HWND control, std::string_view path);

// What every dialog is, whichever backend shows it: a window built from the template with this
// number, its data exchange, and the commands of its buttons and keys. The default bodies live
// here; each backend derives its CDialog (gui/dialog.h) and supplies the operations declared
// pure: making the window, running it modally and ending it, its controls' texts, its icon and
// its system menu.
class CDialogBase {
public:
    explicit CDialogBase(int templateId);
    virtual ~CDialogBase();
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;
    CDialogBase(CDialogBase&&) = delete;
    CDialogBase& operator=(CDialogBase&&) = delete;

    // Builds the window, runs it modally and returns the value given to EndDialog; -1 when
    // the template is missing or the window could not be made.
    virtual int DoModal() = 0;
    // Builds the window hidden and initialises it (OnInitDialog) without running it.
    virtual bool Create() = 0;
    virtual void EndDialog(int nResult) = 0;

    // The control with this number; nullptr when there is none (or no window yet).
    [[nodiscard]] virtual HWND GetDlgItem(int nID) const = 0;
    // A control's whole text in the program's character set, and the other way round.
    [[nodiscard]] virtual std::string GetDlgItemText(int nID) const = 0;
    virtual void SetDlgItemText(int nID, std::string_view text) = 0;
    // A list box's rows in the program's character set, each followed by CR LF. The list holds
    // no text of its own per row (an owner-data list): it draws the rows it shows from these
    // bytes, so a hundred thousand rows fill it at once. Ctrl+A selects them all, Ctrl+C copies
    // the selected ones.
    [[nodiscard]] virtual std::string GetDlgItemRows(int nID) const = 0;
    virtual void SetDlgItemRows(int nID, std::string rows) = 0;
    // A check box's state, BST_CHECKED or BST_UNCHECKED; BST_UNCHECKED without such a control.
    [[nodiscard]] virtual unsigned IsDlgButtonChecked(int nIDButton) const = 0;
    virtual void CheckDlgButton(int nIDButton, unsigned nCheck) = 0;
    // The window's caption in the program's character set, and the other way round.
    [[nodiscard]] virtual std::string GetCaption() const = 0;
    virtual void SetCaption(std::string_view text) = 0;
    // Whether files dropped onto the window reach OnDropFiles.
    virtual void DragAcceptFiles(bool bAccept) = 0;
    // The window itself, as message boxes and pickers take their owner; nullptr while there
    // is none.
    [[nodiscard]] virtual HWND GetSafeHwnd() const = 0;
    // The title bar's icon (bBigIcon) or the task switcher's.
    virtual void SetIcon(HICON hIcon, bool bBigIcon) = 0;
    // The window's own system menu, which the dialog may add entries to. nullptr for a window
    // without one, and with bRevert, which puts the standard menu back instead.
    virtual CMenu* GetSystemMenu(bool bRevert) = 0;

    // true: controls into members; false: members into controls.
    bool UpdateData(bool bSaveAndValidate = true);
    [[nodiscard]] int TemplateId() const { return m_templateId; }
    // The context F1 hands to the help engine while this dialog has the focus.
    [[nodiscard]] unsigned HelpContext() const;

    // A command from a control (a button's click) or from the keyboard; true when handled.
    virtual bool OnCommand(int nID);
    // A command of the window's frame or system menu. What a command the dialog does not take
    // itself does (the close box's SC_CLOSE ends the dialog as IDCANCEL) is the backend's.
    virtual void OnSysCommand(unsigned nID, std::intptr_t lParam) = 0;
    // Files or folders dropped onto a window that accepts them, all of one drop. Ignored unless
    // a dialog takes them.
    virtual void OnDropFiles(const std::vector<DroppedItem>& items);

    // The program's dialog whose window this is, or nullptr (another program's window, a
    // system dialog, a dialog not yet made).
    static CDialogBase* FromHandle(HWND hwnd);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Returns true to put the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // The backend tells when the window exists and when it has gone, for FromHandle.
    void WindowMade();
    void WindowGone();

private:
    int m_templateId;
};

}  // namespace quillet
