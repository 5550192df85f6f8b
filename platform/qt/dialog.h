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

#include "platform/dialog/dialog.h"
#include "platform/dialog/handles.h"
#include "platform/dialog/resource_format.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/menu.h"

class QCloseEvent;
class QContextMenuEvent;
class QKeyEvent;
class QMoveEvent;

namespace quillet {

// A control's text as the program's bytes, and the other way round. The bytes a control was
// given come back unchanged until its text is edited.
std::string GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, std::string_view text);
// Shows a path of the file system's own bytes as the pickers name it; GetWindowText gives back
// exactly these bytes, under any locale.
void SetPathText(QWidget* control, std::string_view path);

// A dialog built from a template: controls by class, style and dialog units, template order as
// tab order, each control found by its number. Modal through DoModal.
class CDialog : public QDialog, public CDialogBase {
public:
    explicit CDialog(int templateId, CDialog* pParentWnd = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    CDialog(CDialog&&) = delete;
    CDialog& operator=(CDialog&&) = delete;

    int DoModal() override;
    bool Create() override;
    void EndDialog(int nResult) override;

    [[nodiscard]] HWND GetDlgItem(int nID) const override;
    [[nodiscard]] std::string GetDlgItemText(int nID) const override;
    void SetDlgItemText(int nID, std::string_view text) override;
    [[nodiscard]] HWND GetSafeHwnd() const override;
    // One icon group serves the title bar and the task switcher here.
    void SetIcon(HICON hIcon, bool bBigIcon) override;
    // The system menu holds the close entry to begin with.
    CMenu* GetSystemMenu(bool bRevert) override;
    // The close entry ends the dialog as IDCANCEL does.
    void OnSysCommand(unsigned nID, std::intptr_t lParam) override;

    [[nodiscard]] const DialogTemplate* Template() const { return m_template; }
    [[nodiscard]] DialogBaseUnits BaseUnits() const { return m_units; }

protected:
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
    // Opens the system menu at a point of the screen; the entry chosen goes to OnSysCommand.
    // What Alt+Space and a right-click on the dialog's background do.
    void ShowSystemMenu(const QPoint& globalPos);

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
