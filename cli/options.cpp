#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <optional>

namespace quillet::cli {

namespace {

// The table is written as lines of a macro so that CMake can read it as well (the manual).
enum class Option {
#define QUILLET_OPTION(what, longName, shortName, valueName, help) what,  // NOLINT(*-macro-usage)
#include "cli/options.def"
#undef QUILLET_OPTION
};

struct OptionEntry {
    Option option{};
    OptionDescription description;
};

constexpr std::array kOptions{
#define QUILLET_OPTION(what, longName, shortName, valueName, help) /* NOLINT(*-macro-usage) */ \
    OptionEntry{Option::what, {longName, shortName, valueName, TextId::help}},
#include "cli/options.def"
#undef QUILLET_OPTION
};

constexpr std::array kDescriptions = [] {
    std::array<OptionDescription, kOptions.size()> descriptions{};
    std::ranges::transform(kOptions, descriptions.begin(),
                           [](const OptionEntry& entry) { return entry.description; });
    return descriptions;
}();

// Where --help starts an option's text: the names padded to it, or two spaces after names that
// reach it.
constexpr std::size_t kHelpColumn = 24;

constexpr std::array<std::string_view, 3> kOperandNames{"BASE_SCRIPT", "TARGET_FOLDER", "OUTPUT"};
constexpr std::array<std::string_view, 2> kListOperandNames{"BASE_SCRIPT", "OUTPUT"};

ParsedArguments Failure(std::string_view text, std::string_view argument) {
    ParsedArguments parsed;
    parsed.action = ParsedArguments::Action::kUsageError;
    parsed.error = {text, std::string(argument)};
    return parsed;
}

ParsedArguments Only(ParsedArguments::Action action) {
    ParsedArguments parsed;
    parsed.action = action;
    return parsed;
}

const OptionEntry* FindOption(std::string_view name) {
    const auto* found = std::ranges::find_if(kOptions, [name](const OptionEntry& entry) {
        const OptionDescription& option = entry.description;
        return option.longName == name || (!option.shortName.empty() && option.shortName == name);
    });
    return found == kOptions.end() ? nullptr : found;
}

// Both switches name every option of the table, with no default: -Wswitch then names an
// option added to cli/options.def and forgotten here. Whether an option takes a value is the
// table's to say (its value name); each switch groups the options of the other kind, which
// never reach it.

// Takes a flag into the command line. --help and --version end the reading: their action.
std::optional<ParsedArguments::Action> TakeFlag(Option option, CommandLine& line) {
    switch (option) {
        case Option::kYes:
            line.yes = true;
            return std::nullopt;
        case Option::kRecursive:
            line.recursive = true;
            return std::nullopt;
        case Option::kDryRun:
            line.dryRun = true;
            return std::nullopt;
        case Option::kStrict:
            line.strict = true;
            return std::nullopt;
        case Option::kHelp:
            return ParsedArguments::Action::kHelp;
        case Option::kVersion:
            return ParsedArguments::Action::kVersion;
        case Option::kHeader:
        case Option::kFooter:
        case Option::kInclude:
        case Option::kExclude:
        case Option::kFromList:
        case Option::kCodePage:
            break;
    }
    assert(false && "the table gives this option a value");
    return std::nullopt;
}

// Takes an option's value into the command line; false for a code page it does not know.
bool TakeValue(Option option, std::string_view value, CommandLine& line) {
    switch (option) {
        case Option::kHeader:
            line.headerFile = std::string(value);
            return true;
        case Option::kFooter:
            line.footerFile = std::string(value);
            return true;
        case Option::kInclude:
            line.includes.emplace_back(value);
            return true;
        case Option::kExclude:
            line.excludes.emplace_back(value);
            return true;
        case Option::kFromList:
            line.fromList = std::string(value);
            return true;
        case Option::kCodePage:
            if (value == "932") {
                line.codePage = CodePage::Cp932;
                return true;
            }
            if (value == "none") {
                line.codePage = CodePage::None;
                return true;
            }
            return false;
        case Option::kYes:
        case Option::kRecursive:
        case Option::kDryRun:
        case Option::kStrict:
        case Option::kHelp:
        case Option::kVersion:
            break;
    }
    assert(false && "the table gives this option no value");
    return true;
}

// Reads the option at `arguments[index]`, and its value, which may be the next argument (then
// `index` moves past it). A usage error, or --help or --version, ends the reading with what it
// returns.
std::optional<ParsedArguments> TakeOption(std::span<const std::string_view> arguments,
                                          std::size_t& index, CommandLine& line) {
    const std::string_view argument = arguments[index];
    // "--name=value" or "--name value" for the options that take a value.
    std::string_view name = argument;
    std::optional<std::string_view> attached;
    if (argument.starts_with("--")) {
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
        }
    }
    const OptionEntry* entry = FindOption(name);
    if (entry == nullptr) {
        return Failure(Text(TextId::kCliUnknownOption), argument);
    }
    if (entry->description.valueName.empty()) {
        if (attached) {
            return Failure(Text(TextId::kCliUnexpectedValue), argument);
        }
        if (const std::optional<ParsedArguments::Action> ends = TakeFlag(entry->option, line)) {
            return Only(*ends);
        }
        return std::nullopt;
    }
    if (!attached && index + 1 < arguments.size()) {
        attached = arguments[++index];
    }
    if (!attached) {
        return Failure(Text(TextId::kCliMissingValue), name);
    }
    if (!TakeValue(entry->option, *attached, line)) {
        return Failure(Text(TextId::kCliBadCodePage), *attached);
    }
    return std::nullopt;
}

// Puts the operands in their places, or tells which one is missing or too many.
std::optional<ParsedArguments> TakeOperands(std::span<const std::string_view> operands,
                                            CommandLine& line) {
    // A list names its entries itself: there is no folder to walk.
    if (line.fromList && line.recursive) {
        return Failure(Text(TextId::kCliConflictingOptions), "--recursive --from-list");
    }
    const std::span<const std::string_view> names =
        line.fromList ? std::span<const std::string_view>(kListOperandNames)
                      : std::span<const std::string_view>(kOperandNames);
    if (operands.size() < names.size()) {
        return Failure(Text(TextId::kCliMissingArgument), names[operands.size()]);
    }
    if (operands.size() > names.size()) {
        return Failure(Text(TextId::kCliExtraArgument), operands[names.size()]);
    }
    line.baseScript = operands.front();
    line.output = operands.back();
    if (!line.fromList) {
        line.targetFolder = operands[1];
    }
    return std::nullopt;
}

// The wording of a text of --help for `system`: Windows names a file named - as .\- and takes
// the code page from the system, not from a locale.
TextId ForSystem(TextId id, CommandSystem system) {
    if (system != CommandSystem::kWindows) {
        return id;
    }
    switch (id) {
        case TextId::kCliUsage:
            return TextId::kCliUsageWindows;
        case TextId::kCliHelpCodePage:
            return TextId::kCliHelpCodePageWindows;
        case TextId::kCliListEncodings:
            return TextId::kCliListEncodingsWindows;
        default:
            return id;
    }
}

// One option's lines of --help in the form `form`.
void AppendOptionHelp(const OptionDescription& option, const TextTable& form, CommandSystem system,
                      std::string& help) {
    std::string names =
        option.shortName.empty() ? std::string("    ") : std::string(option.shortName) + ", ";
    names.append(option.longName);
    if (!option.valueName.empty()) {
        names.append(" ").append(option.valueName);
    }
    help.append("  ").append(names);
    const std::size_t written = 2 + names.size();
    help.append(written + 2 <= kHelpColumn ? kHelpColumn - written : 2, ' ');
    std::string_view text = TextIn(form.entries, ForSystem(option.help, system));
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = text.find('\n')) {
        help.append(text.substr(0, lineEnd)).append("\n").append(kHelpColumn, ' ');
        text.remove_prefix(lineEnd + 1);
    }
    help.append(text).append("\n");
}

}  // namespace

std::span<const OptionDescription> Options() noexcept {
    return kDescriptions;
}

std::string HelpText(const TextTable& form, CommandSystem system) {
    std::string help(TextIn(form.entries, ForSystem(TextId::kCliUsage, system)));
    help.push_back('\n');
    for (const OptionDescription& option : kDescriptions) {
        AppendOptionHelp(option, form, system, help);
    }
    help.push_back('\n');
    help.append(TextIn(form.entries, ForSystem(TextId::kCliListEncodings, system)));
    help.push_back('\n');
    help.append(TextIn(form.entries, TextId::kCliExitStatus));
    return help;
}

std::string_view UsageLines(CommandSystem system) {
    const std::string_view usage = Text(ForSystem(TextId::kCliUsage, system));
    const std::size_t blank = usage.find("\n\n");
    return blank == std::string_view::npos ? usage : usage.substr(0, blank + 1);
}

std::optional<UsageError> FindQuotedArgument(std::span<const std::string_view> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument.find('"') != std::string_view::npos &&
            argument.find('\0') == std::string_view::npos) {
            return UsageError{Text(TextId::kCliQuoteInArgument), std::string(argument),
                              Text(TextId::kCliQuoteHint)};
        }
    }
    return std::nullopt;
}

std::vector<std::string> SingleQuotedPatterns(const CommandLine& line) {
    std::vector<std::string> quoted;
    for (const std::vector<std::string>* patterns : {&line.includes, &line.excludes}) {
        std::ranges::copy_if(*patterns, std::back_inserter(quoted), [](const std::string& pattern) {
            return pattern.size() >= 2 && pattern.front() == '\'' && pattern.back() == '\'';
        });
    }
    return quoted;
}

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    parsed.action = ParsedArguments::Action::kRun;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (std::optional<ParsedArguments> ended =
                       TakeOption(arguments, index, parsed.commandLine)) {
            return *std::move(ended);
        }
    }
    if (std::optional<ParsedArguments> failed = TakeOperands(operands, parsed.commandLine)) {
        return *std::move(failed);
    }
    return parsed;
}

}  // namespace quillet::cli
