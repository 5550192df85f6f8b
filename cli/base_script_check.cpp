#include "cli/base_script_check.h"

#include <algorithm>
#include <array>

#include "core/ascii.h"
#include "core/expansion.h"

namespace quillet::cli {

BaseScriptFindings CheckBaseScript(std::string_view fileBytes, CodePage codePage) {
    const std::string_view text = fileBytes.substr(0, fileBytes.find('\0'));
    BaseScriptFindings findings;
    findings.lastLineUnended = !text.empty() && text.back() != '\n' && text.back() != '\r';
    findings.noPlaceholder = std::ranges::none_of(kPlaceholders, [&](std::string_view token) {
        return FindCharacter(text, token, 0, codePage) != std::string_view::npos;
    });
    return findings;
}

std::vector<std::string_view> WarningTexts(const BaseScriptFindings& findings) {
    std::vector<std::string_view> texts;
    if (findings.lastLineUnended) {
        texts.push_back(Text(TextId::kCliLastLineUnended));
    }
    if (findings.noPlaceholder) {
        texts.push_back(Text(TextId::kCliNoPlaceholder));
    }
    return texts;
}

bool FolderTextIsRelative(std::string_view folder, bool windowsPaths) {
    const auto separator = [&](std::size_t at) {
        return at < folder.size() && (folder[at] == '/' || (windowsPaths && folder[at] == '\\'));
    };
    if (!windowsPaths) {
        return !separator(0);
    }
    const bool network = separator(0) && separator(1);
    const bool drive =
        folder.size() >= 2 && folder[1] == ':' && separator(2) && ascii::IsLetter(folder[0]);
    return !network && !drive;
}

}  // namespace quillet::cli
