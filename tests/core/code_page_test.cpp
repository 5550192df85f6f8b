/*
 * Checks the code-page helpers. CodePageFromCodeset turns a codeset name into a CodePage.
 * FindCharacter and WalkCharacters step through text one character at a time, pairing a lead byte
 * with the byte after it, so a match counts only where a character begins. Each FindCase is
 * searched under both Cp932 and None, so every row shows how double-byte pairing changes the
 * answer.
 */
#include "core/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario_name.h"

namespace quillet {
namespace {

using namespace std::string_literals;

// Case is ignored, but the spelling must be exact: the next test expects "SHIFT-JIS" with a
// hyphen, "SJIS-X" and "CP9320" to give None.
TEST(CodePageFromCodeset, ShiftJisNamesInAnyCaseGiveCp932) {
    for (const char* codeset : {"Shift_JIS", "SHIFT_JIS", "sjis", "SJIS", "CP932", "cp932",
                                "WINDOWS-31J", "windows-31j"}) {
        EXPECT_EQ(CodePageFromCodeset(codeset), CodePage::Cp932) << codeset;
    }
}

TEST(CodePageFromCodeset, EveryOtherCodesetGivesNone) {
    for (const char* codeset :
         {"UTF-8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", "", "SJIS-X", "CP9320", "SHIFT-JIS"}) {
        EXPECT_EQ(CodePageFromCodeset(codeset), CodePage::None) << codeset;
    }
}

// One search: text, needle and start offset, with the position expected under Cp932 and under
// None, where npos means no match.
struct FindCase {
    const char* scenario;
    std::string text;
    std::string needle;
    std::size_t from;
    std::size_t under932;
    std::size_t underNone;
};

constexpr auto npos = std::string::npos;

class FindCharacterTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCharacterTest, FindsOnlyWhereACharacterBegins) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindCharacter(c.text, c.needle, c.from, CodePage::Cp932), c.under932);
    EXPECT_EQ(FindCharacter(c.text, c.needle, c.from, CodePage::None), c.underNone);
}

// Worked case: in "\xE3\x81\x82<X>" under Cp932, 0xE3 pairs with 0x81 and 0x82 pairs with the '<'
// at 3, so no '<' begins a character and the answer is npos, while None finds it at 3. With a
// second "<X>" appended, Cp932 finds that one at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindCharacterTest,
    ::testing::Values(
        FindCase{"plain", "ab<X>", "<X>", 0, 2, 2},
        FindCase{"not present", "abc", "<X>", 0, npos, npos},
        FindCase{"from skips earlier hits", "<X><X>", "<X>", 1, 3, 3},
        FindCase{"0x5C second byte is not a backslash", "\x95\\a\\", "\\", 0, 3, 1},
        FindCase{"after a 0x5C second byte", "\x95\\<X>", "<X>", 0, 2, 2},
        FindCase{"UTF-8 lead byte swallows the '<'", "\xE3\x81\x82<X>", "<X>", 0, npos, 3},
        FindCase{"second token after the swallowed one", "\xE3\x81\x82<X><X>", "<X>", 0, 6, 3},
        FindCase{"even run of lead bytes pairs up", "\x81\x81<X>", "<X>", 0, 2, 2},
        FindCase{"odd run of lead bytes takes the '<'", "\x81\x81\x81<X>", "<X>", 0, npos, 3},
        FindCase{"half-width katakana is one byte", "\xB1<X>", "<X>", 0, 1, 1},
        FindCase{"0x80 is no lead byte", "\x80<X>", "<X>", 0, 1, 1},
        FindCase{"0x81 is the first lead byte", "\x81<X>", "<X>", 0, npos, 1},
        FindCase{"0x9F is a lead byte", "\x9F<X>", "<X>", 0, npos, 1},
        FindCase{"0xA0 is no lead byte", "\xA0<X>", "<X>", 0, 1, 1},
        FindCase{"0xDF is no lead byte", "\xDF<X>", "<X>", 0, 1, 1},
        FindCase{"0xE0 is a lead byte", "\xE0<X>", "<X>", 0, npos, 1},
        FindCase{"0xFC is the last lead byte", "\xFC<X>", "<X>", 0, npos, 1},
        FindCase{"0xFD is no lead byte", "\xFD<X>", "<X>", 0, 1, 1},
        FindCase{"trailing lone lead byte ends the walk", "ab\x81", "\x81", 0, npos, 2},
        FindCase{"dot after a double-byte character", "\x95.", ".", 0, npos, 1},
        FindCase{"NUL bytes are ordinary bytes", "a\0<X>"s, "<X>", 0, 2, 2},
        FindCase{"from at the end", "<X>", "<X>", 3, npos, npos},
        FindCase{"from past the end", "<X>", "<X>", 9, npos, npos}),
    testing::ScenarioName());

// Under Cp932, 0x95 takes the '\' at 2 as its second byte, and the 0x81 at 4 has no byte after it,
// so only three characters are reported. None reports one per byte, five in all.
TEST(WalkCharacters, PairsLeadBytesAndStopsAtATrailingOne) {
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    WalkCharacters("a\x95\\b\x81", CodePage::Cp932, [&](std::size_t position, std::size_t length) {
        seen.emplace_back(position, length);
    });
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 1}, {1, 2}, {3, 1}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    WalkCharacters("a\x95\\b\x81", CodePage::None, [&](std::size_t position, std::size_t length) {
        seen.emplace_back(position, length);
    });
    EXPECT_EQ(seen.size(), 5U);
}

// Trace: 0xA1 pairs with '\', 0xFE pairs with 0x41, 0x80 and 0xFF stand alone, and the trailing
// 0x81 is dropped. In the FindCharacter check, 0x81 takes the first '\' as its second byte, so the
// match is the one at 3.
TEST(WalkCharacters, ChineseAndKoreanCodePagesPairTheirLeadBytes) {
    // GBK, UHC and Big5 as Windows has them: lead bytes 0x81-0xFE, so 0xA1 (a half-width
    // katakana in Shift_JIS) leads a character and 0x5C after a lead byte is no '\'.
    for (const CodePage codePage : {CodePage::Cp936, CodePage::Cp949, CodePage::Cp950}) {
        std::vector<std::pair<std::size_t, std::size_t>> seen;
        WalkCharacters(
            "\xA1\\\xFE\x41\x80\xFF\x81", codePage,
            [&](std::size_t position, std::size_t length) { seen.emplace_back(position, length); });
        const std::vector<std::pair<std::size_t, std::size_t>> expected{
            {0, 2}, {2, 2}, {4, 1}, {5, 1}};
        EXPECT_EQ(seen, expected) << static_cast<int>(codePage);
        EXPECT_EQ(FindCharacter("\x81\\a\\", "\\", 0, codePage), 3U);
    }
}

}  // namespace
}  // namespace quillet
