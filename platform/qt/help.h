#pragma once

#include <QUrl>
#include <string>
#include <vector>

#include "platform/dialog/services.h"

namespace quillet {

// Opens the help page in the desktop's browser. A page that is found nowhere counts as a viewer
// that could not be started: a browser would only show its own error page, or nothing at all.
class DesktopHelpViewer final : public HelpViewer {
public:
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override;
};

// The page's address at the section for the context: "#context-20066" for 0x20066.
QUrl HelpUrl(const std::string& helpFilePath, unsigned context);

// Where the page for `helpFilePath` (named like the program, beside it) may be, in the order
// they are tried: beside the program, as in the build tree, then in the installed tree's data
// folder, "/usr/share/quillet/quillet.html" for "/usr/bin/quillet.html".
std::vector<std::string> HelpPageCandidates(const std::string& helpFilePath);

}  // namespace quillet
