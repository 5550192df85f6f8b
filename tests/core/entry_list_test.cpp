/*
 * Checks EntryList::Read, which turns the text of a list into entries or refuses the first bad
 * line, giving its problem and one-based line number. ListFileSystem answers only existence,
 * absolute paths and the separator, and every other call fails or returns nothing. Each case
 * compares full path, folder and name in file order, and checks that Directory plus Name rebuilds
 * the full path.
 */
#include "core/entry_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/folder_listing.h"
#include "support/scenario_name.h"

namespace quillet {
namespace {

// Paths that exist, resolved against the current directory "/work" (or "D:\work" with '\').
class ListFileSystem final : public FileSystem {
public:
    explicit ListFileSystem(char separator) : m_separator(separator) {}

    std::set<std::string> existing;

    bool Exists(const std::string& path) override { return existing.contains(path); }
    bool IsSameFile(const std::string&, const std::string&) override { return false; }
    bool CanEnterAndList(const std::string&) override { return false; }
    std::unique_ptr<OutputFile> OpenOutput(const std::string&) override { return nullptr; }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string&) override { return nullptr; }
    bool ChangeDirectory(const std::string&) override { return false; }
    bool CurrentDirectory(std::string&) override { return false; }
    bool ListCurrentDirectory(NameList&) override { return false; }
    bool ListFolder(const std::string&, NameList&) override { return false; }
    // A path is absolute when it starts with '/' under '/', or has ':' as its second byte under
    // '\'. Otherwise the current directory goes in front, so "dwg/b.dwg" becomes
    // "/work/dwg/b.dwg". It always succeeds.
    bool AbsolutePath(const std::string& path, std::string& absolute) override {
        const bool isAbsolute =
            m_separator == '/' ? path.starts_with('/') : path.size() > 1 && path[1] == ':';
        absolute = isAbsolute ? path : (m_separator == '/' ? "/work/" : "D:\\work\\") + path;
        return true;
    }
    [[nodiscard]] char PathSeparator() const override { return m_separator; }

private:
    char m_separator;
};

// An empty refusal means the whole text is accepted. Entries default to none and the separator to
// '/'.
struct ListCase {
    const char* scenario;
    std::string text;
    std::optional<EntryList::Refusal> refusal;
    // Each entry: full path, folder, name.
    std::vector<std::vector<std::string>> entries{};
    char separator = '/';
};

class EntryListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(EntryListTest, ReadsEveryLineOrRefusesTheFirstBadOne) {
    const ListCase& c = GetParam();
    ListFileSystem fileSystem(c.separator);
    // Existing paths for both separators. The last one has byte 0x95 followed by two '\' bytes, so
    // the Cp932 case can show a '\' that is only a second byte.
    fileSystem.existing = {"/work/a.dwg", "/work/dwg/b.dwg",   "/c.dwg",
                           "/work/dwg",   "/work/my plan.dwg", "D:\\work\\a.dwg",
                           "D:\\c.dwg",   "D:\\\x95\\\\d.dwg"};
    EntryList list;
    EXPECT_EQ(list.Read(c.text, fileSystem, CodePage::Cp932), c.refusal);
    std::vector<std::vector<std::string>> entries;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Folder drops the trailing separator that Directory keeps, except at a root such as "/"
        // or "D:\", so Directory, not Folder, is the part that joins with Name.
        EXPECT_EQ(std::string(list.Directory(i)) + std::string(list.Name(i)), list.FullPath(i));
        entries.push_back({std::string(list.FullPath(i)), std::string(list.Folder(i)),
                           std::string(list.Name(i))});
    }
    EXPECT_EQ(entries, c.entries);
}

using Refusal = EntryList::Refusal;
using Problem = EntryList::Problem;

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryListTest,
    ::testing::Values(
        ListCase{"relative and absolute lines in their order",
                 "dwg/b.dwg\n/c.dwg\na.dwg",
                 std::nullopt,
                 {{"/work/dwg/b.dwg", "/work/dwg", "b.dwg"},
                  {"/c.dwg", "/", "c.dwg"},
                  {"/work/a.dwg", "/work", "a.dwg"}}},
        ListCase{
            "CR LF, blank lines and quotes",
            "\r\n\"a.dwg\"\r\n  \t\r\n\n\"my plan.dwg\"\r\n",
            std::nullopt,
            {{"/work/a.dwg", "/work", "a.dwg"}, {"/work/my plan.dwg", "/work", "my plan.dwg"}}},
        ListCase{"a folder is an entry", "dwg\n", std::nullopt, {{"/work/dwg", "/work", "dwg"}}},
        ListCase{"empty list", "", std::nullopt},
        ListCase{"only one pair of quotes goes", "\"\"a.dwg\"\"\n", Refusal{Problem::kMissing, 1}},
        ListCase{"quotes around nothing", "a.dwg\n\"\"\n", Refusal{Problem::kNotAPath, 2}},
        ListCase{"NUL byte", std::string("a.dwg\n\na\0.dwg\n", 14), Refusal{Problem::kNotAPath, 3}},
        ListCase{"missing file names its line", "a.dwg\n\nnope.dwg\na.dwg\n",
                 Refusal{Problem::kMissing, 3}},
        ListCase{"control character", "a.dwg\na\tb.dwg\n", Refusal{Problem::kControlCharacter, 2}},
        ListCase{"lone carriage return inside a line", "a.dwg\rERASE\n",
                 Refusal{Problem::kControlCharacter, 1}},
        ListCase{"the first bad line counts", "nope\na\x01\n", Refusal{Problem::kMissing, 1}},
        ListCase{"a root has no name", "/\n", Refusal{Problem::kMissing, 1}},
        ListCase{"Windows paths walked by code page 932",
                 "a.dwg\r\nD:\\c.dwg\r\n\"D:\\\x95\\\\d.dwg\"\r\n",
                 std::nullopt,
                 {{"D:\\work\\a.dwg", "D:\\work", "a.dwg"},
                  {"D:\\c.dwg", "D:\\", "c.dwg"},
                  {"D:\\\x95\\\\d.dwg", "D:\\\x95\\", "d.dwg"}},
                 '\\'}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
