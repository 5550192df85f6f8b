#pragma once

#include <QUrl>
#include <string>

#include "platform/dialog/services.h"

namespace quillet {

// Opens the help page in the desktop's browser.
class DesktopHelpViewer final : public HelpViewer {
public:
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override;
};

// The page's address at the section for the context: "#context-20066" for 0x20066.
QUrl HelpUrl(const std::string& helpFilePath, unsigned context);

}  // namespace quillet
