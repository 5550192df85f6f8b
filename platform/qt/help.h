#pragma once

#include <QUrl>
#include <chrono>
#include <string>
#include <vector>

#include "platform/dialog/services.h"

namespace quillet {

// How long the desktop's opener may take to say that it could not open the page. xdg-open ends
// at once when a desktop's own opener takes the page, or when nothing can open it; without a
// desktop it starts a browser itself and waits for that browser to end.
inline constexpr std::chrono::milliseconds kHelpOpenerPatience{5000};

// Opens the help page in the desktop's browser. A page that is found nowhere, and a page that
// nothing opens, count as a viewer that could not be started: a browser would only show its
// own error page, and an opener that fails leaves the screen as it was.
class DesktopHelpViewer final : public HelpViewer {
public:
    explicit DesktopHelpViewer(std::chrono::milliseconds patience = kHelpOpenerPatience)
        : m_patience(patience) {}
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override;

private:
    std::chrono::milliseconds m_patience;
};

// The page's address at the section for the context: "#context-20066" for 0x20066.
QUrl HelpUrl(const std::string& helpFilePath, unsigned context);

// Where the page for `helpFilePath` (named like the program, beside it) may be, in the order
// they are tried: beside the program, as in the build tree, then in the installed tree's data
// folder, "/usr/share/quillet/quillet.html" for "/usr/bin/quillet.html".
std::vector<std::string> HelpPageCandidates(const std::string& helpFilePath);

// Hands `url` to the desktop: to the first xdg-open on PATH, which took it when it ends with
// status 0 or is still running after `patience` (a browser it waits for); without xdg-open, to
// the browser Qt finds itself, which took it when it started.
bool OpenWithDesktop(const QUrl& url, std::chrono::milliseconds patience);

}  // namespace quillet
