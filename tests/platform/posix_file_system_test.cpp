/*
 * Exercises PosixFileSystem and the free output functions against real files in a fresh temporary
 * folder for each test. It covers existence and identity checks, folder rights, opening, writing
 * and refusing outputs, reading a base script, listing folders, and handling the current directory
 * and absolute paths. Each TEST_F gets its own TempDir and PosixFileSystem from the fixture, and
 * joins names onto the folder with TempDir's / operator. Checks that depend on permission bits run
 * their calls inside RunUnprivileged and hand back the first failure as a text, empty when all
 * passed, so that root's rights cannot hide a refusal. Tests that change directory hold a
 * CurrentDirectoryGuard for their whole body.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/folder_listing.h"
#include "platform/replacement_output.h"
#include "support/descriptors.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "texts/texts.h"

namespace quillet::platform {
namespace {

using quillet::testing::CurrentDirectoryGuard;
using quillet::testing::OpenDescriptors;
using quillet::testing::ReadFile;
using quillet::testing::RunUnprivileged;
using quillet::testing::TempDir;
using quillet::testing::WriteFile;
using namespace std::string_literals;

// gtest builds a new fixture object for every TEST_F, so no file and no PosixFileSystem state
// carries over from one test to the next.
class PosixFileSystemTest : public ::testing::Test {
protected:
    TempDir dir;
    PosixFileSystem fileSystem;
};

// Exists must answer for the entry itself, whatever its kind or rights: a file nobody may read, a
// link whose target is missing and a fifo all count.
TEST_F(PosixFileSystemTest, ExistsForEverythingAtThePathEvenWhatCannotBeRead) {
    WriteFile(dir / "plain", "x");
    WriteFile(dir / "locked", "x");
    ::chmod((dir / "locked").c_str(), 0);
    // The link names "nowhere", which does not exist, so only the link itself can make Exists
    // true.
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    for (const char* name : {"plain", "locked", "dangling", "fifo"}) {
        EXPECT_TRUE(fileSystem.Exists(dir / name)) << name;
    }
    EXPECT_TRUE(fileSystem.Exists(dir.Path()));
    EXPECT_FALSE(fileSystem.Exists(dir / "missing"));
    EXPECT_FALSE(fileSystem.Exists(""));
    // The s suffix keeps the NUL inside the std::string. Read as a C string, the path would stop
    // at dir.Path(), which exists, so false shows that the call does not stop at the NUL.
    EXPECT_FALSE(fileSystem.Exists(dir.Path() + "\0/missing"s))
        << "a NUL byte must not cut the path";
}

// Identity, not spelling, decides here: a hard link, a relative symbolic link and a path with a
// "/./" segment all name base.scr.
TEST_F(PosixFileSystemTest, IsSameFileSeesThroughHardAndSymbolicLinks) {
    WriteFile(dir / "base.scr", "x");
    WriteFile(dir / "other.scr", "x");
    ASSERT_EQ(::link((dir / "base.scr").c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(::symlink("base.scr", (dir / "soft").c_str()), 0);

    EXPECT_TRUE(fileSystem.IsSameFile(dir / "base.scr", dir / "base.scr"));
    EXPECT_TRUE(fileSystem.IsSameFile(dir / "hard", dir / "base.scr"));
    EXPECT_TRUE(fileSystem.IsSameFile(dir / "soft", dir / "base.scr"));
    EXPECT_TRUE(fileSystem.IsSameFile(dir.Path() + "/./base.scr", dir / "base.scr"));
    EXPECT_FALSE(fileSystem.IsSameFile(dir / "other.scr", dir / "base.scr"));
    // A path that does not resolve, on either side, gives false rather than an error.
    EXPECT_FALSE(fileSystem.IsSameFile(dir / "missing", dir / "base.scr"));
    EXPECT_FALSE(fileSystem.IsSameFile(dir / "base.scr", ""));
}

// Links to folders are followed and the root folder passes; an empty path, a missing one and a
// regular file do not.
TEST_F(PosixFileSystemTest, CanEnterAndListOnlyFoldersWithTheRights) {
    WriteFile(dir / "file", "x");
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("sub", (dir / "link").c_str()), 0);

    EXPECT_TRUE(fileSystem.CanEnterAndList(dir / "sub"));
    EXPECT_TRUE(fileSystem.CanEnterAndList(dir / "link"));
    EXPECT_TRUE(fileSystem.CanEnterAndList("/"));
    EXPECT_FALSE(fileSystem.CanEnterAndList(""));
    EXPECT_FALSE(fileSystem.CanEnterAndList(dir / "missing"));
    EXPECT_FALSE(fileSystem.CanEnterAndList(dir / "file"));
}

// Runs without privileges because root passes the read and search checks whatever the mode bits
// say.
TEST_F(PosixFileSystemTest, CanEnterAndListRefusesFoldersWithoutReadOrSearchRights) {
    ::chmod(dir.Path().c_str(), 0755);
    // 0311 keeps write and search for the owner and search for the rest, but drops read for
    // everyone; 0666 on the next line keeps read and write but drops search.
    ASSERT_EQ(::mkdir((dir / "unreadable").c_str(), 0311), 0);
    ASSERT_EQ(::mkdir((dir / "unenterable").c_str(), 0666), 0);
    ASSERT_EQ(::mkdir((dir / "open").c_str(), 0755), 0);
    // The lambda returns the first broken expectation as a message, so the comparison with an
    // empty text shows which check failed.
    const std::string failure = RunUnprivileged([&]() -> std::string {
        if (fileSystem.CanEnterAndList(dir / "unreadable")) {
            return "a folder without read rights was taken as listable";
        }
        if (fileSystem.CanEnterAndList(dir / "unenterable")) {
            return "a folder without search rights was taken as enterable";
        }
        if (!fileSystem.CanEnterAndList(dir / "open")) {
            return "an open folder was refused";
        }
        return {};
    });
    EXPECT_EQ(failure, "");
}

// The second open must empty the file at once, before any write, and a 1 MiB write must then
// arrive in full.
TEST_F(PosixFileSystemTest, OutputIsCreatedOrEmptiedAndWrittenWhole) {
    const std::string path = dir / "out.scr";
    {
        auto output = fileSystem.OpenOutput(path);
        ASSERT_NE(output, nullptr);
        output->Write("abc", 3);
        // A zero-length write is accepted before Close.
        output->Write("", 0);
        output->Close();
    }
    EXPECT_EQ(ReadFile(path), "abc");

    WriteFile(path, "a much longer former content");
    auto output = fileSystem.OpenOutput(path);
    ASSERT_NE(output, nullptr);
    // The file is read before any write or Close, so the emptying must happen at open time.
    EXPECT_EQ(ReadFile(path), "") << "replaced, not appended to";
    std::string big(1 << 20, 'z');
    output->Write(big.data(), big.size());
    output->Close();
    EXPECT_EQ(ReadFile(path), big);
}

// Whoever runs the program, root included: a file that grants nobody the right to write keeps
// its content, and every other file is opened and emptied.
TEST_F(PosixFileSystemTest, OutputThatNobodyMayWriteIsRefusedEvenWithRootsRights) {
    // One permission mode and whether OpenOutput is expected to return an output for it.
    struct ModeCase {
        mode_t mode;
        bool opened;
    };
    // The refused modes 0444, 0400 and 0000 give write to no class at all. 0200, 0464 and 0446
    // each grant it to exactly one class (owner, group or others) and are opened.
    for (const ModeCase c : {ModeCase{0444, false}, ModeCase{0400, false}, ModeCase{0000, false},
                             ModeCase{0200, true}, ModeCase{0464, true}, ModeCase{0446, true}}) {
        // std::to_string prints the mode in decimal, so the trace for 0444 reads "mode 292".
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const std::string path = dir / "out.scr";
        // Removes and rewrites the file so that each mode starts from a new file holding "former".
        std::filesystem::remove(path);
        WriteFile(path, "former");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        auto output = fileSystem.OpenOutput(path);
        EXPECT_EQ(output != nullptr, c.opened);
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadFile(path), c.opened ? "" : "former");
    }
}

// Under umask 0222 a newly created file gets no write bit, yet the output opened for it must still
// take writes.
TEST_F(PosixFileSystemTest, OutputCreatedUnderAStrictUmaskIsStillWritten) {
    const mode_t previous = ::umask(0222);
    auto output = fileSystem.OpenOutput(dir / "new.scr");
    ::umask(previous);
    ASSERT_NE(output, nullptr) << "the file this run creates is its own to write";
    output->Write("abc", 3);
    output->Close();
    EXPECT_EQ(ReadFile(dir / "new.scr"), "abc");

    // The link's target does not exist yet; OpenOutput follows the link and creates target.scr
    // next to it.
    ASSERT_EQ(::symlink("target.scr", (dir / "dangling").c_str()), 0);
    auto throughLink = fileSystem.OpenOutput(dir / "dangling");
    ASSERT_NE(throughLink, nullptr) << "a dangling link's target is created, as before";
    throughLink->Write("x", 1);
    throughLink->Close();
    EXPECT_EQ(ReadFile(dir / "target.scr"), "x");
}

// While one output holds the file, a second OpenOutput or an OpenBaseScript of the same path is
// refused and must not empty it.
TEST_F(PosixFileSystemTest, HeldOutputIsNeitherOpenedNorEmptiedBySecondHolder) {
    const std::string path = dir / "out.scr";
    WriteFile(path, "held");
    auto first = fileSystem.OpenOutput(path);
    ASSERT_NE(first, nullptr);
    first->Write("new", 3);

    EXPECT_EQ(fileSystem.OpenOutput(path), nullptr);
    EXPECT_EQ(fileSystem.OpenBaseScript(path), nullptr);
    // "new" is visible before Close, so Write has already reached the file, and the refused opens
    // left it alone.
    EXPECT_EQ(ReadFile(path), "new");

    first->Close();
    // Close gives up the hold, so the same path opens again.
    EXPECT_NE(fileSystem.OpenOutput(path), nullptr) << "released by the close";
}

// A fifo without a reader, a folder, a path through a missing folder, an empty path and a path
// containing a NUL are each refused.
TEST_F(PosixFileSystemTest, OutputOpenFailsForFoldersMissingFoldersAndUnreadFifos) {
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(fileSystem.OpenOutput(fifo), nullptr) << "no reader: the open must fail, not wait";
    // A refusal that took longer than five seconds means the open waited for a reader before
    // failing.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    EXPECT_EQ(fileSystem.OpenOutput(dir.Path()), nullptr);
    EXPECT_EQ(fileSystem.OpenOutput(dir / "missing/out.scr"), nullptr);
    EXPECT_EQ(fileSystem.OpenOutput(""), nullptr);
    // Cut at the NUL, the path would end in "x", a file that could be created; the next line
    // checks that it was not.
    EXPECT_EQ(fileSystem.OpenOutput(dir / "x\0y"s), nullptr);
    EXPECT_FALSE(fileSystem.Exists(dir / "x")) << "the cut-short path must not be created";
}

// Every write to /dev/full fails with ENOSPC, which Write turns into a CFileException; Abort then
// gives the output up without a normal Close.
TEST_F(PosixFileSystemTest, WriteErrorsRaiseAndDevNullTakesEverything) {
    auto full = fileSystem.OpenOutput("/dev/full");
    ASSERT_NE(full, nullptr);
    EXPECT_THROW(full->Write("x", 1), CFileException);
    full->Abort();

    // /dev/null takes every byte, and Close must succeed there too.
    auto null = fileSystem.OpenOutput("/dev/null");
    ASSERT_NE(null, nullptr);
    null->Write("x", 1);
    EXPECT_NO_THROW(null->Close()) << "a device that cannot sync is no failure";
}

// A script long enough for the system to be asked, several times on the way, to start writing
// it out: every byte still arrives in its place, whichever of the three ways opened the file and
// however the pieces fall across those requests.
TEST_F(PosixFileSystemTest, LongOutputsArriveWholeWhileTheSystemWritesThemOut) {
    // Each line carries its own number, so a piece written at the wrong offset changes the content
    // the comparisons see.
    std::string script;
    // The loop stops at the first size of at least 21 << 20, which is 22,020,096 bytes.
    for (std::size_t line = 0; script.size() < (std::size_t{21} << 20); ++line) {
        script += "OPEN \"drawing-" + std::to_string(line) + ".dwg\"\r\n";
    }
    // One round of the four sizes covers 1 + 4093 + 1048583 + 3145727 = 4198404 bytes. The script
    // therefore takes a little over five rounds, and piece edges land on odd offsets.
    const std::array<std::size_t, 4> pieceSizes = {1, 4093, (std::size_t{1} << 20) + 7,
                                                   (std::size_t{3} << 20) - 1};
    // Cycles through pieceSizes, sending even-numbered pieces through Write and odd-numbered ones
    // through WriteParts, then closes the output.
    const auto writeInPieces = [&](OutputFile& output) {
        std::size_t at = 0;
        for (std::size_t index = 0; at < script.size(); ++index) {
            const std::size_t count =
                std::min(pieceSizes[index % pieceSizes.size()], script.size() - at);
            if (index % 2 == 0) {
                output.Write(script.data() + at, count);
            } else {
                // Cuts odd pieces in half: index 1 sends its 4093 bytes as 2046 and 2047, and
                // index 3 sends its 3145727 bytes as 1572863 and 1572864.
                const std::string_view whole(script.data() + at, count);
                const std::array<std::string_view, 2> parts = {whole.substr(0, count / 2),
                                                               whole.substr(count / 2)};
                output.WriteParts(parts);
            }
            at += count;
        }
        output.Close();
    };

    const std::string opened = dir / "opened.scr";
    WriteFile(opened, "old");
    auto output = fileSystem.OpenOutput(opened);
    ASSERT_NE(output, nullptr);
    writeInPieces(*output);
    // Compared through EXPECT_TRUE so that a failure does not print two 21 MiB strings.
    EXPECT_TRUE(ReadFile(opened) == script) << "the ordinary open";

    const std::string made = dir / "made.scr";
    // The same writes go through a file created by OpenNewOutput.
    auto newOutput = OpenNewOutput(made, CodePage::None);
    ASSERT_NE(newOutput, nullptr);
    writeInPieces(*newOutput);
    EXPECT_TRUE(ReadFile(made) == script) << "a file the run makes";

    const std::string replaced = dir / "replaced.scr";
    WriteFile(replaced, "old");
    // OpenReplacement hands back the file together with a reason, which is printed if the file is
    // null.
    Replacement replacement = OpenReplacement(replaced, CodePage::None);
    ASSERT_NE(replacement.file, nullptr) << replacement.reason;
    writeInPieces(*replacement.file);
    EXPECT_TRUE(ReadFile(replaced) == script) << "a replacement";
}

// Standard output may be a pipe that the shell left in non-blocking mode: a piece larger than
// the pipe must still arrive whole, in order, once the reader catches up.
TEST(WriteAllTest, WaitsForAFullNonBlockingPipeAndDeliversEveryByte) {
    // ends[0] is the read end and ends[1] the write end.
    std::array<int, 2> ends{};
    // Both ends are non-blocking, so once the pipe's buffer is full a write returns EAGAIN instead
    // of waiting.
    ASSERT_EQ(::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC), 0);
    std::string piece(std::size_t{1} << 20, '\0');
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // The letters repeat every 23 bytes, so a lost or doubled chunk shifts the pattern and
        // breaks the comparison.
        piece[i] = static_cast<char>('a' + i % 23);
    }

    std::string received;
    // Reads until end of file, which arrives only once the write end is closed after WriteAll
    // returns.
    std::thread reader([&] {
        std::array<char, 4096> chunk{};
        for (;;) {
            const ssize_t got = ::read(ends[0], chunk.data(), chunk.size());
            if (got == 0) {
                break;
            }
            // The read end is non-blocking as well, so an empty pipe yields -1 and the reader
            // waits a millisecond before trying again.
            if (got < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the writer is slow
                continue;
            }
            received.append(chunk.data(), static_cast<std::size_t>(got));
        }
    });
    // WriteAll must keep retrying on the full pipe instead of raising.
    EXPECT_NO_THROW(WriteAll(ends[1], piece.data(), piece.size()));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    // Prints only the sizes, not the 1 MiB contents.
    EXPECT_TRUE(received == piece) << received.size() << " of " << piece.size() << " bytes";
}

// CFileException::Error carries the errno of the failed write.
TEST(WriteAllTest, ReportsTheSystemsErrorAndAFullDevice) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    int error = 0;
    try {
        WriteAll(full, "x", 1);
    } catch (const CFileException& exception) {
        error = exception.Error();
    }
    ::close(full);
    EXPECT_EQ(error, ENOSPC);
    // -1 is no open descriptor, so the write fails and raises.
    EXPECT_THROW(WriteAll(-1, "x", 1), CFileException);
    // With a zero count, WriteAll does not raise even on the invalid descriptor -1.
    EXPECT_NO_THROW(WriteAll(-1, "", 0)) << "nothing to write touches nothing";
}

// OpenBaseScript follows links but opens only regular files; after a refusal, FailureReason gives
// the reason text.
TEST_F(PosixFileSystemTest, BaseScriptIsReadFromRegularFilesOnly) {
    const std::string path = dir / "base.scr";
    // The file is 29 bytes with a NUL at offset 24, so a read that stopped at the first NUL would
    // come back short.
    WriteFile(path, "OPEN <TARGET_FILEPATH>\r\n\0tail"s);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("base.scr", (dir / "link").c_str()), 0);
    // A link that names itself, which the system reports as ELOOP.
    ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);

    // Each refusal with the reason a message gives after the path.
    const std::string notAFile(Text(TextId::kNotARegularFile));
    // A folder reports the system's EISDIR text, while a fifo and a device report the
    // kNotARegularFile text. An empty path, a missing path and one containing a NUL report the
    // ENOENT text.
    const std::vector<std::pair<std::string, std::string>> refused{
        {dir.Path(), std::strerror(EISDIR)},
        {dir / "fifo", notAFile},
        {"/dev/zero", notAFile},
        {dir / "missing", std::strerror(ENOENT)},
        {dir / "loop", std::strerror(ELOOP)},
        {"", std::strerror(ENOENT)},
        {dir / "a\0b"s, std::strerror(ENOENT)},
    };
    for (const auto& [bad, reason] : refused) {
        EXPECT_EQ(fileSystem.OpenBaseScript(bad), nullptr) << bad;
        EXPECT_EQ(fileSystem.FailureReason(), reason) << bad;
    }

    auto base = fileSystem.OpenBaseScript(dir / "link");
    ASSERT_NE(base, nullptr);
    // 24 text bytes, the NUL and "tail" make 29.
    ASSERT_EQ(base->GetLength(), 29U);
    std::vector<char> buffer(40, '\0');
    // Asks for 35 bytes of a 29-byte file; buffer positions 29 to 39 must keep their zeros.
    base->Read(buffer.data(), 35);
    EXPECT_EQ(std::string(buffer.data(), 29), "OPEN <TARGET_FILEPATH>\r\n\0tail"s);
    EXPECT_TRUE(std::all_of(buffer.begin() + 29, buffer.end(), [](char c) { return c == '\0'; }))
        << "bytes the file does not deliver stay zero";
    // While base holds the script it cannot be opened a second time, and the reason says it is
    // held.
    EXPECT_EQ(fileSystem.OpenBaseScript(path), nullptr) << "held while the run reads it";
    EXPECT_EQ(fileSystem.FailureReason(), Text(TextId::kHeldByAnotherProgram));
    EXPECT_EQ(fileSystem.OpenOutput(path), nullptr);
    // The refused OpenOutput left all 29 bytes in place.
    EXPECT_EQ(ReadFile(path).size(), 29U) << "and never emptied by an output open";
    base->Close();
}

// Compares the open descriptors before and after. A double Abort, a Close, failed opens of a
// folder and an output dropped without Close or Abort must leave none behind.
TEST_F(PosixFileSystemTest, FilesLeakNoDescriptorOnAnyPath) {
    WriteFile(dir / "base.scr", "x");
    const auto before = OpenDescriptors();
    {
        auto output = fileSystem.OpenOutput(dir / "out.scr");
        auto base = fileSystem.OpenBaseScript(dir / "base.scr");
        ASSERT_NE(output, nullptr);
        ASSERT_NE(base, nullptr);
        output->Abort();
        // A second Abort on the same output must be harmless.
        output->Abort();
        base->Close();
        EXPECT_EQ(fileSystem.OpenOutput(dir.Path()), nullptr);
        EXPECT_EQ(fileSystem.OpenBaseScript(dir.Path()), nullptr);
    }
    {
        // Goes out of scope without Close or Abort, so only its destruction can release the
        // descriptor.
        auto dropped = fileSystem.OpenOutput(dir / "dropped.scr");
        ASSERT_NE(dropped, nullptr);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// Every name and its kind, in name order.
std::vector<std::pair<std::string, EntryKind>> NamesAndKinds(const NameList& listed) {
    // Takes names from operator[] and kinds from KindAt at the same index. Sorting the pairs makes
    // the comparison independent of the order the listing produced.
    std::vector<std::pair<std::string, EntryKind>> got;
    for (std::size_t i = 0; i < listed.Size(); ++i) {
        got.emplace_back(listed[i], listed.KindAt(i));
    }
    std::ranges::sort(got);
    return got;
}

// Lists the current folder after ChangeDirectory, then lists the same folder by path, then reads
// the current directory back.
TEST_F(PosixFileSystemTest, ListsTheCurrentDirectoryWithEveryKindOfName) {
    CurrentDirectoryGuard guard;
    // Names with a line feed, high bytes, a backslash and a length of 255 bytes must each come
    // back byte for byte.
    const std::vector<std::string> names{"a.dwg", "line\nfeed", "bad\xFF\xFE", "\x95\\.dwg",
                                         std::string(255, 'n')};
    for (const std::string& name : names) {
        WriteFile(dir / name, "");
    }
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("sub", (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("a.dwg", (dir / "to-file").c_str()), 0);
    ASSERT_TRUE(fileSystem.ChangeDirectory(dir.Path()));

    NameList listed;
    ASSERT_TRUE(fileSystem.ListCurrentDirectory(listed));
    // The current folder's listing includes "." and "..", both as folders. A link to a folder gets
    // its own kind, and a link to a file counts as kOther like the plain files.
    std::vector<std::pair<std::string, EntryKind>> expected{{".", EntryKind::kFolder},
                                                            {"..", EntryKind::kFolder},
                                                            {"sub", EntryKind::kFolder},
                                                            {"to-folder", EntryKind::kLinkToFolder},
                                                            {"to-file", EntryKind::kOther}};
    for (const std::string& name : names) {
        expected.emplace_back(name, EntryKind::kOther);
    }
    std::ranges::sort(expected);
    EXPECT_EQ(NamesAndKinds(listed), expected);

    // The same folder listed by its path: the same names and kinds, "." and ".." left out.
    NameList byPath;
    // ListFolder takes the folder with a trailing slash; canonical resolves any link in the
    // temporary folder's own path.
    ASSERT_TRUE(
        fileSystem.ListFolder(std::filesystem::canonical(dir.Path()).string() + "/", byPath));
    // Only "." and ".." differ from the first listing.
    std::erase_if(expected,
                  [](const auto& entry) { return entry.first == "." || entry.first == ".."; });
    EXPECT_EQ(NamesAndKinds(byPath), expected);

    std::string cwd;
    ASSERT_TRUE(fileSystem.CurrentDirectory(cwd));
    // CurrentDirectory reports the resolved path without a trailing slash.
    EXPECT_EQ(cwd, std::filesystem::canonical(dir.Path()).string());
}

// A link to ".." counts as a link to a folder, while a dangling link and a fifo are kOther.
TEST_F(PosixFileSystemTest, ListsAFolderWithTheKindOfEachEntry) {
    const std::string root = std::filesystem::canonical(dir.Path()).string() + "/";
    ASSERT_EQ(::mkdir((root + "sub").c_str(), 0700), 0);
    WriteFile(root + "a.dwg", "");
    ASSERT_EQ(::symlink("a.dwg", (root + "to-file").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (root + "to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("..", (root + "up").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (root + "dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((root + "fifo").c_str(), 0600), 0);

    NameList listed;
    ASSERT_TRUE(fileSystem.ListFolder(root, listed));
    const std::vector<std::pair<std::string, EntryKind>> expected{
        {"a.dwg", EntryKind::kOther},    {"dangling", EntryKind::kOther},
        {"fifo", EntryKind::kOther},     {"sub", EntryKind::kFolder},
        {"to-file", EntryKind::kOther},  {"to-folder", EntryKind::kLinkToFolder},
        {"up", EntryKind::kLinkToFolder}};
    EXPECT_EQ(NamesAndKinds(listed), expected) << "\".\" and \"..\" are never listed";

    NameList none;
    // A missing folder, a regular file given as a folder and a path containing a NUL are refused.
    // Cut at the NUL, the last path would name "sub", which exists.
    EXPECT_FALSE(fileSystem.ListFolder(root + "missing/", none));
    EXPECT_FALSE(fileSystem.ListFolder(root + "a.dwg/", none));
    EXPECT_FALSE(fileSystem.ListFolder(root + "sub\0x/"s, none));
}

// 0300 keeps write and search for the owner but no read; 0600 keeps read and write but no search.
TEST_F(PosixFileSystemTest, ListsNoFolderThatCannotBeReadOrEntered) {
    const std::string root = std::filesystem::canonical(dir.Path()).string() + "/";
    for (const auto& [name, mode] : {std::pair{"unreadable", 0300}, {"unenterable", 0600}}) {
        ASSERT_EQ(::mkdir((root + name).c_str(), 0700), 0);
        // Each folder gets a file, written while the owner still had every right, so a successful
        // listing would not be empty.
        WriteFile(root + name + "/a.dwg", "");
        ASSERT_EQ(::chmod((root + name).c_str(), static_cast<mode_t>(mode)), 0);
    }
    ::chmod(dir.Path().c_str(), 0755);
    const std::string failure = RunUnprivileged([&]() -> std::string {
        PosixFileSystem unprivileged;
        NameList names;
        if (unprivileged.ListFolder(root + "unreadable/", names)) {
            return "a folder that cannot be read was listed";
        }
        if (unprivileged.ListFolder(root + "unenterable/", names)) {
            return "a folder that cannot be entered was listed";
        }
        return {};
    });
    EXPECT_EQ(failure, "");
}

// Relative paths get the current directory in front. "." segments, doubled slashes and a trailing
// slash go, ".." stays, and backslashes and high bytes are kept as they are.
TEST_F(PosixFileSystemTest, AbsolutePathJoinsTheCurrentDirectoryAndDropsDotsAndDoubledSlashes) {
    CurrentDirectoryGuard guard;
    const std::string cwd = std::filesystem::canonical(dir.Path()).string();
    ASSERT_TRUE(fileSystem.ChangeDirectory(cwd));
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a.dwg", cwd + "/a.dwg"},
        {"./dwg//b.dwg", cwd + "/dwg/b.dwg"},
        {"dwg/./c.dwg/", cwd + "/dwg/c.dwg"},
        {"../x/../y", cwd + "/../x/../y"},  // ".." is the system's to resolve
        {"/abs//./p", "/abs/p"},
        {"/", "/"},
        {"\x95\\/\xFF", cwd + "/\x95\\/\xFF"},
    };
    for (const auto& [path, expected] : cases) {
        std::string absolute;
        EXPECT_TRUE(fileSystem.AbsolutePath(path, absolute)) << path;
        EXPECT_EQ(absolute, expected) << path;
    }
    std::string absolute;
    // An empty path and one containing a NUL are refused.
    EXPECT_FALSE(fileSystem.AbsolutePath("", absolute));
    EXPECT_FALSE(fileSystem.AbsolutePath("a\0b"s, absolute));
}

// Once the folder the process stands in is removed, its path can no longer be read, and neither it
// nor an empty path can be entered.
TEST_F(PosixFileSystemTest, CurrentDirectoryFailsOnceTheFolderIsRemoved) {
    CurrentDirectoryGuard guard;
    ASSERT_EQ(::mkdir((dir / "gone").c_str(), 0700), 0);
    ASSERT_TRUE(fileSystem.ChangeDirectory(dir / "gone"));
    ASSERT_EQ(::rmdir((dir / "gone").c_str()), 0);
    std::string cwd;
    EXPECT_FALSE(fileSystem.CurrentDirectory(cwd));
    EXPECT_FALSE(fileSystem.ChangeDirectory(dir / "gone"));
    EXPECT_FALSE(fileSystem.ChangeDirectory(""));
}

}  // namespace
}  // namespace quillet::platform
