#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dialog/app_services.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/handles.h"

namespace quillet {

// The application object: its main window, start-up, message boxes and help, over the names and
// services that ApplicationServices holds. The bodies are the same on every backend; the few
// things that differ are asked of the backend's CWinApp (gui/win_app.h), which derives from this
// and starts with the system's own services. Exactly one exists at a time; the program derives
// its own from the backend's CWinApp, and the backend's AfxWinMain runs it.
class CWinAppBase : public ApplicationServices {
public:
    virtual ~CWinAppBase();
    CWinAppBase(const CWinAppBase&) = delete;
    CWinAppBase& operator=(const CWinAppBase&) = delete;
    CWinAppBase(CWinAppBase&&) = delete;
    CWinAppBase& operator=(CWinAppBase&&) = delete;

    // Start-up; returning false skips the message loop and goes straight to ExitInstance.
    virtual bool InitInstance();
    // The process's exit status.
    virtual int ExitInstance();

    // Every AfxMessageBox ends here: owner, icon rule, caption; returns the button pressed.
    virtual int DoMessageBox(std::string_view prompt, unsigned nType);
    // Commands that no window handled (ID_HELP).
    virtual bool OnCmdMsg(int nID);
    // The help page at the section of the dialog that holds the focus.
    void OnHelp();
    void WinHelp(unsigned context);

    // The main window while it exists: the owner of message boxes, target of the help command.
    // A dialog that goes while it is the main window takes itself out.
    CDialogBase* m_pMainWnd = nullptr;

protected:
    CWinAppBase(std::unique_ptr<FilePickerService> pickers, std::unique_ptr<HelpViewer> help,
                std::unique_ptr<MessageBoxPresenter> messageBoxes);

    // What each backend supplies. The window the program last activated (the main dialog or
    // a dialog it opened), or nullptr.
    [[nodiscard]] virtual HWND ActiveWindow() const = 0;
    // The program's dialog that F1 is for: the one holding the focus, else the active one;
    // nullptr when neither is one of the program's.
    [[nodiscard]] virtual CDialogBase* ActiveDialog() const = 0;
    // A text in the program's character set (the application's name) as UTF-8, for a message
    // box's caption.
    [[nodiscard]] virtual std::string ProgramTextToUtf8(std::string_view text) const = 0;
    // The busy cursor, shown while the help engine starts.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

CWinAppBase* AfxGetApp();
// The application's main window, or nullptr.
HWND AfxGetMainWnd();
// A message box through the application object (UTF-8 text, MB_* type); IDCANCEL without one.
int AfxMessageBox(std::string_view text, unsigned nType = 0);
// F1: the help command to the main window, and on to the application object.
void SendHelpCommand();

}  // namespace quillet
