/*
 * Checks ParseArguments against a table of argument vectors. Each vector is expected to end in a
 * run with a given CommandLine, in help, in version, or in a usage error that gives the text and
 * the argument at fault. A second test walks the Options() table and checks that every long and
 * short name changes the outcome of a parse. The rest covers FindQuotedArgument and
 * SingleQuotedPatterns, which spot arguments that cmd's quoting cut wrong, and HelpText, checked
 * for every text form on both command systems.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_messages.h"
#include "support/scenario_name.h"

namespace quillet::cli {
namespace {

using Action = ParsedArguments::Action;

// The expected result of a good command line: the run action with that CommandLine and an empty
// error.
ParsedArguments Runs(CommandLine line) {
    return {Action::kRun, std::move(line), {}};
}

// The expected result of a mistake: the usage error's text and the argument it names. The
// CommandLine stays default, and Reads compares it too, so a failed parse must leave it empty.
ParsedArguments Fails(std::string_view text, std::string argument) {
    return {Action::kUsageError, {}, {text, std::move(argument)}};
}

// Help and version also carry no command line and no error, so any option read before them must
// not show in the result.
const ParsedArguments kHelp{Action::kHelp, {}, {}};
const ParsedArguments kVersion{Action::kVersion, {}, {}};

struct ArgumentsCase {
    const char* scenario;
    std::vector<std::string_view> arguments;
    ParsedArguments expected;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
    *out << c.scenario;
}

class ParseArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

// The three fields are compared one by one so a failure says which part differs. On a wrong error,
// the parsed text and argument are printed.
TEST_P(ParseArgumentsTest, Reads) {
    const ArgumentsCase& c = GetParam();
    const ParsedArguments parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.action, c.expected.action);
    EXPECT_EQ(parsed.error, c.expected.error) << parsed.error.text << parsed.error.argument;
    EXPECT_EQ(parsed.commandLine, c.expected.commandLine);
}

// The rules the cases fix: options may stand before, between or after the operands, and -- ends
// them. A lone - is an operand, and a value may begin with a dash. The last --header wins, while
// includes and excludes add up in order. Between help or version and a mistake, whichever comes
// first decides. --from-list takes the folder's place, so a third operand is extra. A missing
// operand is named by its place, BASE_SCRIPT or OUTPUT, and the first extra one is named by its
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"three operands",
                      {"b.scr", "dwg", "out.scr"},
                      Runs({.baseScript = "b.scr", .targetFolder = "dwg", .output = "out.scr"})},
        ArgumentsCase{"every option before the operands",
                      {"-y", "--header", "h", "--footer", "f", "--include", "*.dwg", "--include",
                       "*.dxf", "--code-page", "932", "b", "d", "o"},
                      Runs({.baseScript = "b",
                            .targetFolder = "d",
                            .output = "o",
                            .yes = true,
                            .headerFile = "h",
                            .footerFile = "f",
                            .includes = {"*.dwg", "*.dxf"},
                            .codePage = CodePage::Cp932})},
        ArgumentsCase{
            "values after an equals sign",
            {"--header=h=1", "--footer=", "--code-page=none", "--include=a*", "b", "d", "o"},
            Runs({.baseScript = "b",
                  .targetFolder = "d",
                  .output = "o",
                  .headerFile = "h=1",
                  .footerFile = "",
                  .includes = {"a*"},
                  .codePage = CodePage::None})},
        ArgumentsCase{"options between and after the operands",
                      {"b", "--yes", "d", "o", "--include", "x"},
                      Runs({.baseScript = "b",
                            .targetFolder = "d",
                            .output = "o",
                            .yes = true,
                            .includes = {"x"}})},
        ArgumentsCase{"a lone dash is an operand",
                      {"b", "d", "-"},
                      Runs({.baseScript = "b", .targetFolder = "d", .output = "-"})},
        ArgumentsCase{"double dash ends the options",
                      {"--", "-b", "--yes", "-y"},
                      Runs({.baseScript = "-b", .targetFolder = "--yes", .output = "-y"})},
        ArgumentsCase{
            "a value may begin with a dash",
            {"--header", "-h", "b", "d", "o"},
            Runs({.baseScript = "b", .targetFolder = "d", .output = "o", .headerFile = "-h"})},
        ArgumentsCase{
            "the last header counts",
            {"--header", "1", "--header=2", "b", "d", "o"},
            Runs({.baseScript = "b", .targetFolder = "d", .output = "o", .headerFile = "2"})},
        ArgumentsCase{"empty operands are operands", {"", "", ""}, Runs({})},
        ArgumentsCase{"help wherever it stands", {"b", "d", "--help", "--bogus"}, kHelp},
        ArgumentsCase{"short help", {"-h"}, kHelp},
        ArgumentsCase{"version", {"--version", "x"}, kVersion},
        ArgumentsCase{"a mistake before help",
                      {"--bogus", "--help"},
                      Fails(usage::kUnknownOption, "--bogus")},
        ArgumentsCase{
            "unknown short option", {"-x", "b", "d", "o"}, Fails(usage::kUnknownOption, "-x")},
        ArgumentsCase{"short options are not bundled",
                      {"-yh", "b", "d", "o"},
                      Fails(usage::kUnknownOption, "-yh")},
        ArgumentsCase{"no abbreviations",
                      {"--inc", "x", "b", "d", "o"},
                      Fails(usage::kUnknownOption, "--inc")},
        ArgumentsCase{"value missing at the end",
                      {"b", "d", "o", "--include"},
                      Fails(usage::kMissingValue, "--include")},
        ArgumentsCase{"a flag given a value",
                      {"--yes=no", "b", "d", "o"},
                      Fails(usage::kUnexpectedValue, "--yes=no")},
        ArgumentsCase{"unknown code page",
                      {"--code-page", "65001", "b", "d", "o"},
                      Fails(usage::kBadCodePage, "65001")},
        ArgumentsCase{"code page names are exact",
                      {"--code-page=NONE", "b", "d", "o"},
                      Fails(usage::kBadCodePage, "NONE")},
        ArgumentsCase{"exclude patterns add up beside the includes",
                      {"--exclude", "*.bak", "--include=*.dwg", "--exclude=*.dwl?", "b", "d", "o"},
                      Runs({.baseScript = "b",
                            .targetFolder = "d",
                            .output = "o",
                            .includes = {"*.dwg"},
                            .excludes = {"*.bak", "*.dwl?"}})},
        ArgumentsCase{"recursive and dry run, long and short",
                      {"-r", "b", "--dry-run", "d", "o"},
                      Runs({.baseScript = "b",
                            .targetFolder = "d",
                            .output = "o",
                            .recursive = true,
                            .dryRun = true})},
        ArgumentsCase{"short dry run and long recursive",
                      {"--recursive", "-n", "b", "d", "o"},
                      Runs({.baseScript = "b",
                            .targetFolder = "d",
                            .output = "o",
                            .recursive = true,
                            .dryRun = true})},
        ArgumentsCase{"a list takes the folder's place",
                      {"--from-list", "files.txt", "b", "o"},
                      Runs({.baseScript = "b", .output = "o", .fromList = "files.txt"})},
        ArgumentsCase{"a list from standard input",
                      {"b", "--from-list=-", "-"},
                      Runs({.baseScript = "b", .output = "-", .fromList = "-"})},
        ArgumentsCase{"a list leaves no room for a folder",
                      {"--from-list", "l", "b", "d", "o"},
                      Fails(usage::kExtraArgument, "o")},
        ArgumentsCase{"a list without its value",
                      {"b", "o", "--from-list"},
                      Fails(usage::kMissingValue, "--from-list")},
        ArgumentsCase{"a list and sub-folders do not go together",
                      {"-r", "--from-list", "l", "b", "o"},
                      Fails(usage::kConflictingOptions, "--recursive --from-list")},
        ArgumentsCase{"exclude without its value",
                      {"b", "d", "o", "--exclude"},
                      Fails(usage::kMissingValue, "--exclude")},
        ArgumentsCase{"recursive takes no value",
                      {"--recursive=yes", "b", "d", "o"},
                      Fails(usage::kUnexpectedValue, "--recursive=yes")},
        ArgumentsCase{"short recursive is not bundled",
                      {"-rn", "b", "d", "o"},
                      Fails(usage::kUnknownOption, "-rn")},
        ArgumentsCase{"a list needs the base script and the output",
                      {"--from-list", "l", "b"},
                      Fails(usage::kMissingArgument, "OUTPUT")},
        ArgumentsCase{"no operands", {}, Fails(usage::kMissingArgument, "BASE_SCRIPT")},
        ArgumentsCase{"two operands", {"b", "d"}, Fails(usage::kMissingArgument, "OUTPUT")},
        ArgumentsCase{
            "four operands", {"b", "d", "o", "x", "y"}, Fails(usage::kExtraArgument, "x")}),
    testing::ScenarioName());

// Each option of the table, by each of its names, reaches a case of its own kind: a flag ends
// the reading or changes the command line, and an option with a value takes it. A table line
// whose value name and case disagree, or a case that does nothing, fails here.
TEST(OptionTableTest, EveryOptionTakesEffect) {
    using Operands = std::vector<std::string_view>;
    // Each name is appended after the operands, followed by "932" when the option takes a value.
    // That one value serves as a code page and as a file name or pattern alike. The result is
    // compared with parsing the operands alone: --code-page 932 after b d o gives Cp932, where the
    // plain parse has the default.
    for (const OptionDescription& option : Options()) {
        for (const std::string_view name : {option.longName, option.shortName}) {
            if (name.empty()) {
                continue;
            }
            SCOPED_TRACE(name);
            bool tookEffect = false;
            // A folder's operands, and a list's, which has none for the folder.
            for (const Operands& operands : {Operands{"b", "d", "o"}, Operands{"b", "o"}}) {
                Operands arguments = operands;
                arguments.push_back(name);
                if (!option.valueName.empty()) {
                    arguments.emplace_back("932");
                }
                const ParsedArguments parsed = ParseArguments(arguments);
                const ParsedArguments plain = ParseArguments(operands);
                // Help or version counts as an effect of its own. A usage error never counts,
                // since only a run's command line is compared.
                tookEffect =
                    tookEffect || parsed.action == Action::kHelp ||
                    parsed.action == Action::kVersion ||
                    (parsed.action == Action::kRun && parsed.commandLine != plain.commandLine);
            }
            EXPECT_TRUE(tookEffect);
        }
    }
}

// cmd's quoting: a double quote is in no Windows path or pattern, so an argument holding one
// was cut wrong; a pattern in single quotes keeps them.
TEST(WindowsQuoting, RefusesTheFirstArgumentWithADoubleQuote) {
    // This argument holds a quote and the next operand, as if the closing quote had been taken as
    // part of the path. The error names the whole argument and adds the hint text.
    const std::vector<std::string_view> swallowed{"-y", "b.scr", "C:\\my dwg\" out.scr"};
    EXPECT_EQ(FindQuotedArgument(swallowed),
              (UsageError{Text(TextId::kCliQuoteInArgument), "C:\\my dwg\" out.scr",
                          Text(TextId::kCliQuoteHint)}));
    // Only the first argument with a quote is reported: the --include value comes before "d".
    const std::vector<std::string_view> pattern{"--include=\"*.dwg", "b", "\"d\"", "o"};
    EXPECT_EQ(FindQuotedArgument(pattern)->argument, "--include=\"*.dwg");
    // A name that the code page cannot spell, whose look-alike has a quote: the run refuses it.
    const std::vector<std::string_view> unspellable{"b", std::string_view("\"d\"\0", 4), "o"};
    EXPECT_EQ(FindQuotedArgument(unspellable), std::nullopt);
    // A trailing backslash without a quote is not reported.
    const std::vector<std::string_view> plain{"--include", "*.dwg", "C:\\my dwg\\", "o"};
    EXPECT_EQ(FindQuotedArgument(plain), std::nullopt);
}

// A pattern counts only when it both begins and ends with a single quote and is at least two bytes
// long. So "'" and "'a*" are passed over while "''" is kept. Includes come before excludes in the
// result.
TEST(WindowsQuoting, FindsThePatternsInSingleQuotes) {
    CommandLine line;
    line.includes = {"'*.dwg'", "*.dxf", "'a*"};
    line.excludes = {"'", "'*.bak'", "''"};
    EXPECT_EQ(SingleQuotedPatterns(line), (std::vector<std::string>{"'*.dwg'", "'*.bak'", "''"}));
    EXPECT_TRUE(SingleQuotedPatterns(CommandLine{.includes = {"*.dwg"}}).empty());
}

// Each system's --help names its own way to write a file named - and where the code page comes
// from; the options and the exit status are the same.
TEST(HelpText, SaysWhatEachSystemDoes) {
    // For every text form, each system's help must name only its own way to write a file called -,
    // which is ./- or .\-. Each must also hold its own code-page and list-encoding texts. The
    // Windows help must end with the exit-status text.
    for (const TextTable* form : texts::kForms) {
        const std::string posix = HelpText(*form, CommandSystem::kPosix);
        const std::string windows = HelpText(*form, CommandSystem::kWindows);
        EXPECT_NE(posix.find("./-"), std::string::npos);
        EXPECT_EQ(posix.find(".\\-"), std::string::npos);
        EXPECT_NE(windows.find(".\\-"), std::string::npos);
        EXPECT_EQ(windows.find("./-"), std::string::npos);
        EXPECT_NE(posix.find(TextIn(form->entries, TextId::kCliHelpCodePage)), std::string::npos);
        EXPECT_NE(windows.find(TextIn(form->entries, TextId::kCliHelpCodePageWindows)),
                  std::string::npos);
        EXPECT_NE(posix.find(TextIn(form->entries, TextId::kCliListEncodings)), std::string::npos);
        EXPECT_NE(windows.find(TextIn(form->entries, TextId::kCliListEncodingsWindows)),
                  std::string::npos);
        EXPECT_TRUE(windows.ends_with(TextIn(form->entries, TextId::kCliExitStatus)));
    }
    // English spot checks on the defaults: the Windows help says the code page comes from the
    // system's code page and never mentions the locale, while the POSIX help names the locale.
    const std::string english = HelpText(texts::kEnglish, CommandSystem::kWindows);
    EXPECT_NE(english.find("(default: from the system's code page)"), std::string::npos);
    EXPECT_EQ(english.find("locale"), std::string::npos);
    EXPECT_NE(HelpText(texts::kEnglish, CommandSystem::kPosix).find("(default: from the locale)"),
              std::string::npos);
}

}  // namespace
}  // namespace quillet::cli
