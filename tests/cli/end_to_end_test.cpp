// quillet-cli as a user starts it: the built program in a child process, real folders and
// files, its exit status, its standard streams, and the script it writes, compared byte for
// byte with what the generation run writes in this process for the same inputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/options.h"
#include "core/default_texts.h"
#include "core/generation.h"
#include "core/prompter.h"
#include "platform/posix/posix_file_system.h"
#include "platform/system_info.h"
#include "support/child_process.h"
#include "support/cli_messages.h"
#include "support/compiled_locale.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "support/scripted_prompter.h"
#include "support/shift_jis_locale.h"
#include "support/temp_dir.h"

namespace quillet {
namespace {

using cli::OptionDescription;
using cli::Options;
using testing::CompileShiftJisLocale;
using testing::CurrentDirectoryGuard;
using testing::Finished;
using testing::Launch;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs the built quillet-cli in a child process over a fresh temporary folder tree and checks its
// exit status, its standard error lines, its standard output and the script it leaves behind. The
// expected script bytes come from GenerateScript, run in this process over the same inputs.
// CliTest builds the folder for every test and offers Run, which starts the program there, and
// CoreScript, which writes the expected script. Table cases (CliCase, BatchCase, TerminalCase)
// each give an arrange step, arguments and expected results; their TEST_P bodies run the arrange
// step, then the program, then compare. Further tests hold the manuals, the hand-written pages,
// --help and --version to the option table.
const std::string kProgram = QUILLET_CLI_PATH;

// Builds one standard error line as the program prints it: the prefix "quillet-cli: " and then the
// text, with every line feed turned into a space. A message constant that spans two lines
// therefore still compares against a single line; for example "a\nb" gives "quillet-cli: a b".
std::string Line(std::string_view text) {
    std::string line = "quillet-cli: " + std::string(text);
    for (char& c : line) {
        // The line feed is replaced with a space rather than erased, so the words on either side
        // of it stay apart.
        c = c == '\n' ? ' ' : c;
    }
    return line;
}

// The question without its answer hint; kAsked below appends " [y/N] " for the terminal cases.
const std::string kQuestion = Line(messages::kOverwriteQuestion);
// Without anybody to ask, the run says what would replace the file.
const std::string kExists = Line(cli::usage::kOutputExists) + "all.scr";
// The last line of every run that writes its script; a dry run that goes well prints no such line.
const std::string kSuccess = Line(messages::kGenerated);
// The last line of a run that was refused or failed after parsing; usage errors (status 2) end
// without it.
const std::string kCancelled = Line(messages::kCancelled);
// A warning that stops the run, with the path it concerns and the reason where there is one.
std::string Refused(std::string_view text, std::string_view path, std::string_view reason = {}) {
    // Example: Refused(T, "nope", "No such file or directory") gives Line(T) + ": nope: No such
    // file or directory". With an empty reason no trailing ": " is added.
    std::string line = Line(text) + ": " + std::string(path);
    return reason.empty() ? line : line + ": " + std::string(reason);
}
// The reason is strerror's text for `error`, so the expected line follows the C library's wording
// under the locale the child runs in.
std::string BaseWarning(std::string_view path, int error) {
    return Refused(messages::kBaseScriptOpenFailed, path, std::strerror(error));
}
// Used for a missing target folder (ENOENT) and for a listing that the fault shim breaks off
// (EIO).
std::string FolderWarning(std::string_view path, int error) {
    return Refused(messages::kTargetFolderOpenFailed, path, std::strerror(error));
}
// The output named the base script's file: the run never opens it.
std::string SameFileWarning(std::string_view path) {
    // There is no errno here, because the file is never opened; the reason comes from the Japanese
    // text table instead.
    return Refused(messages::kBaseScriptOpenFailed, path,
                   texts::Japanese(TextId::kSameFileAsOutput));
}
// A run that failed to write its script, or to read its base script, after it began.
std::string CancelledAt(std::string_view path, int error) {
    // `path` is the output operand as given, "-" for standard output. `error` is the errno of the
    // failed write, fsync, close or rename, e.g. ENOSPC from /dev/full or EPIPE when the reader is
    // gone.
    return Refused(messages::kCancelled, path, std::strerror(error));
}
// The refused name shows each line feed as the two characters backslash and n, so the warning
// stays on one line. "{root}" is filled in later by In.
const std::string kControlWarning =
    Refused(messages::kControlCharacterName, "{root}/dwg/notes\\nERASE ALL\\n.txt");
// Printed before the checks' findings when the base script's last line has no line break.
const std::string kUnended = Line(cli::warnings::kLastLineUnended);
// Printed when the base script holds no placeholder, including when one stands only after a NUL or
// behind a code page 932 lead byte.
const std::string kNoPlaceholder = Line(cli::warnings::kNoPlaceholder);
// Never listed in the cases' messages; WithRelativeFolderWarning adds it according to the
// arguments and the exit status.
const std::string kRelativeFolder = Line(cli::warnings::kRelativeFolder);
// What the checks before the run find in the test folder (see CliTest): its sub-folder, and its
// backup file; "{root}" stands for the test folder.
const std::string kFolderFinding =
    Line(texts::Japanese(TextId::kCheckFolderEntries)) + "{root}/dwg/old";
// The backup file is reported with its full path after the pattern that found it, in its own mixed
// case.
const std::string kBakFinding =
    Line(texts::Japanese(TextId::kCheckNotADrawing)) + "*.bak: {root}/dwg/d.Dwg.bak";
// A tree run over the folder that holds the script and the base script too.
const std::string kOutputEntry =
    Line(texts::Japanese(TextId::kCheckOutputIsEntry)) + "{root}/all.scr";
const std::string kBaseEntry =
    Line(texts::Japanese(TextId::kCheckBaseScriptIsEntry)) + "{root}/plot.scr";

// A one-line base script with three placeholders and a CR LF ending. Copy rebuilds one line of it
// per entry; for dwg/a.dwg under the folder operand "dwg" it gives OPEN "{root}/dwg/a.dwg" ; a in
// dwg followed by CR LF.
const std::string kBase = "OPEN \"<TARGET_FILEPATH>\" ; <TARGET_FNAMETITLE> in <TARGET_FOLDER>\r\n";
// The content of an existing output; finding it unchanged afterwards shows the run kept the file.
const std::string kFormer = "former content";

// What the generation run itself makes of the same inputs.
struct CoreInputs {
    // The same header and footer the program uses when no --header or --footer is given, so the
    // plain cases need no overrides.
    std::string header = std::string(kDefaultHeader);
    std::string footer = std::string(kDefaultFooter);
    // Left default-constructed in cases without --include or --exclude; otherwise it is a
    // predicate on entry names that mirrors the patterns given.
    EntryFilter filter{};
    CodePage codePage = CodePage::None;  // the suite runs in C.UTF-8
    // Relative, like the folder "dwg" in CoreScript; both resolve because CoreScript first moves
    // into the test folder.
    std::string baseScript = "plot.scr";
};

// Returns true when the name's last four bytes, lowered, are ".dwg". This mirrors an "*.dwg"
// pattern matched in either case: "B.DWG" is true, "d.Dwg.bak" ends in ".bak" and is false, and a
// name shorter than four bytes is false.
bool EndsWithDwg(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string suffix(name.substr(name.size() - 4));
    for (char& c : suffix) {
        // The cast to unsigned char keeps std::tolower defined for bytes above 0x7F, such as code
        // page 932 lead bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return suffix == ".dwg";
}

// A folder "dwg" with drawings, a text file and a sub-folder; the base script "plot.scr" beside
// it. The program runs in the folder above both, where the paths below are relative.
class CliTest : public ::testing::Test {
public:
    // canonical resolves any link in the temporary path, so "{root}" equals the full paths the
    // program prints for entries.
    CliTest() {
        root = std::filesystem::canonical(dir.Path()).string();
        std::filesystem::create_directory(root + "/dwg");
        // The sub-folder is an entry of a non-recursive listing; kFolderFinding reports it.
        std::filesystem::create_directory(root + "/dwg/old");
        // Lower, upper and mixed case drawings, a text file and a backup file. The files stay
        // empty because only their names reach the script.
        for (const char* name : {"a.dwg", "B.DWG", "c.txt", "d.Dwg.bak"}) {
            WriteFile(root + "/dwg/" + name, "");
        }
        WriteFile(root + "/plot.scr", kBase);
    }

    // At("") gives the test folder with a trailing slash, which the tests iterate to look for
    // leftover temporary files.
    [[nodiscard]] std::string At(std::string_view relative) const {
        return root + "/" + std::string(relative);
    }

    // `redirection` is given to the shell that starts the program, such as "2>&-".
    [[nodiscard]] Finished Run(std::vector<std::string> arguments, Launch launch = {},
                               const std::string& redirection = {}) const {
        // The program's path becomes the first argument, ahead of the caller's arguments.
        arguments.insert(arguments.begin(), kProgram);
        if (!redirection.empty()) {
            // The shell runs: exec "$0" "$@" followed by the redirection. The program path is $0
            // and the arguments are $@, so arguments holding spaces or line feeds pass through
            // intact. exec replaces the shell, so the redirection acts on the program itself and
            // its exit status is the one reported.
            arguments.insert(arguments.begin(),
                             {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirection});
        }
        launch.arguments = std::move(arguments);
        // Relative operands such as "dwg" and "plot.scr" resolve inside the test folder.
        launch.workingDirectory = root;
        return testing::RunProgram(launch);
    }

    // The script that GenerateScript writes in this process from the same folder.
    [[nodiscard]] std::string CoreScript(const CoreInputs& inputs) const {
        // The guard puts the current directory back when CoreScript returns, so changing it below
        // does not leak into later steps.
        CurrentDirectoryGuard guard;
        std::filesystem::current_path(root);
        const std::string output = At("core-output.scr");
        // A file left from an earlier call is removed first, so the in-process run writes this
        // file fresh.
        std::filesystem::remove(output);
        // The prompter is given the output path and records every message the run shows; Shown()
        // returns that record.
        testing::ScriptedPrompter prompter(output);
        platform::PosixFileSystem posix;
        // The target folder is always "dwg". The base script, header and footer come from
        // `inputs`, so a case changes only what its command line changes.
        const GenerationSettings settings{inputs.baseScript, "dwg", inputs.header, inputs.footer};
        GenerateScript(settings, {prompter, posix, inputs.codePage,
                                  platform::AvailableMemoryBytes(), inputs.filter});
        // A single information message carrying kGenerated. Anything else means the reference run
        // itself failed, which would make the byte comparison meaningless.
        const std::vector<testing::ShownMessage> success{
            {std::string(messages::kGenerated), MB_ICONINFORMATION}};
        EXPECT_EQ(prompter.Shown(), success) << "the in-process run itself failed";
        std::string script = ReadFile(output);
        // Removing the file again keeps it out of the test folder, where a later run over "."
        // would otherwise list it.
        std::filesystem::remove(output);
        return script;
    }

    // Owns the temporary folder. Being a member, it is built before the constructor body that
    // fills it.
    TempDir dir;
    // The canonical path of `dir`, which replaces "{root}" in expected lines.
    std::string root;
};

// Joins lines, each with a line feed; {"a", "b"} gives "a\nb\n" and an empty list gives "".
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The lines with "{root}" put in place of the test folder's path.
std::vector<std::string> In(const CliTest& run, std::vector<std::string> lines) {
    for (std::string& line : lines) {
        for (std::size_t at = line.find("{root}"); at != std::string::npos;
             at = line.find("{root}", at)) {
            // Six is the length of "{root}". Moving `at` past the inserted path keeps the search
            // from matching inside it.
            line.replace(at, 6, run.root);
            at += run.root.size();
        }
    }
    return lines;
}

// Where the script is to be found, and what it must hold.
enum class Script {
    kCore,          // all.scr holds what the run writes in this process
    kCoreOnStdout,  // standard output holds it
    kCoreInDash,    // the file named "-" holds it
    kDashIsBase,    // the file named "-" still holds the base script
    kUntouched,     // all.scr keeps its former content
    kMissing,       // nothing stands at all.scr: never created, or removed again
};

struct CliCase {
    // Shown as the test's name through ScenarioName and PrintTo.
    const char* scenario{};
    // Runs in the test folder before the program, to add or change files; null means the folder as
    // CliTest builds it.
    std::function<void(CliTest&)> arrange{};
    std::vector<std::string> arguments{};
    // 0 when the script is written, 1 when a run is refused or fails, 2 for usage errors found
    // before anything is read or written.
    int exitStatus;
    std::vector<std::string> messages{};  // the lines on standard error
    // Chooses which comparison the TEST_P body makes after the run.
    Script script;
    // The inputs of the reference script. They are used only by kCore, kCoreOnStdout and
    // kCoreInDash.
    CoreInputs core{};
    // Passed to RunProgram after Run fills in the arguments and working directory. It carries the
    // environment, a file for standard output, or a reader that goes away.
    Launch launch{};
    std::string redirection{};  // for the shell that starts the program
};

// Makes gtest print a failing parameter as its scenario text rather than as raw bytes.
void PrintTo(const CliCase& c, std::ostream* out) {
    *out << c.scenario;
}

// Each parameter runs in its own fixture, so every case starts from the folder CliTest builds.
class CliRunTest : public CliTest, public ::testing::WithParamInterface<CliCase> {};

TEST_P(CliRunTest, EndsWithItsStatusMessagesAndScript) {
    const CliCase& c = GetParam();
    // Arranging happens before the run and before CoreScript, so both see the same files.
    if (c.arrange) {
        c.arrange(*this);
    }
    Launch launch = c.launch;
    // A relative stdoutFile such as "plot.scr" is placed in the test folder; absolute ones such as
    // "/dev/full" stay as they are.
    if (launch.stdoutFile && !launch.stdoutFile->starts_with("/")) {
        launch.stdoutFile = At(*launch.stdoutFile);
    }
    const Finished finished = Run(c.arguments, launch, c.redirection);

    EXPECT_EQ(finished.exitStatus, c.exitStatus);
    // The expected standard error is the case's lines with "{root}" filled in.
    // WithRelativeFolderWarning adds the relative-folder warning according to the arguments and
    // the status.
    EXPECT_EQ(finished.err,
              Lines(testing::WithRelativeFolderWarning(c.arguments, c.exitStatus,
                                                       In(*this, c.messages), kRelativeFolder)));
    // Warnings and results go to standard error only, so standard output stays empty unless the
    // script itself goes there.
    if (c.script != Script::kCoreOnStdout) {
        EXPECT_EQ(finished.out, "") << "nothing but a script goes to standard output";
    }
    // Every temporary file whose name starts ".quillet-" (the pattern the fault cases aim at) must
    // be gone, whether the run succeeded or failed.
    for (const auto& entry : std::filesystem::directory_iterator(At(""))) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".quillet-"))
            << "a temporary file was left behind: " << entry.path();
    }
    const std::string output = At("all.scr");
    switch (c.script) {
        case Script::kCore:
            // CoreScript runs after the child has finished, so the reference sees the same entries
            // the child saw.
            EXPECT_EQ(ReadFile(output), CoreScript(c.core));
            break;
        case Script::kCoreOnStdout:
            EXPECT_EQ(finished.out, CoreScript(c.core));
            // With "-" as the output the script goes to standard output, and no file named all.scr
            // appears.
            EXPECT_FALSE(std::filesystem::exists(output));
            break;
        case Script::kCoreInDash:
            EXPECT_EQ(ReadFile(At("-")), CoreScript(c.core));
            break;
        case Script::kDashIsBase:
            // The base script named "-" must keep its bytes, showing that the output did not land
            // on it.
            EXPECT_EQ(ReadFile(At("-")), kBase);
            break;
        case Script::kUntouched:
            // The run ended before it replaced the existing output.
            EXPECT_EQ(ReadFile(output), kFormer);
            break;
        case Script::kMissing:
            // Holds both for a run that never created the file and for one that removed a partial
            // file again.
            EXPECT_FALSE(std::filesystem::exists(output));
            break;
    }
}

void ExistingOutput(CliTest& run) {
    // Gives the output a former content, so the run has to ask, be told -y, or keep the file.
    WriteFile(run.At("all.scr"), kFormer);
}

void DashFile(CliTest& run) {
    // A real file named "-", which the operand "-" must not touch and "./-" must reach.
    WriteFile(run.At("-"), kFormer);
}

void DashBaseScript(CliTest& run) {
    // Makes "-" usable as the base script operand, which is distinct from "-" as the output.
    WriteFile(run.At("-"), kBase);
}

void ControlCharacterName(CliTest& run) {
    // A file name with two line feeds; written into a script unescaped it would split one line
    // into three.
    WriteFile(run.At("dwg/notes\nERASE ALL\n.txt"), "");
}

// Base script, target folder and output, in the order the program takes its operands.
const std::vector<std::string> kPlain{"plot.scr", "dwg", "all.scr"};

// The program with system calls failing as support/fault_shim.cpp is told by `faults`.
Launch WithFaults(std::vector<std::string> faults) {
    // LD_PRELOAD loads the fault shim into the child. The `faults` entries, such as
    // "QUILLET_FAIL_FSYNC=all.scr", go into its environment as given.
    faults.push_back(std::string("LD_PRELOAD=") + QUILLET_FAULT_SHIM_PATH);
    // A sanitized build wants its runtime loaded first; here the shim comes first on purpose.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Any ASAN_OPTIONS already set are kept and followed by ":" and the link-order switch, so the
    // shim may load before the sanitizer runtime.
    faults.push_back("ASAN_OPTIONS=" + (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") +
                     "verify_asan_link_order=0");
    // Only the environment is set; the arguments and the working directory come from Run.
    return {.environment = std::move(faults)};
}

// Puts the options before the operands. With({"-y"}) gives {"-y", "plot.scr", "dwg", "all.scr"},
// and With({}, ops) passes `ops` alone.
std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& operands = kPlain) {
    options.insert(options.end(), operands.begin(), operands.end());
    return options;
}

// General cases: headers and footers, filters, refusals, the overwrite rule without a terminal,
// "-" as output or base script, base script warnings, code page 932, failing system calls, closed
// standard streams and usage errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRunTest,
    ::
        testing::Values(CliCase{"default header and footer",
                                nullptr,
                                kPlain,
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"header and footer files byte for byte",
                                [](CliTest& run) {
                                    // The explicit length of 7 keeps the NUL and the "x" after it.
                                    // The reference is given the same bytes, so the header is
                                    // copied byte for byte, NUL included.
                                    WriteFile(run.At("head.txt"), std::string("H1\nH2\0x", 7));
                                    WriteFile(run.At("foot.txt"), "");
                                },
                                With({"--header", "head.txt", "--footer=foot.txt"}),
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore,
                                {.header = std::string("H1\nH2\0x", 7), .footer = ""}},
                        CliCase{
                            "include patterns match letters in either case",
                            nullptr,
                            With({"--include", "*.DWG", "--include=o?d"}),
                            0,
                            {kFolderFinding, kSuccess},
                            Script::kCore,
                            {.filter =
                                 [](std::string_view n) { return EndsWithDwg(n) || n == "old"; }}},
                        CliCase{
                            "options after the operands",
                            nullptr,
                            {"plot.scr", "dwg", "all.scr", "--include", "[ab]*"},
                            0,
                            {kSuccess},
                            Script::kCore,
                            {.filter =
                                 [](std::string_view n) { return n == "a.dwg" || n == "B.DWG"; }}},
                        CliCase{"exclude leaves out what an include takes",
                                nullptr,
                                With({"--include", "*.dwg", "--exclude", "b*"}),
                                0,
                                {kSuccess},
                                Script::kCore,
                                {.filter = [](std::string_view n) { return n == "a.dwg"; }}},
                        CliCase{"excludes alone, letters in either case",
                                nullptr,
                                With({"--exclude", "*.BAK", "--exclude=?.txt"}),
                                0,
                                {kFolderFinding, kSuccess},
                                Script::kCore,
                                {.filter =
                                     [](std::string_view n) {
                                         // The excludes work alone: every other entry, the folder
                                         // "old" included, stays in.
                                         return n != "d.Dwg.bak" && n != "c.txt";
                                     }}},
                        CliCase{"a name excluded is not refused",
                                ControlCharacterName,
                                With({"--exclude", "notes*"}),
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore,
                                {.filter = [](std::string_view n) { return !n.starts_with("notes"); }}},
                        CliCase{"a name with a control character is refused",
                                ControlCharacterName,
                                kPlain,
                                1,
                                {kControlWarning, kCancelled},
                                Script::kMissing},
                        CliCase{"a folder linked to a folder with a line feed is refused",
                                [](CliTest& run) {
                                    // The folder name holds line feeds and is reached only through
                                    // the link "link". The expected refusal names the linked
                                    // folder's path, not a path through "link".
                                    std::filesystem::create_directory(run.At("bad\nQUIT Y\nx"));
                                    WriteFile(run.At("bad\nQUIT Y\nx/a.dwg"), "");
                                    std::filesystem::create_directory_symlink(
                                        run.At("bad\nQUIT Y\nx"), run.At("link"));
                                },
                                {"plot.scr", "link", "all.scr"},
                                1,
                                {Refused(messages::kControlCharacterName,
                                         "{root}/bad\\nQUIT Y\\nx/a.dwg"),
                                 kCancelled},
                                Script::kMissing},
                        CliCase{"a name left out is not refused",
                                ControlCharacterName,
                                With({"--include", "*.dwg"}),
                                0,
                                {kSuccess},
                                Script::kCore,
                                {.filter = EndsWithDwg}},
                        CliCase{"existing output without a terminal is kept",
                                ExistingOutput,
                                kPlain,
                                1,
                                {kExists, kCancelled},
                                Script::kUntouched},
                        CliCase{"existing output overwritten with -y",
                                ExistingOutput,
                                With({"-y"}),
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"existing output overwritten with --yes",
                                ExistingOutput,
                                With({"--yes"}),
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"dash writes to standard output without a question",
                                DashFile,
                                {"plot.scr", "dwg", "-"},
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCoreOnStdout},
                        CliCase{"dot slash dash is the file named dash",
                                DashFile,
                                {"-y", "plot.scr", "dwg", "./-"},
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCoreInDash},
                        CliCase{"base script named dash, written to standard output",
                                DashBaseScript,
                                {"-", "dwg", "-"},
                                0,
                                {kFolderFinding, kBakFinding, kSuccess},
                                Script::kCoreOnStdout,
                                {.baseScript = "-"}},
                        CliCase{"base script named dash, standard output appending to it",
                                DashBaseScript,
                                {"-", "dwg", "-"},
                                1,
                                {SameFileWarning("-"), kCancelled},
                                Script::kDashIsBase,
                                {},
                                {},
                                ">>-"},
                        CliCase{"base script missing",
                                nullptr,
                                {"gone.scr", "dwg", "all.scr"},
                                1,
                                {BaseWarning("gone.scr", ENOENT), kCancelled},
                                Script::kMissing},
                        CliCase{"base script holding the output's place",
                                nullptr,
                                {"-y", "plot.scr", "dwg", "plot.scr"},
                                1,
                                {SameFileWarning("plot.scr"), kCancelled},
                                Script::kMissing},
                        CliCase{"target folder missing",
                                nullptr,
                                {"plot.scr", "nope", "all.scr"},
                                1,
                                {FolderWarning("nope", ENOENT), kCancelled},
                                Script::kMissing},
                        CliCase{"last line without a line break",
                                [](CliTest& run) {
                                    // No line break at the end: kUnended is printed before the
                                    // checks' findings, and the run still succeeds.
                                    WriteFile(run.At("plot.scr"), "OPEN <TARGET_FILEPATH>");
                                },
                                kPlain,
                                0,
                                {kUnended, kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"no placeholder",
                                [](CliTest& run) { WriteFile(run.At("plot.scr"), "QSAVE\r\n"); },
                                kPlain,
                                0,
                                {kNoPlaceholder, kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"under 932 a lead byte takes the '<' of the only placeholder",
                                [](CliTest& run) {
                                    // Under code page 932, the byte before '<' is a lead byte that
                                    // takes the '<' into one character. The only placeholder is
                                    // therefore not seen, and kNoPlaceholder is printed.
                                    WriteFile(run.At("plot.scr"), "OPEN \x83<TARGET_FILEPATH>\r\n");
                                },
                                With({"--code-page", "932"}),
                                0,
                                {kNoPlaceholder, kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore,
                                {.codePage = CodePage::Cp932}},
                        CliCase{
                            "under 932 a star never steps into a double-byte character",
                            [](CliTest& run) {
                                WriteFile(run.At("dwg/\x83\x41.dwg"), "");  // ア.dwg
                                // "xa.dwg" shows that the pattern matches where no double-byte
                                // character is involved. The expected filter leaves the
                                // double-byte name out.
                                WriteFile(run.At("dwg/xa.dwg"), "");
                            },
                            With({"--code-page", "932", "--include", "*a.dwg"}),
                            0,
                            {kSuccess},
                            Script::kCore,
                            {.filter =
                                 [](std::string_view n) { return n == "a.dwg" || n == "xa.dwg"; },
                             .codePage = CodePage::Cp932}},
                        CliCase{"both warnings, then a cancelled run",
                                [](CliTest& run) {
                                    // The output exists and no terminal can answer. The run stops
                                    // with kExists before any base script warning is printed, so
                                    // neither kUnended nor kNoPlaceholder appears.
                                    ExistingOutput(run);
                                    WriteFile(run.At("plot.scr"), "QSAVE");
                                },
                                kPlain,
                                1,
                                {kExists, kCancelled},
                                Script::kUntouched},
                        CliCase{"a placeholder after the first NUL does not count",
                                [](CliTest& run) {
                                    // The explicit length keeps the bytes after the embedded NUL
                                    // in the file. The program is expected to stop looking for
                                    // placeholders at that NUL.
                                    WriteFile(run.At("plot.scr"),
                                              std::string("QSAVE\r\n\0<TARGET_FILEPATH>", 24));
                                },
                                kPlain,
                                0,
                                {kNoPlaceholder, kFolderFinding, kBakFinding, kSuccess},
                                Script::kCore},
                        CliCase{"write error on standard output",
                                nullptr,
                                {"plot.scr", "dwg", "-"},
                                1,
                                {kFolderFinding, kBakFinding, CancelledAt("-", ENOSPC)},
                                Script::kMissing,
                                {},
                                {.stdoutFile = "/dev/full"}},
                        CliCase{"standard output's reader gone",
                                nullptr,
                                {"plot.scr", "dwg", "-"},
                                1,
                                {kFolderFinding, kBakFinding, CancelledAt("-", EPIPE)},
                                Script::kMissing,
                                {},
                                {.stdoutReaderGone = true}},
                        CliCase{"the script's fsync fails",
                                nullptr,
                                kPlain,
                                1,
                                {kFolderFinding, kBakFinding, CancelledAt("all.scr", EIO)},
                                Script::kMissing,
                                {},
                                WithFaults({"QUILLET_FAIL_FSYNC=all.scr"})},
                        CliCase{"the script's close fails",
                                nullptr,
                                kPlain,
                                1,
                                {kFolderFinding, kBakFinding, CancelledAt("all.scr", EIO)},
                                Script::kMissing,
                                {},
                                WithFaults({"QUILLET_FAIL_CLOSE=all.scr"})},
                        CliCase{"the listing breaks off half way",
                                nullptr,
                                kPlain,
                                1,
                                {FolderWarning("dwg", EIO), kCancelled},
                                Script::kMissing,
                                {},
                                WithFaults({"QUILLET_FAIL_LISTING_AFTER=3"})},
                        CliCase{
                            "standard error closed: a warning in mid-run stays out of the script",
                            ControlCharacterName,
                            kPlain,
                            1,
                            {},
                            Script::kMissing,
                            {},
                            {},
                            "2>&-"},
                        CliCase{"standard output closed: the script for it has nowhere to go",
                                nullptr,
                                {"plot.scr", "dwg", "-"},
                                1,
                                {kFolderFinding, kBakFinding, CancelledAt("-", EBADF)},
                                Script::kMissing,
                                {},
                                {},
                                ">&-"},
                        CliCase{"all three closed",
                                ExistingOutput,
                                With({"-y"}),
                                0,
                                {},
                                Script::kCore,
                                {},
                                {},
                                "0<&- >&- 2>&-"},
                        CliCase{"standard output appending to the base script",
                                nullptr,
                                {"plot.scr", "dwg", "-"},
                                1,
                                {SameFileWarning("plot.scr"), kCancelled},
                                Script::kMissing,
                                {},
                                {.stdoutFile = "plot.scr", .appendStdout = true}},
                        CliCase{"unknown option",
                                nullptr,
                                With({"--yes-please"}),
                                2,
                                {Line(cli::usage::kUnknownOption) + "--yes-please"},
                                Script::kMissing},
                        CliCase{"missing operand",
                                nullptr,
                                {"plot.scr", "dwg"},
                                2,
                                {Line(cli::usage::kMissingArgument) + "OUTPUT"},
                                Script::kMissing},
                        CliCase{"too many operands",
                                nullptr,
                                With({}, {"plot.scr", "dwg", "all.scr", "x"}),
                                2,
                                {Line(cli::usage::kExtraArgument) + "x"},
                                Script::kMissing},
                        CliCase{"option without its value",
                                nullptr,
                                With({}, {"plot.scr", "dwg", "all.scr", "--footer"}),
                                2,
                                {Line(cli::usage::kMissingValue) + "--footer"},
                                Script::kMissing},
                        CliCase{"unknown code page",
                                nullptr,
                                With({"--code-page", "65001"}),
                                2,
                                {Line(cli::usage::kBadCodePage) + "65001"},
                                Script::kMissing},
                        CliCase{"header file missing",
                                ExistingOutput,
                                With({"-y", "--header", "none.txt"}),
                                2,
                                {Line(cli::usage::kUnreadableFile) +
                                 "none.txt: No such file or directory"},
                                Script::kUntouched},
                        CliCase{"footer file is a folder",
                                nullptr,
                                With({"--footer", "dwg"}),
                                2,
                                {Line(cli::usage::kUnreadableFile) + "dwg: Is a directory"},
                                Script::kMissing}),
    testing::ScenarioName());

// An existing script is replaced only by a complete new one: every failure on the way leaves
// it as it was, and no temporary file behind.
INSTANTIATE_TEST_SUITE_P(
    ExistingScript, CliRunTest,
    ::testing::Values(CliCase{"kept when the new one's fsync fails",
                              ExistingOutput,
                              With({"-y"}),
                              1,
                              {kFolderFinding, kBakFinding, CancelledAt("all.scr", EIO)},
                              Script::kUntouched,
                              {},
                              WithFaults({"QUILLET_FAIL_FSYNC=.quillet-*"})},
                      CliCase{"kept when the new one's close fails",
                              ExistingOutput,
                              With({"-y"}),
                              1,
                              {kFolderFinding, kBakFinding, CancelledAt("all.scr", EIO)},
                              Script::kUntouched,
                              {},
                              WithFaults({"QUILLET_FAIL_CLOSE=.quillet-*"})},
                      CliCase{"kept when the new one cannot take its name",
                              ExistingOutput,
                              With({"-y"}),
                              1,
                              {kFolderFinding, kBakFinding, CancelledAt("all.scr", EIO)},
                              Script::kUntouched,
                              {},
                              WithFaults({"QUILLET_FAIL_RENAME=.quillet-*"})},
                      CliCase{"kept when the listing breaks off",
                              ExistingOutput,
                              With({"-y"}),
                              1,
                              {FolderWarning("dwg", EIO), kCancelled},
                              Script::kUntouched,
                              {},
                              WithFaults({"QUILLET_FAIL_LISTING_AFTER=3"})},
                      CliCase{"kept when the base script is missing",
                              ExistingOutput,
                              With({"-y"}, {"none.scr", "dwg", "all.scr"}),
                              1,
                              {BaseWarning("none.scr", ENOENT), kCancelled},
                              Script::kUntouched},
                      CliCase{"kept when a name is refused",
                              [](CliTest& run) {
                                  // Both an existing output and a refused name: the refusal must
                                  // leave the former content in place.
                                  ExistingOutput(run);
                                  ControlCharacterName(run);
                              },
                              With({"-y"}),
                              1,
                              {kControlWarning, kCancelled},
                              Script::kUntouched}),
    testing::ScenarioName());

// The usage lines that follow a mistake in the operands' order.
std::vector<std::string> AndUsage(std::string line) {
    // The usage lines in Japanese follow the error line, naming both forms of the command line.
    return {std::move(line), "使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT",
            "        quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT"};
}

// The checks before the run: their lines before the outcome, and --strict, which refuses
// whatever they find with nothing written. The script's bytes are the run's own either way.
const std::string kStrictStop = Line(texts::Japanese(TextId::kCheckStrictStop));

void UnquotedPathWithASpace(CliTest& run) {
    WriteFile(run.At("dwg/my plan.dwg"), "");
    WriteFile(run.At("plot.scr"), ";\r\nOPEN <TARGET_FILEPATH> \r\n");
}

// Findings are printed before the outcome. Under --strict any finding stops the run with
// kStrictStop and leaves the existing output or standard output without a script.
INSTANTIATE_TEST_SUITE_P(
    Checks, CliRunTest,
    ::testing::Values(CliCase{"a placeholder outside quotes and a blank before a line break",
                              UnquotedPathWithASpace,
                              With({"--include", "*.dwg"}),
                              0,
                              {Line(texts::Japanese(TextId::kCheckUnquotedPlaceholder)) +
                                   "plot.scr:2: <TARGET_FILEPATH>: {root}/dwg/my plan.dwg",
                               Line(texts::Japanese(TextId::kCheckTrailingBlank)) + "plot.scr:2",
                               kSuccess},
                              Script::kCore,
                              {.filter = EndsWithDwg}},
                      CliCase{"strict keeps the output it would replace",
                              ExistingOutput,
                              With({"-y", "--strict"}),
                              1,
                              {kFolderFinding, kBakFinding, kStrictStop, kCancelled},
                              Script::kUntouched},
                      CliCase{"strict refuses what the checks find and writes nothing",
                              nullptr,
                              With({"--strict"}),
                              1,
                              {kFolderFinding, kBakFinding, kStrictStop, kCancelled},
                              Script::kMissing},
                      CliCase{"strict writes nothing to standard output",
                              nullptr,
                              {"--strict", "plot.scr", "dwg", "-"},
                              1,
                              {kFolderFinding, kBakFinding, kStrictStop, kCancelled},
                              Script::kMissing},
                      CliCase{"strict with nothing to find writes the script",
                              nullptr,
                              With({"--strict", "--include", "*.dwg"}),
                              0,
                              {kSuccess},
                              Script::kCore,
                              {.filter = EndsWithDwg}}),
    testing::ScenarioName());

// Operands in the wrong places are a usage error before anything is asked, read or written;
// what only looks odd (a device, "-" beside a folder of that name, a link) still runs.
INSTANTIATE_TEST_SUITE_P(
    MisplacedOperands, CliRunTest,
    ::testing::Values(
        CliCase{"a folder as the base script, an existing output kept", ExistingOutput,
                With({"-y"}, {"dwg", "dwg", "all.scr"}), 2,
                AndUsage(Line(cli::usage::kBaseScriptIsFolder) + "dwg"), Script::kUntouched},
        CliCase{"the base script and the folder swapped",
                nullptr,
                {"dwg", "plot.scr", "all.scr"},
                2,
                AndUsage(Line(cli::usage::kBaseScriptIsFolder) + "dwg"),
                Script::kMissing},
        CliCase{"a file as the folder",
                nullptr,
                {"plot.scr", "plot.scr", "all.scr"},
                2,
                AndUsage(Line(cli::usage::kTargetFolderNotFolder) + "plot.scr"),
                Script::kMissing},
        CliCase{"a device as the folder",
                nullptr,
                {"-n", "plot.scr", "/dev/null", "all.scr"},
                2,
                AndUsage(Line(cli::usage::kTargetFolderNotFolder) + "/dev/null"),
                Script::kMissing},
        CliCase{"an existing folder as the output, even with -y", nullptr,
                With({"-y"}, {"plot.scr", "dwg", "dwg/old"}), 2,
                AndUsage(Line(cli::usage::kOutputIsFolder) + "dwg/old"), Script::kMissing},
        CliCase{"a folder as the base script of a list, which is not read",
                nullptr,
                {"--from-list", "none.txt", "dwg", "all.scr"},
                2,
                AndUsage(Line(cli::usage::kBaseScriptIsFolder) + "dwg"),
                Script::kMissing},
        CliCase{"a folder as the output of a list",
                [](CliTest& run) { WriteFile(run.At("files.txt"), "dwg/a.dwg\n"); },
                {"--from-list", "files.txt", "plot.scr", "dwg"},
                2,
                AndUsage(Line(cli::usage::kOutputIsFolder) + "dwg"),
                Script::kMissing},
        CliCase{"a path with a line feed is shown escaped",
                [](CliTest& run) { std::filesystem::create_directory(run.At("in\nout")); },
                {"plot.scr", "dwg", "in\nout"},
                2,
                AndUsage(Line(cli::usage::kOutputIsFolder) + "in\\nout"),
                Script::kMissing},
        CliCase{"dash is standard output beside a folder named dash",
                [](CliTest& run) { std::filesystem::create_directory(run.At("-")); },
                {"plot.scr", "dwg", "-"},
                0,
                {kFolderFinding, kBakFinding, kSuccess},
                Script::kCoreOnStdout},
        CliCase{"a device as the output",
                nullptr,
                {"-y", "plot.scr", "dwg", "/dev/null"},
                0,
                {kFolderFinding, kBakFinding, kSuccess},
                Script::kMissing},
        CliCase{"a missing folder is the run's to report",
                nullptr,
                {"-n", "plot.scr", "gone", "all.scr"},
                1,
                {FolderWarning("gone", ENOENT), kCancelled},
                Script::kMissing}),
    testing::ScenarioName());

TEST_F(CliTest, ReplacesTheFileALinkLeadsToAndKeepsItsRights) {
    // The link's target has mode 0640 before the run, and that mode must survive the replacement.
    std::filesystem::create_directory(At("keep"));
    WriteFile(At("keep/all.scr"), kFormer);
    ::chmod(At("keep/all.scr").c_str(), 0640);
    // A relative link; the run must write through it and leave the link itself in place.
    std::filesystem::create_symlink("keep/all.scr", At("all.scr"));

    // -y because all.scr, through the link, already exists.
    EXPECT_EQ(Run(With({"-y"})).exitStatus, 0);

    EXPECT_TRUE(std::filesystem::is_symlink(At("all.scr"))) << "the link stays a link";
    EXPECT_EQ(std::filesystem::read_symlink(At("all.scr")), "keep/all.scr");
    // Default inputs: the plain run with no options other than -y.
    EXPECT_EQ(ReadFile(At("keep/all.scr")), CoreScript({}));
    struct stat status {};
    ASSERT_EQ(::stat(At("keep/all.scr").c_str(), &status), 0);
    // Masking with 07777 compares the permission bits together with the setuid, setgid and sticky
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    // Only the replaced file stands in "keep", so the temporary file was renamed or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(At("keep")),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}

// The script replaced inside the folder it lists is an entry as it was when first written;
// the temporary file that stands beside it meanwhile is none.
TEST_F(CliTest, ScriptReplacedInsideItsFolderListsItselfButNotItsTemporaryFile) {
    // The output lies inside the folder being listed.
    const std::vector<std::string> inside{"plot.scr", "dwg", "dwg/all.scr"};
    // The first run needs no -y because dwg/all.scr does not exist yet.
    ASSERT_EQ(Run(inside).exitStatus, 0);
    const std::string first = ReadFile(At("dwg/all.scr"));
    // The first script already names dwg/all.scr, so the new output counts as an entry when first
    // written.
    ASSERT_NE(first.find("/dwg/all.scr"), std::string::npos);

    // The second run replaces the file through a temporary file beside it. Equal bytes show that
    // the temporary file was not listed and the script still lists itself once.
    EXPECT_EQ(Run(With({"-y"}, inside)).exitStatus, 0);
    EXPECT_EQ(ReadFile(At("dwg/all.scr")), first);
}

// The example base scripts that ship with the program are what the checks ask for: run over
// drawings whose names and folder hold spaces, each finds nothing and writes its copies.
TEST_F(CliTest, ExampleBaseScriptsPassTheChecks) {
    // The folder name holds a space, so the paths in the script must be quoted for the checks to
    // pass.
    const std::string folder = At("site plans");
    std::filesystem::create_directory(folder);
    // A double space inside a name is included along with the single-space ones.
    for (const char* name : {"ground floor.dwg", "roof  A.dwg", "plan.dwg"}) {
        WriteFile(folder + "/" + name, "");
    }
    const std::filesystem::path examples = QUILLET_SOURCE_DIR "/examples";
    std::size_t seen = 0;
    for (const auto& example : std::filesystem::directory_iterator(examples)) {
        SCOPED_TRACE(example.path().filename().string());
        ++seen;
        const std::string base = ReadFile(example.path().string());
        // Equal counts of CR and LF, together with this final CR LF, are taken as every line
        // ending in CR LF.
        EXPECT_TRUE(base.ends_with("\r\n")) << "the last line ends too";
        std::string unpaired = base;
        std::erase(unpaired, '\r');
        // Removing every CR leaves the line feeds to count; a lone CR or a bare LF makes the two
        // counts differ.
        EXPECT_EQ(std::count(base.begin(), base.end(), '\r'),
                  std::count(unpaired.begin(), unpaired.end(), '\n'))
            << "every line ends in CR LF";

        // --strict turns any finding into a refusal, and -y allows replacing the all.scr left by
        // the previous example.
        const Finished finished =
            Run({example.path().string(), folder, "all.scr", "-y", "--strict"});

        EXPECT_EQ(finished.exitStatus, 0);
        // Only kSuccess is expected: an absolute folder brings no relative-folder warning, and
        // --strict lets no finding through.
        EXPECT_EQ(finished.err, Lines({kSuccess})) << "a finding, or the run refused";
        // The path of a drawing with a space has to appear inside double quotes.
        EXPECT_NE(ReadFile(At("all.scr")).find("\"" + folder + "/ground floor.dwg\""),
                  std::string::npos);
    }
    // Counting the examples makes sure the loop actually ran over the expected files.
    EXPECT_EQ(seen, 3U);
}

// The options for real batch work: sub-folders, lists and dry runs, each with the script or
// the standard output it must give, written out here from the files the case makes.
struct BatchCase {
    const char* scenario{};
    std::function<void(CliTest&)> arrange{};
    std::vector<std::string> arguments{};
    // 0, 1 or 2, as in CliCase.
    int exitStatus{};
    std::vector<std::string> messages{};  // the lines on standard error
    // all.scr's bytes (nothing: it must not exist), given the test folder's path.
    std::function<std::optional<std::string>(const CliTest&)> script{};
    // Standard output, given the test folder's path.
    std::function<std::string(const CliTest&)> out{};
    // Given to the shell that starts the program, e.g. "<files.txt" for a list read from standard
    // input.
    std::string redirection{};
};

// Makes gtest print a failing parameter as its scenario text.
void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.scenario;
}

// Each batch case gets a fresh CliTest folder.
class CliBatchTest : public CliTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(CliBatchTest, EndsWithItsStatusMessagesScriptAndOutput) {
    const BatchCase& c = GetParam();
    if (c.arrange) {
        c.arrange(*this);
    }
    // No Launch options are used here; only a shell redirection can change the streams.
    const Finished finished = Run(c.arguments, {}, c.redirection);
    EXPECT_EQ(finished.exitStatus, c.exitStatus);
    // A dry run that goes well prints no line of its own, but the warning about a relative
    // folder still comes first.
    std::vector<std::string> messages = In(*this, c.messages);
    // WithRelativeFolderWarning is given one empty line to place its warning around.
    if (messages.empty()) {
        messages = testing::WithRelativeFolderWarning(
            c.arguments, c.exitStatus, std::vector<std::string>{""}, kRelativeFolder);
        // pop_back drops that empty line, so only the warning stays when it applies, and nothing
        // at all otherwise.
        messages.pop_back();
    } else {
        messages = testing::WithRelativeFolderWarning(c.arguments, c.exitStatus, messages,
                                                      kRelativeFolder);
    }
    EXPECT_EQ(finished.err, Lines(messages));
    // Without an `out` function, standard output must be empty.
    EXPECT_EQ(finished.out, c.out ? c.out(*this) : "");
    // Without a `script` function, all.scr must not exist afterwards.
    const std::optional<std::string> script = c.script ? c.script(*this) : std::nullopt;
    if (script) {
        EXPECT_EQ(ReadFile(At("all.scr")), *script);
    } else {
        EXPECT_FALSE(std::filesystem::exists(At("all.scr")));
    }
}

// A tree under "dwg": "old" gets a drawing and a sub-folder with one more; a link to the folder
// above makes a loop, and a link to a drawing is an entry of its own.
void Tree(CliTest& run) {
    // Two levels below "dwg": old/e.dwg and old/deeper/f.DWG are found only by a recursive run.
    std::filesystem::create_directory(run.At("dwg/old/deeper"));
    WriteFile(run.At("dwg/old/e.dwg"), "");
    WriteFile(run.At("dwg/old/deeper/f.DWG"), "");
    // A link from dwg/old/loop to its parent. A recursive run that followed links to folders would
    // loop; the expected entries never include it.
    std::filesystem::create_directory_symlink("..", run.At("dwg/old/loop"));
    // A relative link to a.dwg, expected as an entry of its own with the title "l".
    std::filesystem::create_symlink("a.dwg", run.At("dwg/l.dwg"));
}

// The copy of the base script for one entry.
std::string Copy(const std::string& path, std::string_view title, std::string_view folder) {
    // Copy("/t/dwg/a.dwg", "a", "dwg") gives OPEN "/t/dwg/a.dwg" ; a in dwg followed by CR LF, the
    // same shape as kBase.
    return "OPEN \"" + path + "\" ; " + std::string(title) + " in " + std::string(folder) + "\r\n";
}

// The whole script for the entries (path below the test folder, title), all with `folder`.
std::function<std::optional<std::string>(const CliTest&)> ScriptOf(
    std::vector<std::pair<std::string, std::string>> entries, std::string folder = "dwg") {
    // The entries and the folder are moved into the closure, which fills in the test folder's path
    // only when called.
    return [entries = std::move(entries), folder = std::move(folder)](const CliTest& run) {
        std::string script(kDefaultHeader);
        for (const auto& [path, title] : entries) {
            // An empty `folder` means each entry's own folder, taken as the full path up to its
            // last '/': "dwg/old/e.dwg" gives At("dwg/old"), as a list run writes it.
            script += Copy(run.At(path), title,
                           folder.empty() ? run.At(path.substr(0, path.rfind('/'))) : folder);
        }
        // Header, one copy per entry in the given order, then footer; an empty entry list gives
        // the header and footer alone.
        return std::optional<std::string>(script + std::string(kDefaultFooter));
    };
}

// A dry run's standard output: the full paths below the test folder, then their count.
std::function<std::string(const CliTest&)> PathsOf(std::vector<std::string> paths) {
    // Each full path on its own line, then the count. Two paths end with the line "項目数 / entries:
    // 2".
    return [paths = std::move(paths)](const CliTest& run) {
        std::string out;
        for (const std::string& path : paths) {
            out += run.At(path) + "\n";
        }
        return out + "項目数 / entries: " + std::to_string(paths.size()) + "\n";
    };
}

std::function<std::optional<std::string>(const CliTest&)> Former() {
    // For a case whose existing all.scr must keep kFormer.
    return [](const CliTest&) { return std::optional<std::string>(kFormer); };
}

// The script of a run over the whole test folder with Tree(), "*.bak" left out: the script
// itself is one of its entries.
std::function<std::optional<std::string>(const CliTest&)> TreeHoldingTheScript() {
    // The sorted entries of the whole test folder with Tree(), "*.bak" excluded. all.scr comes
    // first, with title "all", both when it is replaced and when it is new. The folder "." is
    // written as given.
    return ScriptOf({{"all.scr", "all"},
                     {"dwg/a.dwg", "a"},
                     {"dwg/B.DWG", "B"},
                     {"dwg/c.txt", "c"},
                     {"dwg/l.dwg", "l"},
                     {"dwg/old/deeper/f.DWG", "f"},
                     {"dwg/old/e.dwg", "e"},
                     {"plot.scr", "plot"}},
                    ".");
}

void List(CliTest& run, const std::string& text) {
    // Always the file "files.txt" in the test folder, read by name or as standard input through
    // "<files.txt".
    WriteFile(run.At("files.txt"), text);
}

// `utf8` in `charset` ("UTF-16LE"), as another program writes a list.
std::string Encoded(std::string_view utf8, const char* charset) {
    // The target charset comes from the caller, the source is UTF-8; the byte-order marks are
    // added separately by the callers.
    iconv_t converter = ::iconv_open(charset, "UTF-8");
    // iconv_open reports failure by returning (iconv_t)-1; the test then fails and gets an empty
    // list.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT
        ADD_FAILURE() << "iconv cannot convert to " << charset;
        return {};
    }
    std::string input(utf8);
    // Four bytes per input byte, plus four, is more than UTF-16 can need, since each character
    // takes at least one UTF-8 byte and at most four UTF-16 bytes.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // A single call converts everything; -1 marks a conversion error and fails the test.
    EXPECT_NE(::iconv(converter, &in, &inLeft, &out, &outLeft), static_cast<std::size_t>(-1));
    ::iconv_close(converter);
    // `outLeft` is the unused room, so the size minus it is the count of bytes written.
    output.resize(output.size() - outLeft);
    return output;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";
// The little-endian mark, written by hand before the converted text.
const std::string kUtf16LeMark = "\xFF\xFE";
// The big-endian mark, used with UTF-16BE text.
const std::string kUtf16BeMark = "\xFE\xFF";

// A drawing named 表～.dwg in code page 932's bytes: the second byte of 表 is a '\\', and ～ is
// 0x81 0x60 only in Windows' Shift_JIS (CP932), not in the standard one.
const std::string kShiftJisName = "\x95\x5C\x81\x60.dwg";

// Puts the code page 932 name on disk as raw bytes, which a UTF-16 or UTF-8 list must be converted
// to.
void ShiftJisDrawing(CliTest& run) {
    WriteFile(run.At("dwg/" + kShiftJisName), "");
}

// Lists that other programs write: with a byte-order mark, in UTF-8 or UTF-16, converted to the
// names' bytes line for line; a line that cannot be read or spelled is named with its text.
INSTANTIATE_TEST_SUITE_P(
    ListEncodings, CliBatchTest,
    ::testing::Values(
        BatchCase{"UTF-8 with its byte-order mark",
                  [](CliTest& run) {
                      // The drawing's name is stored as its UTF-8 bytes, matching the list's text
                      // after the mark.
                      WriteFile(run.At("dwg/é.dwg"), "");
                      // A UTF-8 mark, then CR LF lines. The expected copies use each entry's own
                      // folder because the folder argument is "".
                      List(run, kUtf8Mark + "dwg/a.dwg\r\ndwg/é.dwg\r\n");
                  },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/a.dwg", "a"}, {"dwg/é.dwg", "é"}}, "")},
        BatchCase{"UTF-16 LE with its mark, as PowerShell writes",
                  [](CliTest& run) {
                      WriteFile(run.At("dwg/é.dwg"), "");
                      // A quoted line and a blank line, both in UTF-16; the quotes are taken off
                      // and the blank line gives no entry.
                      List(run, kUtf16LeMark +
                                    Encoded("\"dwg/é.dwg\"\r\n\r\ndwg/B.DWG\r\n", "UTF-16LE"));
                  },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/é.dwg", "é"}, {"dwg/B.DWG", "B"}}, "")},
        BatchCase{"UTF-16 BE with its mark from standard input, a dry run",
                  [](CliTest& run) {
                      // Big-endian with no final line break, read from standard input through
                      // "<files.txt"; the dry run prints both paths in list order.
                      List(run, kUtf16BeMark + Encoded("dwg/B.DWG\ndwg/a.dwg", "UTF-16BE"));
                  },
                  {"-n", "--from-list", "-", "plot.scr", "all.scr"},
                  0,
                  {},
                  nullptr,
                  PathsOf({"dwg/B.DWG", "dwg/a.dwg"}),
                  "<files.txt"},
        BatchCase{"UTF-16 under code page 932 names the Shift_JIS drawing",
                  [](CliTest& run) {
                      ShiftJisDrawing(run);
                      // The list holds the name as Unicode; under --code-page 932 it must become
                      // exactly the bytes of kShiftJisName.
                      List(run, kUtf16LeMark + Encoded("dwg/表～.dwg\r\n", "UTF-16LE"));
                  },
                  {"--code-page", "932", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/" + kShiftJisName, "\x95\x5C\x81\x60"}}, "")},
        BatchCase{"UTF-8 with its mark under code page 932 names the Shift_JIS drawing too",
                  [](CliTest& run) {
                      ShiftJisDrawing(run);
                      // A UTF-8 list under code page 932 is converted to the same bytes as the
                      // UTF-16 one.
                      List(run, kUtf8Mark + "dwg/表～.dwg\n");
                  },
                  {"--code-page", "932", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/" + kShiftJisName, "\x95\x5C\x81\x60"}}, "")},
        BatchCase{"a character that code page 932 cannot spell",
                  [](CliTest& run) {
                      List(run,
                           kUtf16LeMark + Encoded("dwg/a.dwg\r\ndwg/한\t.dwg\r\n", "UTF-16LE"));
                  },
                  {"--code-page", "932", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListUnspellable) + "files.txt:2: dwg/\\uD55C\\t.dwg"}},
        BatchCase{"an unpaired surrogate",
                  [](CliTest& run) {
                      List(run, kUtf16LeMark + Encoded("dwg/a.dwg\n", "UTF-16LE") +
                                    std::string("\x3D\xD8", 2) + Encoded(".dwg\n", "UTF-16LE"));
                  },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListNotUtf16) + "files.txt:2: \\uD83D.dwg"}},
        BatchCase{"an odd number of bytes",
                  [](CliTest& run) {
                      // The output exists and -y is given, yet exit status 2 comes before anything
                      // is written, so kFormer stays.
                      ExistingOutput(run);
                      // One extra NUL byte leaves a byte count that UTF-16 cannot fill; the last
                      // line is reported with that byte as \x00.
                      List(run, kUtf16BeMark + Encoded("dwg/a.dwg\r\ndwg/B.DWG", "UTF-16BE") +
                                    std::string(1, '\0'));
                  },
                  {"-y", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListNotUtf16) + "files.txt:2: dwg/B.DWG\\x00"},
                  Former()},
        BatchCase{"a byte that is not UTF-8 after a UTF-8 mark",
                  [](CliTest& run) { List(run, kUtf8Mark + "dwg/a.dwg\ndwg/\xE9.dwg\n"); },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListNotUtf8) + "files.txt:2: dwg/\\xE9.dwg"}},
        BatchCase{"a converted line that names nothing is shown converted",
                  [](CliTest& run) {
                      // Converted from UTF-16, the missing path is shown in its converted text, é
                      // included, not escaped.
                      List(run,
                           kUtf16LeMark + Encoded("dwg/a.dwg\r\ndwg/gone é.dwg\r\n", "UTF-16LE"));
                  },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListMissing) + "files.txt:2: dwg/gone é.dwg"}}),
    testing::ScenarioName());

// Recursive runs, refusals deep in a tree, --strict, dry runs and lists in their plain form.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBatchTest,
    ::testing::Values(
        BatchCase{"recursive walks sub-folders depth first, links to folders not followed",
                  Tree,
                  With({"-r"}),
                  0,
                  {kBakFinding, kSuccess},
                  ScriptOf({{"dwg/a.dwg", "a"},
                            {"dwg/B.DWG", "B"},
                            {"dwg/c.txt", "c"},
                            {"dwg/d.Dwg.bak", "d.Dwg"},
                            {"dwg/l.dwg", "l"},
                            {"dwg/old/deeper/f.DWG", "f"},
                            {"dwg/old/e.dwg", "e"}})},
        BatchCase{"recursive into standard output writes there and makes no file named -",
                  Tree,
                  {"-r", "--include", "*.dwg", "plot.scr", "dwg", "-"},
                  0,
                  {kSuccess},
                  {},
                  [](const CliTest& run) {
                      // "-" means standard output even in a recursive run, so no file of that name
                      // appears.
                      EXPECT_FALSE(std::filesystem::exists(run.At("-")));
                      // ScriptOf returns a function yielding an optional; calling it and
                      // dereferencing gives the expected standard output bytes.
                      return *ScriptOf({{"dwg/a.dwg", "a"},
                                        {"dwg/B.DWG", "B"},
                                        {"dwg/l.dwg", "l"},
                                        {"dwg/old/deeper/f.DWG", "f"},
                                        {"dwg/old/e.dwg", "e"}})(run);
                  }},
        BatchCase{"recursive with include and exclude matching the names",
                  Tree,
                  With({"--recursive", "--include", "*.dwg", "--exclude", "e*"}),
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/a.dwg", "a"},
                            {"dwg/B.DWG", "B"},
                            {"dwg/l.dwg", "l"},
                            {"dwg/old/deeper/f.DWG", "f"}})},
        BatchCase{
            "recursive refuses a control character deep in the tree and leaves no script",
            [](CliTest& run) {
                // A name with line feeds two levels down, reached only by the recursive walk.
                Tree(run);
                // The name ends in ".dwg", so no pattern would leave it out.
                WriteFile(run.At("dwg/old/deeper/x\nERASE ALL\n.dwg"), "");
            },
            With({"-r"}),
            1,
            {Refused(messages::kControlCharacterName, "{root}/dwg/old/deeper/x\\nERASE ALL\\n.dwg"),
             kCancelled}},
        BatchCase{"recursive over a tree that holds the output being replaced",
                  [](CliTest& run) {
                      // The existing all.scr lies inside the tree being walked and -y replaces it.
                      Tree(run);
                      ExistingOutput(run);
                  },
                  {"-y", "-r", "--exclude", "*.bak", "plot.scr", ".", "all.scr"},
                  0,
                  {kOutputEntry, kBaseEntry, kSuccess},
                  TreeHoldingTheScript()},
        BatchCase{"recursive over a tree that will hold the new script",
                  Tree,
                  {"-r", "--exclude", "*.bak", "plot.scr", ".", "all.scr"},
                  0,
                  {kOutputEntry, kBaseEntry, kSuccess},
                  TreeHoldingTheScript()},
        BatchCase{
            "recursive refusal deep in the tree keeps the output it would replace",
            [](CliTest& run) {
                // The refusal must leave the existing output's former content in place.
                Tree(run);
                ExistingOutput(run);
                // The same deep name as in the refusal without an existing output.
                WriteFile(run.At("dwg/old/deeper/x\nERASE ALL\n.dwg"), "");
            },
            With({"-y", "-r"}),
            1,
            {Refused(messages::kControlCharacterName, "{root}/dwg/old/deeper/x\\nERASE ALL\\n.dwg"),
             kCancelled},
            Former()},
        BatchCase{
            "recursive refuses a line break in a folder two levels above a file",
            [](CliTest& run) {
                // The line feed is in a folder name, two levels above the only file under it.
                Tree(run);
                std::filesystem::create_directories(run.At("dwg/x\nERASE ALL/s/t"));
                // The file's own name is plain; the refusal comes from the folder part of its
                // path.
                WriteFile(run.At("dwg/x\nERASE ALL/s/t/deep.dwg"), "");
            },
            With({"-r"}),
            1,
            {Refused(messages::kControlCharacterName, "{root}/dwg/x\\nERASE ALL/s/t/deep.dwg"),
             kCancelled}},
        BatchCase{
            "recursive refusal of a folder above a file keeps the output it would replace",
            [](CliTest& run) {
                // Like the case before, now with an existing output that -y would replace.
                Tree(run);
                ExistingOutput(run);
                std::filesystem::create_directories(run.At("dwg/x\nERASE ALL/s/t"));
                // The expected refusal names the whole path of the file, not the folder alone.
                WriteFile(run.At("dwg/x\nERASE ALL/s/t/deep.dwg"), "");
            },
            With({"-y", "-r"}),
            1,
            {Refused(messages::kControlCharacterName, "{root}/dwg/x\\nERASE ALL/s/t/deep.dwg"),
             kCancelled},
            Former()},
        BatchCase{"recursive takes no refusal from a name left out",
                  [](CliTest& run) {
                      // The refused name ends in ".txt", so "--include *.dwg" leaves it out before
                      // any refusal.
                      Tree(run);
                      // With no refusal, the run writes the five drawings.
                      WriteFile(run.At("dwg/old/deeper/x\nERASE ALL\n.txt"), "");
                  },
                  With({"-r", "--include", "*.dwg"}),
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/a.dwg", "a"},
                            {"dwg/B.DWG", "B"},
                            {"dwg/l.dwg", "l"},
                            {"dwg/old/deeper/f.DWG", "f"},
                            {"dwg/old/e.dwg", "e"}})},
        BatchCase{"recursive with strict takes back the script it wrote",
                  Tree,
                  With({"-r", "--strict"}),
                  1,
                  {kBakFinding, kStrictStop, kCancelled}},
        BatchCase{"recursive over a folder that holds only folders",
                  [](CliTest& run) { std::filesystem::create_directories(run.At("empty/a/b")); },
                  {"-r", "plot.scr", "empty", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({})},
        BatchCase{"dry run prints the full paths and their count, and writes nothing",
                  nullptr,
                  With({"-n"}),
                  0,
                  {kFolderFinding, kBakFinding},
                  nullptr,
                  PathsOf({"dwg/a.dwg", "dwg/B.DWG", "dwg/c.txt", "dwg/d.Dwg.bak", "dwg/old"})},
        BatchCase{"dry run asks nothing and keeps an existing output",
                  ExistingOutput,
                  With({"--dry-run", "--include", "*.dwg"}),
                  0,
                  {},
                  Former(),
                  PathsOf({"dwg/a.dwg", "dwg/B.DWG"})},
        BatchCase{"dry run over sub-folders",
                  Tree,
                  With({"-n", "-r", "--exclude", "*.txt", "--exclude", "*.bak"}),
                  0,
                  {},
                  nullptr,
                  PathsOf({"dwg/a.dwg", "dwg/B.DWG", "dwg/l.dwg", "dwg/old/deeper/f.DWG",
                           "dwg/old/e.dwg"})},
        BatchCase{"dry run refuses a control character as the run would",
                  ControlCharacterName,
                  With({"-n"}),
                  1,
                  {kControlWarning, kCancelled}},
        BatchCase{"dry run refuses a missing base script as the run would",
                  nullptr,
                  {"-n", "gone.scr", "dwg", "all.scr"},
                  1,
                  {BaseWarning("gone.scr", ENOENT), kCancelled}},
        BatchCase{"dry run refuses a missing folder as the run would",
                  nullptr,
                  {"-n", "plot.scr", "nope", "all.scr"},
                  1,
                  {FolderWarning("nope", ENOENT), kCancelled}},
        BatchCase{"dry run refuses the base script as the output",
                  nullptr,
                  {"-n", "plot.scr", "dwg", "plot.scr"},
                  1,
                  {SameFileWarning("plot.scr"), kCancelled}},
        BatchCase{"list of CR LF lines with quotes and blank lines, each in its own folder",
                  [](CliTest& run) {
                      // The tree adds dwg/old/e.dwg and dwg/old/deeper/f.DWG for the list to name.
                      Tree(run);
                      // A quoted relative path, a blank line, an absolute path, a path with "./"
                      // and "//", a line of blanks and a folder, ending in a bare LF. The expected
                      // entries show the paths written out in full and the blank lines skipped.
                      List(run, "\"dwg/old/e.dwg\"\r\n\r\n" + run.At("dwg/B.DWG") +
                                    "\r\n\"./dwg//old/deeper/f.DWG\"\r\n  \r\ndwg/old\n");
                  },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {kSuccess},
                  ScriptOf({{"dwg/old/e.dwg", "e"},
                            {"dwg/B.DWG", "B"},
                            {"dwg/old/deeper/f.DWG", "f"},
                            {"dwg/old", "old"}},
                           "")},
        BatchCase{
            "list from standard input with the filters",
            [](CliTest& run) { List(run, "dwg/a.dwg\ndwg/c.txt\ndwg/B.DWG\n"); },
            {"--from-list", "-", "--exclude", "a*", "--include", "*.dwg", "plot.scr", "all.scr"},
            0,
            {kSuccess},
            ScriptOf({{"dwg/B.DWG", "B"}}, ""),
            nullptr,
            "<files.txt"},
        BatchCase{"list line that names nothing is refused by its number before anything",
                  [](CliTest& run) {
                      // The output exists and -y is given, but a bad list line stops the run
                      // before anything is written.
                      ExistingOutput(run);
                      List(run, "dwg/a.dwg\n\n\"dwg/gone.dwg\"\ndwg/B.DWG\n");
                  },
                  {"-y", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListMissing) + "files.txt:3: \"dwg/gone.dwg\""},
                  Former()},
        BatchCase{"list line with a control character",
                  [](CliTest& run) { List(run, "dwg/a.dwg\ndwg/a.dwg\tQUIT\n"); },
                  {"--from-list", "files.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListControlCharacter) + "files.txt:2: dwg/a.dwg\\tQUIT"}},
        BatchCase{"list line of a NUL byte is not a path",
                  [](CliTest& run) { List(run, std::string("dwg/a.dwg\r\n\0\r\n", 14)); },
                  {"--from-list", "-", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kListNotAPath) + "-:2: \\x00"},
                  nullptr,
                  nullptr,
                  "<files.txt"},
        BatchCase{"list that cannot be read",
                  nullptr,
                  {"--from-list", "nope.txt", "plot.scr", "all.scr"},
                  2,
                  {Line(cli::usage::kUnreadableFile) + "nope.txt: " + std::strerror(ENOENT)}},
        BatchCase{"dry run of a list",
                  [](CliTest& run) { List(run, "dwg/B.DWG\ndwg/a.dwg\n"); },
                  {"-n", "--from-list", "files.txt", "plot.scr", "all.scr"},
                  0,
                  {},
                  nullptr,
                  PathsOf({"dwg/B.DWG", "dwg/a.dwg"})}),
    testing::ScenarioName());

// A list produced by a shell pipeline and read from standard input.
TEST_F(CliTest, ListFromAPipeOfFind) {
    testing::Launch launch;
    // find's -name is case-sensitive, so only dwg/a.dwg comes through. LC_ALL=C sort orders by
    // bytes, and the program path is passed as $0.
    launch.arguments = {"/bin/sh", "-c",
                        "find dwg -name '*.dwg' | LC_ALL=C sort | \"$0\" --from-list - plot.scr "
                        "all.scr",
                        kProgram};
    launch.workingDirectory = root;
    // RunProgram is used directly because the shell itself is the command here.
    const Finished piped = testing::RunProgram(launch);
    EXPECT_EQ(piped.exitStatus, 0) << piped.err;
    // The list form names each entry's own folder, hence the empty folder argument.
    EXPECT_EQ(ReadFile(At("all.scr")), *ScriptOf({{"dwg/a.dwg", "a"}}, "")(*this));
}

TEST_F(CliTest, CodePageFromTheOptionDecidesWhichDotEndsTheTitle) {
    // 0x95 0x2E is one character under code page 932: the title of this name is all of it.
    WriteFile(At("dwg/\x95.dwg"), "");
    // The two code pages split the title of this name differently, so their reference scripts must
    // differ.
    const std::string under932 = CoreScript({.codePage = CodePage::Cp932});
    const std::string underNone = CoreScript({.codePage = CodePage::None});
    ASSERT_NE(under932, underNone);

    // No -y is needed: all.scr does not exist yet.
    EXPECT_EQ(Run(With({"--code-page", "932"})).exitStatus, 0);
    EXPECT_EQ(ReadFile(At("all.scr")), under932);
    // -y because the first run left all.scr, and "none" spelled out must match the default below.
    EXPECT_EQ(Run(With({"-y", "--code-page=none"})).exitStatus, 0);
    EXPECT_EQ(ReadFile(At("all.scr")), underNone);
    // With no option, the code page comes from the locale, which is C.UTF-8 here.
    EXPECT_EQ(Run(With({"-y"})).exitStatus, 0);
    EXPECT_EQ(ReadFile(At("all.scr")), underNone) << "C.UTF-8 walks bytes";
}

TEST_F(CliTest, ShiftJisLocaleSetsTheCodePageAndTheMessagesCharset) {
    // The compiled locale lives in its own temporary folder for this test.
    TempDir locales;
    // The test is skipped, with the reason, when no Shift_JIS locale can be compiled on this
    // system.
    if (const std::string why = CompileShiftJisLocale(locales); !why.empty()) {
        GTEST_SKIP() << why;
    }
    WriteFile(At("dwg/\x95.dwg"), "");
    // No placeholder, so kNoPlaceholder is one of the expected lines.
    WriteFile(At("plot.scr"), "QSAVE\r\n");
    // Nothing else for the checks before the run to find.
    std::filesystem::remove(At("dwg/old"));
    // With the sub-folder and the backup file gone, the run finds nothing to report besides its
    // warnings and the success line.
    std::filesystem::remove(At("dwg/d.Dwg.bak"));

    // LOCPATH points the child at the compiled locale, and LC_ALL selects it.
    const Finished finished =
        Run(kPlain, {.environment = {"LOCPATH=" + locales.Path(), "LC_ALL=ja_JP.SJIS"}});

    EXPECT_EQ(finished.exitStatus, 0);
    // The same lines as in UTF-8, in the bytes a Shift_JIS terminal shows: one byte for each
    // half-width katakana, two for every other Japanese character.
    EXPECT_EQ(
        finished.err,
        "quillet-cli: \x8C\x78\x8D\x90: \x91\xCE\x8F\xDB\xCC\xAB\xD9\xC0\xDE\x82\xAA\x91\x8A"
        "\x91\xCE\xCA\xDF\xBD\x82\xC5\x82\xB7\x81\x42<TARGET_FOLDER> \x82\xCD\x82\xBB\x82\xCC"
        "\x82\xDC\x82\xDC\x93\xFC\x82\xE8\x82\xDC\x82\xB7 / warning: TARGET_FOLDER is relative, "
        "and <TARGET_FOLDER> holds it as given\n"
        "quillet-cli: \x8C\x78\x8D\x90: \xCD\xDE\xB0\xBD\xBD\xB8\xD8\xCC\xDF\xC4\x82\xC9"
        "\xCC\xDF\xDA\xB0\xBD\xCE\xD9\xC0\xDE\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
        "\xF1 / warning: the base script holds none of the four placeholders\n"
        "quillet-cli: \xBD\xB8\xD8\xCC\xDF\xC4\x82\xCC\x90\xB6\x90\xAC\x82\xC9\x90\xAC\x8C"
        "\xF7\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n");
    // The locale alone makes the script follow code page 932, as --code-page 932 would.
    EXPECT_EQ(ReadFile(At("all.scr")),
              CoreScript({.codePage = CodePage::Cp932, .baseScript = "plot.scr"}));
}

// The option table (cli/options.def) makes the parser, --help and the manual's option list; the
// README and the help page are written by hand and must keep up with it.
std::vector<std::string> TableOptions() {
    // The long names in the option table's order, which the manuals must repeat exactly.
    std::vector<std::string> names;
    for (const OptionDescription& option : Options()) {
        names.emplace_back(option.longName);
    }
    return names;
}

// The long names of the entries of the manual's section `heading` (its OPTIONS) in their order,
// "--" (the end of the options) left out.
std::vector<std::string> ManualOptions(const std::string& page, const std::string& heading) {
    // The section begins at its ".SH" line; the section's end is the next ".SH", or the end of the
    // page when none follows.
    const std::size_t begin = page.find("\n.SH " + heading + "\n");
    const std::size_t end = page.find("\n.SH ", begin + 1);
    std::vector<std::string> names;
    // Each ".TP" inside the section starts one entry, whose tag is the line after it; the loop
    // stops at `end` or once no ".TP" is left.
    for (std::size_t entry = page.find("\n.TP\n", begin); entry < end;
         entry = page.find("\n.TP\n", entry + 1)) {
        // Five is the length of "\n.TP\n", so the tag starts just after it.
        const std::size_t tagBegin = entry + 5;
        std::string tag = page.substr(tagBegin, page.find('\n', tagBegin) - tagBegin);
        // Dropping each backslash of "\-" turns a tag such as "\-y, \-\-yes" into "-y, --yes".
        for (std::size_t escape = tag.find("\\-"); escape != std::string::npos;
             escape = tag.find("\\-", escape)) {
            tag.erase(escape, 1);
        }
        const std::size_t name = tag.find("--");
        // The long name ends at a space or a double quote, or at the end of the tag: "-y, --yes"
        // gives "--yes".
        const std::size_t nameEnd = tag.find_first_of(" \"", name);
        // Tags with no "--" are skipped, and so is "--" alone, the entry for the end of the
        // options.
        if (name != std::string::npos && tag.substr(name, nameEnd - name) != "--") {
            names.push_back(tag.substr(name, nameEnd - name));
        }
    }
    return names;
}

TEST(CliDocumentation, ManualListsExactlyTheTableAndThePagesNameEveryOption) {
    // The English manual and the Japanese one, as the build made them.
    const struct {
        const char* page;
        const char* heading;
    } kManuals[] = {
        {QUILLET_MAN_DIR "/man1/quillet-cli.1", "OPTIONS"},
        {QUILLET_MAN_DIR "/ja/man1/quillet-cli.1", "オプション"},
    };
    for (const auto& [path, heading] : kManuals) {
        const std::string page = ReadFile(path);
        // The heading must exist in the page, or ManualOptions would search from a position that
        // is not there.
        ASSERT_NE(page.find(std::string("\n.SH ") + heading + "\n"), std::string::npos) << path;
        // The same names in the same order: an option added, removed or moved in the table without
        // the manual fails here.
        EXPECT_EQ(ManualOptions(page, heading), TableOptions()) << path;
        // No "@OPTION" marker may remain in a built page.
        EXPECT_EQ(page.find("@OPTION"), std::string::npos) << path;
    }

    // Each option as code, so that a page which only mentions it in passing does not count.
    const struct {
        const char* document;
        const char* codeMark;
    } kPages[] = {
        {"README.md", "`"},
        {"docs/help.html", "<code>"},
        {"docs/help.en.html", "<code>"},
        {"docs/help-windows.html", "<code>"},
        {"docs/help-windows.en.html", "<code>"},
    };
    // Each page must hold every long option right after its code mark, e.g. "`--strict" in the
    // README.
    for (const auto& [document, codeMark] : kPages) {
        const std::string text = ReadFile(std::string(QUILLET_SOURCE_DIR "/") + document);
        // A file that reads as empty fails at once, rather than with one failure per option.
        ASSERT_FALSE(text.empty()) << document;
        for (const std::string& option : TableOptions()) {
            EXPECT_NE(text.find(codeMark + option), std::string::npos)
                << document << ": " << option;
        }
    }
}

TEST_F(CliTest, HelpInBothLanguagesAndVersion) {
    // Both spellings of help must behave the same.
    for (const char* helpOption : {"--help", "-h"}) {
        // Help is given between an operand and an unknown option, and still wins: status 0 and
        // nothing on standard error.
        const Finished help = Run({"plot.scr", helpOption, "--bogus"});
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_NE(help.out.find("使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"),
                  std::string::npos);
        EXPECT_NE(help.out.find("Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"),
                  std::string::npos);
        // The Japanese text comes first; splitting at "Usage:" lets each half be checked on its
        // own.
        const std::size_t english = help.out.find("Usage:");
        ASSERT_NE(english, std::string::npos);
        const std::string japanese = help.out.substr(0, english);
        const std::string inEnglish = help.out.substr(english);
        for (const OptionDescription& option : Options()) {
            // The forms "-y, --yes" or "--strict", plus " VALUE" for options that take one.
            std::string names = option.shortName.empty() ? std::string(option.longName)
                                                         : std::string(option.shortName) + ", " +
                                                               std::string(option.longName);
            if (!option.valueName.empty()) {
                names += " " + std::string(option.valueName);
            }
            EXPECT_NE(japanese.find(names), std::string::npos) << names;
            EXPECT_NE(inEnglish.find(names), std::string::npos) << names;
            // Only the first line of the Japanese help text, since the page may wrap the lines
            // that follow.
            const std::string_view firstLine =
                texts::Japanese(option.help).substr(0, texts::Japanese(option.help).find('\n'));
            // In the Japanese half the names must be followed by a space.
            EXPECT_NE(japanese.find(std::string(names).append(1, ' ')), std::string::npos) << names;
            EXPECT_NE(japanese.find(firstLine), std::string::npos) << names;
        }
        for (const std::string_view operand : {"BASE_SCRIPT", "TARGET_FOLDER", "OUTPUT"}) {
            EXPECT_NE(japanese.find(operand), std::string::npos) << operand;
            EXPECT_NE(inEnglish.find(operand), std::string::npos) << operand;
        }
    }
    // --version alone is enough; no operands are needed.
    const Finished version = Run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "quillet-cli 1.0.0.0\n");
    // Neither help nor version writes a script.
    EXPECT_FALSE(std::filesystem::exists(At("all.scr")));
}

// The overwrite question on a terminal.
struct TerminalCase {
    const char* scenario{};
    // Options added after "--include *.dwg" and before the operands.
    std::vector<std::string> options;
    // What the terminal types, or which stream is not the terminal.
    testing::TerminalSession session{};
    int exitStatus;
    std::string transcript{};  // the terminal's lines
    std::string err{};         // standard error when it is not the terminal
    // Whether all.scr holds the new script or still kFormer after the run.
    bool overwritten;
    bool japanese = false;  // runs under ja_JP.UTF-8 instead of C.UTF-8
};

// ja_JP.UTF-8, compiled once for the suite: the messages are the same UTF-8 bytes as under
// C.UTF-8, only the locale's yes differs. Empty when it could not be built (see `why`).
const std::string& JapaneseLocales(std::string& why) {
    // The static locals are built on the first call only and are kept until the process ends, so
    // the locale is compiled once for all cases.
    static TempDir folder;
    static const std::string failure =
        testing::CompileLocale(folder, "ja_JP", "UTF-8", "ja_JP.UTF-8");
    static const std::string path = failure.empty() ? folder.Path() : std::string();
    // `why` is set on every call, so each caller that gets an empty path can report the reason.
    why = failure;
    return path;
}

void PrintTo(const TerminalCase& c, std::ostream* out) {
    *out << c.scenario;
}

class CliTerminalTest : public CliTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(CliTerminalTest, AsksOnlyWhereSomeoneCanAnswer) {
    const TerminalCase& c = GetParam();
    // Opening and closing one pseudo-terminal decides whether the test can run at all; on failure
    // it is skipped with errno's text.
    const int probe = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (probe < 0) {
        GTEST_SKIP() << "this system gives no pseudo-terminal (" << std::strerror(errno) << ")";
    }
    ::close(probe);
    // The output exists, so the run has to ask, be told -y, or refuse.
    ExistingOutput(*this);
    Launch launch;
    // Drawings only: nothing for the checks before the run to report around the question.
    std::vector<std::string> options{"--include", "*.dwg"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    // The operands come after the options, as With puts them.
    launch.arguments = With(options);
    launch.arguments.insert(launch.arguments.begin(), kProgram);
    launch.workingDirectory = root;
    // Only the cases marked Japanese run under ja_JP.UTF-8; the rest use the suite's C.UTF-8.
    if (c.japanese) {
        std::string why;
        const std::string& locales = JapaneseLocales(why);
        if (locales.empty()) {
            GTEST_SKIP() << why;
        }
        // LOCPATH finds the compiled locale, and LC_ALL makes its yes and no apply.
        launch.environment = {"LOCPATH=" + locales, "LC_ALL=ja_JP.UTF-8"};
    }

    // The session types the answer into the terminal, and the transcript is what the terminal
    // showed.
    const testing::TerminalFinished finished = testing::RunOnTerminal(launch, c.session);

    EXPECT_EQ(finished.exitStatus, c.exitStatus);
    // The folder "dwg" is relative: its warning comes first, wherever the messages go.
    const auto withWarning = [](const std::string& text) {
        return text.empty() ? text : kRelativeFolder + "\n" + text;
    };
    EXPECT_EQ(finished.transcript, withWarning(c.transcript));
    EXPECT_EQ(finished.err, withWarning(c.err));
    // The expected new script applies the same "*.dwg" filter the run was given.
    EXPECT_EQ(ReadFile(At("all.scr")),
              c.overwritten ? CoreScript({.filter = EndsWithDwg}) : kFormer);
}

// The question is followed by its hint and no line feed, so the echoed answer appears on the same
// transcript line.
const std::string kAsked = kQuestion + " [y/N] ";

// Answers on a terminal, locale yes and no words, an empty line and end of input, -y, and no
// question when standard error or standard input is not a terminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTerminalTest,
    ::testing::Values(
        TerminalCase{
            "y overwrites", {}, {.answer = "y\n"}, 0, kAsked + "y\n" + kSuccess + "\n", "", true},
        TerminalCase{"yes in capitals overwrites",
                     {},
                     {.answer = " YES \n"},
                     0,
                     kAsked + " YES \n" + kSuccess + "\n",
                     "",
                     true},
        TerminalCase{
            "n cancels", {}, {.answer = "n\n"}, 1, kAsked + "n\n" + kCancelled + "\n", "", false},
        TerminalCase{"the Japanese locale's yes overwrites",
                     {},
                     {.answer = "はい\n"},
                     0,
                     kAsked + "はい\n" + kSuccess + "\n",
                     "",
                     true,
                     true},
        TerminalCase{"y overwrites under the Japanese locale too",
                     {},
                     {.answer = "Y\n"},
                     0,
                     kAsked + "Y\n" + kSuccess + "\n",
                     "",
                     true,
                     true},
        TerminalCase{"the Japanese locale's no cancels",
                     {},
                     {.answer = "いいえ\n"},
                     1,
                     kAsked + "いいえ\n" + kCancelled + "\n",
                     "",
                     false,
                     true},
        TerminalCase{"a Japanese yes means nothing under C.UTF-8",
                     {},
                     {.answer = "はい\n"},
                     1,
                     kAsked + "はい\n" + kCancelled + "\n",
                     "",
                     false},
        TerminalCase{"an empty line cancels",
                     {},
                     {.answer = "\n"},
                     1,
                     kAsked + "\n" + kCancelled + "\n",
                     "",
                     false},
        TerminalCase{"the end of the input cancels",
                     {},
                     {.answer = "\x04"},
                     1,
                     kAsked + "\n" + kCancelled + "\n",
                     "",
                     false},
        TerminalCase{
            "-y asks nobody and says nothing of it", {"-y"}, {}, 0, kSuccess + "\n", "", true},
        TerminalCase{"no question when standard error is no terminal",
                     {},
                     {.errorToPipe = true},
                     1,
                     "",
                     kExists + "\n" + kCancelled + "\n",
                     false},
        TerminalCase{"no question when standard input is no terminal",
                     {},
                     {.inputFromNull = true},
                     1,
                     kExists + "\n" + kCancelled + "\n",
                     "",
                     false}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
