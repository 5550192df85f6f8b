/*
 * Tests case-insensitive wildcard matching of names that takes the code page into account, along
 * with the pieces built on it. One parameterized test runs MatchesNamePattern over a table of
 * PatternCase rows, each named by its scenario through ScenarioName. The rows cover '*', '?',
 * bracket sets with ranges and negation, backslash escapes, unclosed brackets read as literal
 * text, double-byte characters under Cp932, UTF-8 sequences without a code page, and very long
 * inputs. NameFilter is checked for how include and exclude lists combine, ParsePatternList for
 * how a typed field is split or refused, and NamePattern for spotting an unclosed set.
 */
#include "core/name_pattern.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/scenario_name.h"

namespace quillet {
namespace {

constexpr CodePage k932 = CodePage::Cp932;
constexpr CodePage kNone = CodePage::None;

// In each row, codePage decides how bytes group into characters. Under Cp932 a lead byte and the
// byte after it form one character. With kNone a well-formed UTF-8 sequence is one character and
// any other byte stands alone.
struct PatternCase {
    const char* scenario;
    std::string pattern;
    std::string name;
    CodePage codePage;
    bool matches;
};

// Runs of one byte each, back to back: {{'*', 1}, {'[', 3}} is "*[[[".
std::string Runs(std::initializer_list<std::pair<char, std::size_t>> runs) {
    std::string text;
    for (const auto& [byte, count] : runs) {
        // Appends count copies of the byte, so a run of ten thousand brackets fits in one short
        // expression.
        text.append(count, byte);
    }
    return text;
}

// Some rows traced. "[!]a]" is a set of anything but ']' or 'a', so "]" fails. "[[a]" is a set of
// '[' or 'a', so it takes "[" but not the two characters "[a". In "[!]" the ']' right after '!' is
// a member and nothing closes the set, so the whole pattern is plain text that matches "[!]". In
// "[\\*" the unclosed bracket is literal and the escape still makes '*' literal.
class MatchesNamePatternTest : public ::testing::TestWithParam<PatternCase> {};

// Under Cp932 a backslash that is the second byte of a character escapes nothing, so "\x95\\*"
// keeps its star. With kNone the backslash escapes the star, which then needs a literal '*'. In
// the same way, case folding applies to a byte only where that byte is a character by itself, and
// a star can stop only between characters. So "*a.dwg" fails on a two-byte character whose second
// byte is the byte of 'A', but matches once "xa" follows it.
TEST_P(MatchesNamePatternTest, Decides) {
    // In the long rows the star takes the leading characters and the 10,000 literal brackets must
    // follow. The one-short name has only 9,999 brackets after its 'a', so it fails. The 5,000
    // 'a's hold no 'c', so every split the stars try ends in no match.
    const PatternCase& c = GetParam();
    EXPECT_EQ(MatchesNamePattern(c.pattern, c.name, c.codePage), c.matches)
        << "pattern '" << c.pattern << "', name '" << c.name << "'";
}

// Names in code page 932: 表 is 0x95 0x5C, ア is 0x83 0x41, ｱ is 0xB1. In UTF-8: 図 is
// 0xE5 0x9B 0xB3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesNamePatternTest,
    ::testing::Values(
        PatternCase{"star and suffix", "*.dwg", "plan.dwg", kNone, true},
        PatternCase{"letters without case", "*.dwg", "A.DWG", kNone, true},
        PatternCase{"upper case pattern", "*.DWG", "a.Dwg", k932, true},
        PatternCase{"suffix must end the name", "*.dwg", "plan.dwg.bak", kNone, false},
        PatternCase{"digits and signs keep their bytes", "*-1.dwg", "a_1.dwg", kNone, false},
        PatternCase{"leading dot is ordinary", "*.dwg", ".dwg", kNone, true},
        PatternCase{"star takes the empty name", "*", "", kNone, true},
        PatternCase{"empty pattern takes only the empty name", "", "a", kNone, false},
        PatternCase{"question mark needs a character", "?", "", kNone, false},
        PatternCase{"question mark takes one", "?.dwg", "a.dwg", kNone, true},
        PatternCase{"question mark takes only one", "?.dwg", "ab.dwg", kNone, false},
        PatternCase{"star backtracks", "*a*b*c", "xxaxxbxxc", kNone, true},
        PatternCase{"star backtracking fails in order", "*a*b*c", "xxaxxcxxb", kNone, false},
        PatternCase{"consecutive stars", "a**b", "ab", kNone, true},
        PatternCase{"set", "[abc]*", "b1", kNone, true},
        PatternCase{"set without case", "[abc]*", "B1", kNone, true},
        PatternCase{"range", "[a-c]*", "c", kNone, true},
        PatternCase{"range without case", "[a-c]*", "B1", kNone, true},
        PatternCase{"outside the range", "[a-c]*", "d", kNone, false},
        PatternCase{"negated range", "[!a-c]*", "d", kNone, true},
        PatternCase{"negated range without case", "[!a-c]*", "A", kNone, false},
        PatternCase{"caret negates too", "[^x]", "y", kNone, true},
        PatternCase{"closing bracket first is literal", "[]a]", "]", kNone, true},
        PatternCase{"closing bracket first after negation", "[!]a]", "]", kNone, false},
        PatternCase{"dash at the end is literal", "[a-]", "-", kNone, true},
        PatternCase{"dash at the start is literal", "[-a]", "-", kNone, true},
        PatternCase{"set of digits", "draw[0-9][0-9].dwg", "draw07.DWG", kNone, true},
        PatternCase{"unclosed bracket is literal", "[ab", "[ab", kNone, true},
        PatternCase{"unclosed bracket is not a set", "[ab", "a", kNone, false},
        PatternCase{"escaped star is literal", "\\*", "*", kNone, true},
        PatternCase{"escaped star takes nothing else", "\\*", "a", kNone, false},
        PatternCase{"escape inside a set", "[\\]]", "]", kNone, true},
        PatternCase{"trailing backslash is itself", "a\\", "a\\", kNone, true},
        PatternCase{"double-byte character is one under 932", "?.dwg", "\x95\\.dwg", k932, true},
        PatternCase{"two bytes without a code page", "?.dwg", "\x95\\.dwg", kNone, false},
        PatternCase{"UTF-8 sequence is one character", "?.dwg", "\xE5\x9B\xB3.dwg", kNone, true},
        PatternCase{"broken UTF-8 is one byte each", "??", "\xC0\x80", kNone, true},
        PatternCase{"second byte 0x5C is no escape", "\x95\\*", "\x95\\x.dwg", k932, true},
        PatternCase{"without a code page it escapes", "\x95\\*", "\x95\\x.dwg", kNone, false},
        PatternCase{"second byte is no letter", "\x83\x61", "\x83\x41", k932, false},
        PatternCase{"lone bytes fold like letters", "\x83\x61", "\x83\x41", kNone, true},
        PatternCase{"one-byte katakana", "?", "\xB1", k932, true},
        PatternCase{"double-byte character in a set", "[\x95\\]*", "\x95\\.dwg", k932, true},
        PatternCase{"double-byte set does not take a lone lead byte", "[\x95\\]", "\x95", k932,
                    false},
        PatternCase{"kanji range in UTF-8", "[\xE4\xB8\x80-\xE9\xBE\xAF]*", "\xE5\x9B\xB3.dwg",
                    kNone, true},
        PatternCase{"ASCII outside a kanji range", "[\xE4\xB8\x80-\xE9\xBE\xAF]*", "a.dwg", kNone,
                    false},
        PatternCase{"trailing lone lead byte is a character", "a?", "a\x81", k932, true},
        PatternCase{"star never steps into a character", "*a.dwg", "\x83\x41.dwg", k932, false},
        PatternCase{"star steps over a character", "*a.dwg", "\x83\x41xa.dwg", k932, true},
        PatternCase{"without a code page the byte is a letter", "*a.dwg", "\x83\x41.dwg", kNone,
                    true},
        PatternCase{"z takes Z", "*z", "Z", kNone, true},
        PatternCase{"Z takes z", "Z*", "z", kNone, true},
        PatternCase{"z takes no backtick", "z", "`", kNone, false},
        PatternCase{"range to z takes Z", "[a-z]", "Z", kNone, true},
        PatternCase{"range to Z takes z", "[A-Z]", "z", kNone, true},
        PatternCase{"negated range to z refuses Z", "[!a-z]", "Z", kNone, false},
        PatternCase{"set of z takes Z", "[xyz]", "Z", k932, true},
        PatternCase{"unclosed bracket after a star", "*[a", "xx[a", kNone, true},
        PatternCase{"unclosed bracket after a star needs its bracket", "*[a", "xxa", kNone, false},
        PatternCase{"unclosed bracket before a star", "[*", "[xyz", kNone, true},
        PatternCase{"set closed after an unclosed bracket", "[[a]", "[a", kNone, false},
        PatternCase{"bracket inside a set", "[[a]", "[", kNone, true},
        PatternCase{"negation without its end is literal", "[!", "[!", kNone, true},
        PatternCase{"closing bracket first never closes", "[!]", "[!]", kNone, true},
        PatternCase{"unclosed bracket keeps the escape after it", "[\\*", "[*", kNone, true},
        PatternCase{"many unclosed brackets after a star", Runs({{'*', 1}, {'[', 10'000}}),
                    Runs({{'a', 1'000}, {'[', 10'000}}), kNone, true},
        PatternCase{"many unclosed brackets after a star, one short",
                    Runs({{'*', 1}, {'[', 10'000}}), Runs({{'[', 1'000}, {'a', 1}, {'[', 9'999}}),
                    kNone, false},
        PatternCase{"many stars and sets against a long name", "*[ab]*[ab]*[ab]*[ab]*c",
                    std::string(5'000, 'a'), kNone, false}),
    testing::ScenarioName());

TEST(NameFilter, TakesANameThatSomeIncludeAndNoExcludeMatches) {
    const std::vector<std::string> none;
    EXPECT_FALSE(NameFilter(none, none, CodePage::None)) << "no patterns: every name, no filter";

    // The include patterns differ in case, and the filters below are built under Cp932; "*.DXF"
    // still takes "plan.dxf".
    const std::vector<std::string> dwg{"*.dwg", "*.DXF"};
    const std::vector<std::string> old{"*-old.*", "~*"};
    // Three filters: include and exclude, exclude only, and include only. A name passes when some
    // include matches, or the include list is empty, and no exclude matches.
    const auto both = NameFilter(dwg, old, CodePage::Cp932);
    const auto onlyExcludes = NameFilter(none, old, CodePage::Cp932);
    const auto onlyIncludes = NameFilter(dwg, none, CodePage::Cp932);
    struct Expected {
        const char* name;
        bool both;
        bool onlyExcludes;
        bool onlyIncludes;
    };
    // "plan-old.DWG" matches "*.dwg" but also "*-old.*", so only the include-only filter takes it.
    // "plan.bak" matches no include and no exclude, so only the exclude-only filter takes it. The
    // name that starts with a two-byte character still matches "*-old.*" and matches no include,
    // so no filter takes it.
    for (const Expected& e :
         {Expected{"plan.dwg", true, true, true}, Expected{"plan.dxf", true, true, true},
          Expected{"plan-old.DWG", false, false, true}, Expected{"~plan.dwg", false, false, true},
          Expected{"plan.bak", false, true, false},
          Expected{"\x95\\-old.x", false, false, false}}) {
        EXPECT_EQ(both(e.name), e.both) << e.name;
        EXPECT_EQ(onlyExcludes(e.name), e.onlyExcludes) << e.name;
        EXPECT_EQ(onlyIncludes(e.name), e.onlyIncludes) << e.name;
    }
}

// A field of patterns as a person types it: split at the ';' that no '\\' escapes and no
// double-byte character holds, blanks around each dropped; what cannot be meant is refused.
TEST(ParsePatternList, SplitsAFieldAndRefusesWhatCannotBeMeant) {
    struct Case {
        const char* name;
        std::string text;
        CodePage codePage;
        std::vector<std::string> patterns;
        // nullopt means the field is accepted. An empty string is a refusal that names no pattern,
        // as for an empty piece before, between or after separators. Otherwise it holds the
        // refused pattern with its surrounding blanks trimmed.
        std::optional<std::string> refused;
    };
    // Every refused case expects patterns to be empty, so the whole field is rejected and not only
    // the bad piece. A pattern holding '/' or a control byte is refused, and "[ab" is refused
    // without its leading blank.
    const std::vector<Case> cases{
        {"empty", "", CodePage::None, {}, std::nullopt},
        {"blanks only", " \t ", CodePage::None, {}, std::nullopt},
        {"one", "*.dwg", CodePage::None, {"*.dwg"}, std::nullopt},
        {"as file dialogs write them",
         "*.dwg;*.dxf",
         CodePage::None,
         {"*.dwg", "*.dxf"},
         std::nullopt},
        {"blanks around", " *.dwg ;\t*.dxf ", CodePage::None, {"*.dwg", "*.dxf"}, std::nullopt},
        {"an escaped ';' stays", "a\\;b;c", CodePage::None, {"a\\;b", "c"}, std::nullopt},
        {"a closed set", "[a-c]*.DWG", CodePage::None, {"[a-c]*.DWG"}, std::nullopt},
        // 0x83 0x5C is ソ: its second byte is no escape, so the ';' after it separates.
        {"a trail byte 0x5C", "\x83\x5C;b", CodePage::Cp932, {"\x83\x5C", "b"}, std::nullopt},
        {"two separators", "*.dwg;;*.dxf", CodePage::None, {}, std::string()},
        {"a separator at the end", "*.dwg;", CodePage::None, {}, std::string()},
        {"a separator at the start", ";*.dwg", CodePage::None, {}, std::string()},
        {"a slash", "*.dwg;sub/*.dwg", CodePage::None, {}, std::string("sub/*.dwg")},
        {"a control character", "a\tb\x01", CodePage::None, {}, std::string("a\tb\x01")},
        {"an unclosed set", "*.dwg; [ab", CodePage::None, {}, std::string("[ab")},
    };
    for (const Case& sample : cases) {
        // The loop runs all cases inside one test, so the trace labels any failing expectation
        // with the case's name.
        SCOPED_TRACE(sample.name);
        const PatternList list = ParsePatternList(sample.text, sample.codePage);
        EXPECT_EQ(list.patterns, sample.patterns);
        EXPECT_EQ(list.refused, sample.refused);
    }
}

TEST(NamePattern, TellsAnUnclosedSet) {
    EXPECT_TRUE(NamePattern("[ab", CodePage::None).HasUnclosedSet());
    // A set that closes earlier does not hide a '[' left open at the end.
    EXPECT_TRUE(NamePattern("[a]b[", CodePage::None).HasUnclosedSet());
    // A ']' right after '[' is a member, so the set closes at the last ']'.
    EXPECT_FALSE(NamePattern("[]ab]", CodePage::None).HasUnclosedSet());
    // An escaped '[' opens no set, so nothing is left open.
    EXPECT_FALSE(NamePattern("\\[ab", CodePage::None).HasUnclosedSet());
}

}  // namespace
}  // namespace quillet
