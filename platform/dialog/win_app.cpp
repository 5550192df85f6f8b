/*
 * Holds the backend-independent bodies of the application object and the free Afx functions, which
 * reach it through one global pointer. The first CWinAppBase constructed registers itself, and its
 * destructor clears the pointer only if it is still the registered one. Without a registered
 * object, the free functions give nullptr, do nothing or return IDCANCEL. F1 travels from
 * SendHelpCommand to the main dialog's OnCommand, then to OnCmdMsg, OnHelp and WinHelp, which
 * calls the help viewer under the backend's busy cursor.
 */
#include "platform/dialog/win_app.h"

#include "texts/texts.h"

namespace quillet {
namespace {

// Set only by the first constructor, so a second application object built while one exists is
// never reached through these functions.
CWinAppBase* g_app = nullptr;

// Restores the cursor when the help engine has been asked, whatever happened meanwhile.
class WaitCursor {
public:
    explicit WaitCursor(CWinAppBase& app, void (CWinAppBase::*end)()) : m_app(app), m_end(end) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    WaitCursor(WaitCursor&&) = delete;
    WaitCursor& operator=(WaitCursor&&) = delete;
    ~WaitCursor() { (m_app.*m_end)(); }

private:
    CWinAppBase& m_app;
    void (CWinAppBase::*m_end)();
};

}  // namespace

CWinAppBase::CWinAppBase(std::unique_ptr<FilePickerService> pickers,
                         std::unique_ptr<HelpViewer> help,
                         std::unique_ptr<MessageBoxPresenter> messageBoxes)
    : ApplicationServices(std::move(pickers), std::move(help), std::move(messageBoxes)) {
    if (g_app == nullptr) {
        g_app = this;
    }
}

CWinAppBase::~CWinAppBase() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

bool CWinAppBase::InitInstance() {
    return true;
}

int CWinAppBase::ExitInstance() {
    return 0;
}

int CWinAppBase::DoMessageBox(std::string_view prompt, unsigned nType) {
    MessageBoxRequest request;
    // The window the program last activated: the main dialog, or a dialog it opened.
    request.owner = ActiveWindow();
    if (request.owner == nullptr) {
        request.owner = AfxGetMainWnd();
    }
    request.caption = ProgramTextToUtf8(m_pszAppName);
    request.text = std::string(prompt);
    request.type = WithDefaultIcon(nType);
    return MessageBoxes().Present(request);
}

bool CWinAppBase::OnCmdMsg(int nID) {
    if (nID == ID_HELP) {
        OnHelp();
        return true;
    }
    return false;
}

void CWinAppBase::OnHelp() {
    CDialogBase* dialog = ActiveDialog();
    if (dialog == nullptr) {
        // When no dialog of the program is active and there is no main window either, F1 does
        // nothing.
        dialog = m_pMainWnd;
    }
    if (dialog != nullptr) {
        WinHelp(dialog->HelpContext());
    }
}

void CWinAppBase::WinHelp(unsigned context) {
    bool started = false;
    {
        BeginWaitCursor();
        // Made right after BeginWaitCursor, so EndWaitCursor runs when the block ends, even if
        // ShowHelp throws, and before any failure message box appears.
        const WaitCursor wait(*this, &CWinAppBase::EndWaitCursor);
        started = Help().ShowHelp(m_pszHelpFilePath, context);
    }
    if (!started) {
        AfxMessageBox(Text(TextId::kHelpLaunchFailed), MB_OK);
    }
}

CWinAppBase* AfxGetApp() {
    return g_app;
}

HWND AfxGetMainWnd() {
    CDialogBase* main = g_app != nullptr ? g_app->m_pMainWnd : nullptr;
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
    if (CDialogBase* main = g_app->m_pMainWnd; main != nullptr && main->OnCommand(ID_HELP)) {
        return;
    }
    g_app->OnCmdMsg(ID_HELP);
}

}  // namespace quillet
