#pragma once

#include <QPointer>
#include <QWidget>
#include <string_view>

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

    // Start-up; returning false skips the message loop and goes straight to ExitInstance.
    virtual bool InitInstance();
    // The process's exit status.
    virtual int ExitInstance();

    // Every AfxMessageBox ends here: owner, icon rule, caption; returns the button pressed.
    virtual int DoMessageBox(std::string_view prompt, unsigned nType);
    // Commands that no window handled (ID_HELP).
    virtual bool OnCmdMsg(int nID);
    void OnHelp();
    void WinHelp(unsigned context);

    // The main window while it exists: the owner of message boxes, target of the help command.
    QPointer<CDialog> m_pMainWnd;
};

CWinApp* AfxGetApp();
// The application's main window, or nullptr.
QWidget* AfxGetMainWnd();
// A message box through the application object (UTF-8 text, MB_* type).
int AfxMessageBox(std::string_view text, unsigned nType = 0);
// F1: the help command to the main window, and on to the application object.
void SendHelpCommand();

// The program's entry: a display, the application object's start-up and exit. Returns the
// exit status; 1 with one line on standard error when there is no display to show a window on.
int AfxWinMain(int argc, char** argv);

}  // namespace quillet
