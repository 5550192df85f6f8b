#include "core/folder_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/scenario_name.h"
#include "support/tree_file_system.h"

namespace quillet {
namespace {

using testing::TreeFileSystem;
using Kind = EntryKind;

// Every step of a walk: "path" for an entry, or the word for how it ended.
std::vector<std::string> Walk(TreeFileSystem& fileSystem, CodePage codePage = CodePage::None) {
    FolderTreeWalk walk(fileSystem, codePage, fileSystem.root);
    std::vector<std::string> steps;
    for (;;) {
        switch (walk.Next()) {
            case FolderTreeWalk::Step::kEntry:
                steps.push_back(std::string(walk.Directory()) + std::string(walk.Name()));
                continue;
            case FolderTreeWalk::Step::kDone:
                steps.emplace_back("done");
                return steps;
            case FolderTreeWalk::Step::kUnspellable:
                steps.emplace_back("unspellable");
                return steps;
            case FolderTreeWalk::Step::kFailed:
                steps.emplace_back("failed");
                return steps;
        }
    }
}

TreeFileSystem Drawings() {
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"zz", Kind::kFolder},       {"b.dwg"},
                                      {"sub", Kind::kFolder},      {"A.dwg"},
                                      {"up", Kind::kLinkToFolder}, {"link.dwg"}};
    fileSystem.folders["/target/sub/"] = {{"c.dwg"}, {"deep", Kind::kFolder}, {"B.dwg"}};
    fileSystem.folders["/target/sub/deep/"] = {{"d.dwg"}};
    fileSystem.folders["/target/zz/"] = {};
    return fileSystem;
}

TEST(FolderTreeWalk, GivesEachFoldersContentsRightAfterItsPlaceInNameOrder) {
    TreeFileSystem fileSystem = Drawings();
    const std::vector<std::string> expected{"/target/A.dwg",
                                            "/target/b.dwg",
                                            "/target/link.dwg",
                                            "/target/sub/B.dwg",
                                            "/target/sub/c.dwg",
                                            "/target/sub/deep/d.dwg",
                                            "done"};
    EXPECT_EQ(Walk(fileSystem), expected);
    // A link to a folder is never listed: a loop or a way out of the tree changes nothing.
    const std::vector<std::string> listed{"/target/", "/target/sub/", "/target/sub/deep/",
                                          "/target/zz/"};
    EXPECT_EQ(fileSystem.listed, listed);
}

TEST(FolderTreeWalk, KeepsTheSystemsOrderAndSeparatorWhereTheFileSystemKeepsThem) {
    TreeFileSystem fileSystem;
    fileSystem.keepsOrder = true;
    fileSystem.separator = '\\';
    fileSystem.root = "D:";  // a drive's root, as the listing resolves it
    fileSystem.folders["D:\\"] = {{"b.dwg"}, {"\x95\\", Kind::kFolder}, {"a.dwg"}};
    fileSystem.folders["D:\\\x95\\\\"] = {{"z.dwg"}, {"y.dwg"}};
    const std::vector<std::string> expected{"D:\\b.dwg", "D:\\\x95\\\\z.dwg", "D:\\\x95\\\\y.dwg",
                                            "D:\\a.dwg", "done"};
    EXPECT_EQ(Walk(fileSystem, CodePage::Cp932), expected);
}

TEST(FolderTreeWalk, RootDirectoryGetsNoSecondSeparator) {
    TreeFileSystem fileSystem;
    fileSystem.root = "/";
    fileSystem.folders["/"] = {{"a"}, {"s", Kind::kFolder}};
    fileSystem.folders["/s/"] = {{"b"}};
    const std::vector<std::string> expected{"/a", "/s/b", "done"};
    EXPECT_EQ(Walk(fileSystem), expected);
}

TEST(FolderTreeWalk, ListsAFolderOnlyOnceTheEntriesBeforeItAreHandedOut) {
    TreeFileSystem fileSystem = Drawings();
    FolderTreeWalk walk(fileSystem, CodePage::None, fileSystem.root);
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // A.dwg
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // b.dwg
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // link.dwg
    EXPECT_EQ(fileSystem.listed, std::vector<std::string>{"/target/"});
    const std::size_t rootSerial = walk.FolderSerial();
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // sub/B.dwg
    EXPECT_EQ(fileSystem.listed.size(), 2U);
    EXPECT_NE(walk.FolderSerial(), rootSerial) << "the folder changed";
}

TEST(FolderTreeWalk, AnUnreadableSubFolderFailsTheWalkAndTheCheck) {
    TreeFileSystem fileSystem = Drawings();
    fileSystem.unreadable = {"/target/sub/deep/"};
    const std::vector<std::string> expected{"/target/A.dwg",     "/target/b.dwg",
                                            "/target/link.dwg",  "/target/sub/B.dwg",
                                            "/target/sub/c.dwg", "failed"};
    EXPECT_EQ(Walk(fileSystem), expected);

    FolderTreeWalk check(fileSystem, CodePage::None, fileSystem.root);
    bool failed = false;
    EXPECT_FALSE(check.AnyTextHoldsControlByte({}, failed));
    EXPECT_TRUE(failed);
}

struct ControlCase {
    const char* scenario;
    std::string folderName;
    std::string fileName;
    bool onlyDwg;  // the filter takes only names ending in ".dwg"
    bool refused;
};

class FolderTreeControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(FolderTreeControlTest, RefusesOnlyWhatWouldReachTheScript) {
    const ControlCase& c = GetParam();
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"a.dwg"}, {"s", Kind::kFolder}};
    fileSystem.folders["/target/s/"] = {{c.folderName, Kind::kFolder}};
    fileSystem.folders["/target/s/" + c.folderName + "/"] = {{c.fileName}, {"x.txt"}};
    const EntryFilter dwg = [](std::string_view name) { return name.ends_with(".dwg"); };
    FolderTreeWalk check(fileSystem, CodePage::None, fileSystem.root);
    bool failed = true;
    EXPECT_EQ(check.AnyTextHoldsControlByte(c.onlyDwg ? dwg : EntryFilter{}, failed), c.refused);
    EXPECT_FALSE(failed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTreeControlTest,
    ::testing::Values(
        ControlCase{"clean tree", "deep", "b.dwg", false, false},
        ControlCase{"line feed in a deep name", "deep", "b\n.dwg", false, true},
        ControlCase{"line feed in a folder on the way", "de\nep", "b.dwg", false, true},
        ControlCase{"folder whose files are all left out", "de\rep", "b.txt", true, false},
        ControlCase{"name left out", "deep", "b\n.txt", true, false},
        ControlCase{"name taken", "deep", "b\t.dwg", true, true}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
