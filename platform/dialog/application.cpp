// The application object's part that is the same on every backend. Compiled into each backend:
// it reaches the main dialog through the backend's gui/ headers.
#include "gui/dialog.h"
#include "gui/win_app.h"

namespace quillet {
namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp()
    : ApplicationServices(MakeSystemFilePickers(), MakeSystemHelpViewer(),
                          MakeSystemMessageBoxes()) {
    if (g_app == nullptr) {
        g_app = this;
    }
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    return 0;
}

bool CWinApp::OnCmdMsg(int nID) {
    if (nID == ID_HELP) {
        OnHelp();
        return true;
    }
    return false;
}

CWinApp* AfxGetApp() {
    return g_app;
}

HWND AfxGetMainWnd() {
    CDialog* main = g_app != nullptr ? static_cast<CDialog*>(g_app->m_pMainWnd) : nullptr;
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

int AfxMessageBox(std::string_view text, unsigned nType) {
    return g_app != nullptr ? g_app->DoMessageBox(text, nType) : IDCANCEL;
}

void SendHelpCommand() {
    if (g_app == nullptr) {
        return;
    }
    // The main dialog's own command map first, as for any command.
    if (CDialog* main = g_app->m_pMainWnd; main != nullptr && main->OnCommand(ID_HELP)) {
        return;
    }
    g_app->OnCmdMsg(ID_HELP);
}

}  // namespace quillet
