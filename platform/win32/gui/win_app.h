#pragma once

#include <string>
#include <string_view>

#include "platform/dialog/handles.h"
#include "platform/dialog/win_app.h"

namespace quillet {

// The application object on Win32: the system's pickers, message boxes and help through the
// shell to start with, and the active window, focus and cursor as the system knows them.
class CWinApp : public CWinAppBase {
public:
    CWinApp();

protected:
    [[nodiscard]] HWND ActiveWindow() const override;
    [[nodiscard]] CDialogBase* ActiveDialog() const override;
    // The application's name is in the ANSI code page.
    [[nodiscard]] std::string ProgramTextToUtf8(std::string_view text) const override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

private:
    HCURSOR m_previousCursor = nullptr;
};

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
