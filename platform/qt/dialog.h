#pragma once

#include <QDialog>
#include <QMargins>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/handles.h"
#include "platform/dialog/command_map.h"
#include "platform/dialog/resource_format.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/menu.h"

class QCloseEvent;
class QContextMenuEvent;
class QKeyEvent;
class QMoveEvent;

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

// Exchanges a control's whole text with a byte string in the locale's character set. A
// multi-line edit's line breaks are CR LF in the string.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);

// A control's text as the program's bytes, and the other way round. The bytes a control was
// given come back unchanged until its text is edited.
std::string GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, std::string_view text);
// Shows a path of the file system's own bytes as the pickers name it; GetWindowText gives back
// exactly these bytes, under any locale.
void SetPathText(QWidget* control, std::string_view path);

// A dialog built from a template: controls by class, style and dialog units, template order as
// tab order, each control found by its number. Modal through DoModal.
class CDialog : public QDialog {
public:
    explicit CDialog(int templateId, CDialog* pParentWnd = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    CDialog(CDialog&&) = delete;
    CDialog& operator=(CDialog&&) = delete;

    // Builds the window, runs it modally and returns the value given to EndDialog; -1 when
    // the template is missing.
    virtual int DoModal();
    // Builds the window and initialises it (OnInitDialog) without showing it. Also what
    // DoModal does first.
    bool Create();
    void EndDialog(int nResult);

    // true: controls into members; false: members into controls.
    bool UpdateData(bool bSaveAndValidate = true);
    [[nodiscard]] HWND GetDlgItem(int nID) const;
    // A control's whole text, in the program's character set.
    void SetDlgItemText(int nID, std::string_view text);
    // The window itself, as message boxes and pickers take their owner.
    [[nodiscard]] HWND GetSafeHwnd() { return this; }
    // The title bar's icon (bBigIcon) or the task switcher's; one icon group serves both here.
    void SetIcon(const HICON& hIcon, bool bBigIcon);
    [[nodiscard]] int TemplateId() const { return m_templateId; }
    [[nodiscard]] const DialogTemplate* Template() const { return m_template; }
    [[nodiscard]] DialogBaseUnits BaseUnits() const { return m_units; }
    // The context F1 hands to the help engine while this dialog has the focus.
    [[nodiscard]] unsigned HelpContext() const;

    // A command from a control (a button's click) or from the keyboard; true when handled.
    virtual bool OnCommand(int nID);
    // A command of the window's frame or system menu.
    virtual void OnSysCommand(unsigned nID, std::intptr_t lParam);

    // The window's own system menu, which the dialog may add entries to; it holds the close
    // entry to begin with. nullptr for a template without WS_SYSMENU, and with bRevert, which
    // puts the standard menu back instead.
    CMenu* GetSystemMenu(bool bRevert);
    // Opens the system menu at a point of the screen; the entry chosen goes to OnSysCommand.
    // What Alt+Space and a right-click on the dialog's background do.
    void ShowSystemMenu(const QPoint& globalPos);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Returns true to put the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void reject() override;
    void accept() override;

private:
    bool BuildFromTemplate();
    void CentreWindow();
    void ResetSystemMenu();

    int m_templateId;
    const DialogTemplate* m_template = nullptr;
    DialogBaseUnits m_units{};
    std::vector<std::pair<int, QWidget*>> m_items;
    std::unique_ptr<CMenu> m_systemMenu;
    bool m_created = false;
    bool m_ending = false;
    // The frame the window was centred with, and whether to centre it again once its own
    // frame is known.
    QMargins m_centreMargins;
    bool m_centreAgain = false;
};

}  // namespace quillet
