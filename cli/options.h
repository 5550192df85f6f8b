#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "texts/texts.h"

namespace quillet::cli {

// What the command line asks for, its texts exactly as given: the operands, then the options
// in the order of their table (cli/options.def).
struct CommandLine {
    std::string baseScript{};
    std::string targetFolder{};
    std::string output{};  // "-" is standard output

    bool yes = false;  // answer the overwrite question with OK
    std::optional<std::string> headerFile{};
    std::optional<std::string> footerFile{};
    std::vector<std::string> includes{};    // name patterns; none means every entry
    std::vector<std::string> excludes{};    // name patterns that leave an entry out
    bool recursive = false;                 // walk the sub-folders too
    std::optional<std::string> fromList{};  // the entries are this file's lines ("-": stdin)
    bool dryRun = false;                    // print the entries instead of writing the script
    std::optional<CodePage> codePage{};     // none given: the locale's

    bool operator==(const CommandLine&) const = default;
};

// A mistake on the command line: a fixed text of the active form (UTF-8, to be shown in the
// user's charset) and
// the argument it is about, exactly as given.
struct UsageError {
    std::string_view text{};
    std::string argument{};

    bool operator==(const UsageError&) const = default;
};

struct ParsedArguments {
    enum class Action { kRun, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    CommandLine commandLine{};  // for kRun
    UsageError error{};         // for kUsageError

    bool operator==(const ParsedArguments&) const = default;
};

namespace usage {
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
}  // namespace usage

// One of quillet-cli's options as --help and the manual describe it (cli/options.def).
struct OptionDescription {
    std::string_view longName;   // "--header"
    std::string_view shortName;  // "-y", or empty
    std::string_view valueName;  // "FILE"; empty for a flag
    TextId help{};               // its lines of --help
};

// Every option, in the order --help lists them.
std::span<const OptionDescription> Options() noexcept;

// --help in the form `form`: the usage, every option with its help, the exit status.
std::string HelpText(const TextTable& form);

// Reads the arguments after the program's name, left to right. Options may stand before,
// between and after the operands (three, or two with --from-list, which takes the place of
// TARGET_FOLDER); "--" ends the options, and "-" is an operand. The first mistake, --help or
// --version ends the reading. A repeated --header, --footer, --code-page or --from-list takes
// its last value; --include and --exclude add a pattern each time.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

}  // namespace quillet::cli
