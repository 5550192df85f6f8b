/*
 * Checks EntrySource, built by MakeEntrySource from a choice of the target folder's own entries,
 * the whole tree under it, or an EntryList. A run calls ReadAhead first, which may check every
 * text the copies would contain and must leave the current directory where it was. It then calls
 * EnterTargetFolder, then Next until kDone or kRefused, reading each entry through Entry().
 * TreeFileSystem is set up through its folders, links, unspellable and unreadable sets, and its
 * listed record lets tests count how often each folder is read.
 */
#include "core/entry_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/entry_list.h"
#include "support/scenario_name.h"
#include "support/tree_file_system.h"

namespace quillet {
namespace {

using testing::TreeFileSystem;
using Kind = EntryKind;

// What a source hands out, as a run walks it: the full paths, then how it ended.
struct Walked {
    // Full paths in the order Next handed them out.
    std::vector<std::string> paths;
    // Set by whichever of ReadAhead, EnterTargetFolder or a step refused. The walk ends there.
    std::optional<Refusal> refusal;

    bool operator==(const Walked&) const = default;
};

// gtest finds this overload to print a Walked in failure messages. The warning is shown as its
// number.
void PrintTo(const Walked& walked, std::ostream* out) {
    for (const std::string& path : walked.paths) {
        *out << ::testing::PrintToString(path) << " ";
    }
    if (walked.refusal) {
        *out << "refused " << static_cast<int>(walked.refusal->warning) << " "
             << ::testing::PrintToString(walked.refusal->path);
    }
}

// The rest of a run's use of a source, once it has been read ahead: enter the folder, hand out
// every entry.
Walked Finish(EntrySource& source) {
    // The folder must be entered before Next is called, and a refusal there ends the walk with no
    // paths.
    Walked walked;
    walked.refusal = source.EnterTargetFolder();
    while (!walked.refusal) {
        switch (source.Next()) {
            case EntrySource::Step::kEntry:
                walked.paths.push_back(source.Entry().FullPath());
                // This continue restarts the while loop at once for the next step.
                continue;
            case EntrySource::Step::kRefused:
                // After kRefused, the break leaves only the switch, and the loop condition then
                // sees the refusal and stops.
                walked.refusal = source.Refused();
                break;
            case EntrySource::Step::kDone:
                return walked;
        }
    }
    return walked;
}

Walked RunThrough(EntrySource& source, bool checkEverything = true) {
    // A refusal from the look ahead ends the run before the folder is entered, with no paths.
    if (std::optional<Refusal> refusal = source.ReadAhead(checkEverything)) {
        return {{}, std::move(refusal)};
    }
    return Finish(source);
}

Walked Walk(const EntryChoice& choice, TreeFileSystem& fileSystem, const EntryFilter& filter = {},
            const std::string& folder = "/target") {
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(choice, folder, filter, fileSystem, CodePage::None);
    return RunThrough(*source);
}

// Control-character refusals carry the offending full path and an empty reason.
Refusal Control(std::string path) {
    return {TextId::kControlCharacterName, std::move(path), {}};
}

// Takes a name only when it ends in ".dwg", so "b\r.txt" is left out and "b\r.dwg" is taken.
const EntryFilter kOnlyDwg = [](std::string_view name) { return name.ends_with(".dwg"); };

// --- The target folder's own entries ---------------------------------------------------------

TEST(FolderEntries, AreEveryNameButTheDotEntriesInNameOrderFoldersIncluded) {
    TreeFileSystem fileSystem;
    // Entries are given out of order. The expected order is ".hidden", "A.dwg", "b.dwg", "old",
    // which is byte order with uppercase before lowercase, and the folder "old" is itself an entry
    // whose contents are not walked.
    fileSystem.folders["/target/"] = {{"b.dwg"}, {"old", Kind::kFolder}, {".hidden"}, {"A.dwg"}};
    fileSystem.folders["/target/old/"] = {{"deep.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    ASSERT_EQ(source->ReadAhead(true), std::nullopt);
    EXPECT_EQ(fileSystem.current, fileSystem.home) << "a look ahead comes back where it was";
    ASSERT_EQ(source->EnterTargetFolder(), std::nullopt);
    EXPECT_EQ(fileSystem.current, "/target") << "the run is left in the target folder";
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    while (source->Next() == EntrySource::Step::kEntry) {
        // folderText has no trailing separator, while directory has one.
        EXPECT_EQ(source->Entry().folderText, "/target");
        EXPECT_EQ(source->Entry().directory, "/target/");
        names.emplace_back(source->Entry().name);
        kinds.push_back(source->Entry().kind);
    }
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.dwg", "b.dwg", "old"}));
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::kOther, Kind::kOther, Kind::kOther, Kind::kFolder}));
    EXPECT_EQ(fileSystem.listed, std::vector<std::string>{"/target/"}) << "read once";
}

// folderText is what the source is given. When it differs from resolved, it is a link to it, and
// an empty resolved leaves no folder at all.
struct RefusalCase {
    const char* scenario;
    std::string folderText;  // as typed
    std::string resolved;    // where it leads
    std::vector<std::string> names;
    bool onlyDwg;
    std::optional<Refusal> refusal;
};

class FolderRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Every text the run would put into a copy is checked before anything is written: the names it
// expands, the absolute path they begin with, and the folder as typed.
TEST_P(FolderRefusalTest, RefusesOnlyWhatWouldReachTheScript) {
    const RefusalCase& c = GetParam();
    TreeFileSystem fileSystem;
    std::vector<TreeFileSystem::Entry> entries;
    for (const std::string& name : c.names) {
        entries.push_back({name});
    }
    // Folders are keyed by their directory form, with a trailing '/'.
    if (!c.resolved.empty()) {
        fileSystem.folders[fileSystem.DirectoryOf(c.resolved)] = entries;
    }
    if (c.folderText != c.resolved) {
        fileSystem.links[c.folderText] = c.resolved;
    }
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, c.folderText, c.onlyDwg ? kOnlyDwg : EntryFilter{},
                        fileSystem, CodePage::None);
    EXPECT_EQ(source->ReadAhead(true), c.refusal);
    // Even a look ahead that refuses leaves the current directory where it began.
    EXPECT_EQ(fileSystem.current, fileSystem.home);
}

// A resolved path holding line feeds. It is refused only once some name is expanded under it.
const std::string kBadRoot = "/bad\nQUIT Y\nx";

// Trace: with the filter, "b\r.txt" is never expanded and passes, while "b\r.dwg" is refused with
// its full path. kBadRoot is refused through kBadRoot + "/a.dwg" only when some name is taken, but
// a line feed in the typed folder is refused on its own, with the typed text as the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderRefusalTest,
    ::testing::Values(
        RefusalCase{"clean folder", "/target", "/target", {"a.dwg", "b.dwg"}, false, std::nullopt},
        RefusalCase{"line feed in a name",
                    "/target",
                    "/target",
                    {"a.dwg", "evil\n_ERASE ALL\n.dwg"},
                    false,
                    Control("/target/evil\n_ERASE ALL\n.dwg")},
        RefusalCase{"delete byte in a name",
                    "/target",
                    "/target",
                    {"a\x7F"},
                    false,
                    Control("/target/a\x7F")},
        RefusalCase{"bad name left out by the filter",
                    "/target",
                    "/target",
                    {"a.dwg", "b\r.txt"},
                    true,
                    std::nullopt},
        RefusalCase{"bad name taken by the filter",
                    "/target",
                    "/target",
                    {"a.dwg", "b\r.dwg"},
                    true,
                    Control("/target/b\r.dwg")},
        RefusalCase{"line feed in the path a link leads to",
                    "/target",
                    kBadRoot,
                    {"a.dwg"},
                    false,
                    Control(kBadRoot + "/a.dwg")},
        RefusalCase{"bad path, nothing to expand", "/target", kBadRoot, {}, false, std::nullopt},
        RefusalCase{"bad path, the filter takes nothing",
                    "/target",
                    kBadRoot,
                    {"a.txt"},
                    true,
                    std::nullopt},
        RefusalCase{"line feed in the folder as typed, leading to a clean folder",
                    "/link\nERASE ALL",
                    "/target",
                    {"a.dwg"},
                    false,
                    Control("/link\nERASE ALL")},
        RefusalCase{"missing folder",
                    "/nowhere",
                    "",
                    {},
                    false,
                    Refusal{TextId::kTargetFolderOpenFailed, "/nowhere", "no folder /nowhere"}}),
    testing::ScenarioName());

TEST(FolderEntries, RefusesANameOrAFolderPathTheCodePageCannotSpell) {
    TreeFileSystem fileSystem;
    // "M?ller.dwg" is marked unspellable and is refused with kUnspellableName unless the filter
    // leaves it out. When the folder itself is unspellable, the refusal names the first full path,
    // "/target/a.dwg".
    fileSystem.folders["/target/"] = {{"a.dwg"}, {"M?ller.dwg"}};
    fileSystem.unspellable = {"/target/M?ller.dwg"};
    EXPECT_EQ(Walk(FolderEntries{}, fileSystem),
              (Walked{{}, Refusal{TextId::kUnspellableName, "/target/M?ller.dwg", {}}}));
    EXPECT_EQ(
        Walk(FolderEntries{}, fileSystem, [](std::string_view name) { return name[0] == 'a'; }),
        (Walked{{"/target/a.dwg"}, std::nullopt}))
        << "a name left out is never written";
    fileSystem.unspellable = {"/target/"};
    EXPECT_EQ(Walk(FolderEntries{}, fileSystem),
              (Walked{{}, Refusal{TextId::kUnspellableName, "/target/a.dwg", {}}}));
}

// The output script that the run creates in the folder after reading it is one of its entries,
// as it is for the folder listed at the time the copies are written.
TEST(FolderEntries, TakeInTheNewOutputWhereTheListingWouldHaveIt) {
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"c.dwg"}, {"a.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    ASSERT_EQ(source->ReadAhead(true), std::nullopt);
    // The run's output appears in the folder only after ReadAhead has listed it.
    fileSystem.folders["/target/"].push_back({"b.scr"});
    EXPECT_EQ(source->TakeInNewOutput("/home/b.scr"), std::nullopt) << "saved elsewhere";
    // A path inside the target folder is inserted among the names already read, by name, so b.scr
    // lands between a.dwg and c.dwg without a second listing.
    EXPECT_EQ(source->TakeInNewOutput("/target/b.scr"), std::nullopt);
    const Walked walked = Finish(*source);
    EXPECT_EQ(walked, (Walked{{"/target/a.dwg", "/target/b.scr", "/target/c.dwg"}, std::nullopt}));
    EXPECT_EQ(fileSystem.listed.size(), 1U) << "inserted, not listed again";
}

// A name the run itself gave its output can be refused like any other.
TEST(FolderEntries, RefuseANewOutputWhoseNameTheyWouldRefuse) {
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"a.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    ASSERT_EQ(source->ReadAhead(true), std::nullopt);
    // The output's own name goes through the same control-character check as listed names.
    EXPECT_EQ(source->TakeInNewOutput("/target/x\ny.scr"), Control("/target/x\ny.scr"));
}

// Where the file system keeps the system's order, only the system knows where the new name goes.
TEST(FolderEntries, ListAgainForANewOutputWhereTheSystemsOrderIsKept) {
    TreeFileSystem fileSystem;
    // With keepsOrder, names stay in the listing's own order, c.dwg first, so TakeInNewOutput
    // lists the folder again and b.scr lands where the listing puts it.
    fileSystem.keepsOrder = true;
    fileSystem.folders["/target/"] = {{"c.dwg"}, {"a.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    ASSERT_EQ(source->ReadAhead(true), std::nullopt);
    fileSystem.folders["/target/"].insert(fileSystem.folders["/target/"].begin() + 1, {"b.scr"});
    ASSERT_EQ(source->TakeInNewOutput("/target/b.scr"), std::nullopt);
    EXPECT_EQ(Finish(*source),
              (Walked{{"/target/c.dwg", "/target/b.scr", "/target/a.dwg"}, std::nullopt}));
    EXPECT_EQ(fileSystem.listed.size(), 2U);
}

TEST(FolderEntries, RefuseAFolderThatCanNoLongerBeEnteredWhenTheRunEntersIt) {
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"a.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    ASSERT_EQ(source->ReadAhead(true), std::nullopt);
    // Removing the folder after the look ahead makes the later enter fail.
    fileSystem.folders.erase("/target/");
    EXPECT_EQ(source->EnterTargetFolder(),
              (Refusal{TextId::kTargetFolderOpenFailed, "/target", "no folder /target"}))
        << "with the reason of the failure that refuses it";
    EXPECT_EQ(fileSystem.current, fileSystem.home) << "nothing else is listed instead";
}

// Without a current directory to come back to, the folder is read once the run has entered it.
TEST(FolderEntries, AreReadOnEnteringWhenTheCurrentDirectoryIsUnknown) {
    TreeFileSystem fileSystem;
    // An empty current directory leaves the look ahead nothing to return to, so it lists and
    // refuses nothing. The tab in the name is caught only when EnterTargetFolder reads the folder.
    fileSystem.current.clear();
    fileSystem.folders["/target/"] = {{"a\tb.dwg"}};
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(FolderEntries{}, "/target", {}, fileSystem, CodePage::None);
    EXPECT_EQ(source->ReadAhead(true), std::nullopt);
    EXPECT_TRUE(fileSystem.listed.empty());
    EXPECT_EQ(source->EnterTargetFolder(), Control("/target/a\tb.dwg"));
}

// --- The tree ---------------------------------------------------------------------------------

TreeFileSystem Tree() {
    TreeFileSystem fileSystem;
    // "sub" comes first in the listing's order, before b.dwg and a.txt.
    fileSystem.folders["/target/"] = {{"sub", Kind::kFolder}, {"b.dwg"}, {"a.txt"}};
    fileSystem.folders["/target/sub/"] = {{"c.dwg"}};
    return fileSystem;
}

TEST(TreeEntries, AreTheFilesOfEveryFolderByNameAfterOneLookInTheSystemsOrder) {
    TreeFileSystem fileSystem = Tree();
    // Only files become entries: sub is walked into, not handed out, and a.txt is filtered out.
    EXPECT_EQ(Walk(TreeEntries{}, fileSystem, kOnlyDwg),
              (Walked{{"/target/b.dwg", "/target/sub/c.dwg"}, std::nullopt}));
    // Each folder is listed twice, once by the full look ahead and once as the run walks it.
    EXPECT_EQ(fileSystem.listed,
              (std::vector<std::string>{"/target/", "/target/sub/", "/target/", "/target/sub/"}));
}

TEST(TreeEntries, AreReadOnceWhenTheyAreCheckedAsTheyAreWritten) {
    TreeFileSystem fileSystem = Tree();
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(TreeEntries{}, "/target", {}, fileSystem, CodePage::None);
    // With checkEverything false, the tree skips the look ahead and its checks happen as Next
    // meets entries, so each folder is listed once. All three files come out, since there is no
    // filter.
    EXPECT_TRUE(source->ChecksAsItGoes());
    EXPECT_EQ(RunThrough(*source, false).paths.size(), 3U);
    EXPECT_EQ(fileSystem.listed, (std::vector<std::string>{"/target/", "/target/sub/"}));
}

struct TreeCase {
    const char* scenario;
    std::string folderName;
    std::string fileName;
    bool onlyDwg;
    bool refused;
};

class TreeRefusalTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeRefusalTest, RefusesOnlyWhatWouldReachTheScriptAheadAndAsItGoes) {
    const TreeCase& c = GetParam();
    TreeFileSystem fileSystem;
    fileSystem.folders["/target/"] = {{"a.dwg"}, {"s", Kind::kFolder}};
    // Bad bytes sit in either the folder name or the file name two levels down. The expected
    // refusal always names the file's full path, so a bad folder is refused only through a file
    // taken under it.
    fileSystem.folders["/target/s/"] = {{c.folderName, Kind::kFolder}};
    const std::string deep = "/target/s/" + c.folderName + "/";
    fileSystem.folders[deep] = {{c.fileName}, {"x.txt"}};
    const std::optional<Refusal> expected =
        c.refused ? std::optional(Control(deep + c.fileName)) : std::nullopt;
    // Both modes must refuse the same path, or refuse nothing.
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "checked ahead" : "checked as it goes");
        const std::unique_ptr<EntrySource> source =
            MakeEntrySource(TreeEntries{}, "/target", c.onlyDwg ? kOnlyDwg : EntryFilter{},
                            fileSystem, CodePage::None);
        EXPECT_EQ(RunThrough(*source, ahead).refusal, expected);
    }
}

// Trace: "de\rep" holding only b.txt and x.txt expands nothing under the filter, so it passes.
// "b\t.dwg" is taken and refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeRefusalTest,
    ::testing::Values(TreeCase{"clean tree", "deep", "b.dwg", false, false},
                      TreeCase{"line feed in a deep name", "deep", "b\n.dwg", false, true},
                      TreeCase{"line feed in a folder on the way", "de\nep", "b.dwg", false, true},
                      TreeCase{"folder whose files are all left out", "de\rep", "b.txt", true,
                               false},
                      TreeCase{"name left out", "deep", "b\n.txt", true, false},
                      TreeCase{"name taken", "deep", "b\t.dwg", true, true}),
    testing::ScenarioName());

TEST(TreeEntries, RefuseAnUnreadableOrUnspellableFolderOnTheWayWhateverTheFilter) {
    TreeFileSystem fileSystem = Tree();
    // An unreadable folder is refused with kTargetFolderOpenFailed and the failure's reason text.
    fileSystem.unreadable = {"/target/sub/"};
    EXPECT_EQ(
        Walk(TreeEntries{}, fileSystem, kOnlyDwg).refusal,
        (Refusal{TextId::kTargetFolderOpenFailed, "/target/sub/", "unreadable /target/sub/"}));
    fileSystem.unreadable.clear();
    // An unspellable folder is refused under its own path, without a trailing '/', rather than
    // through a file under it.
    fileSystem.unspellable = {"/target/sub"};
    EXPECT_EQ(Walk(TreeEntries{}, fileSystem, kOnlyDwg).refusal,
              (Refusal{TextId::kUnspellableName, "/target/sub", {}}));
    fileSystem.unspellable = {"/target/"};
    // The expected refused path is /target/sub/c.dwg, the file under sub, which precedes b.dwg in
    // the listing.
    EXPECT_EQ(Walk(TreeEntries{}, fileSystem, kOnlyDwg).refusal,
              (Refusal{TextId::kUnspellableName, "/target/sub/c.dwg", {}}))
        << "the folder's own path goes into every full path";
}

// --- A list --------------------------------------------------------------------------------

// Answers a list's questions about its paths: every path given exists, relative to /home.
class ListedPaths final : public FileSystem {
public:
    // Every path exists and relative ones are resolved under /home, so a list can be read without
    // a tree.
    bool Exists(const std::string&) override { return true; }
    bool IsSameFile(const std::string&, const std::string&) override { return false; }
    bool CanEnterAndList(const std::string&) override { return false; }
    std::unique_ptr<OutputFile> OpenOutput(const std::string&) override { return nullptr; }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string&) override { return nullptr; }
    bool ChangeDirectory(const std::string&) override { return false; }
    bool CurrentDirectory(std::string&) override { return false; }
    bool ListCurrentDirectory(NameList&) override { return false; }
    bool ListFolder(const std::string&, NameList&) override { return false; }
    bool AbsolutePath(const std::string& path, std::string& absolute) override {
        absolute = path.starts_with('/') ? path : "/home/" + path;
        return true;
    }
};

TEST(ListEntries, AreTheListsPathsTheFilterTakesEachInItsOwnFolder) {
    ListedPaths fileSystem;
    EntryList list;
    // "b/y.txt" resolves to "/home/b/y.txt", which the filter later drops.
    ASSERT_EQ(list.Read("/a/x.dwg\nb/y.txt\n/z.dwg\n", fileSystem, CodePage::None), std::nullopt);
    TreeFileSystem unused;
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(ListEntries{&list}, "ignored", kOnlyDwg, unused, CodePage::None);
    std::vector<std::string> folders;
    EXPECT_EQ(
        VisitEntries(*source,
                     [&](const SourceEntry& entry) {
                         // folderText is each path's own folder, "/" for a file at the root.
                         folders.push_back(std::string(entry.folderText) + "|" + entry.FullPath());
                     }),
        std::nullopt);
    EXPECT_EQ(folders, (std::vector<std::string>{"/a|/a/x.dwg", "/|/z.dwg"}));
    EXPECT_TRUE(unused.listed.empty());
}

TEST(VisitEntries, GivesWhatARunWouldExpandAndLeavesTheCurrentDirectory) {
    TreeFileSystem fileSystem = Tree();
    std::vector<std::string> paths;
    // Folder entries give only /target/b.dwg, while the tree adds /target/sub/c.dwg. Both must
    // leave the current directory at home.
    for (const EntryChoice& choice : {EntryChoice{FolderEntries{}}, EntryChoice{TreeEntries{}}}) {
        const std::unique_ptr<EntrySource> source =
            MakeEntrySource(choice, "/target", kOnlyDwg, fileSystem, CodePage::None);
        EXPECT_EQ(
            VisitEntries(*source,
                         [&](const SourceEntry& entry) { paths.push_back(entry.FullPath()); }),
            std::nullopt);
        EXPECT_EQ(fileSystem.current, fileSystem.home);
    }
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/target/b.dwg", "/target/b.dwg", "/target/sub/c.dwg"}));
}

}  // namespace
}  // namespace quillet
