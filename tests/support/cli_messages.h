#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/options.h"
#include "texts/texts.h"

namespace quillet::cli::usage {
// The mistakes' texts in the Japanese form (texts/japanese.h); quillet-cli shows the active
// form's, Text(TextId::kCliUnknownOption).
inline constexpr std::string_view kUnknownOption = texts::Japanese(TextId::kCliUnknownOption);
inline constexpr std::string_view kMissingValue = texts::Japanese(TextId::kCliMissingValue);
inline constexpr std::string_view kUnexpectedValue = texts::Japanese(TextId::kCliUnexpectedValue);
inline constexpr std::string_view kBadCodePage = texts::Japanese(TextId::kCliBadCodePage);
inline constexpr std::string_view kMissingArgument = texts::Japanese(TextId::kCliMissingArgument);
inline constexpr std::string_view kExtraArgument = texts::Japanese(TextId::kCliExtraArgument);
inline constexpr std::string_view kUnreadableFile = texts::Japanese(TextId::kCliUnreadableFile);
inline constexpr std::string_view kListNotAPath = texts::Japanese(TextId::kCliListNotAPath);
inline constexpr std::string_view kListControlCharacter =
    texts::Japanese(TextId::kCliListControlCharacter);
inline constexpr std::string_view kListMissing = texts::Japanese(TextId::kCliListMissing);
inline constexpr std::string_view kConflictingOptions =
    texts::Japanese(TextId::kCliConflictingOptions);
inline constexpr std::string_view kOutputExists = texts::Japanese(TextId::kCliOutputExists);
inline constexpr std::string_view kBaseScriptIsFolder =
    texts::Japanese(TextId::kCliBaseScriptIsFolder);
inline constexpr std::string_view kTargetFolderNotFolder =
    texts::Japanese(TextId::kCliTargetFolderNotFolder);
inline constexpr std::string_view kOutputIsFolder = texts::Japanese(TextId::kCliOutputIsFolder);
inline constexpr std::string_view kQuoteInArgument = texts::Japanese(TextId::kCliQuoteInArgument);
inline constexpr std::string_view kQuoteHint = texts::Japanese(TextId::kCliQuoteHint);
inline constexpr std::string_view kListNotUtf8 = texts::Japanese(TextId::kCliListNotUtf8);
inline constexpr std::string_view kListNotUtf16 = texts::Japanese(TextId::kCliListNotUtf16);
inline constexpr std::string_view kListUnspellable = texts::Japanese(TextId::kCliListUnspellable);
}  // namespace quillet::cli::usage

namespace quillet::cli::warnings {
// quillet-cli's warnings in the Japanese form (texts/japanese.h), in which the suites run.
inline constexpr std::string_view kLastLineUnended = texts::Japanese(TextId::kCheckLastLineUnended);
inline constexpr std::string_view kNoPlaceholder = texts::Japanese(TextId::kCheckNoPlaceholder);
inline constexpr std::string_view kRelativeFolder = texts::Japanese(TextId::kCliRelativeFolder);
}  // namespace quillet::cli::warnings

namespace quillet::testing {

// The lines quillet-cli writes for a run, with the warning about a relative TARGET_FOLDER put
// first where the program gives it: for a run that gets past reading its options and files
// (not a usage error) and whose folder text is relative (POSIX paths; a list has no folder
// text), unless no line is expected at all.
template <typename Line>
std::vector<Line> WithRelativeFolderWarning(const std::vector<std::string>& arguments,
                                            int exitStatus, const std::vector<Line>& lines,
                                            const Line& warning) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const cli::ParsedArguments parsed = cli::ParseArguments(views);
    // No line at all: standard error is closed.
    if (lines.empty() || parsed.action != cli::ParsedArguments::Action::kRun || exitStatus == 2 ||
        parsed.commandLine.fromList ||
        !cli::FolderTextIsRelative(parsed.commandLine.targetFolder, false)) {
        return lines;
    }
    std::vector<Line> all{warning};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

}  // namespace quillet::testing
