/*
 * Checks how base-script tokens are replaced by an entry's texts: a table of cases goes through
 * ExpandBaseScript under Cp932 and None, and through one BaseScriptExpander reused across entries.
 * A seeded random test checks that ExpandInParts, whenever it gives parts, joins them to the same
 * text as the whole passes. A table pins down which names ExpandInParts declines. A last test
 * covers ReplaceAll's result and its in-place edit.
 */
#include "core/expansion.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/folder_listing.h"
#include "support/scenario_name.h"

namespace quillet {
namespace {

using namespace std::string_literals;

// One row of the table; scenario labels the row, and the two strings are the texts expected under
// each code page for the same inputs.
struct ExpansionCase {
    const char* scenario;
    std::string base;
    std::string folder;
    ListedEntry entry;
    // Under Cp932 a lead byte joins the next byte into one character, so a '<' right after a lead
    // byte is no token start; the lead-byte rows are where this text differs from underNone.
    std::string under932;
    std::string underNone;
};

// Fields in the order name, full path, title, as Visit and the random test build entries.
const ListedEntry kPlan{"plan.dwg", "/work/dwg/plan.dwg", "plan"};

class ExpandBaseScriptTest : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(ExpandBaseScriptTest, ExpandsInBothModes) {
    const ExpansionCase& c = GetParam();
    EXPECT_EQ(ExpandBaseScript(c.base, c.folder, c.entry, CodePage::Cp932), c.under932);
    EXPECT_EQ(ExpandBaseScript(c.base, c.folder, c.entry, CodePage::None), c.underNone);
}

// The run's expander does the folder pass once for all entries and reuses its buffers: the
// same texts, also after a longer entry has been expanded into the same buffers.
TEST_P(ExpandBaseScriptTest, ExpanderGivesTheSameTextEntryAfterEntry) {
    const ExpansionCase& c = GetParam();
    // 300-byte texts, longer than any row's values, so that stale bytes in buffers grown for this
    // entry would show in the third Expand of the short entry.
    const ListedEntry longer{std::string(300, 'x') + ".dwg", "/w/" + std::string(300, 'x'),
                             std::string(300, 'x')};
    for (const auto& [codePage, expected] :
         {std::pair{CodePage::Cp932, c.under932}, std::pair{CodePage::None, c.underNone}}) {
        BaseScriptExpander expander(c.base, c.folder, codePage);
        EXPECT_EQ(expander.Expand(c.entry), expected);
        // Checked against the free function rather than a fixed text, since the right text depends
        // on each row's base.
        EXPECT_EQ(expander.Expand(longer), ExpandBaseScript(c.base, c.folder, longer, codePage));
        EXPECT_EQ(expander.Expand(c.entry), expected);
    }
}

// The rows fix the pass order folder, full path, name, title: each pass replaces every occurrence
// in the text left by the earlier passes. So a value may hold a later pass's token and have it
// replaced, but never its own or an earlier pass's. Matching is case-sensitive and needs the
// closing '>'. Text stops at the first NUL. Under Cp932 a lone lead byte left at the end of an
// inserted value hides a token right after it from later passes, but not from its own pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandBaseScriptTest,
    ::testing::Values(
        ExpansionCase{"empty base", "", "/work", kPlan, "", ""},
        ExpansionCase{"no tokens", "OPEN x\r\n\tQSAVE\r\n", "/work", kPlan, "OPEN x\r\n\tQSAVE\r\n",
                      "OPEN x\r\n\tQSAVE\r\n"},
        ExpansionCase{"all four tokens",
                      "<TARGET_FOLDER>|<TARGET_FILEPATH>|<TARGET_FNAMEEXT>|<TARGET_FNAMETITLE>\r\n",
                      "/work/dwg", kPlan, "/work/dwg|/work/dwg/plan.dwg|plan.dwg|plan\r\n",
                      "/work/dwg|/work/dwg/plan.dwg|plan.dwg|plan\r\n"},
        ExpansionCase{"every occurrence, back to back", "<TARGET_FNAMETITLE><TARGET_FNAMETITLE>x",
                      "/w", kPlan, "planplanx", "planplanx"},
        ExpansionCase{"empty title removes its tokens", "a<TARGET_FNAMETITLE>b<TARGET_FNAMETITLE>",
                      "/w", ListedEntry{".hidden", "/w/.hidden", ""}, "ab", "ab"},
        ExpansionCase{"empty folder text removes its token", "[<TARGET_FOLDER>]", "", kPlan, "[]",
                      "[]"},
        ExpansionCase{"lower case and unclosed tokens stay",
                      "<target_folder> <Target_Folder> <TARGET_FOLDER <TARGET_FNAMEEXT", "/w",
                      kPlan, "<target_folder> <Target_Folder> <TARGET_FOLDER <TARGET_FNAMEEXT",
                      "<target_folder> <Target_Folder> <TARGET_FOLDER <TARGET_FNAMEEXT"},
        ExpansionCase{"a token split around another", "<TARGET_FOLDER<TARGET_FOLDER>>", "/w", kPlan,
                      "<TARGET_FOLDER/w>", "<TARGET_FOLDER/w>"},
        ExpansionCase{"a value is not searched for its own token", "<TARGET_FOLDER>",
                      "<TARGET_FOLDER>", kPlan, "<TARGET_FOLDER>", "<TARGET_FOLDER>"},
        ExpansionCase{"folder value searched by the path pass", "<TARGET_FOLDER>",
                      "/a/<TARGET_FILEPATH>", kPlan, "/a//work/dwg/plan.dwg",
                      "/a//work/dwg/plan.dwg"},
        ExpansionCase{"name searched by the title pass", "<TARGET_FNAMEEXT>", "/w",
                      ListedEntry{"x<TARGET_FNAMETITLE>.dwg", "/w/x<TARGET_FNAMETITLE>.dwg",
                                  "x<TARGET_FNAMETITLE>"},
                      "xx<TARGET_FNAMETITLE>.dwg", "xx<TARGET_FNAMETITLE>.dwg"},
        ExpansionCase{"name keeps an earlier pass's token", "<TARGET_FNAMEEXT>", "/w",
                      ListedEntry{"<TARGET_FNAMEEXT>", "/w/<TARGET_FNAMEEXT>", "<TARGET_FNAMEEXT>"},
                      "<TARGET_FNAMEEXT>", "<TARGET_FNAMEEXT>"},
        ExpansionCase{"full path searched by the name pass", "<TARGET_FILEPATH>", "/w",
                      ListedEntry{"a.dwg", "/w/<TARGET_FNAMEEXT>/a.dwg", "a"}, "/w/a.dwg/a.dwg",
                      "/w/a.dwg/a.dwg"},
        ExpansionCase{"full path searched by the title pass", "<TARGET_FILEPATH>", "/w",
                      ListedEntry{"a.dwg", "/w/<TARGET_FNAMETITLE>/a.dwg", "a"}, "/w/a/a.dwg",
                      "/w/a/a.dwg"},
        ExpansionCase{"lead byte right before the folder token",
                      "\x81<TARGET_FOLDER>|<TARGET_FNAMEEXT>", "/w", kPlan,
                      "\x81<TARGET_FOLDER>|plan.dwg", "\x81/w|plan.dwg"},
        ExpansionCase{"token after a 0x5C second byte", "\x95\\<TARGET_FNAMEEXT>", "/w", kPlan,
                      "\x95\\plan.dwg", "\x95\\plan.dwg"},
        ExpansionCase{"UTF-8 lead byte before a token", "\xE3\x81\x82<TARGET_FNAMEEXT>", "/w",
                      kPlan, "\xE3\x81\x82<TARGET_FNAMEEXT>", "\xE3\x81\x82plan.dwg"},
        ExpansionCase{"inserted lone lead byte shifts the later passes",
                      "<TARGET_FOLDER><TARGET_FNAMEEXT>", "x\x81", kPlan, "x\x81<TARGET_FNAMEEXT>",
                      "x\x81plan.dwg"},
        ExpansionCase{"inserted lone lead byte does not hide its own pass's next token",
                      "<TARGET_FNAMEEXT><TARGET_FNAMEEXT>", "/w",
                      ListedEntry{"\x9D", "/w/\x9D", ""}, "\x9D\x9D", "\x9D\x9D"},
        ExpansionCase{"bytes after the first NUL never count",
                      "a<TARGET_FNAMEEXT>\0<TARGET_FNAMEEXT>b"s, "/w", kPlan, "aplan.dwg",
                      "aplan.dwg"},
        ExpansionCase{"first byte NUL", "\0<TARGET_FNAMEEXT>"s, "/w", kPlan, "", ""},
        ExpansionCase{"values with CR, LF and bytes above 0x7F pass through",
                      "<TARGET_FNAMEEXT>\r\n", "/w",
                      ListedEntry{"\x95\\\xFF.dwg", "/w/\x95\\\xFF.dwg", "\x95\\\xFF"},
                      "\x95\\\xFF.dwg\r\n", "\x95\\\xFF.dwg\r\n"}),
    testing::ScenarioName());

// Whenever the run's way in parts takes an entry, the parts joined are ExpandBaseScript's text.
// Base scripts and names are made of pieces that can join into tokens, split them, or shift
// the double-byte walk, in every mix a fixed seed gives.
TEST(BaseScriptExpander, PartsJoinToTheTextOfTheWholePasses) {
    // Whole tokens, fragments that join into tokens (for example "<TARGET_" + "FNAME" + "TITLE>"),
    // bare brackets, a lone lead byte, and a Shift_JIS character whose second byte is 0x5C.
    const std::vector<std::string> basePieces{"<TARGET_FOLDER>",
                                              "<TARGET_FILEPATH>",
                                              "<TARGET_FNAMEEXT>",
                                              "<TARGET_FNAMETITLE>",
                                              "<TARGET_",
                                              "FNAME",
                                              "TITLE>",
                                              "EXT>",
                                              "<",
                                              ">",
                                              "\x81",
                                              "\x95\\",
                                              "a",
                                              "\r\n"};
    // The last piece puts a token inside a name, which the title pass would replace.
    const std::vector<std::string> namePieces{"a",     ".",        "dwg",  "FNAME",
                                              "TITLE", "_",        "<",    ">",
                                              "\x81",  "\x82\xA0", "\xE0", "<TARGET_FNAMETITLE>"};
    // Each directory ends in '/', so directory + name below is the entry's full path; one ends a
    // lead byte, one holds a token.
    const std::vector<std::string> directories{"/w/", "/", "/\x81/", "/<TARGET_FNAMEEXT>/"};
    // A fixed seed keeps the 4000 rounds the same on every run, so a failure can be repeated.
    std::mt19937 random(20261212);  // NOLINT(cert-msc51-cpp): the same cases every run
    auto pick = [&](const std::vector<std::string>& pieces, std::size_t most) {
        std::string text;
        // random() % most lies in 0 to most - 1, so a text has 1 to most pieces; with most = 6,
        // one to six.
        const std::size_t count = 1 + random() % most;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
        }
        return text;
    };
    std::size_t inParts = 0;
    std::size_t whole = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string base = pick(basePieces, 6);
        // Every third round the folder value is itself a token, which the name pass then replaces.
        const std::string folder = round % 3 == 0 ? "<TARGET_FNAMEEXT>" : "/f";
        const std::string directory = directories[random() % directories.size()];
        // Two entries through one expander: nothing of the first may stay in the second.
        const std::array<std::string, 2> names{pick(namePieces, 3), pick(namePieces, 3)};
        for (const CodePage codePage : {CodePage::None, CodePage::Cp932}) {
            // A new expander for each code page; SetDirectory comes before ExpandInParts, which
            // builds the full path from it.
            BaseScriptExpander expander(base, folder, codePage);
            expander.SetDirectory(directory);
            for (const std::string& name : names) {
                // The title comes from FileTitleOf under the same code page, as the whole passes
                // must see the same title.
                const std::string title(FileTitleOf(name, codePage));
                const auto parts = expander.ExpandInParts({name, title});
                // An empty result means the expander declines this entry, and the caller is left
                // to use the whole passes.
                if (!parts) {
                    ++whole;
                    continue;
                }
                ++inParts;
                std::string joined;
                for (const std::string_view part : *parts) {
                    joined += part;
                }
                // ASSERT stops at the first mismatch, and the message names the inputs needed to
                // replay it.
                ASSERT_EQ(joined,
                          ExpandBaseScript(base, folder, {name, directory + name, title}, codePage))
                    << "base " << ::testing::PrintToString(base) << ", name "
                    << ::testing::PrintToString(name) << ", directory " << directory;
            }
        }
    }
    // Both ways must have been taken often, or the comparison says little.
    EXPECT_GT(inParts, 1000U);
    // 16000 tries in all (4000 rounds, two code pages, two names); each way must be taken more
    // than 1000 times.
    EXPECT_GT(whole, 1000U);
}

// Plain names take the way in parts; names that could change what a later pass finds do not.
TEST(BaseScriptExpander, LeavesNamesThatCouldMakeATokenToTheWholePasses) {
    struct Row {
        std::string name;
        CodePage codePage;
        bool inParts;
    };
    // The rows expect a refusal for a name holding '<' or '>', or lying wholly inside a token's
    // text. Without brackets, a token can reach past a name's ends only by holding the whole name,
    // so the trailing X makes the last row acceptable.
    const std::vector<Row> rows{
        {"plan.dwg", CodePage::Cp932, true},
        {"\x82\xA0.dwg", CodePage::Cp932, true},  // a whole double-byte character
        {"x\x81", CodePage::None, true},          // no double-byte walk at all
        {"x\x81", CodePage::Cp932, false},        // swallows the next byte
        {"a<b", CodePage::None, false},
        {"a>b", CodePage::None, false},
        {"FNAMETI", CodePage::None, false},  // could complete "<TARGET_" ... "TLE>"
        {"TARGET_FNAMETITLE", CodePage::None, false},
        {"TARGET_FNAMETITLEX", CodePage::None, true},
    };
    for (const Row& row : rows) {
        // The base holds only the name token, yet "FNAMETI" is still declined, so the check does
        // not depend on which tokens the base holds.
        BaseScriptExpander expander("<TARGET_FNAMEEXT>", "/w", row.codePage);
        expander.SetDirectory("/w/");
        EXPECT_EQ(expander.ExpandInParts({row.name, ""}).has_value(), row.inParts)
            << ::testing::PrintToString(row.name);
    }
    // Here the name is plain but the directory holds brackets, and the directory goes into the
    // full path too.
    BaseScriptExpander expander("<TARGET_FILEPATH>", "/w", CodePage::None);
    expander.SetDirectory("/<w>/");
    EXPECT_FALSE(expander.ExpandInParts({"plan.dwg", "plan"})) << "a bracket in the folder";
    // Under Cp932 the directory's trailing 0xE0 pairs with the name's first byte, so the name's
    // bytes are walked differently once joined, and the expander must decline.
    BaseScriptExpander walked("<TARGET_FILEPATH><TARGET_FNAMEEXT>", "/w", CodePage::Cp932);
    walked.SetDirectory("/w\xE0");
    EXPECT_FALSE(walked.ExpandInParts({"\xE0\xE0", ""}))
        << "a folder ending in a lone lead byte joins its next byte to it";
}

// ReplaceAll edits the text in place and returns whether any occurrence was found; an empty value
// removes the token.
TEST(ReplaceAll, ReportsWhetherAnythingWasReplacedAndLeavesTheTextAloneOtherwise) {
    std::string text = "a<T>b";
    EXPECT_FALSE(ReplaceAll(text, "<U>", "x", CodePage::None));
    EXPECT_EQ(text, "a<T>b");
    EXPECT_TRUE(ReplaceAll(text, "<T>", "", CodePage::None));
    EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace quillet
