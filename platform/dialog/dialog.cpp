/*
 * Gives every backend's dialog its shared behaviour: data exchange through DDX_Text and DDX_Check,
 * default OK and Cancel handling, and a registry of dialogs whose windows exist. The backend calls
 * WindowMade and WindowGone as windows appear and vanish, and FromHandle searches that registry by
 * handle. OnInitDialog pushes members into controls, OnOK pulls them back before ending with IDOK,
 * and OnCancel ends without reading the controls.
 */
#include "platform/dialog/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/dialog/module_resources.h"
#include "platform/dialog/win_app.h"

namespace quillet {
namespace {

// The program's dialogs whose windows exist, to tell them from the system's own windows.
std::vector<CDialogBase*>& LiveDialogs() {
    // A function-local static, so the list exists on first use whatever the order of static
    // initialisation.
    static std::vector<CDialogBase*> dialogs;
    return dialogs;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    CDialogBase* dialog = pDX->m_pDlgWnd;
    // A control missing from the template is skipped in both directions, leaving both the member
    // and the window untouched.
    if (dialog->GetDlgItem(nIDC) == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = dialog->GetDlgItemText(nIDC);
    } else {
        dialog->SetDlgItemText(nIDC, value);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CDialogBase* dialog = pDX->m_pDlgWnd;
    if (dialog->GetDlgItem(nIDC) == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // BST_CHECKED and BST_UNCHECKED arrive as 1 and 0.
        value = static_cast<int>(dialog->IsDlgButtonChecked(nIDC));
    } else {
        dialog->CheckDlgButton(nIDC, value != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

CDialogBase::CDialogBase(int templateId) : m_templateId(templateId) {}

CDialogBase::~CDialogBase() {
    // Unregisters here as well, in case the backend never called WindowGone, so FromHandle cannot
    // return this object once it is destroyed.
    WindowGone();
    // Clears the main-window pointer so that AfxGetMainWnd and help dispatch stop reaching this
    // dialog.
    if (CWinAppBase* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
}

CDialogBase* CDialogBase::FromHandle(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    const auto& dialogs = LiveDialogs();
    const auto found = std::ranges::find_if(
        dialogs, [hwnd](const CDialogBase* dialog) { return dialog->GetSafeHwnd() == hwnd; });
    return found != dialogs.end() ? *found : nullptr;
}

void CDialogBase::WindowMade() {
    // A second registration adds nothing, so the single erase in WindowGone leaves no stale entry.
    if (std::ranges::find(LiveDialogs(), this) == LiveDialogs().end()) {
        LiveDialogs().push_back(this);
    }
}

void CDialogBase::WindowGone() {
    std::erase(LiveDialogs(), this);
}

bool CDialogBase::UpdateData(bool bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    // Returns true in every case: the exchange functions shown here do no validation.
    return true;
}

unsigned CDialogBase::HelpContext() const {
    return HelpContextOf(m_templateId);
}

bool CDialogBase::OnCommand(int nID) {
    switch (nID) {
        case IDOK:
            OnOK();
            return true;
        case IDCANCEL:
            OnCancel();
            return true;
        default:
            return false;
    }
}

void CDialogBase::OnDropFiles(const std::vector<DroppedItem>& items) {
    (void)items;
}

void CDialogBase::DoDataExchange(CDataExchange* pDX) {
    (void)pDX;
}

bool CDialogBase::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialogBase::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialogBase::OnCancel() {
    EndDialog(IDCANCEL);
}

}  // namespace quillet
