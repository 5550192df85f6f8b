// Lists as other programs write them: the byte-order marks, the conversion of each line to the
// names' charset, the lines that cannot be read or spelled, and a list that cmd wrote in the
// console's code page.
#include "cli/list_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_prompter.h"
#include "cli/iconv_charset.h"
#include "core/entry_list.h"
#include "platform/posix/posix_file_system.h"
#include "support/scenario_name.h"
#include "support/temp_dir.h"
#include "texts/texts.h"

namespace quillet::cli {
namespace {

using Kind = ListLineFailure::Kind;

// The marks that ToNamesCharset looks for at the start of a list. The cases put one in front of
// the list's bytes to say what the list is, and a list with none of them is expected to come
// through byte for byte.
const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kLe = "\xFF\xFE";
const std::string kBe = "\xFE\xFF";

// UTF-16 LE units from their values, for lists that no converter would write.
std::string Le(std::initializer_list<char16_t> units) {
    std::string bytes;
    for (const char16_t unit : units) {
        // Low byte first, then high: a unit 0x0102 becomes the bytes 0x02, 0x01. char16_t is
        // unsigned, so the shift by 8 leaves only the high byte and neither cast loses a bit.
        bytes.push_back(static_cast<char>(unit & 0xFFU));
        bytes.push_back(static_cast<char>(unit >> 8U));
    }
    return bytes;
}

// The big-endian twin of Le: high byte first, so 0x0102 becomes 0x01, 0x02. The BE cases put it
// after kBe.
std::string Be(std::initializer_list<char16_t> units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit >> 8U));
        bytes.push_back(static_cast<char>(unit & 0xFFU));
    }
    return bytes;
}

// One conversion: the list's raw bytes, which charset the names use, and either the text expected
// on success or the failure expected. A failure carries its kind, the 1-based number of the bad
// line and that line as shown. Both text and failure default to empty, so a success case leaves
// out the failure and a failure case passes {} for the text.
struct ConversionCase {
    const char* scenario;
    std::string list;
    bool toCp932;  // the names are CP932's bytes, not UTF-8's
    std::string text{};
    std::optional<ListLineFailure> failure{};
};

// Lets gtest print a parameter as its scenario alone, not as a dump of its bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.scenario;
}

class ListConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ListConversionTest, GivesTheNamesBytesLineForLineOrTheFirstBadLine) {
    const ConversionCase& c = GetParam();
    const std::unique_ptr<Charset> names =
        NamesCharset(c.toCp932 ? CodePage::Cp932 : CodePage::None);
    // The output starts non-empty, so a success case also proves that ToNamesCharset replaces the
    // text instead of appending to it. After a failure the text is not compared, so what it holds
    // then is left open.
    std::string text = "left over";
    const std::optional<ListLineFailure> failure = ToNamesCharset(c.list, *names, text);
    EXPECT_EQ(failure, c.failure);
    if (!c.failure) {
        EXPECT_EQ(text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListConversionTest,
    ::testing::Values(
        ConversionCase{"without a mark the bytes stay as they are, UTF-8 or not",
                       "a\r\n\xE9\xFF\xFE\n", false, "a\r\n\xE9\xFF\xFE\n"},
        ConversionCase{"the UTF-8 mark goes and the line ends stay",
                       kUtf8Mark + "a\r\n\r\n\xC3\xA9", false, "a\r\n\r\n\xC3\xA9"},
        ConversionCase{"an empty list after its mark", kLe, false, ""},
        ConversionCase{"UTF-16 LE to UTF-8, CR LF kept",
                       kLe + Le({u'a', u'\r', u'\n', 0xE9, u'\n'}), false, "a\r\n\xC3\xA9\n"},
        ConversionCase{"UTF-16 BE with a surrogate pair to UTF-8",
                       kBe + Be({0xD842, 0xDFB7, u'.', u'd'}), false, "\xF0\xA0\xAE\xB7.d"},
        ConversionCase{"a NUL unit stays a NUL byte, for the list to refuse",
                       kLe + Le({u'a', 0, u'b'}), false, std::string("a\0b", 3)},
        ConversionCase{"UTF-16 to CP932: a 0x5C second byte, and the wave dash of Windows",
                       kLe + Le({0x8868, 0xFF5E, u'\n', 0xFF71}), true, "\x95\x5C\x81\x60\n\xB1"},
        ConversionCase{"UTF-8 with its mark to CP932", kUtf8Mark + "\xE8\xA1\xA8.dwg", true,
                       "\x95\x5C.dwg"},
        ConversionCase{
            "a character that CP932 lacks, shown escaped in its line",
            kLe + Le({u'a', u'\n', u'\n', u'x', 0xE9, u'\t', 0xD842, 0xDFB7, 0x8868, u'\r', u'\n'}),
            true,
            {},
            ListLineFailure{Kind::kUnspellable, 3, "x\\u00E9\\t\\U00020BB7\x95\x5C"}},
        ConversionCase{"a lone low surrogate",
                       kLe + Le({u'a', u'\n', u'b', 0xDC00, u'c'}),
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 2, "b\\uDC00c"}},
        ConversionCase{"a high surrogate that the line ends on",
                       kBe + Be({0xD83D, u'\n', u'a'}),
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 1, "\\uD83D"}},
        ConversionCase{"an odd number of bytes",
                       kLe + Le({u'a', u'\n', u'b'}) + "c",
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 2, "b\\x63"}},
        ConversionCase{"an overlong slash in UTF-8",
                       kUtf8Mark + "a\n..\xC0\xAF"
                                   "b",
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 2, "..\\xC0\\xAFb"}},
        ConversionCase{"a surrogate spelled in UTF-8",
                       kUtf8Mark + "\xED\xA0\x80",
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 1, "\\xED\\xA0\\x80"}},
        ConversionCase{"UTF-8 cut short at the end",
                       kUtf8Mark + "a\r\n\xC3\xA9\xE3\x81",
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 2, "\xC3\xA9\\xE3\\x81"}},
        ConversionCase{"a byte of Latin-1 after a UTF-8 mark",
                       kUtf8Mark + "caf\xE9\r\n",
                       false,
                       {},
                       ListLineFailure{Kind::kUndecodable, 1, "caf\\xE9"}}),
    testing::ScenarioName());

// The view is given an explicit length of 21 so that the NUL byte and the one after it are part of
// it. Each control byte, DEL and NUL becomes \t, \n, \r or \xHH. Backslashes, quotes, the space
// and the non-ASCII byte pass through as they are.
TEST(ShownText, EscapesControlCharactersAndNothingElse) {
    constexpr std::string_view kBytes("C:\\dwg\\a\tb\n\r\x01\x1F\x7F\0\xE9 \"x\"", 21);
    EXPECT_EQ(ShownText(kBytes), "C:\\dwg\\a\\tb\\n\\r\\x01\\x1F\\x7F\\x00\xE9 \"x\"");
}

TEST(ListLine, CountsEveryLineAsTheListDoes) {
    const std::string text = "one\r\n\r\n  \nfour\r\nfive";
    EXPECT_EQ(ListLine(text, 1), "one");
    EXPECT_EQ(ListLine(text, 2), "");
    EXPECT_EQ(ListLine(text, 4), "four");
    EXPECT_EQ(ListLine(text, 5), "five");
    EXPECT_EQ(ListLine(text, 6), "");
}

// UTF-8 names, as on Linux; a list that cmd would write in code page 850 names them with other
// bytes (é is 0x82, ü 0x81 there).
class ConsoleListTest : public ::testing::Test {
protected:
    // Makes the three drawings under their UTF-8 names and opens the IBM850 converter. The check
    // that the converter exists waits for SetUp, where a failed ASSERT ends the test before any
    // reading.
    ConsoleListTest() {
        for (const char* name : {"caf\xC3\xA9.dwg",
                                 "\xC3\xBC"
                                 "ber.dwg",
                                 "plain.dwg"}) {
            testing::WriteFile(m_dir / name, "");
        }
        m_console = IconvCharset::Named("IBM850");
    }

    void SetUp() override { ASSERT_NE(m_console, nullptr) << "iconv has no IBM850"; }

    // Reads the bytes as the list named list.txt, with UTF-8 names and the given console charset
    // (nullptr for none), putting the entries into m_list. It records whether the console's
    // reading was the one kept and returns the usage error, if there is one.
    std::optional<UsageError> Read(const std::string& bytes, const Charset* console) {
        ListReading reading = ReadListEntries("list.txt", bytes, {m_names, console}, m_system,
                                              CodePage::None, m_list);
        m_readInConsole = reading.readInConsole;
        return std::move(reading.error);
    }

    testing::TempDir m_dir;
    platform::PosixFileSystem m_system;
    Utf8Charset m_names;
    std::unique_ptr<IconvCharset> m_console;
    EntryList m_list;
    bool m_readInConsole = false;
};

// Both lines hold the names in the console code page's bytes. Read as they are they name no file;
// read through IBM850 both exist. So that reading is kept, and the entries carry the names as they
// are on disk.
TEST_F(ConsoleListTest, IsReadInTheConsolesCodePageWhenThatNamesEveryLine) {
    const std::string list = m_dir / "caf\x82.dwg\r\n" + m_dir /
                                                             "\x81"
                                                             "ber.dwg\r\n";
    EXPECT_EQ(Read(list, m_console.get()), std::nullopt);
    EXPECT_TRUE(m_readInConsole);
    ASSERT_EQ(m_list.Size(), 2U);
    EXPECT_EQ(m_list.FullPath(0), m_dir / "caf\xC3\xA9.dwg");
    EXPECT_EQ(m_list.FullPath(1), m_dir /
                                      "\xC3\xBC"
                                      "ber.dwg");
}

TEST_F(ConsoleListTest, KeepsTheFirstReadingsRefusalWhenTheConsolesNamesNoMore) {
    const std::string missing = m_dir / "caf\x82.dwg\n" + m_dir / "gone\x81.dwg\n";
    const UsageError refused{Text(TextId::kCliListMissing), "list.txt:1: " + m_dir / "caf\x82.dwg"};
    EXPECT_EQ(Read(missing, m_console.get()), refused);
    EXPECT_FALSE(m_readInConsole);
    EXPECT_EQ(m_list.Size(), 0U);
    // Without a console code page of its own, or with a mark that says what the list is, no
    // second reading is made.
    EXPECT_EQ(Read(m_dir / "caf\x82.dwg\n", nullptr),
              (UsageError{Text(TextId::kCliListMissing), "list.txt:1: " + m_dir / "caf\x82.dwg"}));
    // With the UTF-8 mark, the byte that UTF-8 cannot decode is refused as not UTF-8, and it is
    // shown escaped.
    EXPECT_EQ(Read(kUtf8Mark + m_dir / "caf\x82.dwg\n", m_console.get()),
              (UsageError{Text(TextId::kCliListNotUtf8), "list.txt:1: " + m_dir / "caf\\x82.dwg"}));
    EXPECT_FALSE(m_readInConsole);
}

// Every line already names a file as it stands, so the console's reading is offered but not used.
TEST_F(ConsoleListTest, ReadsAListThatNamesEveryLineAsItIs) {
    const std::string list = m_dir / "caf\xC3\xA9.dwg\n" + m_dir / "plain.dwg\n";
    EXPECT_EQ(Read(list, m_console.get()), std::nullopt);
    EXPECT_FALSE(m_readInConsole);
    EXPECT_EQ(m_list.Size(), 2U);
}

}  // namespace
}  // namespace quillet::cli
