/*
 * Runs GenerateScript over a tree of four folders through ReplacingFileSystem. Underneath sits a
 * forwarding file system that counts the folder listings and can fail one folder. Each case writes
 * to a new file, replaces an existing one, or writes to /dev/null. A run that goes through must
 * write every drawing in tree order and list the folders the expected number of times. A run
 * refused for a control character in a name or for an unreadable folder must leave the folder as
 * it was: no new or temporary file, and the old script unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/replacing_file_system.h"
#include "core/generation.h"
#include "core/prompter.h"
#include "platform/posix/posix_file_system.h"
#include "support/messages.h"
#include "support/run_folder.h"
#include "support/scenario_name.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace quillet::cli {
namespace {

using testing::ReadFile;
using testing::ShownMessage;
using testing::WriteFile;

// Counts the listings of the tree's folders, and fails the one of `unreadable`.
class ListingCounter final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // Every call is counted, the failing one too. The unreadable folder is refused without
    // forwarding, so the run sees an ordinary listing failure. The comparison is by exact text,
    // which is why the test adds the trailing slash the run's directory names carry.
    bool ListFolder(const std::string& directory, NameList& names) override {
        ++listings;
        return directory != unreadable && ForwardingFileSystem::ListFolder(directory, names);
    }

    std::size_t listings = 0;
    std::string unreadable;
};

// Where the script goes: a new file, an existing one that it replaces, or a device, whose
// bytes cannot be taken back.
enum class Output { kNew, kReplaced, kDevice };

struct TreeRunCase {
    const char* scenario;
    Output output;
    const char* controlName;       // a file put deep in the tree, or nullptr
    const char* unreadableFolder;  // below the target folder, or nullptr
    // The messages after the question about the existing output, when there is one.
    std::vector<ShownMessage> shown;
    // The listings of the tree's four folders when the run goes through: a run that can take
    // back what it wrote reads each once, one into a device checks the whole tree first.
    std::size_t listings;
};

std::ostream& operator<<(std::ostream& out, const TreeRunCase& c) {
    return out << c.scenario;
}

// The messages that may follow the overwrite question, with their icons. The question itself is
// checked and removed before the list is compared.
const ShownMessage kGenerated{std::string(messages::kGenerated), MB_ICONINFORMATION};
const ShownMessage kCancelled{std::string(messages::kCancelled), MB_ICONEXCLAMATION};
const ShownMessage kControl{std::string(messages::kControlCharacterName), MB_ICONEXCLAMATION};
const ShownMessage kFolder{std::string(messages::kTargetFolderOpenFailed), MB_ICONEXCLAMATION};
const std::string kFormer = "yesterday's script";

class ReplacingTreeRunTest : public ::testing::TestWithParam<TreeRunCase> {
protected:
    // create_directory makes one level at a time, so parents are listed before their children. The
    // dwg folder itself must already exist: the run member is initialised before this body runs.
    ReplacingTreeRunTest() {
        for (const char* folder : {"dwg/sub", "dwg/sub/deeper", "dwg/zz"}) {
            std::filesystem::create_directory(At(folder));
        }
        for (const char* file : {"dwg/sub/b.dwg", "dwg/sub/deeper/c.dwg", "dwg/zz/d.dwg"}) {
            WriteFile(At(file), "");
        }
    }

    // canonical resolves symbolic links in the temporary folder's path, so these paths compare as
    // text with the ones the script and the listings use.
    [[nodiscard]] std::string At(const std::string& relative) const {
        return std::filesystem::canonical(dir.Path()).string() + "/" + relative;
    }

    testing::TempDir dir;
    testing::CurrentDirectoryGuard cwdGuard;
    testing::RunFolder run{dir, {"a.dwg"}, "OPEN <TARGET_FILEPATH>\r\n"};
    platform::PosixFileSystem posix;
};

TEST_P(ReplacingTreeRunTest, ReadsTheTreeOnceWhereARefusalCanTakeBackWhatWasWritten) {
    const TreeRunCase& c = GetParam();
    if (c.output == Output::kReplaced) {
        WriteFile(run.outputPath, kFormer);
    }
    // A device's bytes can be neither read back nor removed, so for /dev/null only the messages
    // and the listings are checked.
    const std::string outputPath = c.output == Output::kDevice ? "/dev/null" : run.outputPath;
    if (c.controlName != nullptr) {
        WriteFile(At("dwg/sub/deeper/") + c.controlName, "");
    }
    ListingCounter counter(posix);
    if (c.unreadableFolder != nullptr) {
        counter.unreadable = At(c.unreadableFolder) + "/";
    }
    ReplacingFileSystem replacing(counter, CodePage::None);
    testing::ScriptedPrompter prompter(outputPath);
    RunEnvironment environment{prompter, replacing, CodePage::None, std::uint64_t{1} << 30};
    environment.entries = TreeEntries{};
    const RunOutcome outcome = GenerateScript(run.settings, environment);

    // Any output other than a new file first raises the overwrite question. It is asserted to come
    // first and then dropped, so c.shown lists only what follows it.
    std::vector<ShownMessage> shown = prompter.Shown();
    if (c.output != Output::kNew) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().text, messages::kOverwriteQuestion);
        shown.erase(shown.begin());
    }
    EXPECT_EQ(shown, c.shown);
    // Sorted because directory_iterator gives its entries in no set order.
    const std::vector<std::string> left = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }();
    // A refused run leaves only the base script, the drawings and, when one was replaced, the old
    // output with its former bytes.
    if (!outcome.Generated()) {
        // Nothing of the run stays behind: no new file, no temporary file, the old script as
        // it was.
        EXPECT_EQ(left, c.output == Output::kReplaced
                            ? (std::vector<std::string>{"base.scr", "dwg", "out.scr"})
                            : (std::vector<std::string>{"base.scr", "dwg"}));
        if (c.output == Output::kReplaced) {
            EXPECT_EQ(ReadFile(run.outputPath), kFormer);
        }
        return;
    }
    // Listings are compared only after a run that went through. With the device the tree is read
    // twice, 8 listings instead of 4.
    EXPECT_EQ(counter.listings, c.listings);
    if (c.output == Output::kDevice) {
        return;
    }
    EXPECT_EQ(left, (std::vector<std::string>{"base.scr", "dwg", "out.scr"}));
    // The top folder's drawing comes first, then each sub-folder's in depth-first name order: sub,
    // sub/deeper, zz. Every line ends in CR LF.
    EXPECT_EQ(ReadFile(run.outputPath), "HEADER\r\nOPEN " + At("dwg/a.dwg") + "\r\nOPEN " +
                                            At("dwg/sub/b.dwg") + "\r\nOPEN " +
                                            At("dwg/sub/deeper/c.dwg") + "\r\nOPEN " +
                                            At("dwg/zz/d.dwg") + "\r\nFOOTER\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacingTreeRunTest,
    ::testing::Values(
        TreeRunCase{"new script, tree read once", Output::kNew, nullptr, nullptr, {kGenerated}, 4},
        TreeRunCase{"replaced script, tree read once",
                    Output::kReplaced,
                    nullptr,
                    nullptr,
                    {kGenerated},
                    4},
        TreeRunCase{
            "device, tree checked first", Output::kDevice, nullptr, nullptr, {kGenerated}, 8},
        TreeRunCase{"new script, control character deep in the tree",
                    Output::kNew,
                    "x\nERASE ALL\n.dwg",
                    nullptr,
                    {kControl, kCancelled},
                    0},
        TreeRunCase{"replaced script, control character deep in the tree",
                    Output::kReplaced,
                    "x\nERASE ALL\n.dwg",
                    nullptr,
                    {kControl, kCancelled},
                    0},
        TreeRunCase{"device, control character deep in the tree",
                    Output::kDevice,
                    "x\nERASE ALL\n.dwg",
                    nullptr,
                    {kControl, kCancelled},
                    0},
        TreeRunCase{"new script, unreadable sub-folder",
                    Output::kNew,
                    nullptr,
                    "dwg/sub/deeper",
                    {kFolder, kCancelled},
                    0},
        TreeRunCase{"replaced script, unreadable sub-folder",
                    Output::kReplaced,
                    nullptr,
                    "dwg/sub/deeper",
                    {kFolder, kCancelled},
                    0}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet::cli
