// quillet-cli's buffered output: the same bytes in fewer writes, and after a failure exactly
// what the unbuffered run would have left.
#include "cli/buffered_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/standard_output_file_system.h"
#include "core/folder_listing.h"
#include "core/generation.h"
#include "core/prompter.h"
#include "platform/posix/posix_file_system.h"
#include "support/instrumented_file_system.h"
#include "support/messages.h"
#include "support/run_folder.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace quillet::cli {
namespace {

using testing::CurrentDirectoryGuard;
using testing::InstrumentedFileSystem;
using testing::ReadFile;
using testing::RunFolder;
using testing::ScriptedPrompter;
using testing::ShownMessage;
using testing::TempDir;

// What reached the file beneath: its bytes, its write calls, and how it was closed. A disk
// with `room` bytes left takes what fits and then fails, as a full disk does.
struct Disk {
    std::string bytes;
    std::size_t writes = 0;
    std::size_t room = std::string::npos;
    bool closed = false;
    bool aborted = false;
};

class DiskFile final : public OutputFile {
public:
    explicit DiskFile(Disk& disk) : m_disk(disk) {}
    void Write(const char* bytes, std::size_t count) override {
        ++m_disk.writes;
        const std::size_t fits =
            std::min(count, m_disk.room - std::min(m_disk.room, m_disk.bytes.size()));
        m_disk.bytes.append(bytes, fits);
        if (fits < count) {
            throw CFileException(ENOSPC);
        }
    }
    void Close() override { m_disk.closed = true; }
    void Abort() noexcept override { m_disk.aborted = true; }

private:
    Disk& m_disk;
};

// A piece given whole (Write) or in parts (WriteParts), as the run gives them.
struct Piece {
    std::vector<std::string> parts;
    [[nodiscard]] std::string Joined() const {
        std::string joined;
        for (const std::string& part : parts) {
            joined += part;
        }
        return joined;
    }
};

void Hand(OutputFile& file, const Piece& piece) {
    if (piece.parts.size() == 1) {
        file.Write(piece.parts[0].data(), piece.parts[0].size());
        return;
    }
    const std::vector<std::string_view> views(piece.parts.begin(), piece.parts.end());
    file.WriteParts(views);
}

std::string JoinedFirst(const std::vector<Piece>& pieces, std::size_t count) {
    std::string joined;
    for (std::size_t index = 0; index < count; ++index) {
        joined += pieces[index].Joined();
    }
    return joined;
}

constexpr std::size_t kCapacity = 8;

struct CollectCase {
    const char* scenario;
    std::vector<Piece> pieces;
    std::size_t writes;  // write calls that reach the file beneath
};

TEST(BufferedOutputFile, SameBytesInFewerWrites) {
    const std::vector<CollectCase> cases{
        {"small pieces share writes", {{{"abc"}}, {{"def"}}, {{"ghi"}}}, 2},
        {"a piece that fills the buffer exactly", {{{"abcdefg"}}, {{"h"}}, {{"i"}}}, 2},
        {"a piece larger than the buffer goes through whole",
         {{{"ab"}}, {{"0123456789ABCDEF"}}, {{"c"}}},
         3},
        {"parts are collected like a whole piece",
         {{{"a", "", "bc"}}, {{"de", "f"}}, {{"0123", "4567", "89"}}},
         2},
        {"empty pieces write nothing", {{{""}}, {{"", ""}}, {{""}}}, 0},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        Disk disk;
        BufferedOutputFile file(std::make_unique<DiskFile>(disk), kCapacity);
        for (const Piece& piece : c.pieces) {
            Hand(file, piece);
        }
        file.Close();
        EXPECT_EQ(disk.bytes, JoinedFirst(c.pieces, c.pieces.size()));
        EXPECT_EQ(disk.writes, c.writes);
        EXPECT_TRUE(disk.closed);
        EXPECT_FALSE(disk.aborted);
    }
}

// Parts of every length up to well past the short copies, each of its own bytes, in one piece
// and piece after piece.
TEST(BufferedOutputFile, CopiesPartsOfEveryLength) {
    std::vector<std::string> parts;
    std::string expected;
    for (std::size_t length = 0; length <= 70; ++length) {
        std::string part;
        for (std::size_t at = 0; at < length; ++at) {
            part.push_back(static_cast<char>('!' + (length * 7 + at) % 90));
        }
        parts.push_back(part);
        expected += part;
    }
    Disk disk;
    BufferedOutputFile file(std::make_unique<DiskFile>(disk), 4096);
    Hand(file, Piece{parts});
    for (const std::string& part : parts) {
        Hand(file, Piece{{part}});
    }
    file.Close();
    EXPECT_EQ(disk.bytes, expected + expected);
}

const std::vector<Piece> kScript{{{"HEAD\r\n"}},
                                 {{"OPEN ", "/w/", "a.dwg", "\r\n"}},
                                 {{"OPEN /w/b.dwg\r\n"}},
                                 {{"OPEN ", "/w/", "c.dwg", "\r\n"}},
                                 {{"FOOT\r\n"}}};

// A run cancelled after N pieces (a read error, a listing that fails) leaves those N pieces.
TEST(BufferedOutputFile, AbortWritesEveryPieceHandedOver) {
    for (std::size_t handed = 0; handed <= kScript.size(); ++handed) {
        SCOPED_TRACE(handed);
        Disk disk;
        BufferedOutputFile file(std::make_unique<DiskFile>(disk), kCapacity);
        for (std::size_t index = 0; index < handed; ++index) {
            Hand(file, kScript[index]);
        }
        file.Abort();
        EXPECT_EQ(disk.bytes, JoinedFirst(kScript, handed));
        EXPECT_TRUE(disk.aborted);
    }
}

// A disk that fills up part-way: the failure surfaces at a piece or at the close, the file
// holds a prefix of the script, and nothing is written after the failure.
TEST(BufferedOutputFile, FullDiskFailsAndLeavesAPrefix) {
    const std::string script = JoinedFirst(kScript, kScript.size());
    for (std::size_t room = 0; room < script.size(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        Disk disk;
        disk.room = room;
        BufferedOutputFile file(std::make_unique<DiskFile>(disk), kCapacity);
        bool failed = false;
        try {
            for (const Piece& piece : kScript) {
                Hand(file, piece);
            }
            file.Close();
        } catch (const CFileException& error) {
            failed = true;
            EXPECT_EQ(error.Error(), ENOSPC);
            const std::size_t writesAtFailure = disk.writes;
            file.Abort();
            EXPECT_EQ(disk.writes, writesAtFailure) << "the lost bytes were offered again";
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(disk.bytes, script.substr(0, room));
        EXPECT_TRUE(disk.closed || disk.aborted) << "the file beneath was left open";
    }
}

// The real run over real files, failing at each of its file operations in turn: the buffered
// output leaves exactly the bytes the unbuffered one leaves, and the same messages.
class BufferedRunTest : public ::testing::Test {
protected:
    std::vector<ShownMessage> Run(FileSystem& fileSystem) {
        std::filesystem::remove(run.outputPath);
        ScriptedPrompter prompter(run.outputPath);
        GenerateScript(run.settings,
                       {prompter, fileSystem, CodePage::None, std::uint64_t{1} << 30});
        return prompter.Shown();
    }

    TempDir dir;
    CurrentDirectoryGuard cwdGuard;
    RunFolder run{
        dir, {"a.dwg", "b<x>.dwg", "c.dwg"}, "OPEN <TARGET_FILEPATH> <TARGET_FNAMETITLE>\r\n"};
    platform::PosixFileSystem posix;
};

TEST_F(BufferedRunTest, EveryFailingOperationLeavesWhatTheUnbufferedRunLeaves) {
    BufferedOutputFileSystem cleanBuffered(posix, kCapacity);
    InstrumentedFileSystem clean(cleanBuffered);
    ASSERT_EQ(Run(clean),
              (std::vector<ShownMessage>{{std::string(messages::kGenerated), MB_ICONINFORMATION}}));
    const std::string complete = ReadFile(run.outputPath);
    ASSERT_EQ(clean.Count("Output.Write"), 5U) << "header, three copies, footer";

    for (std::size_t failAt = 0; failAt < clean.log.size(); ++failAt) {
        SCOPED_TRACE("failing operation " + std::to_string(failAt + 1) + ": " + clean.log[failAt]);
        auto failAtStep = [failAt](InstrumentedFileSystem& fileSystem) {
            fileSystem.beforeEach = [failAt, seen = std::size_t{0}](const std::string&) mutable {
                if (seen++ == failAt) {
                    throw CFileException(EIO);
                }
            };
        };
        InstrumentedFileSystem unbuffered(posix);
        failAtStep(unbuffered);
        const std::vector<ShownMessage> expectedMessages = Run(unbuffered);
        const bool expectedExists = std::filesystem::exists(run.outputPath);
        const std::string expected = expectedExists ? ReadFile(run.outputPath) : "";

        BufferedOutputFileSystem buffered(posix, kCapacity);
        InstrumentedFileSystem failing(buffered);
        failAtStep(failing);
        EXPECT_EQ(Run(failing), expectedMessages);
        ASSERT_EQ(std::filesystem::exists(run.outputPath), expectedExists);
        if (expectedExists) {
            EXPECT_EQ(ReadFile(run.outputPath), expected);
            EXPECT_EQ(expected, complete.substr(0, expected.size()));
        }
    }
}

// A system whose listing order is its own promise and whose paths take a backslash, as on
// Windows: quillet-cli's decorators must leave both rules to it.
class SystemOrderFileSystem final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    bool ListCurrentDirectory(NameList& names) override {
        for (const char* name : {".", "..", "c.dwg", "a.dwg", "b<x>.dwg"}) {
            names.Add(name);
        }
        return true;
    }
    [[nodiscard]] bool KeepsListingOrder() const override { return true; }
    [[nodiscard]] char PathSeparator() const override { return '\\'; }
};

TEST_F(BufferedRunTest, TheCliDecoratorsKeepTheListingRulesOfTheSystemBeneath) {
    SystemOrderFileSystem system(posix);
    ASSERT_EQ(Run(system),
              (std::vector<ShownMessage>{{std::string(messages::kGenerated), MB_ICONINFORMATION}}));
    const std::string direct = ReadFile(run.outputPath);
    const std::size_t c = direct.find("dwg\\c.dwg");
    ASSERT_NE(c, std::string::npos) << direct;
    ASSERT_LT(c, direct.find("dwg\\a.dwg")) << direct;

    // Stacked as quillet-cli stacks them.
    StandardOutputFileSystem standardOutput(system);
    BufferedOutputFileSystem decorated(standardOutput, kCapacity);
    ASSERT_EQ(Run(decorated),
              (std::vector<ShownMessage>{{std::string(messages::kGenerated), MB_ICONINFORMATION}}));
    EXPECT_EQ(ReadFile(run.outputPath), direct);
}

// A disk filling up at any byte of the script: the run cancels and the file holds a prefix.
class RoomyFileSystem final : public ForwardingFileSystem {
public:
    RoomyFileSystem(FileSystem& inner, std::size_t room) : ForwardingFileSystem(inner), m_disk{} {
        m_disk.room = room;
    }
    [[nodiscard]] const Disk& Written() const { return m_disk; }

    std::unique_ptr<OutputFile> OpenOutput(const std::string&) override {
        return std::make_unique<DiskFile>(m_disk);
    }

private:
    Disk m_disk;
};

TEST_F(BufferedRunTest, FullDiskCancelsTheRunWithAPrefixOfTheScript) {
    RoomyFileSystem unlimited(posix, std::string::npos);
    BufferedOutputFileSystem cleanBuffered(unlimited, kCapacity);
    ASSERT_EQ(Run(cleanBuffered),
              (std::vector<ShownMessage>{{std::string(messages::kGenerated), MB_ICONINFORMATION}}));
    const std::string complete = unlimited.Written().bytes;
    ASSERT_GT(complete.size(), kCapacity * 4);

    const std::vector<ShownMessage> cancelled{
        {std::string(messages::kCancelled), MB_ICONEXCLAMATION}};
    for (std::size_t room = 0; room < complete.size(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        RoomyFileSystem full(posix, room);
        BufferedOutputFileSystem buffered(full, kCapacity);
        EXPECT_EQ(Run(buffered), cancelled);
        EXPECT_EQ(full.Written().bytes, complete.substr(0, room));
        EXPECT_TRUE(full.Written().aborted);
    }
}

}  // namespace
}  // namespace quillet::cli
