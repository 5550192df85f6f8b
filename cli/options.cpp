#include "cli/options.h"

#include <algorithm>
#include <array>

namespace quillet::cli {

namespace {

enum class Option {
    kHelp,
    kVersion,
    kYes,
    kRecursive,
    kDryRun,
    kHeader,
    kFooter,
    kInclude,
    kExclude,
    kFromList,
    kCodePage,
};

// Every option the reading knows: its long and short names, and whether it takes a value.
struct OptionName {
    Option option;
    std::string_view longName;
    std::string_view shortName;  // empty: none
    bool takesValue;
};

constexpr std::array<OptionName, 11> kOptions{{
    {Option::kHelp, "--help", "-h", false},
    {Option::kVersion, "--version", "", false},
    {Option::kYes, "--yes", "-y", false},
    {Option::kRecursive, "--recursive", "-r", false},
    {Option::kDryRun, "--dry-run", "-n", false},
    {Option::kHeader, "--header", "", true},
    {Option::kFooter, "--footer", "", true},
    {Option::kInclude, "--include", "", true},
    {Option::kExclude, "--exclude", "", true},
    {Option::kFromList, "--from-list", "", true},
    {Option::kCodePage, "--code-page", "", true},
}};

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

const OptionName* FindOption(std::string_view name) {
    const auto* found = std::ranges::find_if(kOptions, [name](const OptionName& option) {
        return option.longName == name || (!option.shortName.empty() && option.shortName == name);
    });
    return found == kOptions.end() ? nullptr : found;
}

// Takes a flag into the command line; false for --help and --version, which end the reading.
bool TakeFlag(Option option, CommandLine& line) {
    switch (option) {
        case Option::kYes:
            line.yes = true;
            return true;
        case Option::kRecursive:
            line.recursive = true;
            return true;
        case Option::kDryRun:
            line.dryRun = true;
            return true;
        default:
            return false;
    }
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
        default:
            return true;
    }
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    parsed.action = ParsedArguments::Action::kRun;
    CommandLine& line = parsed.commandLine;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" or "--name value" for the options that take a value.
        std::string_view name = argument;
        std::optional<std::string_view> attached;
        if (argument.starts_with("--")) {
            if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                attached = argument.substr(equals + 1);
            }
        }
        const OptionName* option = FindOption(name);
        if (option == nullptr) {
            return Failure(Text(TextId::kCliUnknownOption), argument);
        }
        if (!option->takesValue) {
            if (attached) {
                return Failure(Text(TextId::kCliUnexpectedValue), argument);
            }
            if (!TakeFlag(option->option, line)) {
                return Only(option->option == Option::kVersion ? ParsedArguments::Action::kVersion
                                                               : ParsedArguments::Action::kHelp);
            }
            continue;
        }
        if (!attached && index + 1 < arguments.size()) {
            attached = arguments[++index];
        }
        if (!attached) {
            return Failure(Text(TextId::kCliMissingValue), name);
        }
        if (!TakeValue(option->option, *attached, line)) {
            return Failure(Text(TextId::kCliBadCodePage), *attached);
        }
    }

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
    return parsed;
}

}  // namespace quillet::cli
