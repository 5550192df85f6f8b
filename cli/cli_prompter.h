#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/prompter.h"

namespace quillet::cli {

class Console;

// Every message box of the run becomes one line on standard error, "quillet-cli: " and the
// text with its line break shown as a space; a warning that stops the run names its path and
// the reason after the text. The save dialog's answer is the OUTPUT operand.
class CliPrompter final : public Prompter {
public:
    // How the overwrite question is answered.
    enum class Overwrite {
        kYes,     // -y: OK without asking
        kAsk,     // on a terminal: the person answers
        kCancel,  // nobody to ask: Cancel
    };

    CliPrompter(const Console& console, std::string outputPath, Overwrite overwrite);

    std::optional<std::string> PromptSavePath() override;
    int ShowMessageBox(std::string_view text, unsigned type) override;
    // "quillet-cli: TEXT: PATH: REASON", the text as the window shows it but for its final
    // full stop, the path with its control characters escaped (ShownText).
    void ShowWarning(std::string_view text, std::string_view path,
                     std::string_view reason) override;

private:
    const Console& m_console;
    std::string m_outputPath;
    Overwrite m_overwrite;
};

// "quillet-cli: " and `text` as one line in the user's charset (without its line feed).
std::string MessageLine(const Console& console, std::string_view text);

// Bytes for a message line (a path, a line of a list): as they are, but with every control
// character written as an escape (\t, \n, \r, or \xHH), so that the message stays one line
// and shows what is there. A backslash stays as it is, so that Windows paths read as typed.
std::string ShownText(std::string_view bytes);

}  // namespace quillet::cli
