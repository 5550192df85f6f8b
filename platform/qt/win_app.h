#pragma once

#include <string>
#include <string_view>

#include "platform/dialog/win_app.h"

namespace quillet {

// The application object on Qt: the system's pickers, message boxes and help viewer to start
// with, and the active window, focus and cursor as Qt knows them.
class CWinApp : public CWinAppBase {
public:
    CWinApp();

protected:
    [[nodiscard]] HWND ActiveWindow() const override;
    [[nodiscard]] CDialogBase* ActiveDialog() const override;
    [[nodiscard]] std::string ProgramTextToUtf8(std::string_view text) const override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};

// The program's entry: a display, the application object's start-up and exit. Returns the
// exit status; 1 with one line on standard error when there is no display to show a window on.
int AfxWinMain(int argc, char** argv);

}  // namespace quillet
