/*
 * Tests ScriptCheck, which examines a base script together with its header and footer, then the
 * entries a run would feed it, and produces findings. MakeCheck builds a check from a Texts value
 * with the display names plot.scr, header and footer, an output path and a base-script path.
 * Text-only cases call Findings() with no entries; entry cases first pass each SourceEntry to
 * Look(). A finding gathers its repeats, keeping the first path or places and counting the rest in
 * more. DescribeFinding renders a finding after the text its TextId gives.
 */
#include "core/script_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario_name.h"
#include "support/tree_file_system.h"
#include "texts/texts.h"

namespace quillet {
namespace {

using namespace std::string_literals;
using Kind = Finding::Kind;
using testing::TreeFileSystem;

struct Texts {
    std::string base;
    // Header and footer default to empty, so a case that gives only the base checks that text
    // alone.
    std::string header{};
    std::string footer{};
};

ScriptCheck MakeCheck(TreeFileSystem& fileSystem, const Texts& texts,
                      CodePage codePage = CodePage::None,
                      const std::string& output = "/out/all.scr") {
    // The first three fields are the texts and the last three are their names, which appear in
    // places such as "header:2". The base script's path lets Look recognise the script itself
    // among the entries.
    return ScriptCheck({texts.base, texts.header, texts.footer, "plot.scr", "header", "footer"},
                       output, "/tpl/plot.scr", fileSystem, codePage);
}

std::vector<Kind> KindsOf(const std::vector<Finding>& findings) {
    std::vector<Kind> kinds;
    // Order is kept, so comparing kinds also checks the order in which Findings reports them.
    for (const Finding& finding : findings) {
        kinds.push_back(finding.kind);
    }
    return kinds;
}

// An entry of /work/dwg, as a flat run hands it over.
SourceEntry At(std::string_view name, EntryKind kind = EntryKind::kOther,
               std::string_view directory = "/work/dwg/") {
    // The fields in order are "/work/dwg", the entry's directory, its name and its kind; the tests
    // read a full path as directory plus name.
    return {"/work/dwg", directory, name, kind};
}

// --- What the texts alone show ----------------------------------------------------------------

struct TextCase {
    const char* scenario;
    Texts texts;
    CodePage codePage;
    std::vector<Kind> kinds;
    std::vector<std::string> places;  // of the trailing blanks, when there are any
};

// Some rows traced. A line may end with LF, CR LF or a lone CR. Text after the first NUL is
// ignored, so a token or line break there does not count. "<target_folder>" is no token and its
// line has no end, which gives two findings. Under Cp932 the byte before '<' is read as a lead
// byte, so '<' becomes its second byte and the token is missed; kNone reads the same bytes as
// UTF-8 and finds the token.
class TextFindingTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFindingTest, FindsWhatBreaksScriptsInTheTexts) {
    // A blank counts only before a line break, so a blank on a last line without a break gives
    // nothing. Under Cp932, 0x81 followed by a space forms one character, so that line ends in no
    // blank.
    const TextCase& c = GetParam();
    TreeFileSystem fileSystem;
    // No entry is looked at, so only the texts can give findings.
    const std::vector<Finding> findings = MakeCheck(fileSystem, c.texts, c.codePage).Findings();
    EXPECT_EQ(KindsOf(findings), c.kinds);
    for (const Finding& finding : findings) {
        // places is checked only for trailing blanks; rows without one leave it empty.
        if (finding.kind == Kind::kTrailingBlank) {
            EXPECT_EQ(finding.places, c.places);
        }
    }
}

// A quoted token on a line ended by CR LF gives no finding, so rows that use it add only the flaw
// they test.
const std::string kClean = "OPEN \"<TARGET_FILEPATH>\"\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFindingTest,
    ::testing::Values(
        TextCase{"clean", {kClean, "H\r\n", "F\r\n"}, CodePage::None, {}, {}},
        TextCase{"LF and CR line ends", {"OPEN <TARGET_FOLDER>\n"}, CodePage::None, {}, {}},
        TextCase{
            "a CR alone ends the last line", {"OPEN <TARGET_FNAMEEXT>\r"}, CodePage::None, {}, {}},
        TextCase{"last line unended",
                 {"A\r\nOPEN <TARGET_FILEPATH>"},
                 CodePage::None,
                 {Kind::kLastLineUnended},
                 {}},
        TextCase{"no token", {"QSAVE\r\n"}, CodePage::None, {Kind::kNoPlaceholder}, {}},
        TextCase{"lower case is no token",
                 {"<target_folder>"},
                 CodePage::None,
                 {Kind::kLastLineUnended, Kind::kNoPlaceholder},
                 {}},
        TextCase{"empty base script", {""}, CodePage::None, {Kind::kNoPlaceholder}, {}},
        TextCase{"the text ends at the first NUL",
                 {"QSAVE\r\n\0<TARGET_FILEPATH>"s},
                 CodePage::None,
                 {Kind::kNoPlaceholder},
                 {}},
        TextCase{"a line break after the NUL does not count",
                 {"<TARGET_FILEPATH>\0\n"s},
                 CodePage::None,
                 {Kind::kLastLineUnended},
                 {}},
        TextCase{"a token the walk of 932 does not find",
                 {"\xE3\x81\x82<TARGET_FNAMEEXT>\n"},
                 CodePage::Cp932,
                 {Kind::kNoPlaceholder},
                 {}},
        TextCase{"the same token without a code page",
                 {"\xE3\x81\x82<TARGET_FNAMEEXT>\n"},
                 CodePage::None,
                 {},
                 {}},
        TextCase{"blanks before line breaks in all three texts",
                 {"OPEN \"<TARGET_FILEPATH>\" \r\nQSAVE\t\n", ";---- HEADER\r\nFILEDIA 0 \r\n",
                  "NEW . \r\n"},
                 CodePage::None,
                 {Kind::kTrailingBlank},
                 {"plot.scr:1", "plot.scr:2", "header:2", "footer:1"}},
        TextCase{"a blank on the last line without a break is no extra Enter",
                 {kClean, "H\r\n", "CMDDIA 1 "},
                 CodePage::None,
                 {},
                 {}},
        TextCase{"more blanks than are shown are counted",
                 {"<TARGET_FILEPATH> \n \n \n \n \n \n \n"},
                 CodePage::None,
                 {Kind::kTrailingBlank},
                 {"plot.scr:1", "plot.scr:2", "plot.scr:3", "plot.scr:4", "plot.scr:5"}},
        TextCase{"a lead byte takes the space after it as its second byte",
                 {kClean + "\x81 \r\n"},
                 CodePage::Cp932,
                 {},
                 {}},
        TextCase{"the same bytes without a code page end in a space",
                 {kClean + "\x81 \r\n"},
                 CodePage::None,
                 {Kind::kTrailingBlank},
                 {"plot.scr:2"}}),
    testing::ScenarioName());

TEST(ScriptCheck, CountsTheBlankLinesItDoesNotName) {
    TreeFileSystem fileSystem;
    const std::vector<Finding> findings =
        MakeCheck(fileSystem, {"<TARGET_FILEPATH> \n \n \n \n \n \n \n"}).Findings();
    ASSERT_EQ(findings.size(), 1U);
    // Seven lines end in a blank; five places are named and the two left over are counted in more.
    EXPECT_EQ(findings[0].more, 2U);
    // DescribeFinding joins the places with ", " and appends the leftover count as " (+2)".
    EXPECT_EQ(DescribeFinding(findings[0]),
              std::string(Text(TextId::kCheckTrailingBlank)) +
                  "plot.scr:1, plot.scr:2, plot.scr:3, plot.scr:4, plot.scr:5 (+2)");
}

// --- Placeholders outside double quotes ---------------------------------------------------------

struct QuoteCase {
    const char* scenario;
    std::string base;
    CodePage codePage;
    std::vector<Placeholder> unquoted;  // that get a value with a blank, in order
};

// A token counts as quoted only when it lies between a '"' that opens a pair and the '"' that
// closes it on the same line; other text inside the quotes does not matter. So in one line a token
// before the quotes and one after them are both reported, while the one inside is not.
class QuoteTest : public ::testing::TestWithParam<QuoteCase> {};

// Every entry's values hold a space: each placeholder outside quotes is a finding.
TEST_P(QuoteTest, FindsPlaceholdersOutsideDoubleQuotes) {
    const QuoteCase& c = GetParam();
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {c.base}, c.codePage);
    // Both the directory and the name hold a space, so each placeholder's value holds one.
    check.Look({"/work/my dwg", "/work/my dwg/", "a b.dwg", EntryKind::kOther});
    std::vector<Placeholder> unquoted;
    for (const Finding& finding : check.Findings()) {
        if (finding.kind == Kind::kUnquotedPlaceholder) {
            unquoted.push_back(finding.placeholder);
        }
    }
    EXPECT_EQ(unquoted, c.unquoted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteTest,
    ::testing::Values(
        QuoteCase{"quoted", "OPEN \"<TARGET_FILEPATH>\"\n", CodePage::None, {}},
        QuoteCase{"bare", "OPEN <TARGET_FILEPATH>\n", CodePage::None, {Placeholder::kFilePath}},
        QuoteCase{"quoted with text around it",
                  "PLOT \"<TARGET_FOLDER>\\pdf\\<TARGET_FNAMETITLE>.pdf\"\n",
                  CodePage::None,
                  {}},
        QuoteCase{"after a closed pair of quotes",
                  "\"a\" <TARGET_FNAMEEXT>\n",
                  CodePage::None,
                  {Placeholder::kFileName}},
        QuoteCase{"an opening quote with none after it",
                  "OPEN \"<TARGET_FILEPATH>\n",
                  CodePage::None,
                  {Placeholder::kFilePath}},
        QuoteCase{"quotes on another line do not count",
                  "\"\n<TARGET_FNAMETITLE>\n\"\n",
                  CodePage::None,
                  {Placeholder::kFileTitle}},
        QuoteCase{"every token of a line by its own place",
                  "<TARGET_FOLDER> \"<TARGET_FILEPATH>\" <TARGET_FNAMEEXT>\n",
                  CodePage::None,
                  {Placeholder::kFolder, Placeholder::kFileName}},
        // Under 932 the lead byte 0x81 takes the '"' after it as its second byte: it is no
        // quote, and the token stands outside the one quote left, which comes after it.
        QuoteCase{"a quote byte swallowed by a lead byte",
                  "OPEN \x81\"<TARGET_FILEPATH>\"\n",
                  CodePage::Cp932,
                  {Placeholder::kFilePath}},
        QuoteCase{"the same bytes without a code page",
                  "OPEN \x81\"<TARGET_FILEPATH>\"\n",
                  CodePage::None,
                  {}},
        // 表 is 0x95 0x5C: its second byte is the byte of '\', and the quotes are whole ones.
        QuoteCase{"a second byte 0x5C inside the quotes",
                  "OPEN \"\x95\\<TARGET_FNAMEEXT>\" \x95\\<TARGET_FNAMETITLE>\n",
                  CodePage::Cp932,
                  {Placeholder::kFileTitle}}),
    testing::ScenarioName());

TEST(ScriptCheck, NamesTheLineThePlaceholderTheFirstEntryAndHowManyMore) {
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {";\r\nOPEN <TARGET_FILEPATH>\r\n"});
    check.Look(At("plain.dwg"));
    check.Look(At("my plan.dwg"));
    check.Look(At("tab\there.dwg"));
    check.Look(At("more plans.dwg"));
    // The tab in "tab\there.dwg" counts as a blank, and so do "more plans.dwg" and this folder's
    // space. plain.dwg holds none, so more is 3.
    check.Look({"/work/my dwg", "/work/my dwg/", "a.dwg", EntryKind::kOther});
    const std::vector<Finding> findings = check.Findings();
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings[0].line, 2U);
    EXPECT_EQ(findings[0].first, "/work/dwg/my plan.dwg");
    EXPECT_EQ(findings[0].more, 3U) << "a folder with a space puts one in every path";
    // Format: the place as name:line, then the token, then the first path, then the count of the
    // rest.
    EXPECT_EQ(DescribeFinding(findings[0]), std::string(Text(TextId::kCheckUnquotedPlaceholder)) +
                                                "plot.scr:2: <TARGET_FILEPATH>: "
                                                "/work/dwg/my plan.dwg (+3)");
}

TEST(ScriptCheck, TakesEachValueAsTheRunWouldPutItIn) {
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {"<TARGET_FNAMETITLE> <TARGET_FOLDER>\n"});
    check.Look(At("plan.final copy"));  // the title "plan" holds no space
    check.Look({"/a", "/a/", "x.dwg", EntryKind::kOther});
    // Findings can be asked for between calls to Look; so far no value holds a space.
    EXPECT_TRUE(check.Findings().empty());
    check.Look({"/my list/folder", "/my list/folder/", "y.dwg", EntryKind::kOther});
    const std::vector<Finding> findings = check.Findings();
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings[0].placeholder, Placeholder::kFolder);
    // first is the entry's full path, not the folder value that held the space.
    EXPECT_EQ(findings[0].first, "/my list/folder/y.dwg");
}

// --- The entries --------------------------------------------------------------------------------

TEST(ScriptCheck, FindsFoldersAndFilesThatAreNoDrawingsFirstOfEachAndTheirCount) {
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {kClean});
    // Extensions are compared without case, so old.BAK and b.bak share one finding. dwl and dwl2
    // get separate findings. "bak" has no dot and "h.bak.dwg" ends in .dwg, so neither is
    // reported, and neither is a.dwg.
    for (const char* name : {"a.dwg", "old.BAK", "b.bak", "c.dwl", "c.dwl2", "d.sv$", "e.ac$",
                             "f_recover.dwg", "G_RECOVER.DWG", "bak", "h.bak.dwg"}) {
        check.Look(At(name));
    }
    // The folders are looked at last, yet their finding comes first, so the report order does not
    // follow arrival order.
    check.Look(At("sub", EntryKind::kFolder));
    check.Look(At("sub2", EntryKind::kFolder));
    std::vector<std::string> described;
    for (const Finding& finding : check.Findings()) {
        described.push_back(DescribeFinding(finding));
    }
    const std::string notADrawing(Text(TextId::kCheckNotADrawing));
    const std::vector<std::string> expected{
        std::string(Text(TextId::kCheckFolderEntries)) + "/work/dwg/sub (+1)",
        notADrawing + "*.bak: /work/dwg/old.BAK (+1)",
        notADrawing + "*.dwl: /work/dwg/c.dwl",
        notADrawing + "*.dwl2: /work/dwg/c.dwl2",
        notADrawing + "*.sv$: /work/dwg/d.sv$",
        notADrawing + "*.ac$: /work/dwg/e.ac$",
        notADrawing + "*_recover.dwg: /work/dwg/f_recover.dwg (+1)",
    };
    EXPECT_EQ(described, expected);
}

TEST(ScriptCheck, TakesAnExtensionOnlyWhereItBeginsACharacter) {
    TreeFileSystem fileSystem;
    ScriptCheck cp932 = MakeCheck(fileSystem, {kClean}, CodePage::Cp932);
    cp932.Look(At("x\x81.bak"));  // the lead byte 0x81 takes the '.' as its second byte
    EXPECT_TRUE(cp932.Findings().empty());
    ScriptCheck none = MakeCheck(fileSystem, {kClean}, CodePage::None);
    // With kNone, 0x81 is a byte of its own, so ".bak" begins a character and the name is
    // reported.
    none.Look(At("x\x81.bak"));
    EXPECT_EQ(KindsOf(none.Findings()), std::vector<Kind>{Kind::kNotADrawing});
}

TEST(ScriptCheck, FindsTheOutputAndTheBaseScriptAmongTheEntries) {
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {kClean}, CodePage::None, "/work/dwg/all.scr");
    // This entry has the output's name but another directory, so it is not the output.
    check.Look(At("all.scr", EntryKind::kOther, "/elsewhere/"));
    check.Look(At("plot.scr"));
    EXPECT_TRUE(check.Findings().empty()) << "a name alone makes no file the same";
    check.Look(At("all.scr"));
    check.Look(At("plot.scr", EntryKind::kOther, "/tpl/"));
    const std::vector<Finding> findings = check.Findings();
    // Each kind comes once, and first holds the full path of the matching entry.
    EXPECT_EQ(KindsOf(findings),
              (std::vector<Kind>{Kind::kOutputIsEntry, Kind::kBaseScriptIsEntry}));
    EXPECT_EQ(findings[0].first, "/work/dwg/all.scr");
    EXPECT_EQ(findings[1].first, "/tpl/plot.scr");
}

TEST(ScriptCheck, FindsFullPathsTheCadApplicationCannotOpen) {
    TreeFileSystem fileSystem;
    ScriptCheck check = MakeCheck(fileSystem, {kClean});
    const std::string directory = "/work/dwg/";
    // The name brings the full path to exactly kLongestOpenablePath bytes, with "/work/dwg/"
    // taking part of that length.
    check.Look(At(std::string(kLongestOpenablePath - directory.size(), 'a')));
    EXPECT_TRUE(check.Findings().empty()) << "259 bytes fit";
    const std::string longer(kLongestOpenablePath - directory.size() + 1, 'b');
    // One byte more, and the path is reported as kLongPath, with the full path as first.
    check.Look(At(longer));
    const std::vector<Finding> findings = check.Findings();
    ASSERT_EQ(KindsOf(findings), std::vector<Kind>{Kind::kLongPath});
    EXPECT_EQ(findings[0].first, directory + longer);
}

}  // namespace
}  // namespace quillet
