#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialog/dialog.h"
#include "platform/dialog/handles.h"
#include "platform/dialog/resource_format.h"
#include "platform/qt/menu.h"

namespace quillet {

class DialogWindow;

// A dialog built from a template on Qt: controls by class, style and dialog units, template
// order as tab order, each control found by its number. The window is a QDialog of its own
// (DialogWindow), which the dialog owns and which hands its keys, clicks and close box back to
// it: what derives from CDialog sees no Qt.
class CDialog : public CDialogBase {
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
    // A list box is a read-only plain text view here: its rows are its lines.
    [[nodiscard]] std::string GetDlgItemRows(int nID) const override;
    void SetDlgItemRows(int nID, std::string rows) override;
    [[nodiscard]] unsigned IsDlgButtonChecked(int nIDButton) const override;
    void CheckDlgButton(int nIDButton, unsigned nCheck) override;
    [[nodiscard]] std::string GetCaption() const override;
    void SetCaption(std::string_view text) override;
    // Local files and folders dropped anywhere on the window, its edits included.
    void DragAcceptFiles(bool bAccept) override;
    [[nodiscard]] HWND GetSafeHwnd() const override;
    // One icon group serves the title bar and the task switcher here.
    void SetIcon(HICON hIcon, bool bBigIcon) override;
    // The system menu holds the close entry to begin with.
    CMenu* GetSystemMenu(bool bRevert) override;
    // The close entry ends the dialog as IDCANCEL does.
    void OnSysCommand(unsigned nID, std::intptr_t lParam) override;

    [[nodiscard]] const DialogTemplate* Template() const { return m_template; }
    // The window that shows the dialog, made with the dialog.
    [[nodiscard]] DialogWindow& Window() const { return *m_window; }

private:
    void ResetSystemMenu();

    std::unique_ptr<DialogWindow> m_window;
    const DialogTemplate* m_template = nullptr;
    std::unique_ptr<CMenu> m_systemMenu;
    bool m_created = false;
};

}  // namespace quillet
