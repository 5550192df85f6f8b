#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/handles.h"
#include "platform/dialog/command_map.h"
#include "platform/dialog/resource_format.h"
#include "platform/win32/gui/menu.h"

namespace quillet {

class CDialog;

// The direction and the dialog of one data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    bool m_bSaveAndValidate;  // true: controls into members
    CDialog* m_pDlgWnd;
};

// Exchanges a control's whole text with a byte string in the ANSI code page. A multi-line
// edit's line breaks are CR LF on both sides.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);

// Shows a path the pickers gave: the ANSI bytes as the control's text, which DDX_Text gives
// back as they are.
void SetPathText(HWND control, std::string_view path);

// A dialog of the Win32 dialog manager, made from a template of res/ (see dialog_template.h):
// the system lays it out, moves the focus, and runs its modal loop.
class CDialog {
public:
    explicit CDialog(int templateId, CDialog* pParentWnd = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    CDialog(CDialog&&) = delete;
    CDialog& operator=(CDialog&&) = delete;

    // Runs the dialog modally and returns the value given to EndDialog; -1 when the template
    // is missing or the window could not be made.
    virtual int DoModal();
    // Makes the window modeless and hidden, and initialises it (OnInitDialog).
    bool Create();
    void EndDialog(int nResult);

    bool UpdateData(bool bSaveAndValidate = true);
    [[nodiscard]] HWND GetDlgItem(int nID) const;
    void SetDlgItemText(int nID, std::string_view text);
    [[nodiscard]] HWND GetSafeHwnd() const { return m_hWnd; }
    void SetIcon(HICON hIcon, bool bBigIcon);
    [[nodiscard]] int TemplateId() const { return m_templateId; }
    [[nodiscard]] unsigned HelpContext() const;
    // The program's dialog with this window, or nullptr.
    static CDialog* FromHandle(HWND hwnd);
    // Centres the window over its owner when the owner is on screen, otherwise on the work
    // area of the primary display; either way kept within the work area of the display that
    // holds the owner (or the primary one).
    void CentreWindow();

    virtual bool OnCommand(int nID);
    virtual void OnSysCommand(unsigned nID, std::intptr_t lParam);
    // The window's system menu; nullptr for a window without one. bRevert puts the standard
    // menu back and returns nullptr.
    CMenu* GetSystemMenu(bool bRevert);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool PaintMinimized();

    int m_templateId;
    CDialog* m_pParentWnd;
    HWND m_hWnd = nullptr;
    HICON m_hBigIcon = nullptr;
    CMenu m_systemMenu;
    bool m_modeless = false;
    // Set by the default OnSysCommand: the command goes on to the dialog manager.
    bool m_defaultSysCommand = false;
};

}  // namespace quillet
