#include "cli/program.h"

#include <cstring>
#include <string>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/buffered_output.h"
#include "cli/cli_prompter.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/replacing_file_system.h"
#include "cli/standard_output_file_system.h"
#include "cli/version.h"
#include "core/default_texts.h"
#include "core/entry_list.h"
#include "core/file_system.h"
#include "core/generation.h"
#include "core/messages.h"
#include "core/name_pattern.h"
#include "platform/system_file_system.h"
#include "platform/system_info.h"

namespace quillet::cli {

const std::string_view kHelpText =
    "使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
    "        quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
    "\n"
    "ﾍｯﾀﾞ、対象ﾌｫﾙﾀﾞ TARGET_FOLDER の項目ごとにﾌﾟﾚｰｽﾎﾙﾀﾞを埋めたﾍﾞｰｽｽｸﾘﾌﾟﾄ\n"
    "BASE_SCRIPT のｺﾋﾟｰ、ﾌｯﾀを、この順にｽｸﾘﾌﾟﾄ OUTPUT へ書き出します。\n"
    "OUTPUT が - なら標準出力へ書き出します (- という名前のﾌｧｲﾙは ./- と指定)。\n"
    "ﾌﾟﾚｰｽﾎﾙﾀﾞ: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"
    "\n"
    "  -y, --yes             既存の OUTPUT を確認せずに上書きする\n"
    "                        (なければ端末で確認、端末がなければｷｬﾝｾﾙ)\n"
    "      --header FILE     FILE の内容をそのままﾍｯﾀﾞにする (既定は標準のﾍｯﾀﾞ)\n"
    "      --footer FILE     FILE の内容をそのままﾌｯﾀにする (既定は標準のﾌｯﾀ)\n"
    "      --include GLOB    名前が GLOB (* ? [...]、英字の大小は区別しない) に一致する\n"
    "                        項目だけを展開する。繰り返し指定可\n"
    "      --exclude GLOB    名前が GLOB に一致する項目を展開しない。繰り返し指定可\n"
    "  -r, --recursive       ｻﾌﾞﾌｫﾙﾀﾞもたどる (深さ優先。ﾌｫﾙﾀﾞへのﾘﾝｸはたどらない)。\n"
    "                        展開するのはﾌｫﾙﾀﾞ以外の項目だけ\n"
    "      --from-list LIST  TARGET_FOLDER の代わりに LIST (- なら標準入力) の各行の\n"
    "                        ﾊﾟｽを項目にする。<TARGET_FOLDER> は項目のﾌｫﾙﾀﾞ (絶対ﾊﾟｽ)\n"
    "  -n, --dry-run         書き出す代わりに、展開する項目のﾌﾙﾊﾟｽと数を標準出力に表示\n"
    "                        する。確認も書き込みもしない\n"
    "      --code-page 932|none  文字の区切り方 (既定はﾛｹｰﾙから)\n"
    "  -h, --help            この説明を表示する\n"
    "      --version         版を表示する\n"
    "\n"
    "終了ｽﾃｰﾀｽ: 0 生成に成功、1 ｷｬﾝｾﾙ、2 使い方の誤り\n"
    "\n"
    "Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
    "       quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"
    "\n"
    "Writes the script OUTPUT: the header, then one copy of BASE_SCRIPT for every entry of\n"
    "TARGET_FOLDER with the placeholders filled in, then the footer. OUTPUT - writes to\n"
    "standard output (a file named - is ./-).\n"
    "Placeholders: <TARGET_FOLDER> <TARGET_FILEPATH> <TARGET_FNAMEEXT> <TARGET_FNAMETITLE>\n"
    "\n"
    "  -y, --yes             overwrite an existing OUTPUT without asking\n"
    "                        (otherwise asked on a terminal, cancelled without one)\n"
    "      --header FILE     the header is FILE's bytes as they are (default: the standard one)\n"
    "      --footer FILE     the footer is FILE's bytes as they are (default: the standard one)\n"
    "      --include GLOB    expand only entries whose name matches GLOB (* ? [...], letters\n"
    "                        in either case); may be repeated\n"
    "      --exclude GLOB    do not expand entries whose name matches GLOB; may be repeated\n"
    "  -r, --recursive       walk the sub-folders too, depth first (links to folders are not\n"
    "                        followed); only entries that are not folders are expanded\n"
    "      --from-list LIST  the entries are the paths on LIST's lines (- is standard input)\n"
    "                        instead of TARGET_FOLDER's; <TARGET_FOLDER> is each entry's own\n"
    "                        folder (absolute)\n"
    "  -n, --dry-run         print the full paths of the entries that would be expanded, then\n"
    "                        their count, to standard output; ask nothing, write nothing\n"
    "      --code-page 932|none  how characters are walked (default: from the locale)\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n"
    "\n"
    "Exit status: 0 generated, 1 cancelled, 2 usage error\n";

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
        error = {usage::kUnreadableFile, *file + ": " + std::strerror(failure)};
        return false;
    }
    return true;
}

// The list's bytes, from the file or, for "-", from standard input; the error number or 0.
int ReadList(const std::string& list, std::string& bytes) {
    return list == "-" ? ReadStandardInput(bytes, kLargestListFile)
                       : ReadWholeFile(list, bytes, kLargestListFile);
}

std::string_view ListRefusalText(EntryList::Problem problem) {
    switch (problem) {
        case EntryList::Problem::kNotAPath:
            return usage::kListNotAPath;
        case EntryList::Problem::kControlCharacter:
            return usage::kListControlCharacter;
        case EntryList::Problem::kMissing:
            break;
    }
    return usage::kListMissing;
}

// The last line of a dry run, before the number of entries.
constexpr std::string_view kEntryCount = "項目数 / entries: ";

int ReportCancelled() noexcept {
    try {
        Console::WriteError(MessageLine(Console(), messages::kCancelled) + "\n");
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing is left to report it to
    }
    return kExitCancelled;
}

}  // namespace

int RunMain(int argc, char** argv) noexcept {
    try {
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
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        return RunProgram(views);
    } catch (...) {
        return ReportCancelled();
    }
}

int RunProgram(std::span<const std::string_view> arguments) {
    const Console console;
    const ParsedArguments parsed = ParseArguments(arguments);
    switch (parsed.action) {
        case ParsedArguments::Action::kHelp:
            Console::WriteOut(console.Localize(kHelpText));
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

    const std::unique_ptr<FileSystem> system = platform::MakeSystemFileSystem(codePage);
    // A list's entries get their own absolute folders; only a folder operand can be relative.
    if (!line.fromList &&
        FolderTextIsRelative(line.targetFolder, system->PathSeparator() == '\\')) {
        Console::WriteError(MessageLine(console, warnings::kRelativeFolder) + "\n");
    }
    // Read once before the run, with a shared open that is closed again, so the run's own
    // exclusive open and single read stay exactly as they are.
    if (const std::optional<std::string> base = ReadBaseScriptForCheck(line.baseScript)) {
        for (const std::string_view warning : WarningTexts(CheckBaseScript(*base, codePage))) {
            Console::WriteError(MessageLine(console, warning) + "\n");
        }
    }

    const EntryFilter includeEntry = NameFilter(line.includes, line.excludes, codePage);

    EntryList list;
    if (line.fromList) {
        std::string bytes;
        if (const int failure = ReadList(*line.fromList, bytes); failure != 0) {
            return ReportUsageError(
                console, {usage::kUnreadableFile, *line.fromList + ": " + std::strerror(failure)});
        }
        // Every line is checked before anything is asked or written.
        const std::optional<EntryList::Refusal> refusal = list.Read(bytes, *system, codePage);
        if (refusal) {
            return ReportUsageError(console,
                                    {ListRefusalText(refusal->problem),
                                     *line.fromList + ":" + std::to_string(refusal->line)});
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
    environment.recursive = line.recursive;
    environment.entryList = line.fromList ? &list : nullptr;
    if (!line.dryRun) {
        GenerateScript(settings, environment);
        return prompter.Succeeded() ? kExitGenerated : kExitCancelled;
    }
    // A dry run: the full paths on standard output, one a line, then their count.
    std::string paths;
    std::size_t count = 0;
    environment.preview = [&paths, &count](std::string_view fullPath) {
        paths.append(fullPath);
        paths.push_back('\n');
        ++count;
        constexpr std::size_t kFlushAt = std::size_t{1} << 20;
        if (paths.size() >= kFlushAt) {
            Console::WriteOut(paths);
            paths.clear();
        }
    };
    const RunOutcome outcome = GenerateScript(settings, environment);
    Console::WriteOut(paths);
    if (outcome != RunOutcome::kGenerated) {
        return kExitCancelled;
    }
    Console::WriteOut(console.Localize(kEntryCount) + std::to_string(count) + "\n");
    return kExitGenerated;
}

}  // namespace quillet::cli
