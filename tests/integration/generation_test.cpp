// The generation run end to end: real folders and files, the POSIX file layer, a scripted
// person answering the prompts.
#include "core/generation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prompter.h"
#include "platform/posix/posix_file_system.h"
#include "platform/system_info.h"
#include "support/instrumented_file_system.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "texts/texts.h"

namespace quillet {
namespace {

using namespace std::string_literals;
using testing::CurrentDirectoryGuard;
using testing::InstrumentedFileSystem;
using testing::ReadFile;
using testing::ScriptedPrompter;
using testing::ShownMessage;
using testing::TempDir;
using testing::WriteFile;

// Each expected message pairs a text with its message box type, and tests compare the whole
// sequence a run shows, in order, so one extra or missing message fails the check.
const ShownMessage kQuestion{std::string(messages::kOverwriteQuestion), MB_OKCANCEL};
const ShownMessage kOutputWarning{std::string(messages::kOutputOpenFailed), MB_ICONEXCLAMATION};
const ShownMessage kBaseWarning{std::string(messages::kBaseScriptOpenFailed), MB_ICONEXCLAMATION};
const ShownMessage kFolderWarning{std::string(messages::kTargetFolderOpenFailed),
                                  MB_ICONEXCLAMATION};
const ShownMessage kControlWarning{std::string(messages::kControlCharacterName),
                                   MB_ICONEXCLAMATION};
// Success is the only message shown with the information icon; the failure rows rely on this when
// they pick the warning out of the exclamation messages.
const ShownMessage kSuccess{std::string(messages::kGenerated), MB_ICONINFORMATION};
const ShownMessage kCancelled{std::string(messages::kCancelled), MB_ICONEXCLAMATION};

// Header and footer are passed as settings rather than read from files, and open and close every
// successful script exactly once.
const std::string kHeader = ";---- HEADER\r\nCMDDIA 0\r\n";
const std::string kFooter = ";---- FOOTER\r\nCMDDIA 1\r\n";
// For an entry a.dwg this base expands to OPEN "<target>/a.dwg" ; a followed by CRLF, which is
// what Copy builds.
const std::string kBase = "OPEN \"<TARGET_FILEPATH>\" ; <TARGET_FNAMETITLE>\r\n";

// A base script, a target folder holding two drawings, and an output path beside them.
class GenerationTest : public ::testing::Test {
public:
    GenerationTest() {
        // The temporary folder is resolved with canonical so that expected full paths match the
        // resolved paths the run writes, even when the temporary path passes through a link.
        root = std::filesystem::canonical(dir.Path()).string();
        target = root + "/dwg";
        basePath = root + "/plot.scr";
        outputPath = root + "/all.scr";
        std::filesystem::create_directory(target);
        // b.dwg is created before a.dwg, so a script that lists a.dwg first shows that entries are
        // ordered by name, not by creation.
        WriteFile(target + "/b.dwg", "drawing b");
        WriteFile(target + "/a.dwg", "drawing a");
        WriteFile(basePath, kBase);
        // The fields are base script, target folder, header and footer, in that order; tests later
        // change them one at a time.
        settings = {basePath, target, kHeader, kFooter};
        // Rows that change saveAnswer make the save dialog return another path; a row that resets
        // it makes the dialog report a cancel.
        saveAnswer = outputPath;
    }

    // An empty save path stands for a cancelled save dialog, and the queued answers are taken by
    // the prompter's questions in order. The outcome is kept in a member so tests can check it
    // after the messages.
    std::vector<ShownMessage> Run(std::optional<std::string> savePath, std::deque<int> answers = {},
                                  FileSystem* fileSystem = nullptr) {
        ScriptedPrompter prompter(std::move(savePath), std::move(answers));
        // Without an explicit file layer the run uses the POSIX one, and the instrumented layers
        // passed in wrap that same object.
        const RunEnvironment environment{prompter, fileSystem ? *fileSystem : posix, codePage,
                                         memoryLimit, includeEntry};
        outcome = GenerateScript(settings, environment);
        return prompter.Shown();
    }

    // No answers are queued, so this form suits only runs where nothing stands at the output path
    // and no question is asked.
    std::vector<ShownMessage> Run() { return Run(outputPath); }

    // Builds the expected expansion of kBase for one entry: Copy("a.dwg", "a") gives OPEN
    // "<target>/a.dwg" ; a followed by CRLF.
    [[nodiscard]] std::string Copy(const std::string& name, const std::string& title) const {
        return "OPEN \"" + target + "/" + name + "\" ; " + title + "\r\n";
    }

    TempDir dir;
    CurrentDirectoryGuard cwdGuard;
    std::string root, target, basePath, outputPath;
    std::optional<std::string> saveAnswer;  // what the save dialog answers in the failure rows
    GenerationSettings settings;
    platform::PosixFileSystem posix;
    // With no code page every byte stands alone when the run looks for the dot that ends a title;
    // one test switches to Cp932.
    CodePage codePage = CodePage::None;
    // Starts at the machine's available memory; some tests shrink it so that the base script no
    // longer fits.
    std::uint64_t memoryLimit = platform::AvailableMemoryBytes();
    // Left empty, the filter includes every entry, as the first test shows.
    EntryFilter includeEntry;
    RunOutcome outcome{RunOutcome::kCancelled, std::nullopt};  // the last run's
};

using Messages = std::vector<ShownMessage>;

TEST_F(GenerationTest, WritesHeaderOneCopyPerEntryInNameOrderAndFooter) {
    // A folder, a dot-named file and an upper-case name each become an entry, just like the
    // drawings.
    std::filesystem::create_directory(target + "/old");
    WriteFile(target + "/.hidden", "");
    WriteFile(target + "/C.DWG", "");

    EXPECT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(outcome, (RunOutcome{RunOutcome::kGenerated, std::nullopt}));

    // The order .hidden, a.dwg, b.dwg, C.DWG, old ignores case, since byte order would put C.DWG
    // before a.dwg. The title of .hidden is empty because it ends at the only dot, and old, with
    // no dot, keeps its whole name.
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy(".hidden", "") + Copy("a.dwg", "a") +
                                        Copy("b.dwg", "b") + Copy("C.DWG", "C") +
                                        Copy("old", "old") + kFooter);
    EXPECT_EQ(std::filesystem::current_path().string(), target)
        << "the run leaves the current directory at the target folder";
}

TEST_F(GenerationTest, FolderTokenIsTheTextAsTypedWhilePathsAreResolved) {
    WriteFile(basePath, "<TARGET_FOLDER>|<TARGET_FILEPATH>|<TARGET_FNAMEEXT>\n");
    // The trailing "/./" is kept verbatim in every <TARGET_FOLDER>, while <TARGET_FILEPATH> gets
    // the resolved target/a.dwg; the base's lone LF also passes through unchanged.
    settings.m_strTargetFolder = target + "/./";
    ASSERT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(ReadFile(outputPath), kHeader + target + "/./|" + target + "/a.dwg|a.dwg\n" + target +
                                        "/./|" + target + "/b.dwg|b.dwg\n" + kFooter);
}

// The folder is typed as a relative path, so every full path comes from the current directory's
// own absolute path, which is longer than the first buffer that asks for it (256 bytes) and
// than the next (512).
TEST_F(GenerationTest, FolderWhosePathIsLongerThanTheFirstBuffersIsListedInFull) {
    std::string relative;
    for (const char level : {'p', 'q', 'r', 's', 't'}) {
        // Five levels of 120 characters joined by four slashes make a relative path of 604
        // characters, so target exceeds 600 whatever root is.
        relative += (relative.empty() ? "" : "/") + std::string(120, level);
    }
    target = root + "/" + relative;
    ASSERT_GT(target.size(), 600U);
    std::filesystem::create_directories(target);
    WriteFile(target + "/a.dwg", "");
    WriteFile(target + "/b.dwg", "");
    // The relative folder text is resolved against root, so the current directory is moved there
    // first.
    std::filesystem::current_path(root);
    settings.m_strTargetFolder = relative;

    ASSERT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy("a.dwg", "a") + Copy("b.dwg", "b") + kFooter);
}

TEST_F(GenerationTest, FilterLeavesEntriesOutAndOnlyRefusesTheNamesItTakes) {
    std::filesystem::create_directory(target + "/old.dwg.d");
    WriteFile(target + "/C.DWG", "");
    WriteFile(target + "/notes\nERASE ALL\n.txt", "");
    includeEntry = [](std::string_view name) {
        // Keeps names of at least four bytes that neither end in .txt nor equal a.dwg, so the name
        // holding line feeds is filtered out before any control-character check and the run
        // succeeds.
        return name.size() >= 4 && name.substr(name.size() - 4) != ".txt" && name != "a.dwg";
    };
    EXPECT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy("b.dwg", "b") + Copy("C.DWG", "C") +
                                        Copy("old.dwg.d", "old.dwg") + kFooter);

    // Now the line-feed name passes the filter and is refused; the first run's output still
    // exists, so the question comes first and IDOK answers it.
    includeEntry = [](std::string_view name) { return name != "a.dwg"; };
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kControlWarning, kCancelled}));
}

TEST_F(GenerationTest, OutputInsideTheTargetFolderIsAnEntryOfItsOwn) {
    // The output is saved inside the folder being listed.
    outputPath = target + "/all.scr";
    ASSERT_EQ(Run(), Messages{kSuccess});
    // The script holds a copy for the output file itself, placed by name between a.dwg and b.dwg.
    EXPECT_EQ(ReadFile(outputPath),
              kHeader + Copy("a.dwg", "a") + Copy("all.scr", "all") + Copy("b.dwg", "b") + kFooter);
}

// One layout row: the base script's bytes, the header and footer, whether the drawings are
// removed, and the exact file expected.
struct LayoutCase {
    const char* scenario;
    std::string base;
    std::string header;
    std::string footer;
    bool emptyFolder;
    std::string expected;  // "{T}" stands for the target folder
};

class LayoutTest : public GenerationTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, AddsNothingBetweenOrAfterThePieces) {
    const LayoutCase& c = GetParam();
    WriteFile(basePath, c.base);
    settings.m_strHeader = c.header;
    settings.m_strFooter = c.footer;
    // With both drawings removed only the dot entries remain in the folder, and the run writes no
    // copy for them.
    if (c.emptyFolder) {
        std::filesystem::remove(target + "/a.dwg");
        std::filesystem::remove(target + "/b.dwg");
    }
    ASSERT_EQ(Run(), Messages{kSuccess});
    std::string expected = c.expected;
    // Each search restarts at the beginning, so every {T} is replaced by the target folder before
    // the comparison.
    for (std::size_t at = expected.find("{T}"); at != std::string::npos;
         at = expected.find("{T}")) {
        expected.replace(at, 3, target);
    }
    EXPECT_EQ(ReadFile(outputPath), expected);
}

// The rows show that each copy of the base stops at its first NUL, so a leading NUL yields no copy
// at all. They also show that no line break is added between header, copies and footer, and that a
// BOM, a lone CR and other bytes are copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"folder with only dot entries", "X<TARGET_FNAMEEXT>", "H", "F", true, "HF"},
        LayoutCase{"empty base script", "", "H", "F", false, "HF"},
        LayoutCase{"base script starting with NUL", "\0<TARGET_FNAMEEXT>"s, "H", "F", false, "HF"},
        LayoutCase{"NUL ends every copy", "[<TARGET_FNAMEEXT>]\0junk<TARGET_FNAMEEXT>"s, "H", "F",
                   false, "H[a.dwg][b.dwg]F"},
        LayoutCase{"no final line break runs into the next copy", "OPEN <TARGET_FNAMEEXT>", "H\r\n",
                   "F\r\n", false, "H\r\nOPEN a.dwgOPEN b.dwgF\r\n"},
        LayoutCase{"empty header and footer", "<TARGET_FILEPATH>\n", "", "", false,
                   "{T}/a.dwg\n{T}/b.dwg\n"},
        LayoutCase{"line ends and bytes pass through untouched", "\xEF\xBB\xBF\r\r\n\t\x95\\\n",
                   "\n", "\r", false,
                   "\n\xEF\xBB\xBF\r\r\n\t\x95\\\n\xEF\xBB\xBF\r\r\n\t\x95\\\n\r"}),
    testing::ScenarioName());

TEST_F(GenerationTest, EachPieceReachesTheFileInOneWrite) {
    // The instrumented layer logs every operation by name, so the calls can be counted by name
    // afterwards.
    InstrumentedFileSystem counted(posix);
    ASSERT_EQ(Run(outputPath, {}, &counted), Messages{kSuccess});
    // Four writes for two entries means the header, each copy and the footer are each written in a
    // single call.
    EXPECT_EQ(counted.Count("Output.Write"), 4U) << "header, two copies, footer";
    EXPECT_EQ(counted.Count("ListCurrentDirectory"), 1U)
        << "read once, and checked, before the output is opened";
    EXPECT_EQ(counted.Count("Base.Read"), 1U);
}

TEST_F(GenerationTest, CodePageDecidesWhichDotEndsTheTitle) {
    std::filesystem::remove(target + "/a.dwg");
    std::filesystem::remove(target + "/b.dwg");
    WriteFile(target + "/\x95.dwg", "");  // 0x95 0x2E is one character in code page 932
    WriteFile(basePath, "<TARGET_FNAMETITLE>|");

    // With Cp932 no dot in this name ends the title, so the title is the whole name \x95.dwg.
    codePage = CodePage::Cp932;
    ASSERT_EQ(Run(), (Messages{kSuccess}));
    EXPECT_EQ(ReadFile(outputPath), kHeader + "\x95.dwg|" + kFooter);

    // With no code page the byte 0x2E counts as a dot and the title stops before it. The first
    // run's output still exists, so the question is asked.
    codePage = CodePage::None;
    ASSERT_EQ(Run(outputPath, {IDOK, IDOK}), (Messages{kQuestion, kSuccess}));
    EXPECT_EQ(ReadFile(outputPath), kHeader + "\x95|" + kFooter);
}

TEST_F(GenerationTest, ExistingOutputIsReplacedAfterOkAndKeptAfterCancel) {
    // The former content is longer than the script, so a replacement that kept the old length
    // would leave a tail that the exact comparison below would catch.
    WriteFile(outputPath, "precious former content that is longer than the script");
    EXPECT_EQ(Run(outputPath, {IDCANCEL}), (Messages{kQuestion, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), "precious former content that is longer than the script");

    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kSuccess}));
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy("a.dwg", "a") + Copy("b.dwg", "b") + kFooter);

    // The question is asked for existing output on every run, even when this program wrote that
    // output.
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kSuccess}))
        << "a second run with the same path asks again";
}

TEST_F(GenerationTest, AnythingAtTheOutputPathGetsTheQuestion) {
    // A dangling link counts as something at the output path: the question is asked, and
    // cancelling does not create the file it points to.
    ASSERT_EQ(::symlink("nowhere.scr", outputPath.c_str()), 0);
    EXPECT_EQ(Run(outputPath, {IDCANCEL}), (Messages{kQuestion, kCancelled}));
    EXPECT_FALSE(std::filesystem::exists(root + "/nowhere.scr"));

    // A file with mode 0 still gets the question; its rights are restored before it is read back.
    const std::string locked = root + "/locked.scr";
    WriteFile(locked, "keep");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(Run(locked, {IDCANCEL}), (Messages{kQuestion, kCancelled}));
    ::chmod(locked.c_str(), 0600);
    EXPECT_EQ(ReadFile(locked), "keep");
}

// What each failing run shows, and what it leaves at the output path.
enum class OutputAfter { kMissing, kUntouched, kEmpty };

// arrange prepares the fixture, answers feed the prompter, messages is the full expected sequence,
// and output says what must stand at the output path afterwards.
struct FailureCase {
    const char* scenario;
    std::function<void(GenerationTest&)> arrange;
    std::deque<int> answers;
    std::vector<ShownMessage> messages;
    OutputAfter output;
};

// gtest prints a parameter through PrintTo, so a failing row is named by its scenario.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.scenario;
}

// The content of a file, or what else stands at the path.
std::string Snapshot(const std::string& path) {
    // A folder at the output path yields a marker instead of content, so a folder left in place
    // still compares equal.
    if (std::filesystem::is_directory(path)) {
        return "(folder)";
    }
    return std::filesystem::exists(path) ? ReadFile(path) : "(missing)";
}

class RunFailureTest : public GenerationTest, public ::testing::WithParamInterface<FailureCase> {};

const std::string kFormer = "former content";

TEST_P(RunFailureTest, ShowsItsMessagesAndLeavesTheFilesAsTheyMustBe) {
    const FailureCase& c = GetParam();
    // Read before arrange, so rows that link to the base script or point elsewhere are still
    // checked against the original text.
    const std::string baseBefore = ReadFile(basePath);
    c.arrange(*this);
    // Untouched rows with nothing at the path get a former file, so untouched is checked against
    // real content; a folder or link placed by arrange is kept as it is.
    if (c.output == OutputAfter::kUntouched && !std::filesystem::exists(outputPath)) {
        WriteFile(outputPath, kFormer);
    }
    const std::string outputBefore = Snapshot(outputPath);

    EXPECT_EQ(Run(saveAnswer, c.answers), c.messages);
    // The front ends act on the outcome, never on the texts: it must name the warning shown.
    std::optional<std::string> warningShown;
    // The last exclamation message other than the cancellation counts as the warning; rows that
    // show only the cancellation expect no warning in the outcome.
    for (const ShownMessage& message : c.messages) {
        if (message != kCancelled && message.type == MB_ICONEXCLAMATION) {
            warningShown = message.text;
        }
    }
    EXPECT_FALSE(outcome.Generated());
    // The outcome's warning, turned into text, must equal the warning shown: the /dev/full row
    // shows none, so its outcome must carry none.
    EXPECT_EQ(outcome.warning ? std::optional<std::string>(Text(*outcome.warning)) : std::nullopt,
              warningShown);

    switch (c.output) {
        case OutputAfter::kMissing:
            EXPECT_FALSE(std::filesystem::exists(outputPath));
            break;
        case OutputAfter::kUntouched:
            EXPECT_EQ(Snapshot(outputPath), outputBefore);
            break;
        // Empty means the output was created, or an existing one emptied, before the failure was
        // found.
        case OutputAfter::kEmpty:
            EXPECT_EQ(ReadFile(outputPath), "");
            break;
    }
    // The base path may be a folder, a FIFO, a device or empty text, so it is read back only when
    // it is a regular file.
    if (std::filesystem::is_regular_file(basePath)) {
        EXPECT_EQ(ReadFile(basePath), baseBefore) << "the base script is never written";
    }
}

// Arrangements shared by several rows.
void ExistingOutput(GenerationTest& t) {
    // Shared by rows that need a file already at the output path, which makes the run ask the
    // question.
    WriteFile(t.outputPath, kFormer);
}

// The rows show the order of the checks: folder failures leave no output, so the folder is checked
// before the output is created, while base script failures leave it empty, so the base script is
// opened after.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFailureTest,
    ::testing::Values(
        FailureCase{"save dialog cancelled",
                    [](GenerationTest& run) { run.saveAnswer.reset(); },
                    {},
                    {kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"overwrite answered cancel",
                    ExistingOutput,
                    {IDCANCEL},
                    {kQuestion, kCancelled},
                    OutputAfter::kUntouched},
        FailureCase{"output in a missing folder",
                    [](GenerationTest& run) { run.saveAnswer = run.root + "/missing/all.scr"; },
                    {},
                    {kOutputWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"output is a folder",
                    [](GenerationTest& run) { std::filesystem::create_directory(run.outputPath); },
                    {},
                    {kQuestion, kOutputWarning, kCancelled},
                    OutputAfter::kUntouched},
        FailureCase{"no base script chosen",
                    [](GenerationTest& run) { run.settings.m_strBaseScript = ""; },
                    {},
                    {kBaseWarning, kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{
            "base script missing",
            [](GenerationTest& run) { run.settings.m_strBaseScript = run.root + "/gone.scr"; },
            {},
            {kBaseWarning, kCancelled},
            OutputAfter::kEmpty},
        FailureCase{"base script is a folder",
                    [](GenerationTest& run) { run.settings.m_strBaseScript = run.target; },
                    {},
                    {kBaseWarning, kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{"base script is a FIFO",
                    [](GenerationTest& run) {
                        // The FIFO is created with no writer and given as the base script.
                        const std::string fifo = run.root + "/fifo";
                        ::mkfifo(fifo.c_str(), 0600);
                        run.settings.m_strBaseScript = fifo;
                    },
                    {},
                    {kBaseWarning, kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{"base script is /dev/zero",
                    [](GenerationTest& run) { run.settings.m_strBaseScript = "/dev/zero"; },
                    {},
                    {kBaseWarning, kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{"existing output emptied before the base warning",
                    [](GenerationTest& run) {
                        ExistingOutput(run);
                        // The question is answered OK, so the former output is emptied before the
                        // missing base script is found.
                        run.settings.m_strBaseScript = run.root + "/gone.scr";
                    },
                    {IDOK},
                    {kQuestion, kBaseWarning, kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{"output is the base script",
                    [](GenerationTest& run) { run.saveAnswer = run.basePath; },
                    {IDOK},
                    {kQuestion, kBaseWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{
            "output is a hard link to the base script",
            [](GenerationTest& run) { ::link(run.basePath.c_str(), run.outputPath.c_str()); },
            {IDOK},
            {kQuestion, kBaseWarning, kCancelled},
            OutputAfter::kUntouched},
        FailureCase{
            "output is a symbolic link to the base script",
            [](GenerationTest& run) { ::symlink(run.basePath.c_str(), run.outputPath.c_str()); },
            {IDOK},
            {kQuestion, kBaseWarning, kCancelled},
            OutputAfter::kUntouched},
        FailureCase{"write error on /dev/full",
                    [](GenerationTest& run) { run.saveAnswer = "/dev/full"; },
                    {IDOK},
                    {kQuestion, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"base script larger than memory",
                    [](GenerationTest& run) { run.memoryLimit = 16; },
                    {},
                    {kCancelled},
                    OutputAfter::kEmpty},
        FailureCase{"target folder text empty",
                    [](GenerationTest& run) { run.settings.m_strTargetFolder = ""; },
                    {},
                    {kFolderWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{
            "target folder missing",
            [](GenerationTest& run) { run.settings.m_strTargetFolder = run.root + "/nope"; },
            {},
            {kFolderWarning, kCancelled},
            OutputAfter::kMissing},
        FailureCase{"target folder is a file",
                    [](GenerationTest& run) { run.settings.m_strTargetFolder = run.basePath; },
                    {},
                    {kFolderWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"target folder path with a line feed",
                    [](GenerationTest& run) {
                        // The folder exists and holds a drawing, so only the line feed in its path
                        // is refused, and no output is created.
                        run.settings.m_strTargetFolder = run.root + "/dw\ng";
                        std::filesystem::create_directory(run.settings.m_strTargetFolder);
                        WriteFile(run.settings.m_strTargetFolder + "/a.dwg", "drawing a");
                    },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        // The folder's text reaches every copy through <TARGET_FOLDER> as typed, even where
        // the folder it leads to is clean.
        FailureCase{"link named with a line feed to a clean folder",
                    [](GenerationTest& run) {
                        run.settings.m_strTargetFolder = run.root + "/link\nERASE ALL";
                        // The link leads to the clean target, yet its own name, with the line
                        // feed, is the folder text the run was given.
                        std::filesystem::create_directory_symlink(run.target,
                                                                  run.settings.m_strTargetFolder);
                    },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"existing output kept when the folder is missing",
                    [](GenerationTest& run) {
                        ExistingOutput(run);
                        // The folder is checked after the question but before the output is
                        // opened, so the former file keeps its content.
                        run.settings.m_strTargetFolder = run.root + "/nope";
                    },
                    {IDOK},
                    {kQuestion, kFolderWarning, kCancelled},
                    OutputAfter::kUntouched},
        FailureCase{"name with a line feed",
                    [](GenerationTest& run) { WriteFile(run.target + "/x\nERASE ALL\n.dwg", ""); },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        // The folder text looks harmless, but the absolute path that every full path begins
        // with holds a line feed.
        FailureCase{"folder reached through a link to a folder with a line feed",
                    [](GenerationTest& run) {
                        std::filesystem::create_directory(run.root + "/bad\nQUIT Y\nx");
                        WriteFile(run.root + "/bad\nQUIT Y\nx/a.dwg", "");
                        // The link's name is clean; the line feed is only in the folder it
                        // resolves to.
                        std::filesystem::create_directory_symlink(run.root + "/bad\nQUIT Y\nx",
                                                                  run.root + "/link");
                        run.settings.m_strTargetFolder = run.root + "/link";
                    },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"folder given as . inside a folder with a line feed",
                    [](GenerationTest& run) {
                        std::filesystem::create_directory(run.root + "/bad\nQUIT Y\nx");
                        WriteFile(run.root + "/bad\nQUIT Y\nx/a.dwg", "");
                        // . is resolved from the current directory, whose absolute path holds the
                        // line feed.
                        std::filesystem::current_path(run.root + "/bad\nQUIT Y\nx");
                        run.settings.m_strTargetFolder = ".";
                    },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"parent folder with a line feed reached through a link",
                    [](GenerationTest& run) {
                        std::filesystem::create_directories(run.root + "/p\nQUIT Y/dwg");
                        WriteFile(run.root + "/p\nQUIT Y/dwg/a.dwg", "");
                        // The link p leads to a parent whose real name holds a line feed, so
                        // root/p/dwg resolves through it.
                        std::filesystem::create_directory_symlink(run.root + "/p\nQUIT Y",
                                                                  run.root + "/p");
                        run.settings.m_strTargetFolder = run.root + "/p/dwg";
                    },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"name with a carriage return",
                    [](GenerationTest& run) { WriteFile(run.target + "/x\r.dwg", ""); },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing},
        FailureCase{"name with a tab",
                    [](GenerationTest& run) { WriteFile(run.target + "/x\t.dwg", ""); },
                    {},
                    {kControlWarning, kCancelled},
                    OutputAfter::kMissing}),
    testing::ScenarioName());

TEST_F(GenerationTest, FilesHeldByAnotherRunAreNeitherOpenedNorEmptied) {
    WriteFile(outputPath, kFormer);
    // The POSIX layer's own output handle is kept open and written, and the run's attempt to open
    // the same file ends in the output warning with the content kept.
    auto heldOutput = posix.OpenOutput(outputPath);
    ASSERT_NE(heldOutput, nullptr);
    heldOutput->Write(kFormer.data(), kFormer.size());
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kOutputWarning, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), kFormer);
    // Closed before the second part, so only the base script is held from here on.
    heldOutput->Close();

    // With the base script held, the output is still opened and emptied, then the base warning
    // follows, and the base text stays as it was.
    auto heldBase = posix.OpenBaseScript(basePath);
    ASSERT_NE(heldBase, nullptr);
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kBaseWarning, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), "");
    EXPECT_EQ(ReadFile(basePath), kBase);
}

TEST_F(GenerationTest, SparseBaseScriptLargerThanMemoryCancelsAtOnce) {
    // One shifted left by 30 is one GiB, so this is 64 GiB.
    constexpr std::uint64_t k64GiB = std::uint64_t{64} << 30;
    // A machine with 64 GiB or more to spare gets a smaller figure: the base script must be
    // larger than the memory the run may use on every machine, not only on small ones.
    memoryLimit = std::min(memoryLimit, k64GiB / 2);
    // truncate extends the file without writing data, which makes a sparse 64 GiB base script.
    ASSERT_EQ(::truncate(basePath.c_str(), static_cast<off_t>(k64GiB)), 0);
    EXPECT_EQ(Run(), Messages{kCancelled});
    EXPECT_EQ(ReadFile(outputPath), "");
}

// The base script is held with two bytes more than the file: a limit of exactly that runs, one
// byte less cancels before anything but the output's creation.
TEST_F(GenerationTest, BaseScriptThatJustFitsTheMemoryLimitRuns) {
    // kBase is 48 bytes, so a limit of 50 runs and a limit of 49 cancels.
    memoryLimit = kBase.size() + 2;
    EXPECT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy("a.dwg", "a") + Copy("b.dwg", "b") + kFooter);

    memoryLimit = kBase.size() + 1;
    // The first run's output exists, so the question comes before the cancel, and the output is
    // left empty.
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), "");
}

TEST_F(GenerationTest, FolderRemovedAfterTheCheckEndsWithTheFolderWarning) {
    InstrumentedFileSystem racing(posix);
    // afterEach fires once the named operation has returned, so the folder passes its check and is
    // removed right after it.
    racing.afterEach = [&](const std::string& operation) {
        if (operation == "CanEnterAndList") {
            std::filesystem::remove_all(target);
        }
    };
    EXPECT_EQ(Run(outputPath, {}, &racing), (Messages{kFolderWarning, kCancelled}));
    EXPECT_FALSE(std::filesystem::exists(outputPath)) << "the check ahead finds it gone";
}

TEST_F(GenerationTest, FolderRemovedAfterEnteringEndsWithTheFolderWarning) {
    InstrumentedFileSystem racing(posix);
    // The check ahead enters the folder and comes back; the run itself enters it third.
    racing.afterEach = [&, entered = 0](const std::string& operation) mutable {
        if (operation == "ChangeDirectory" && ++entered == 3) {
            std::filesystem::remove_all(target);
        }
    };
    EXPECT_EQ(Run(outputPath, {}, &racing), (Messages{kSuccess}))
        << "the names were read ahead, and the run stands in the folder it read";
    EXPECT_EQ(ReadFile(outputPath), kHeader + Copy("a.dwg", "a") + Copy("b.dwg", "b") + kFooter);
}

// The run cannot enter the folder it read ahead: it must not write the entries of wherever it
// stands instead, nor those it read, as if the folder were still there.
TEST_F(GenerationTest, FolderGoneBeforeTheRunEntersItEndsWithTheFolderWarning) {
    InstrumentedFileSystem racing(posix);
    // beforeEach fires before the third ChangeDirectory, so the run's own entry into the folder
    // finds it gone.
    racing.beforeEach = [&, entered = 0](const std::string& operation) mutable {
        if (operation == "ChangeDirectory" && ++entered == 3) {
            std::filesystem::remove_all(target);
        }
    };
    EXPECT_EQ(Run(outputPath, {}, &racing), (Messages{kFolderWarning, kCancelled}));
    // The header was written before the folder was entered, and nothing was written after it.
    EXPECT_EQ(ReadFile(outputPath), kHeader) << "nothing but what was written before";
    // After the run, the current directory is not the removed folder.
    EXPECT_NE(std::filesystem::current_path().string(), target);
}

TEST_F(GenerationTest, ListingThatFailsPartWayCostsNoFile) {
    InstrumentedFileSystem failing(posix);
    // listingFails makes the layer's listing fail part way; the run reports the folder warning
    // instead of writing a script for an empty folder.
    failing.listingFails = true;
    EXPECT_EQ(Run(outputPath, {}, &failing), (Messages{kFolderWarning, kCancelled}));
    EXPECT_FALSE(std::filesystem::exists(outputPath))
        << "a failed listing is never an empty folder";
}

// Saved into the folder it lists, the new script is one of its entries, in its place by name.
TEST_F(GenerationTest, ScriptSavedIntoTheFolderIsOneOfItsEntries) {
    outputPath = target + "/all.scr";
    ASSERT_EQ(Run(), Messages{kSuccess});
    EXPECT_EQ(ReadFile(outputPath),
              kHeader + Copy("a.dwg", "a") + Copy("all.scr", "all") + Copy("b.dwg", "b") + kFooter);
}

// The user agreed to replace the file, but a name that the run refuses is found before the
// file is opened: refusing it costs nothing.
TEST_F(GenerationTest, RefusedNameLeavesTheFileToReplaceAsItWas) {
    WriteFile(outputPath, "former");
    // IDOK is answered below, yet the former content survives, because the refused name ends the
    // run first.
    WriteFile(target + "/x\nERASE ALL\n.dwg", "");
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kControlWarning, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), "former");
}

// The window's run, with this process's own rights (root's in CI): a file that grants nobody
// the right to write is kept, as it is for a user without them.
TEST_F(GenerationTest, OutputThatNobodyMayWriteIsKeptWhoeverRuns) {
    WriteFile(outputPath, "former");
    // Mode 0444 grants read to everyone and write to nobody.
    ASSERT_EQ(::chmod(outputPath.c_str(), 0444), 0);
    EXPECT_EQ(Run(outputPath, {IDOK}), (Messages{kQuestion, kOutputWarning, kCancelled}));
    EXPECT_EQ(ReadFile(outputPath), "former");
}

// Rows that need a missing permission to bite: run without root's rights.
TEST_F(GenerationTest, MissingRightsEndWithTheirWarnings) {
    ::chmod(root.c_str(), 0755);
    ::chmod(target.c_str(), 0755);
    ::chmod(basePath.c_str(), 0644);
    // 0444 makes a read-only output, 0200 a base script its owner may write but not read, 0300 a
    // folder that can be entered and written but not listed, and 0777 a folder where the
    // unprivileged run may create outputs.
    const std::string readOnly = root + "/readonly.scr";
    WriteFile(readOnly, kFormer);
    ::chmod(readOnly.c_str(), 0444);
    const std::string unreadableBase = root + "/secret.scr";
    WriteFile(unreadableBase, kBase);
    ::chmod(unreadableBase.c_str(), 0200);
    const std::string closedFolder = root + "/closed";
    std::filesystem::create_directory(closedFolder);
    ::chmod(closedFolder.c_str(), 0300);
    const std::string writable = root + "/out";
    std::filesystem::create_directory(writable);
    ::chmod(writable.c_str(), 0777);

    // Each row's mismatch is appended to a string that the unprivileged run returns, so an empty
    // string means every row passed.
    const std::string failure = testing::RunUnprivileged([&]() -> std::string {
        std::string problems;
        auto expect = [&](const char* row, const Messages& got, const Messages& want) {
            if (got != want) {
                problems += std::string(row) + ": unexpected messages; ";
            }
        };
        expect("read-only output", Run(readOnly, {IDOK}), {kQuestion, kOutputWarning, kCancelled});
        if (ReadFile(readOnly) != kFormer) {
            problems += "read-only output changed; ";
        }
        // Only one setting is bad per row: the base script is restored before the folder row, so
        // the folder is the only failure there.
        settings.m_strBaseScript = unreadableBase;
        expect("unreadable base script", Run(writable + "/a.scr"), {kBaseWarning, kCancelled});
        settings.m_strBaseScript = basePath;
        settings.m_strTargetFolder = closedFolder;
        expect("unreadable target folder", Run(writable + "/b.scr"), {kFolderWarning, kCancelled});
        // A folder that cannot be listed must leave no output behind, as in the folder rows of the
        // table.
        if (std::filesystem::exists(writable + "/b.scr")) {
            problems += "output created for an unreadable folder; ";
        }
        return problems;
    });
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace quillet
