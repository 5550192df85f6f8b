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
    bool strict = false;                    // a finding of the checks before the run refuses it
    std::optional<CodePage> codePage{};     // none given: the locale's

    bool operator==(const CommandLine&) const = default;
};

// A mistake on the command line: a fixed text of the active form (UTF-8, to be shown in the
// user's charset) and the argument it is about, exactly as given (shown with its control
// characters escaped). A hint, when there is one, is a line of its own after it, and `usage`
// adds the usage lines, for operands that look given in the wrong order.
struct UsageError {
    std::string_view text{};
    std::string argument{};
    std::string_view hint{};
    bool usage = false;

    bool operator==(const UsageError&) const = default;
};

// Whose conventions the command line follows: the shells' quoting and the paths that --help
// shows differ between the two.
enum class CommandSystem { kPosix, kWindows };
#ifdef _WIN32
inline constexpr CommandSystem kThisCommandSystem = CommandSystem::kWindows;
#else
inline constexpr CommandSystem kThisCommandSystem = CommandSystem::kPosix;
#endif

struct ParsedArguments {
    enum class Action { kRun, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    CommandLine commandLine{};  // for kRun
    UsageError error{};         // for kUsageError

    bool operator==(const ParsedArguments&) const = default;
};

// One of quillet-cli's options as --help and the manual describe it (cli/options.def).
struct OptionDescription {
    std::string_view longName;   // "--header"
    std::string_view shortName;  // "-y", or empty
    std::string_view valueName;  // "FILE"; empty for a flag
    TextId help{};               // its lines of --help
};

// Every option, in the order --help lists them.
std::span<const OptionDescription> Options() noexcept;

// --help in the form `form` for `system`: the usage, every option with its help, the list's
// encodings, the exit status.
std::string HelpText(const TextTable& form, CommandSystem system = kThisCommandSystem);

// The usage lines of --help alone (the forms of the command), in the active form.
std::string_view UsageLines(CommandSystem system = kThisCommandSystem);

// cmd's quoting traps, which no Windows path or pattern survives. A double quote is in no
// Windows name: an argument that holds one was cut wrong by cmd ("C:\my dwg\" next, whose \"
// keeps the quote and swallows the next argument). The first such argument, as a usage error
// with its hint; an argument that holds a NUL byte (a name the code page cannot spell) is
// refused by the run instead.
std::optional<UsageError> FindQuotedArgument(std::span<const std::string_view> arguments);
// The --include and --exclude patterns wrapped in single quotes, which cmd hands over with the
// quotes: such a pattern matches only names that begin and end with one.
std::vector<std::string> SingleQuotedPatterns(const CommandLine& line);

// Reads the arguments after the program's name, left to right. Options may stand before,
// between and after the operands (three, or two with --from-list, which takes the place of
// TARGET_FOLDER); "--" ends the options, and "-" is an operand. The first mistake, --help or
// --version ends the reading. A repeated --header, --footer, --code-page or --from-list takes
// its last value; --include and --exclude add a pattern each time.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

}  // namespace quillet::cli
