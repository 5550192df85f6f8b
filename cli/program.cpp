#include "cli/program.h"

#include <cstring>
#include <string>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/buffered_output.h"
#include "cli/charset.h"
#include "cli/cli_prompter.h"
#include "cli/console.h"
#include "cli/list_text.h"
#include "cli/options.h"
#include "cli/readable_file.h"
#include "cli/replacing_file_system.h"
#include "cli/standard_output_file_system.h"
#include "cli/version.h"
#include "core/default_texts.h"
#include "core/entry_list.h"
#include "core/file_system.h"
#include "core/generation.h"
#include "core/name_pattern.h"
#include "core/script_check.h"
#include "platform/system_file_system.h"
#include "platform/system_info.h"
#include "texts/texts.h"

namespace quillet::cli {

namespace {

int ReportUsageError(const Console& console, const UsageError& error) {
    std::string lines = MessageLine(console, error.text) + ShownText(error.argument) + "\n";
    if (!error.hint.empty()) {
        lines += MessageLine(console, error.hint) + "\n";
    }
    if (error.usage) {
        lines += console.Localize(UsageLines());
    }
    Console::WriteError(lines);
    return kExitUsage;
}

// Operands that cannot be what their place says, as when two were given in the wrong order: a
// folder as the base script or the output, or a file as the folder. Only what exists is looked
// at; a missing path is the run's to report.
std::optional<UsageError> MisplacedOperand(const CommandLine& line) {
    if (KindOfPath(line.baseScript) == PathKind::kFolder) {
        return UsageError{Text(TextId::kCliBaseScriptIsFolder), line.baseScript, {}, true};
    }
    if (!line.fromList && KindOfPath(line.targetFolder) == PathKind::kOther) {
        return UsageError{Text(TextId::kCliTargetFolderNotFolder), line.targetFolder, {}, true};
    }
    if (line.output != StandardOutputFileSystem::kPath &&
        KindOfPath(line.output) == PathKind::kFolder) {
        return UsageError{Text(TextId::kCliOutputIsFolder), line.output, {}, true};
    }
    return std::nullopt;
}

// cmd hands a pattern in single quotes over with its quotes, so that it matches only names
// that have them: the run goes on, as such a name can exist, but says how to write it.
void WarnAboutSingleQuotes(const Console& console, const CommandLine& line) {
    for (const std::string& pattern : SingleQuotedPatterns(line)) {
        Console::WriteError(
            MessageLine(console, Text(TextId::kCliSingleQuotedPattern)) + ShownText(pattern) +
            "\n" + MessageLine(console, Text(TextId::kCliSingleQuoteHint)) +
            ShownText(std::string_view(pattern).substr(1, pattern.size() - 2)) + "\n");
    }
}

// The header or footer: the file's bytes, or the default text when no file is given.
bool ReadPiece(const std::optional<std::string>& file, std::string_view fallback,
               std::string& piece, UsageError& error) {
    if (!file) {
        piece = fallback;
        return true;
    }
    if (const int failure = ReadWholeFile(*file, piece); failure != 0) {
        error = {Text(TextId::kCliUnreadableFile), *file + ": " + std::strerror(failure)};
        return false;
    }
    return true;
}

// The list's bytes, from the file or, for "-", from standard input; the error number or 0.
int ReadList(const std::string& list, std::string& bytes) {
    return list == "-" ? ReadStandardInput(bytes, kLargestListFile)
                       : ReadWholeFile(list, bytes, kLargestListFile);
}

int ReportCancelled() noexcept {
    try {
        Console::WriteError(MessageLine(Console(), Text(TextId::kCancelled)) + "\n");
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing is left to report it to
    }
    return kExitCancelled;
}

}  // namespace

int RunMain(int argc, char** argv) noexcept {
    try {
        // Every text from here on is in the person's language.
        SetActiveTexts(platform::SystemTexts());
        const std::span<char*> given(argv, static_cast<std::size_t>(argc));
        std::vector<std::string_view> arguments;
        for (std::size_t index = 1; index < given.size(); ++index) {
            arguments.emplace_back(given[index]);
        }
        return RunProgram(arguments);
    } catch (...) {
        return ReportCancelled();
    }
}

int RunMain(std::span<const std::string> arguments) noexcept {
    try {
        SetActiveTexts(platform::SystemTexts());
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        return RunProgram(views);
    } catch (...) {
        return ReportCancelled();
    }
}

std::string HelpTextOfActiveForm() {
    std::string help = HelpText(ActiveTexts());
    if (&ActiveTexts() != &texts::kEnglish) {
        help.append("\n").append(HelpText(texts::kEnglish));
    }
    return help;
}

namespace {

// The warning about an operand that does not stop the run: a relative folder. What the base
// script, the header, the footer and the entries hold is the run's own checks' to say.
void WarnBeforeTheRun(const Console& console, const CommandLine& line, const FileSystem& system) {
    // A list's entries get their own absolute folders; only a folder operand can be relative.
    if (!line.fromList && FolderTextIsRelative(line.targetFolder, system.PathSeparator() == '\\')) {
        Console::WriteError(MessageLine(console, Text(TextId::kCliRelativeFolder)) + "\n");
    }
}

// What the checks before the run found, one line each on standard error.
void ShowFindings(const Console& console, const std::vector<Finding>& findings) {
    std::string lines;
    for (const Finding& finding : findings) {
        lines.append(MessageLine(console, DescribeFinding(finding))).push_back('\n');
    }
    Console::WriteError(lines);
}

// Reads and checks the whole list before anything is asked or written; the usage error that
// names its first bad line, or nothing.
std::optional<UsageError> ReadEntryList(const Console& console, const std::string& listPath,
                                        FileSystem& system, CodePage codePage, EntryList& list) {
    std::string bytes;
    if (const int failure = ReadList(listPath, bytes); failure != 0) {
        return UsageError{Text(TextId::kCliUnreadableFile),
                          listPath + ": " + std::strerror(failure)};
    }
    const std::unique_ptr<Charset> names = NamesCharset(codePage);
    unsigned consoleCodePage = 0;
    const std::unique_ptr<Charset> consoleCharset = ConsoleListCharset(consoleCodePage);
    ListReading reading =
        ReadListEntries(listPath, bytes, {*names, consoleCharset.get()}, system, codePage, list);
    if (reading.readInConsole) {
        Console::WriteError(MessageLine(console, Text(TextId::kCliListInConsoleCodePage)) +
                            std::to_string(consoleCodePage) + "\n");
    }
    return std::move(reading.error);
}

// A dry run's full paths, to standard output one a line, in large writes.
class PathPrinter final : public DryRunReport {
public:
    void Entry(const SourceEntry& entry) override {
        m_paths.append(entry.directory).append(entry.name).push_back('\n');
        ++m_count;
        constexpr std::size_t kFlushAt = std::size_t{1} << 20;
        if (m_paths.size() >= kFlushAt) {
            Flush();
        }
    }

    // The findings of the checks come after the paths, on the other stream.
    void Finish() override { Flush(); }

    void Flush() {
        if (!m_paths.empty()) {
            Console::WriteOut(m_paths);
            m_paths.clear();
        }
    }

    [[nodiscard]] std::size_t Count() const noexcept { return m_count; }

private:
    std::string m_paths;
    std::size_t m_count = 0;
};

// A dry run: the full paths on standard output, one a line, then their count.
int PreviewRun(const Console& console, const GenerationSettings& settings,
               const RunEnvironment& realRun) {
    PathPrinter printer;
    RunEnvironment environment = realRun;
    environment.dryRun = &printer;
    const RunOutcome outcome = GenerateScript(settings, environment);
    printer.Flush();
    if (!outcome.Generated()) {
        return kExitCancelled;
    }
    Console::WriteOut(console.Localize(Text(TextId::kCliEntryCount)) +
                      std::to_string(printer.Count()) + "\n");
    return kExitGenerated;
}

}  // namespace

int RunProgram(std::span<const std::string_view> arguments) {
    const Console console;
    const ParsedArguments parsed = ParseArguments(arguments);
    switch (parsed.action) {
        case ParsedArguments::Action::kHelp:
            Console::WriteOut(console.Localize(HelpTextOfActiveForm()));
            return kExitGenerated;
        case ParsedArguments::Action::kVersion:
            Console::WriteOut("quillet-cli " + std::string(kVersion) + "\n");
            return kExitGenerated;
        case ParsedArguments::Action::kUsageError:
        case ParsedArguments::Action::kRun:
            break;
    }
    // cmd's quoting cuts the arguments wrong before anything else can be said about them.
    if constexpr (kThisCommandSystem == CommandSystem::kWindows) {
        if (const std::optional<UsageError> quoted = FindQuotedArgument(arguments)) {
            return ReportUsageError(console, *quoted);
        }
    }
    if (parsed.action == ParsedArguments::Action::kUsageError) {
        return ReportUsageError(console, parsed.error);
    }
    const CommandLine& line = parsed.commandLine;
    if (const std::optional<UsageError> misplaced = MisplacedOperand(line)) {
        return ReportUsageError(console, *misplaced);
    }
    if constexpr (kThisCommandSystem == CommandSystem::kWindows) {
        WarnAboutSingleQuotes(console, line);
    }

    GenerationSettings settings{line.baseScript, line.targetFolder, {}, {}};
    UsageError error;
    if (!ReadPiece(line.headerFile, kDefaultHeader, settings.m_strHeader, error) ||
        !ReadPiece(line.footerFile, kDefaultFooter, settings.m_strFooter, error)) {
        return ReportUsageError(console, error);
    }
    const CodePage codePage = line.codePage.value_or(platform::CodePageFromLocale());
    const std::unique_ptr<FileSystem> system = platform::MakeSystemFileSystem(codePage);
    WarnBeforeTheRun(console, line, *system);
    const EntryFilter includeEntry = NameFilter(line.includes, line.excludes, codePage);
    EntryList list;
    if (line.fromList) {
        if (const std::optional<UsageError> refusal =
                ReadEntryList(console, *line.fromList, *system, codePage, list)) {
            return ReportUsageError(console, *refusal);
        }
    }

    const CliPrompter::Overwrite overwrite = line.yes            ? CliPrompter::Overwrite::kYes
                                             : Console::CanAsk() ? CliPrompter::Overwrite::kAsk
                                                                 : CliPrompter::Overwrite::kCancel;
    CliPrompter prompter(console, line.output, overwrite);
    // An existing script is replaced only by a complete new one.
    ReplacingFileSystem replacing(*system, codePage);
    StandardOutputFileSystem standardOutput(replacing);
    // The window writes each piece as it comes; a command-line run, often over folders of a
    // hundred thousand drawings, collects them into large writes.
    BufferedOutputFileSystem fileSystem(standardOutput);
    RunEnvironment environment{prompter, fileSystem, codePage, platform::AvailableMemoryBytes(),
                               includeEntry};
    if (line.fromList) {
        environment.entries = ListEntries{&list};
    } else if (line.recursive) {
        environment.entries = TreeEntries{};
    }
    // The findings name the base script as given, and the header and footer by their files.
    const RunCheck check{
        line.baseScript, line.headerFile ? *line.headerFile : Text(TextId::kCheckHeaderName),
        line.footerFile ? *line.footerFile : Text(TextId::kCheckFooterName), line.strict,
        [&console](const std::vector<Finding>& findings) { ShowFindings(console, findings); }};
    environment.check = &check;
    if (line.dryRun) {
        return PreviewRun(console, settings, environment);
    }
    return GenerateScript(settings, environment).Generated() ? kExitGenerated : kExitCancelled;
}

}  // namespace quillet::cli
