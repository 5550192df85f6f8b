#pragma once

#include <string>
#include <string_view>

#include "gui/handles.h"
#include "platform/dialog/app_services.h"

namespace quillet {

class CDialog;

// The application object: its main window, start-up and help, over the names and services
// that every backend's application holds. Exactly one exists at a time; the program derives its
// own and AfxWinMain runs it.
class CWinApp : public ApplicationServices {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    CWinApp(CWinApp&&) = delete;
    CWinApp& operator=(CWinApp&&) = delete;

    virtual bool InitInstance();
    virtual int ExitInstance();

    // Every AfxMessageBox ends here: owner, icon rule, caption; returns the button pressed.
    virtual int DoMessageBox(std::string_view prompt, unsigned nType);
    virtual bool OnCmdMsg(int nID);
    void OnHelp();
    void WinHelp(unsigned context);

    CDialog* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
HWND AfxGetMainWnd();
int AfxMessageBox(std::string_view text, unsigned nType = 0);
void SendHelpCommand();

// The program's entry: the application object's start-up and exit. The arguments are not read.
int AfxWinMain(int argc, char** argv);

// The real message boxes: MessageBoxA, texts in the ANSI code page.
class Win32MessageBoxPresenter final : public MessageBoxPresenter {
public:
    int Present(const MessageBoxRequest& request) override;
};

// The help page in the user's browser through the shell, at the context's anchor. Where the
// shell refuses an address with an anchor (Wine does, with "file not found"), the address goes
// to the program of the HTML file class; failing that, the page opens at its top.
class ShellHelpViewer final : public HelpViewer {
public:
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override;
};

// A file: address for a path in the ANSI code page, with its anchor: every byte that is not
// plain ASCII, and the characters a URL reserves, percent-encoded in UTF-8.
std::string HelpFileUrl(const std::string& helpFilePath, unsigned context);
// The same address without its anchor.
std::string HelpPageUrl(const std::string& helpFilePath);

}  // namespace quillet
