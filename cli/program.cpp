#include "cli/program.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/buffered_output.h"
#include "cli/cli_prompter.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/standard_output_file_system.h"
#include "cli/version.h"
#include "core/default_texts.h"
#include "core/generation.h"
#include "core/name_pattern.h"
#include "platform/system_file_system.h"
#include "platform/system_info.h"
#include "res/texts/texts.h"

namespace quillet::cli {

namespace {

int ReportUsageError(const Console& console, const UsageError& error) {
    Console::WriteError(MessageLine(console, error.text) + error.argument + "\n");
    return kExitUsage;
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

int RunProgram(std::span<const std::string_view> arguments) {
    const Console console;
    const ParsedArguments parsed = ParseArguments(arguments);
    switch (parsed.action) {
        case ParsedArguments::Action::kHelp:
            Console::WriteOut(console.Localize(Text(TextId::kCliUsage)));
            return kExitGenerated;
        case ParsedArguments::Action::kVersion:
            Console::WriteOut("quillet-cli " + std::string(kVersion) + "\n");
            return kExitGenerated;
        case ParsedArguments::Action::kUsageError:
            return ReportUsageError(console, parsed.error);
        case ParsedArguments::Action::kRun:
            break;
    }
    const CommandLine& line = parsed.commandLine;

    GenerationSettings settings{line.baseScript, line.targetFolder, {}, {}};
    UsageError error;
    if (!ReadPiece(line.headerFile, kDefaultHeader, settings.m_strHeader, error) ||
        !ReadPiece(line.footerFile, kDefaultFooter, settings.m_strFooter, error)) {
        return ReportUsageError(console, error);
    }
    const CodePage codePage = line.codePage.value_or(platform::CodePageFromLocale());

    // Read once before the run, with a shared open that is closed again, so the run's own
    // exclusive open and single read stay exactly as they are.
    if (const std::optional<std::string> base = ReadBaseScriptForCheck(line.baseScript)) {
        for (const std::string_view warning : WarningTexts(CheckBaseScript(*base, codePage))) {
            Console::WriteError(MessageLine(console, warning) + "\n");
        }
    }

    EntryFilter includeEntry;
    if (!line.includes.empty()) {
        // Parsed once for the whole run, not once per entry.
        std::vector<NamePattern> patterns;
        patterns.reserve(line.includes.size());
        for (const std::string& pattern : line.includes) {
            patterns.emplace_back(pattern, codePage);
        }
        includeEntry = [patterns = std::move(patterns)](std::string_view name) {
            return std::ranges::any_of(
                patterns, [name](const NamePattern& pattern) { return pattern.Matches(name); });
        };
    }
    const CliPrompter::Overwrite overwrite = line.yes            ? CliPrompter::Overwrite::kYes
                                             : Console::CanAsk() ? CliPrompter::Overwrite::kAsk
                                                                 : CliPrompter::Overwrite::kCancel;
    CliPrompter prompter(console, line.output, overwrite);
    const std::unique_ptr<FileSystem> system = platform::MakeSystemFileSystem(codePage);
    StandardOutputFileSystem standardOutput(*system);
    // The window writes each piece as it comes; a command-line run, often over folders of a
    // hundred thousand drawings, collects them into large writes.
    BufferedOutputFileSystem fileSystem(standardOutput);
    GenerateScript(
        settings, {prompter, fileSystem, codePage, platform::AvailableMemoryBytes(), includeEntry});
    return prompter.Succeeded() ? kExitGenerated : kExitCancelled;
}

}  // namespace quillet::cli
