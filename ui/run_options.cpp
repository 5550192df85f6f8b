/*
 * Turns the Options dialog's typed fields into a run's filter and entry walk, and into the
 * caption's short description. ApplyTo and Describe each parse the pattern lists again in the code
 * page they are given.
 */
#include "ui/run_options.h"

#include <string_view>
#include <vector>

#include "core/name_pattern.h"
#include "platform/dialog/module.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// The separator is skipped while the result is still empty, so {"*.dwg","*.dxf"} with ";" gives
// "*.dwg;*.dxf", with none in front.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        joined.append(joined.empty() ? "" : separator).append(part);
    }
    return joined;
}

}  // namespace

bool RunOptions::Any() const {
    const auto typed = [](const std::string& field) {
        // A field of only spaces and tabs counts as not set, so "  " alone leaves Any false.
        return field.find_first_not_of(" \t") != std::string::npos;
    };
    return typed(m_strIncludes) || typed(m_strExcludes) || m_bSubFolders;
}

void RunOptions::ApplyTo(RunEnvironment& environment, CodePage codePage) const {
    const std::vector<std::string> includes = ParsePatternList(m_strIncludes, codePage).patterns;
    const std::vector<std::string> excludes = ParsePatternList(m_strExcludes, codePage).patterns;
    // The filter is set on every call, even with both lists empty, while the entries change only
    // when sub-folders are asked for.
    environment.includeEntry = NameFilter(includes, excludes, codePage);
    if (m_bSubFolders) {
        environment.entries = TreeEntries{};
    }
}

std::string RunOptions::Describe(CodePage codePage) const {
    std::vector<std::string> parts;
    if (const std::string includes =
            Joined(ParsePatternList(m_strIncludes, codePage).patterns, ";");
        !includes.empty()) {
        parts.push_back(includes);
    }
    if (const std::string excludes =
            Joined(ParsePatternList(m_strExcludes, codePage).patterns, ";");
        !excludes.empty()) {
        parts.push_back(ToProgramText(Text(TextId::kCaptionExcluding)) + excludes);
    }
    if (m_bSubFolders) {
        parts.push_back(ToProgramText(Text(TextId::kCaptionSubFolders)));
    }
    return Joined(parts, "; ");
}

}  // namespace quillet
