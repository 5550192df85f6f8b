/*
 * Checks FolderTreeWalk against TreeFileSystem, an in-memory tree that records every folder it is
 * asked to list and can be set to fail reading a folder or spelling a name. Walk drives Next until
 * it returns a step other than kEntry, and turns each step into one string so that a test compares
 * a single vector. Drawings supplies a shared tree with mixed-case names, nested and empty folders
 * and a link to a folder. The tests pin the order entries arrive in, how paths are joined, when
 * each folder gets listed, how a control byte in a folder's name is reported, and how a failure
 * ends the walk.
 */
#include "core/folder_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/tree_file_system.h"

namespace quillet {
namespace {

using testing::TreeFileSystem;
using Kind = EntryKind;

// Every step of a walk: "path" for an entry, or the word for how it ended and the folder it
// names.
std::vector<std::string> Walk(TreeFileSystem& fileSystem, CodePage codePage = CodePage::None,
                              FolderTreeWalk::Order order = FolderTreeWalk::Order::kByName) {
    // fileSystem.listed, which tests read after Walk returns, records the folders this walk asked
    // to list.
    FolderTreeWalk walk(fileSystem, codePage, fileSystem.root, order);
    std::vector<std::string> steps;
    for (;;) {
        const FolderTreeWalk::Step step = walk.Next();
        // The path is built after every step, ending ones too: on kUnspellableFolder or kFailed,
        // Directory() plus Name() names the folder that stopped the walk, as in "failed
        // /target/sub/deep/".
        const std::string path = std::string(walk.Directory()) + std::string(walk.Name());
        switch (step) {
            case FolderTreeWalk::Step::kEntry:
                steps.push_back(path);
                // Only entries loop back; each ending step falls through to the check below and
                // then returns.
                continue;
            case FolderTreeWalk::Step::kDone:
                steps.emplace_back("done");
                break;
            case FolderTreeWalk::Step::kUnspellableFolder:
                steps.push_back("unspellable " + path);
                break;
            case FolderTreeWalk::Step::kFailed:
                steps.push_back("failed " + path);
                break;
        }
        // One more Next after an end must give the same step, so a caller can ask again without
        // the walk moving on or starting over.
        EXPECT_EQ(walk.Next(), step) << "an ended walk stays ended";
        return steps;
    }
}

// Names in /target/ follow neither name order nor case order, so any sorting shows in the results.
// zz is an empty folder, and up is a link to a folder that has no listing of its own.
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
    // Name order ignores case: A, b, link, sub, up, zz. Each folder's files appear where that
    // folder sorts, so sub's B, c and deep/d come right after link.dwg. Folders give no step of
    // their own, and the empty zz adds nothing.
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
    // Folders are listed in walk order, and the empty zz is listed even though it gives no entry.
    EXPECT_EQ(fileSystem.listed, listed);
}

TEST(FolderTreeWalk, KeepsTheSystemsOrderAndSeparatorWhereTheFileSystemKeepsThem) {
    TreeFileSystem fileSystem;
    fileSystem.keepsOrder = true;
    fileSystem.separator = '\\';
    fileSystem.root = "D:";  // a drive's root, as the listing resolves it
    // The folder's last byte equals the separator, but under Cp932 it belongs to a two-byte
    // character, so the walk still appends a separator after it; that gives the doubled backslash
    // in the next key.
    fileSystem.folders["D:\\"] = {{"b.dwg"}, {"\x95\\", Kind::kFolder}, {"a.dwg"}};
    fileSystem.folders["D:\\\x95\\\\"] = {{"z.dwg"}, {"y.dwg"}};
    // With keepsOrder set, even the default kByName walk keeps the listing order: b before a, and
    // z before y.
    const std::vector<std::string> expected{"D:\\b.dwg", "D:\\\x95\\\\z.dwg", "D:\\\x95\\\\y.dwg",
                                            "D:\\a.dwg", "done"};
    EXPECT_EQ(Walk(fileSystem, CodePage::Cp932), expected);
}

TEST(FolderTreeWalk, RootDirectoryGetsNoSecondSeparator) {
    TreeFileSystem fileSystem;
    fileSystem.root = "/";
    fileSystem.folders["/"] = {{"a"}, {"s", Kind::kFolder}};
    fileSystem.folders["/s/"] = {{"b"}};
    // A root that already ends in the separator gets no second one, so the path is "/a" and not
    // "//a".
    const std::vector<std::string> expected{"/a", "/s/b", "done"};
    EXPECT_EQ(Walk(fileSystem), expected);
}

TEST(FolderTreeWalk, ListsAFolderOnlyOnceTheEntriesBeforeItAreHandedOut) {
    TreeFileSystem fileSystem = Drawings();
    // Steps are taken one at a time here, so fileSystem.listed shows when each folder is read.
    FolderTreeWalk walk(fileSystem, CodePage::None, fileSystem.root);
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // A.dwg
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // b.dwg
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // link.dwg
    // sub sorts after link.dwg, so after three entries only the starting folder has been listed.
    EXPECT_EQ(fileSystem.listed, std::vector<std::string>{"/target/"});
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);  // sub/B.dwg
    // The fourth step reaches sub's place, lists sub and moves Directory() to it.
    EXPECT_EQ(fileSystem.listed.size(), 2U);
    EXPECT_EQ(walk.Directory(), "/target/sub/");
}

TEST(FolderTreeWalk, WalksInTheSystemsOrderWhenAskedOnlyToLook) {
    TreeFileSystem fileSystem = Drawings();
    const std::vector<std::string> expected{"/target/b.dwg",
                                            "/target/sub/c.dwg",
                                            "/target/sub/deep/d.dwg",
                                            "/target/sub/B.dwg",
                                            "/target/A.dwg",
                                            "/target/link.dwg",
                                            "done"};
    // kAsListed follows each listing as it is given: zz is empty; b.dwg; all of sub, with deep's
    // file at deep's place; A.dwg; the link is skipped; link.dwg.
    EXPECT_EQ(Walk(fileSystem, CodePage::None, FolderTreeWalk::Order::kAsListed), expected);
}

// A line break in a folder's name reaches every path below it, however deep.
TEST(FolderTreeWalk, AControlByteInAFolderMarksEveryPathBelowIt) {
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"x\nERASE ALL", Kind::kFolder}, {"a.dwg"}};
    fileSystem.folders["/target/x\nERASE ALL/"] = {{"s", Kind::kFolder}};
    fileSystem.folders["/target/x\nERASE ALL/s/"] = {{"t", Kind::kFolder}};
    fileSystem.folders["/target/x\nERASE ALL/s/t/"] = {{"deep.dwg"}};
    FolderTreeWalk walk(fileSystem, CodePage::None, fileSystem.root);
    // a.dwg sorts before the folder whose name starts with x, so it comes first and carries no
    // control byte.
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);
    EXPECT_EQ(walk.Name(), "a.dwg");
    EXPECT_FALSE(walk.CurrentHoldsControlByte());
    ASSERT_EQ(walk.Next(), FolderTreeWalk::Step::kEntry);
    EXPECT_EQ(walk.Name(), "deep.dwg");
    // The line break sits three folders above deep.dwg and not in its own name, yet the entry is
    // still marked.
    EXPECT_TRUE(walk.CurrentHoldsControlByte()) << walk.Directory();
}

TEST(FolderTreeWalk, AnUnreadableSubFolderOrAnUnspellableOneEndsTheWalkNamingIt) {
    TreeFileSystem fileSystem = Drawings();
    fileSystem.unreadable = {"/target/sub/deep/"};
    const std::vector<std::string> failed{"/target/A.dwg",     "/target/b.dwg",
                                          "/target/link.dwg",  "/target/sub/B.dwg",
                                          "/target/sub/c.dwg", "failed /target/sub/deep/"};
    // Entries already handed out stay in the result. The walk stops at deep before zz is reached,
    // and names the unreadable folder with its trailing separator.
    EXPECT_EQ(Walk(fileSystem), failed);

    fileSystem.unreadable.clear();
    // Unspellable folders are keyed, and reported, without the trailing separator.
    fileSystem.unspellable = {"/target/sub/deep"};
    const std::vector<std::string> unspellable{"/target/A.dwg",     "/target/b.dwg",
                                               "/target/link.dwg",  "/target/sub/B.dwg",
                                               "/target/sub/c.dwg", "unspellable /target/sub/deep"};
    EXPECT_EQ(Walk(fileSystem), unspellable);

    fileSystem.unspellable.clear();
    fileSystem.unreadable = {"/target/"};
    // When the starting folder cannot be read, the very first step fails and no entry comes out.
    EXPECT_EQ(Walk(fileSystem), std::vector<std::string>{"failed /target/"});
}

}  // namespace
}  // namespace quillet
