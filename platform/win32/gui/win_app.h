#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/file_system.h"
#include "gui/handles.h"
#include "platform/dialog/services.h"

namespace quillet {

class CDialog;

// The text shown when the help page cannot be opened.
inline constexpr std::string_view kHelpLaunchFailed = "ﾍﾙﾌﾟの起動に失敗しました。";

// The application object: its names, its main window, and the services every window of the
// program uses (message boxes, pickers, help, the file system). Exactly one exists at a time;
// the program derives its own and AfxWinMain runs it.
class CWinApp {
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

    void SetModulePath(const std::string& modulePath);

    FilePickerService& FilePickers();
    HelpViewer& Help();
    MessageBoxPresenter& MessageBoxes();
    FileSystem& GetFileSystem();
    void SetFilePickers(std::unique_ptr<FilePickerService> pickers);
    void SetHelpViewer(std::unique_ptr<HelpViewer> viewer);
    void SetMessageBoxPresenter(std::unique_ptr<MessageBoxPresenter> presenter);
    void SetFileSystem(std::unique_ptr<FileSystem> fileSystem);

    std::string m_pszExeName;
    std::string m_pszAppName;
    std::string m_pszHelpFilePath;
    CDialog* m_pMainWnd = nullptr;
    CodePage m_codePage = CodePage::None;
    // The largest base script a run will hold: asked afresh for every run, as what the
    // process can get changes while the window stays open.
    std::function<std::uint64_t()> m_memoryLimit;

private:
    std::unique_ptr<FilePickerService> m_pickers;
    std::unique_ptr<HelpViewer> m_help;
    std::unique_ptr<MessageBoxPresenter> m_messageBoxes;
    std::unique_ptr<FileSystem> m_fileSystem;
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

// The help page in the user's browser through the shell, at the context's anchor.
class ShellHelpViewer final : public HelpViewer {
public:
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override;
};

// A file: address for a path in the ANSI code page, with its anchor: every byte that is not
// plain ASCII, and the characters a URL reserves, percent-encoded in UTF-8.
std::string HelpFileUrl(const std::string& helpFilePath, unsigned context);

}  // namespace quillet
