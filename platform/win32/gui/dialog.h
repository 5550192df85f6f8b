#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/handles.h"
#include "platform/dialog/resource_format.h"
#include "platform/win32/gui/menu.h"

namespace quillet {

// A dialog of the Win32 dialog manager, made from a template of res/ (see dialog_template.h):
// the system lays it out, moves the focus, and runs its modal loop.
class CDialog : public CDialogBase {
public:
    explicit CDialog(int templateId, CDialog* pParentWnd = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    CDialog(CDialog&&) = delete;
    CDialog& operator=(CDialog&&) = delete;

    int DoModal() override;
    // Makes the window modeless and hidden, and initialises it (OnInitDialog).
    bool Create() override;
    void EndDialog(int nResult) override;

    [[nodiscard]] HWND GetDlgItem(int nID) const override;
    [[nodiscard]] std::string GetDlgItemText(int nID) const override;
    void SetDlgItemText(int nID, std::string_view text) override;
    // An owner-drawn LBS_NODATA list box: the dialog keeps the bytes and draws each row the
    // list asks for (WM_DRAWITEM), and takes Ctrl+A and Ctrl+C (WM_VKEYTOITEM).
    [[nodiscard]] std::string GetDlgItemRows(int nID) const override;
    void SetDlgItemRows(int nID, std::string rows) override;
    [[nodiscard]] unsigned IsDlgButtonChecked(int nIDButton) const override;
    void CheckDlgButton(int nIDButton, unsigned nCheck) override;
    [[nodiscard]] std::string GetCaption() const override;
    void SetCaption(std::string_view text) override;
    // WM_DROPFILES, from the shell's drag and drop.
    void DragAcceptFiles(bool bAccept) override;
    [[nodiscard]] HWND GetSafeHwnd() const override { return m_hWnd; }
    // The small icon is the icon group's own 16 x 16 image where LoadIcon made the icon.
    void SetIcon(HICON hIcon, bool bBigIcon) override;
    CMenu* GetSystemMenu(bool bRevert) override;
    // A command the dialog does not take goes on to the dialog manager.
    void OnSysCommand(unsigned nID, std::intptr_t lParam) override;

    // Centres the window over its owner when the owner is on screen, otherwise on the work
    // area of the primary display; either way kept within the work area of the display that
    // holds the owner (or the primary one).
    void CentreWindow();

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool PaintMinimized();
    // Puts each label that has an access key just before the control it names (LabelBuddy).
    void PlaceLabelsBeforeTheirFields();
    // The HDROP of WM_DROPFILES, freed here.
    void DropFiles(WPARAM dropHandle);

    // The rows of an owner-data list box: one buffer, and each row (without its CR LF) as a
    // view into it. A map's entries stay where they are, so the views stay valid.
    struct ListRows {
        std::string bytes;
        std::vector<std::string_view> rows;
    };
    [[nodiscard]] const ListRows* RowsOf(HWND list) const;
    // WM_DRAWITEM for a list box the dialog fills; false for any other item.
    [[nodiscard]] bool DrawListRow(const DRAWITEMSTRUCT& item) const;
    // WM_VKEYTOITEM: Ctrl+A and Ctrl+C (or Ctrl+Insert); -1 leaves the key to the list.
    [[nodiscard]] INT_PTR ListKey(HWND list, unsigned key) const;
    void CopyListSelection(HWND list, const ListRows& shown) const;
    std::map<int, ListRows> m_listRows;

    CDialog* m_pParentWnd;
    HWND m_hWnd = nullptr;
    HICON m_hBigIcon = nullptr;
    CMenu m_systemMenu;
    bool m_modeless = false;
    // Set by the default OnSysCommand: the command goes on to the dialog manager.
    bool m_defaultSysCommand = false;
};

}  // namespace quillet
