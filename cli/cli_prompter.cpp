#include "cli/cli_prompter.h"

#include <algorithm>

#include "cli/console.h"
#include "texts/texts.h"

namespace quillet::cli {

std::string ShownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown.push_back(c);
        } else if (c == '\t') {
            shown.append("\\t");
        } else if (c == '\n') {
            shown.append("\\n");
        } else if (c == '\r') {
            shown.append("\\r");
        } else {
            constexpr std::string_view kDigits = "0123456789ABCDEF";
            shown.append("\\x");
            shown.push_back(kDigits[byte >> 4U]);
            shown.push_back(kDigits[byte & 0xFU]);
        }
    }
    return shown;
}

std::string MessageLine(const Console& console, std::string_view text) {
    std::string line = "quillet-cli: ";
    line.append(text);
    std::ranges::replace(line, '\n', ' ');
    return console.Localize(line);
}

CliPrompter::CliPrompter(const Console& console, std::string outputPath, Overwrite overwrite)
    : m_console(console), m_outputPath(std::move(outputPath)), m_overwrite(overwrite) {}

std::optional<std::string> CliPrompter::PromptSavePath() {
    return m_outputPath;
}

int CliPrompter::ShowMessageBox(std::string_view text, unsigned type) {
    // <windows.h> spells the constants as long: the buttons are compared as unsigned. The one
    // question of the run is whether to replace the output.
    const bool question = (type & ~static_cast<unsigned>(MB_ICONMASK)) == MB_OKCANCEL;
    if (!question) {
        Console::WriteError(MessageLine(m_console, text) + "\n");
        return IDOK;
    }
    switch (m_overwrite) {
        case Overwrite::kYes:
            // Answered on the command line: a question in a log would read as a prompt that
            // hangs, and whether the file is replaced is known only when the run ends.
            return IDOK;
        case Overwrite::kAsk:
            // The window's wording names its buttons; a terminal answers with y or n.
            return Console::Ask(MessageLine(m_console, Text(TextId::kConsoleOverwriteQuestion)) +
                                " [y/N] ")
                       ? IDOK
                       : IDCANCEL;
        case Overwrite::kCancel:
            break;
    }
    // Nobody to ask: say what would have made the run go on.
    Console::WriteError(MessageLine(m_console, Text(TextId::kCliOutputExists)) +
                        ShownText(m_outputPath) + "\n");
    return IDCANCEL;
}

void CliPrompter::ShowWarning(std::string_view text, std::string_view path,
                              std::string_view reason) {
    if (path.empty() && reason.empty()) {
        ShowMessageBox(text, MB_ICONEXCLAMATION);
        return;
    }
    // What a script matches stays first: the text, up to the full stop that "PATH" follows.
    if (text.ends_with('.')) {
        text.remove_suffix(1);
    }
    // An empty path (a folder typed as "") would leave nothing between the colons.
    std::string line = MessageLine(m_console, std::string(text) + ": ") +
                       (path.empty() ? std::string("\"\"") : ShownText(path));
    if (!reason.empty()) {
        line += m_console.Localize(": " + std::string(reason));
    }
    Console::WriteError(line + "\n");
}

}  // namespace quillet::cli
