/*
 * Exercises the Win32 file system layer against real files in a temporary folder. It covers
 * sharing while a file is held, byte-exact writes and reads, file identity, listing and the
 * current directory under code page 932, names the code page cannot spell, and the 260-byte limit
 * of ANSI paths. The fixture holds one Win32FileSystem built for code page 932, and it saves and
 * restores the process's current directory, which several cases change. Sharing from a second
 * process is checked by starting this same test program with the child switch. Two parameterized
 * suites add the pattern-length boundary and whole GenerateScript runs, each checking the messages
 * a ScriptedPrompter records and the output left behind.
 */
#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/folder_listing.h"
#include "core/generation.h"
#include "platform/system_info.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "support/scripted_prompter.h"
#include "win32/support.h"

namespace quillet {
namespace {

using platform::Win32FileSystem;
using testing::HeldFile;
using testing::ReadBytes;
using testing::ShownMessage;
using testing::TempFolder;
using testing::WriteBytes;

// Shift_JIS names whose second bytes are 0x5C, the byte of '\': ソ, 表 and 能.
const std::string kSo = "\x83\\";
// 表 is used both as a folder name and as a file title below, so a walk that treats its 0x5C byte
// as a separator would cut paths and titles in the middle of the character.
const std::string kHyou = "\x95\\";
const std::string kNou = "\x94\\";

// Each case starts and ends in the suite's own current directory: the run changes it.
class Win32FileSystemTest : public ::testing::Test {
protected:
    // The directory is read before any case body runs, because ChangeDirectory and
    // SetCurrentDirectory calls in the cases move the process's directory into m_dir and its
    // sub-folders.
    void SetUp() override {
        // MAX_PATH bytes hold any current directory the ANSI call returns, terminator included.
        char folder[MAX_PATH] = {};
        ::GetCurrentDirectoryA(MAX_PATH, folder);
        // Kept in the private part so derived parameterized fixtures cannot overwrite it.
        m_startFolder = folder;
    }
    // TearDown runs before the members are destroyed, so the process has left m_dir before m_dir's
    // destructor runs, and the next case does not start inside a folder of this one.
    void TearDown() override { ::SetCurrentDirectoryA(m_startFolder.c_str()); }

    // A folder whose full path with "\*.*" after it is exactly `length` bytes.
    [[nodiscard]] std::string FolderWithPatternOf(std::size_t length) const {
        // Subtracts the folder's own path, the backslash before the new name, and the four bytes
        // of "\*.*". For a 20-byte m_dir and a length of 259, the name is 259 - 20 - 1 - 4 = 234
        // 'd's, the folder is 255 bytes, and 255 + 4 = 259.
        const std::size_t nameLength = length - m_dir.Path().size() - 1 - 4;
        const std::string folder = m_dir / std::string(nameLength, 'd');
        // Streams the folder's size on failure, so a boundary case that could not even be created
        // is told apart from one that lists wrongly.
        EXPECT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE) << folder.size();
        return folder;
    }

    TempFolder m_dir;
    // Built for code page 932, so its path walks treat Shift_JIS lead bytes as the first half of a
    // character and never split at a 0x5C second byte.
    Win32FileSystem m_fileSystem{CodePage::Cp932};

private:
    std::string m_startFolder;
};

// The error code with which another process fails to open `path`, or 0 when it succeeds.
DWORD OpenFromAnotherProcess(const TempFolder& scratch, const std::string& action,
                             const std::string& path) {
    // Runs this test program again with the child switch, the action and the path, with scratch as
    // its working folder. The child's exit code carries the error code, so a separate process's
    // open is tested, not just this process's own handles.
    return testing::RunProcess(testing::ModulePath(), {testing::kChildSwitch, action, path},
                               scratch.Path())
        .exitCode;
}

// Each kind of handle the run opens must keep every other open out while it lasts: a second open
// by this process and both reading and writing from another process. Closing the handle must let
// others in again.
TEST_F(Win32FileSystemTest, HeldFilesRefuseEverySecondOpenFromAnyProcess) {
    WriteBytes(m_dir / "base.scr", "OPEN\r\n");
    struct Held {
        const char* what;
        std::string path;
        // The lambda stores the opened file in a variable outside the vector, so the handle stays
        // open until close() runs.
        std::function<bool()> open;  // the run's open, true when it succeeded
        std::function<void()> close;
    };
    // These two pointers outlive both lambdas that refer to them and keep each handle alive
    // between open() and close().
    std::unique_ptr<OutputFile> output;
    std::unique_ptr<BaseScriptFile> base;
    const std::vector<Held> cases{
        {"output", m_dir / "out.scr",
         [&] { return (output = m_fileSystem.OpenOutput(m_dir / "out.scr")) != nullptr; },
         [&] { output->Close(); }},
        {"base script", m_dir / "base.scr",
         [&] { return (base = m_fileSystem.OpenBaseScript(m_dir / "base.scr")) != nullptr; },
         [&] { base->Close(); }},
    };
    for (const Held& held : cases) {
        SCOPED_TRACE(held.what);
        ASSERT_TRUE(held.open());
        // OpenOutput on a held path returns null, and GetLastError is read right after it, before
        // any other call can change the thread's last error.
        EXPECT_EQ(m_fileSystem.OpenOutput(held.path), nullptr);
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(m_fileSystem.OpenBaseScript(held.path), nullptr);
        // Refused opens for read and for write show the handle was opened with no sharing at all.
        EXPECT_EQ(OpenFromAnotherProcess(m_dir, "open-read", held.path),
                  static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(OpenFromAnotherProcess(m_dir, "open-write", held.path),
                  static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // The handle is closed before the next check. Without this, the child's read would still
        // fail and the next case would start with the file held.
        held.close();
        // 0 is the child's exit code when its open succeeded.
        EXPECT_EQ(OpenFromAnotherProcess(m_dir, "open-read", held.path), 0U)
            << "closing lets others in again";
    }
}

// When another holder has the file open, Exists still sees it, but both opens fail and
// FailureReason gives the system's sharing-violation text. OpenOutput in particular must not
// truncate a file it could not get.
TEST_F(Win32FileSystemTest, FilesOfAnotherHolderAreNeitherOpenedNorEmptied) {
    const std::string path = m_dir / "kept.scr";
    WriteBytes(path, "kept\r\n");
    {
        // The inner scope ends the other hold before ReadBytes runs, so the final read sees the
        // file's contents without contention.
        const HeldFile other(path);
        EXPECT_TRUE(m_fileSystem.Exists(path));
        EXPECT_EQ(m_fileSystem.OpenOutput(path), nullptr);
        EXPECT_EQ(m_fileSystem.OpenBaseScript(path), nullptr);
        // FailureReason gives the system's text for the last failure, which here is the sharing
        // violation from OpenBaseScript.
        EXPECT_EQ(m_fileSystem.FailureReason(), platform::SystemErrorText(ERROR_SHARING_VIOLATION));
    }
    EXPECT_EQ(ReadBytes(path), "kept\r\n");
}

TEST_F(Win32FileSystemTest, WritesAndReadsBytesAsTheyAre) {
    const std::string path = m_dir / "bytes.scr";
    // The bytes include a bare LF, CR LF, a Shift_JIS pair with a 0x5C second byte, 0x1A (Ctrl-Z,
    // which C runtime text mode treats as end of file) and an embedded NUL. All of them must pass
    // through unchanged.
    const std::string bytes = std::string("a\nb\r\n\x95\\\x1A") + '\0' + "end";
    std::unique_ptr<OutputFile> output = m_fileSystem.OpenOutput(path);
    ASSERT_NE(output, nullptr);
    // The first write ends with "a\nb\r", splitting the CR from its LF across two calls. The
    // zero-length write in between must add nothing.
    output->Write(bytes.data(), 4);
    output->Write(bytes.data(), 0);
    output->Write(bytes.data() + 4, bytes.size() - 4);
    output->Close();
    EXPECT_EQ(ReadBytes(path), bytes) << "no CR added, no byte changed";

    std::unique_ptr<BaseScriptFile> base = m_fileSystem.OpenBaseScript(path);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->GetLength(), bytes.size());
    // The buffer is two bytes longer than the file and filled with '#'. Read fills exactly
    // bytes.size(), so the last two '#' show that nothing is written past the file's length.
    std::string read(bytes.size() + 2, '#');
    base->Read(read.data(), bytes.size());
    base->Close();
    EXPECT_EQ(read, bytes + "##") << "bytes past the file stay as they were";

    EXPECT_EQ(m_fileSystem.OpenBaseScript(m_dir / "missing.scr"), nullptr);
    const std::string missing = m_fileSystem.FailureReason();
    EXPECT_EQ(missing, platform::SystemErrorText(ERROR_FILE_NOT_FOUND));
    // The system's sentence, as a message's last part: no full stop, no line break.
    EXPECT_FALSE(missing.empty() || missing.ends_with('.') || missing.ends_with('\n')) << missing;
    // Opening a folder as a base script must fail.
    EXPECT_EQ(m_fileSystem.OpenBaseScript(m_dir.Path()), nullptr) << "a folder is no base script";
    // A path with an embedded NUL is "a\0b", 3 bytes, which an ANSI call would cut short at "a".
    // OpenOutput must refuse it rather than create a file named "a".
    EXPECT_EQ(m_fileSystem.OpenOutput(std::string("a\0b", 3)), nullptr);
}

// IsSameFile compares the files that two paths resolve to. It ignores letter case, "." and ".."
// segments, and whether a path is relative.
TEST_F(Win32FileSystemTest, TellsOneFileFromAnotherWhateverTheSpelling) {
    const std::string base = m_dir / "base.scr";
    WriteBytes(base, "OPEN\r\n");
    WriteBytes(m_dir / "other.scr", "OPEN\r\n");
    ASSERT_TRUE(::SetCurrentDirectoryA(m_dir.Path().c_str()));
    EXPECT_TRUE(m_fileSystem.IsSameFile(base, m_dir / "BASE.SCR"));
    // No "sub" folder exists, so "sub\.." can only be resolved within the path's text and not by
    // walking the disk.
    EXPECT_TRUE(m_fileSystem.IsSameFile(base, m_dir.Path() + "\\.\\sub\\..\\base.scr"));
    EXPECT_TRUE(m_fileSystem.IsSameFile("base.scr", base)) << "relative to the current folder";
    EXPECT_FALSE(m_fileSystem.IsSameFile(base, m_dir / "other.scr"));
    // A missing file is never the same as an existing one.
    EXPECT_FALSE(m_fileSystem.IsSameFile(base, m_dir / "missing.scr"));
    // Even while another holder has the file open, the comparison still finds it.
    const HeldFile held(base);
    EXPECT_TRUE(m_fileSystem.IsSameFile(m_dir / "Base.scr", base)) << "held, yet known";
}

// The folder m_dir\ソ表\能 has a 0x5C second byte in every character. The root that CurrentDirectory
// reports, and the paths and titles the listing builds, must keep each pair whole.
TEST_F(Win32FileSystemTest, ResolvesTheRootWithoutSplittingDoubleByteCharacters) {
    const std::string folder = m_dir / kSo + kHyou + "\\" + kNou;
    // The parent folder must exist before CreateDirectoryA can make the nested one.
    ASSERT_NE(::CreateDirectoryA((m_dir / kSo + kHyou).c_str(), nullptr), FALSE);
    ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE);
    WriteBytes(folder + "\\" + kHyou + ".dwg", "");

    ASSERT_TRUE(m_fileSystem.CanEnterAndList(folder));
    ASSERT_TRUE(m_fileSystem.ChangeDirectory(folder));
    std::string root;
    ASSERT_TRUE(m_fileSystem.CurrentDirectory(root));
    EXPECT_EQ(root, folder) << "ソ表\\能 stays whole";

    FolderListing listing(m_fileSystem, CodePage::Cp932);
    // kEntries is the opening result when the folder has entries to walk.
    ASSERT_EQ(listing.FindFile(), FolderListing::Opening::kEntries);
    std::vector<std::string> paths;
    bool more = true;
    // FindNextFile returns false on the last entry, but that entry's name and path are still read
    // before the loop ends, so the final entry is not lost.
    while (more) {
        more = listing.FindNextFile();
        if (listing.GetFileName() == kHyou + ".dwg") {
            // The file's title is the name with its ".dwg" removed, which leaves the two bytes of
            // 表.
            EXPECT_EQ(listing.GetFileTitle(), kHyou);
        }
        paths.push_back(listing.GetFilePath());
    }
    // Sorting makes the check independent of the order the system lists entries in. "." and ".."
    // sort before the 表 entry because '.' is 0x2E, below the lead byte 0x95.
    std::ranges::sort(paths);
    EXPECT_EQ(paths, (std::vector<std::string>{folder + "\\.", folder + "\\..",
                                               folder + "\\" + kHyou + ".dwg"}));

    // The first three bytes of m_dir's path are its drive root. After changing there, the root
    // comes back as two bytes with no trailing backslash.
    ASSERT_TRUE(m_fileSystem.ChangeDirectory(m_dir.Path().substr(0, 3)));  // "C:\"
    ASSERT_TRUE(m_fileSystem.CurrentDirectory(root));
    EXPECT_EQ(root, m_dir.Path().substr(0, 2)) << "a drive's root is the drive alone";
}

// The current-directory listing keeps hidden and system entries as well as "." and "..". Each
// entry is tagged kFolder or kOther.
TEST_F(Win32FileSystemTest, ListsEveryEntryHiddenAndFoldersIncluded) {
    WriteBytes(m_dir / "plan.dwg", "");
    WriteBytes(m_dir / ".hidden", "");
    WriteBytes(m_dir / "system.dwg", "");
    ::SetFileAttributesA((m_dir / "system.dwg").c_str(),
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    ASSERT_NE(::CreateDirectoryA((m_dir / "old").c_str(), nullptr), FALSE);
    ASSERT_TRUE(m_fileSystem.ChangeDirectory(m_dir.Path()));

    // Each name with its kind, in name order.
    const auto namesAndKinds = [](const NameList& names) {
        std::vector<std::pair<std::string, EntryKind>> listed;
        for (std::size_t index = 0; index < names.Size(); ++index) {
            listed.emplace_back(names[index], names.KindAt(index));
        }
        std::ranges::sort(listed);
        return listed;
    };
    std::vector<std::pair<std::string, EntryKind>> expected{
        {".", EntryKind::kFolder},       {"..", EntryKind::kFolder},
        {".hidden", EntryKind::kOther},  {"old", EntryKind::kFolder},
        {"plan.dwg", EntryKind::kOther}, {"system.dwg", EntryKind::kOther}};
    NameList names;
    ASSERT_TRUE(m_fileSystem.ListCurrentDirectory(names));
    EXPECT_EQ(namesAndKinds(names), expected);

    // The same folder listed by its path: the same names and kinds, "." and ".." left out.
    NameList byPath;
    // The folder is listed by its path with a trailing backslash, which gives the same entries
    // except "." and "..".
    ASSERT_TRUE(m_fileSystem.ListFolder(m_dir.Path() + "\\", byPath));
    // After sorting, "." and ".." are the first two pairs, since both are shorter than ".hidden"
    // and compare below it, so erasing the first two removes exactly those.
    expected.erase(expected.begin(), expected.begin() + 2);
    EXPECT_EQ(namesAndKinds(byPath), expected);
}

// Each name of the table as an entry, and as the listed folder itself: a name the code page
// cannot spell is marked, never passed off as its look-alike, and one it spells comes through
// as its exact bytes.
TEST_F(Win32FileSystemTest, MarksEveryNameAndFolderTheCodePageCannotSpell) {
    for (const testing::NameSample& sample : testing::NameSamples()) {
        SCOPED_TRACE(sample.label);
        // Each sample's name goes into both the folder's name (with ".d" after it) and a file
        // inside it. The folder is made with the wide call so that even names the code page cannot
        // spell can be created.
        const std::wstring folder = testing::Widen(m_dir.Path()) + L"\\" + sample.name + L".d";
        ASSERT_NE(::CreateDirectoryW(folder.c_str(), nullptr), FALSE);
        testing::WriteBytesW(folder + L"\\" + sample.name, "");
        testing::WriteBytesW(folder + L"\\plan.dwg", "");
        ASSERT_NE(::SetCurrentDirectoryW(folder.c_str()), FALSE);

        NameList names;
        ASSERT_TRUE(m_fileSystem.ListCurrentDirectory(names));
        // The 4 entries are ".", "..", the sample's file and plan.dwg.
        EXPECT_EQ(names.Size(), 4U);
        // The current folder's own name contains the sample name, so whether the code page can
        // spell the folder follows the sample.
        EXPECT_EQ(m_fileSystem.CanSpellCurrentDirectory(), testing::SpelledHere(sample));
        if (testing::SpelledHere(sample)) {
            EXPECT_TRUE(names.UnspellableNames().empty());
            std::string exact;
            // The expected bytes come from converting the wide name through UTF-8 into the ANSI
            // code page. The listing must produce these bytes exactly, not a look-alike
            // replacement.
            ASSERT_TRUE(testing::ToAnsi(testing::ToUtf8(sample.name), exact));
            bool found = false;
            for (std::size_t index = 0; index < names.Size(); ++index) {
                found = found || names[index] == exact;
            }
            EXPECT_TRUE(found) << "the name's exact bytes are listed";
        } else {
            // Only the sample's file is marked, because plan.dwg, ".", and ".." are spelled in any
            // code page.
            ASSERT_EQ(names.UnspellableNames().size(), 1U);
        }
        // The process leaves the sample's folder before the next sample, so each listing starts
        // from m_dir.
        ASSERT_NE(::SetCurrentDirectoryA(m_dir.Path().c_str()), FALSE);
    }
}

// The run over such a folder refuses before it opens the output, with its own message.
TEST_F(Win32FileSystemTest, RunRefusesANameTheCodePageCannotSpellBeforeOpeningTheOutput) {
    const std::string output = m_dir / "all.scr";
    const std::string base = m_dir / "base.scr";
    WriteBytes(base, "OPEN <TARGET_FILEPATH>\r\n");
    for (const testing::NameSample& sample : testing::NameSamples()) {
        SCOPED_TRACE(sample.label);
        // The folder's own name is ANSI. Only the file inside it carries the sample's wide name.
        const std::string folder = m_dir / (std::string("f-") + sample.label);
        ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE);
        testing::WriteBytesW(testing::Widen(folder) + L"\\" + sample.name, "");
        // Writing "former" before each run makes the output exist, so each run first asks the
        // overwrite question. The unchanged "former" then shows the file was never opened.
        WriteBytes(output, "former");

        // The prompter takes the output path and a single scripted answer, IDOK, for the overwrite
        // question.
        testing::ScriptedPrompter prompter(output, {IDOK});
        GenerateScript({base, folder, "H", "F"},
                       {prompter, m_fileSystem, CodePage::Cp932, platform::AvailableMemoryBytes()});
        if (testing::SpelledHere(sample)) {
            // For a spelled name, only the last message is checked, which is the success one.
            EXPECT_EQ(prompter.Shown().back().text, messages::kGenerated);
        } else {
            EXPECT_EQ(prompter.Shown(),
                      (std::vector<ShownMessage>{
                          {std::string(messages::kOverwriteQuestion), MB_OKCANCEL},
                          {std::string(messages::kUnspellableName), MB_ICONEXCLAMATION},
                          {std::string(messages::kCancelled), MB_ICONEXCLAMATION}}));
            EXPECT_EQ(ReadBytes(output), "former") << "refused before the output is opened";
        }
        ASSERT_NE(::SetCurrentDirectoryA(m_dir.Path().c_str()), FALSE);
    }
}

struct PatternLengthCase {
    const char* scenario;
    std::size_t patternLength;  // of the folder's full path with "\*.*"
    bool listed;
};

class PatternLengthTest : public Win32FileSystemTest,
                          public ::testing::WithParamInterface<PatternLengthCase> {};

// The listing resolves "*.*" into the system's 260-byte buffer, terminator included.
TEST_P(PatternLengthTest, FoldersListOnlyWhileTheirPatternFits) {
    const PatternLengthCase& c = GetParam();
    const std::string folder = FolderWithPatternOf(c.patternLength);
    EXPECT_EQ(m_fileSystem.CanEnterAndList(folder), c.listed);
    // ChangeDirectory may succeed even where listing fails. In that case CurrentDirectory must
    // still report failure, and it must report the folder unchanged only where the pattern fits.
    if (m_fileSystem.ChangeDirectory(folder)) {
        std::string root;
        EXPECT_EQ(m_fileSystem.CurrentDirectory(root), c.listed);
        if (c.listed) {
            EXPECT_EQ(root, folder);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternLengthTest,
                         ::testing::Values(PatternLengthCase{"short", 100, true},
                                           PatternLengthCase{"at 259 bytes", 259, true},
                                           PatternLengthCase{"at 260 bytes", 260, false},
                                           PatternLengthCase{"past 260 bytes", 263, false}),
                         testing::ScenarioName());

// Whole runs on the Win32 layer: what a person sees, and what becomes of both files.
struct RunCase {
    const char* scenario;
    // Prepares the output (and anything else) in the folder; returns what must stay held.
    std::function<std::unique_ptr<HeldFile>(const TempFolder&, std::string& output,
                                            std::string& folder)>
        prepare;
    // Each message in the list expects the information icon when it is kGenerated and the
    // exclamation icon otherwise.
    std::vector<std::string_view> messages;  // after the overwrite question, when asked
    const char* outputAfter;                 // nullptr: the script was written
};

class Win32RunTest : public Win32FileSystemTest, public ::testing::WithParamInterface<RunCase> {};

// A single run over m_dir\ソ表 with one file, 表.dwg. The base script's three placeholders must come
// out as that entry's path, title and folder between the header and footer lines. The single
// expected line shows that "." and ".." produce no copy.
TEST_P(Win32RunTest, ReportsAndKeepsFilesAsExpected) {
    const RunCase& c = GetParam();
    const std::string base = m_dir / "base.scr";
    const std::string baseText = "<TARGET_FILEPATH>|<TARGET_FNAMETITLE>|<TARGET_FOLDER>\r\n";
    WriteBytes(base, baseText);
    std::string folder = m_dir / kSo + kHyou;
    ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE);
    WriteBytes(folder + "\\" + kHyou + ".dwg", "");
    std::string output = m_dir / "out.scr";
    // prepare runs after the defaults are set, so a case can point output or folder elsewhere
    // before anything reads them.
    std::unique_ptr<HeldFile> held = c.prepare(m_dir, output, folder);
    // Whether the output exists is read after prepare, because prepare may create it or rename it.
    // It decides whether the overwrite question comes first among the expected messages.
    const bool existed = testing::PathExists(output);

    testing::ScriptedPrompter prompter(output, {IDOK});
    GenerateScript({base, folder, "H\r\n", "F\r\n"},
                   {prompter, m_fileSystem, CodePage::Cp932, platform::AvailableMemoryBytes()});
    // The hold is released before ReadBytes reads the output and base script back.
    held.reset();

    std::vector<ShownMessage> expected;
    if (existed) {
        expected.push_back({std::string(messages::kOverwriteQuestion), MB_OKCANCEL});
    }
    for (const std::string_view message : c.messages) {
        const bool good = message == messages::kGenerated;
        const auto icon = static_cast<unsigned>(good ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
        expected.push_back({std::string(message), icon});
    }
    EXPECT_EQ(prompter.Shown(), expected);
    EXPECT_EQ(ReadBytes(base), baseText) << "the base script is never touched";
    const std::string entry = folder + "\\" + kHyou + ".dwg";
    // With no outputAfter, the expected text is the header, the base line with each placeholder
    // filled in, and the footer.
    EXPECT_EQ(ReadBytes(output), c.outputAfter != nullptr
                                     ? std::string(c.outputAfter)
                                     : "H\r\n" + entry + "|" + kHyou + "|" + folder + "\r\nF\r\n");
}

std::unique_ptr<HeldFile> Nothing(const TempFolder&, std::string&, std::string&) {
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Win32RunTest,
    ::testing::Values(
        RunCase{"written in the system's order", Nothing, {messages::kGenerated}, nullptr},
        RunCase{"output held by another holder",
                [](const TempFolder&, std::string& output, std::string&) {
                    // The output exists with "kept", so the overwrite question is asked and
                    // answered OK. The open must still fail and leave "kept" in place.
                    WriteBytes(output, "kept");
                    return std::make_unique<HeldFile>(output);
                },
                {messages::kOutputOpenFailed, messages::kCancelled},
                "kept"},
        RunCase{"read-only output",
                [](const TempFolder&, std::string& output, std::string&) {
                    WriteBytes(output, "kept");
                    ::SetFileAttributesA(output.c_str(), FILE_ATTRIBUTE_READONLY);
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kOutputOpenFailed, messages::kCancelled},
                "kept"},
        RunCase{"output names the base script in other letters",
                [](const TempFolder& dir, std::string& output, std::string&) {
                    // On a case-insensitive system, BASE.SCR is the existing base script. The
                    // question is asked, and the base script, though it is also the output, must
                    // come out with its text unchanged.
                    output = dir / "BASE.SCR";
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kBaseScriptOpenFailed, messages::kCancelled},
                "<TARGET_FILEPATH>|<TARGET_FNAMETITLE>|<TARGET_FOLDER>\r\n"},
        RunCase{"base script held by another holder",
                [](const TempFolder& dir, std::string&, std::string&) {
                    // The output did not exist before. The empty expected output shows it was
                    // created before the base script's open failed.
                    return std::make_unique<HeldFile>(dir / "base.scr");
                },
                {messages::kBaseScriptOpenFailed, messages::kCancelled},
                ""},
        RunCase{"target folder missing",
                [](const TempFolder& dir, std::string&, std::string& folder) {
                    // The missing folder is the first and only failure, and no output file is left
                    // behind.
                    folder = dir / "missing";
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kTargetFolderOpenFailed, messages::kCancelled},
                "<missing>"},
        RunCase{"output path of 259 bytes",
                [](const TempFolder& dir, std::string& output, std::string&) {
                    // The name's length is chosen so that dir, a backslash and the name total 259
                    // bytes, which is the longest ANSI path. For a 20-byte dir, the name is 238
                    // 'o's.
                    output = dir / std::string(259 - dir.Path().size() - 1, 'o');
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kGenerated},
                nullptr},
        RunCase{"output path past 260 bytes",
                [](const TempFolder& dir, std::string& output, std::string&) {
                    // The ANSI calls take no longer path, whatever the file system could hold.
                    output = dir / std::string(270 - dir.Path().size() - 1, 'o');
                    // Here the total is 270 bytes, past the ANSI limit, so the output cannot be
                    // opened.
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kOutputOpenFailed, messages::kCancelled},
                "<missing>"},
        RunCase{"target folder too long to list",
                [](const TempFolder& dir, std::string&, std::string& folder) {
                    // The folder is 260 - 4 = 256 bytes, so its "\*.*" pattern is 260 bytes, the
                    // first length that PatternLengthTest shows cannot be listed.
                    folder = dir / std::string(260 - dir.Path().size() - 5, 'd');
                    ::CreateDirectoryA(folder.c_str(), nullptr);
                    return std::unique_ptr<HeldFile>();
                },
                {messages::kTargetFolderOpenFailed, messages::kCancelled},
                "<missing>"}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
