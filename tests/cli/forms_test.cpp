// quillet-cli in each form: the form chosen for the person's locale, its messages and exit
// statuses in English, and the same script bytes whatever the form. The locales that the cases
// need are compiled into a folder of the suite's own (LOCPATH), never taken from the machine.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/compiled_locale.h"
#include "support/messages.h"
#include "support/temp_dir.h"
#include "texts/texts.h"

namespace quillet {
namespace {

using testing::Finished;
using testing::Launch;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

const std::string kProgram = QUILLET_CLI_PATH;

// `utf8` in `charset`, as a terminal of that charset gets it.
std::string InCharset(std::string_view utf8, const char* charset) {
    // An iconv_t of -1 means this system's iconv cannot do the conversion. The case then records a
    // non-fatal failure and hands back the UTF-8 bytes unchanged, so the comparison that follows
    // fails visibly instead of crashing.
    iconv_t converter = ::iconv_open(charset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT
        ADD_FAILURE() << "iconv cannot convert to " << charset;
        return std::string(utf8);
    }
    std::string input(utf8);
    // The single iconv call has no loop to grow the buffer, so it gets four bytes per input byte
    // plus four: a 10-byte message gets 44 bytes of room.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    // outLeft is the room iconv did not use; cutting it off leaves only the converted bytes.
    output.resize(output.size() - outLeft);
    return output;
}

// Builds the exact stderr line expected for one message: the "quillet-cli: " prefix, the text and
// a final line feed. Every line feed before the last byte becomes a space, so "a\nb" turns into
// "quillet-cli: a b\n". The loop bound index + 1 < size is what spares that last line feed.
std::string Line(std::string_view text) {
    std::string line = "quillet-cli: " + std::string(text) + "\n";
    for (std::size_t index = 0; index + 1 < line.size(); ++index) {
        line[index] = line[index] == '\n' ? ' ' : line[index];
    }
    return line;
}

// The locales compiled once for the whole suite.
class CompiledLocales {
public:
    // A function-local static, so the locales are compiled on the first call only and shared by
    // every test in the suite.
    static CompiledLocales& Get() {
        static CompiledLocales locales;
        return locales;
    }
    // Empty when every locale compiled; otherwise it holds the reason from the first compilation
    // that failed.
    [[nodiscard]] const std::string& Why() const { return m_why; }
    [[nodiscard]] std::string Path() const { return m_folder.Path(); }

private:
    // Each triple is the locale source, the charmap and the name the locale gets under the folder.
    // The Japanese source is compiled twice, once per charmap. Every compilation is attempted even
    // after one fails, but only the first failure's reason is kept.
    CompiledLocales() {
        for (const auto& [source, charmap, name] :
             std::vector<std::array<std::string, 3>>{{"ja_JP", "UTF-8", "ja_JP.UTF-8"},
                                                     {"ja_JP", "SHIFT_JIS", "ja_JP.SJIS"},
                                                     {"en_US", "UTF-8", "en_US.UTF-8"},
                                                     {"de_DE", "UTF-8", "de_DE.UTF-8"},
                                                     {"zh_CN", "UTF-8", "zh_CN.UTF-8"}}) {
            if (std::string why = testing::CompileLocale(m_folder, source, charmap, name);
                !why.empty() && m_why.empty()) {
                m_why = why;
            }
        }
    }
    // Owned by the singleton, so the folder that LOCPATH names outlives every test that runs the
    // program.
    TempDir m_folder;
    std::string m_why;
};

// A folder "dwg" with two drawings and the base script "plot.scr" beside it.
class CliFormTest : public ::testing::Test {
public:
    // canonical resolves links in the temporary folder's own path, so that At spells paths the way
    // the line-feed case expects the program to report them.
    CliFormTest() {
        root = std::filesystem::canonical(dir.Path()).string();
        std::filesystem::create_directory(root + "/dwg");
        WriteFile(root + "/dwg/a.dwg", "");
        WriteFile(root + "/dwg/b.dwg", "");
        // The base script ends its one line with CRLF and uses two placeholders; the drawings are
        // empty files because only their names matter.
        WriteFile(root + "/plot.scr", "OPEN \"<TARGET_FILEPATH>\" ; <TARGET_FNAMETITLE>\r\n");
    }

    // A fatal failure in SetUp skips the test body, so no case runs against locales that were
    // never compiled.
    void SetUp() override {
        if (const std::string& why = CompiledLocales::Get().Why(); !why.empty()) {
            GTEST_FAIL() << why;
        }
    }

    // Plain string joining with no normalisation, so At("dwg") is root followed by "/dwg".
    [[nodiscard]] std::string At(std::string_view relative) const {
        return root + "/" + std::string(relative);
    }

    // The program in `environment` (LC_ALL, LC_MESSAGES and LANG are always given, so that
    // nothing of the suite's own locale leaks in).
    [[nodiscard]] Finished Run(std::vector<std::string> arguments,
                               std::vector<std::string> environment) const {
        Launch launch;
        // The program path goes in front as the first argument, ahead of the case's own arguments.
        arguments.insert(arguments.begin(), kProgram);
        launch.arguments = std::move(arguments);
        // Relative operands such as "dwg" or "plot.scr" resolve against the fixture root because
        // the child runs there.
        launch.workingDirectory = root;
        // Added after the case's variables, so every run finds the suite's compiled locales
        // instead of the machine's.
        environment.push_back("LOCPATH=" + CompiledLocales::Get().Path());
        launch.environment = std::move(environment);
        return testing::RunProgram(launch);
    }

    TempDir dir;
    std::string root;
};

struct EnvironmentCase {
    const char* scenario;
    std::vector<std::string> environment;
    // Chooses the expected message: the Japanese text from messages when true, the English entry
    // when false.
    bool japanese;
    // nullptr means the expected UTF-8 bytes are compared as they are; otherwise they are first
    // converted into this charset.
    const char* charset;  // of the messages, when not UTF-8
};

TEST_F(CliFormTest, FormFollowsTheMessagesLocaleAndTheScriptStaysTheSame) {
    // The rows check precedence: a non-empty LC_ALL beats LC_MESSAGES, which beats LANG, and an
    // empty value counts as unset. Only ja_JP in the deciding variable gives the Japanese form; C,
    // German and Chinese all fall back to English.
    const std::vector<EnvironmentCase> rows{
        {"ja_JP.UTF-8", {"LC_ALL=ja_JP.UTF-8", "LC_MESSAGES=", "LANG="}, true, nullptr},
        {"ja_JP.SJIS", {"LC_ALL=ja_JP.SJIS", "LC_MESSAGES=", "LANG="}, true, "SHIFT_JIS"},
        {"C", {"LC_ALL=C", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"C.UTF-8", {"LC_ALL=C.UTF-8", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"en_US.UTF-8", {"LC_ALL=en_US.UTF-8", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"de_DE.UTF-8", {"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"zh_CN.UTF-8", {"LC_ALL=zh_CN.UTF-8", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"nothing set", {"LC_ALL=", "LC_MESSAGES=", "LANG="}, false, nullptr},
        {"LANG alone", {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, true, nullptr},
        {"LC_MESSAGES over LANG",
         {"LC_ALL=", "LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"},
         true,
         nullptr},
        {"LC_MESSAGES in English over a Japanese LANG",
         {"LC_ALL=", "LC_MESSAGES=en_US.UTF-8", "LANG=ja_JP.UTF-8"},
         false,
         nullptr},
        {"LC_ALL over LC_MESSAGES",
         {"LC_ALL=C.UTF-8", "LC_MESSAGES=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"},
         false,
         nullptr},
    };
    std::string firstScript;
    for (const EnvironmentCase& row : rows) {
        SCOPED_TRACE(row.scenario);
        // Removed before each run so the output never already exists; otherwise the program would
        // refuse to replace it.
        std::filesystem::remove(At("all.scr"));
        const Finished finished = Run({"plot.scr", At("dwg"), "all.scr"}, row.environment);
        EXPECT_EQ(finished.exitStatus, 0);
        const std::string_view text = row.japanese
                                          ? messages::kGenerated
                                          : TextIn(texts::kEnglishEntries, TextId::kGenerated);
        const std::string expected = Line(text);
        EXPECT_EQ(finished.err,
                  row.charset != nullptr ? InCharset(expected, row.charset) : expected);
        const std::string script = ReadFile(At("all.scr"));
        // The first row's script becomes the reference. Only that first script is checked for the
        // absolute path of a drawing, since every later row must match it byte for byte.
        if (firstScript.empty()) {
            firstScript = script;
            EXPECT_NE(script.find(At("dwg/a.dwg")), std::string::npos);
        }
        EXPECT_EQ(script, firstScript) << "the form changed the script's bytes";
    }
}

struct EnglishCase {
    const char* scenario;
    std::vector<std::string> arguments;
    int exitStatus;
    std::string err;
};

TEST_F(CliFormTest, EnglishMessagesAndExitStatuses) {
    WriteFile(At("existing.scr"), "former");
    WriteFile(At("unended.scr"), "QSAVE");
    // The second list line names a drawing that does not exist, which the expected message reports
    // as list.txt:2.
    WriteFile(At("list.txt"), "dwg/a.dwg\r\ndwg/c.dwg\r\n");
    WriteFile(At("list16.txt"), std::string("\xFF\xFE"
                                            "d\0w\0g\0/\0\xE9\0.\0d\0w\0g\0",
                                            20));
    std::filesystem::create_directory(At("bad"));
    // The expected message spells this line feed as a backslash and n rather than breaking its
    // line.
    WriteFile(At("bad/line\nfeed.dwg"), "");
    const std::string cancelled = "quillet-cli: Script generation was cancelled.\n";
    // Every run here names its folder relative to the current one, which is worth a warning.
    const std::string relative =
        "quillet-cli: warning: TARGET_FOLDER is relative, and <TARGET_FOLDER> holds it as given\n";
    // The rows show three exit statuses: 2 for bad arguments or unusable inputs found before
    // generation, 1 for failures during generation (followed by the cancelled line), and 0 for
    // success, warnings included. The relative-folder warning appears only in rows that get as far
    // as a TARGET_FOLDER.
    const std::vector<EnglishCase> rows{
        {"success",
         {"plot.scr", "dwg", "new.scr"},
         0,
         relative + "quillet-cli: The script was generated.\n"},
        {"existing output, nobody to ask",
         {"plot.scr", "dwg", "existing.scr"},
         1,
         relative + "quillet-cli: The file already exists; -y replaces it: existing.scr\n" +
             cancelled},
        {"existing output with -y",
         {"-y", "plot.scr", "dwg", "existing.scr"},
         0,
         relative + "quillet-cli: The script was generated.\n"},
        {"base script and folder swapped",
         {"dwg", "plot.scr", "o"},
         2,
         "quillet-cli: BASE_SCRIPT is a folder, not a file: dwg\n"
         "Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
         "       quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n"},
        {"list line that names nothing",
         {"--from-list", "list.txt", "plot.scr", "o"},
         2,
         "quillet-cli: list line names nothing that exists: list.txt:2: dwg/c.dwg\n"},
        {"list line that code page 932 cannot spell",
         {"--code-page", "932", "--from-list", "list16.txt", "plot.scr", "o"},
         2,
         "quillet-cli: list line holds a character that this system's code page cannot "
         "represent: list16.txt:1: dwg/\\u00E9.dwg\n"},
        {"missing base script",
         {"missing.scr", "dwg", "out1.scr"},
         1,
         relative +
             "quillet-cli: Could not open the base script file: missing.scr: No such file or "
             "directory\n" +
             cancelled},
        {"missing target folder",
         {"plot.scr", "missing", "out2.scr"},
         1,
         relative +
             "quillet-cli: Could not open the target folder: missing: No such file or directory\n" +
             cancelled},
        {"name with a line feed",
         {"plot.scr", "bad", "out3.scr"},
         1,
         relative + "quillet-cli: The target folder holds a name with a control character: " +
             At("bad/line\\nfeed.dwg") + "\n" + cancelled},
        {"base script warnings",
         {"unended.scr", "dwg", "out4.scr"},
         0,
         relative + "quillet-cli: warning: the base script's last line has no line break\n" +
             "quillet-cli: warning: the base script holds none of the four placeholders\n"
             "quillet-cli: The script was generated.\n"},
        {"unknown option", {"--bogus"}, 2, "quillet-cli: unknown option: --bogus\n"},
        {"missing operand", {"plot.scr", "dwg"}, 2, "quillet-cli: missing argument: OUTPUT\n"},
        {"extra operand", {"plot.scr", "dwg", "o", "x"}, 2, "quillet-cli: too many arguments: x\n"},
        {"option without its value",
         {"--header"},
         2,
         "quillet-cli: option needs a value: --header\n"},
        {"value for a flag", {"--yes=no"}, 2, "quillet-cli: option takes no value: --yes=no\n"},
        {"bad code page",
         {"--code-page", "65001", "plot.scr", "dwg", "o"},
         2,
         "quillet-cli: code page must be 932 or none: 65001\n"},
        {"unreadable header",
         {"--header", "nothing.txt", "plot.scr", "dwg", "o"},
         2,
         "quillet-cli: cannot read file: nothing.txt: No such file or directory\n"},
    };
    // Every row runs in both English-form locales, and both must give identical bytes.
    for (const char* locale : {"C.UTF-8", "en_US.UTF-8"}) {
        for (const EnglishCase& row : rows) {
            SCOPED_TRACE(std::string(locale) + ": " + row.scenario);
            // Rewritten before each row because the -y row replaces this file.
            WriteFile(At("existing.scr"), "former");
            // The outputs of earlier rows are removed, so a row meant to create a file never finds
            // one already there.
            for (const char* made : {"new.scr", "out1.scr", "out2.scr", "out3.scr", "out4.scr"}) {
                std::filesystem::remove(At(made));
            }
            const Finished finished =
                Run(row.arguments, {std::string("LC_ALL=") + locale, "LC_MESSAGES=", "LANG="});
            EXPECT_EQ(finished.exitStatus, row.exitStatus);
            EXPECT_EQ(finished.err, row.err);
            // Every message, errors and success alike, goes to stderr, and stdout stays empty.
            EXPECT_EQ(finished.out, "");
        }
    }
    // -y replaces an existing file with the very script a new one gets.
    const std::vector<std::string> english{"LC_ALL=C.UTF-8", "LC_MESSAGES=", "LANG="};
    ASSERT_EQ(Run({"plot.scr", "dwg", "new.scr"}, english).exitStatus, 0);
    ASSERT_EQ(Run({"-y", "plot.scr", "dwg", "existing.scr"}, english).exitStatus, 0);
    // Both runs start from the same base script and folder, so equal contents show that replacing
    // with -y writes the same script as creating a new file.
    EXPECT_EQ(ReadFile(At("existing.scr")), ReadFile(At("new.scr")));
}

TEST_F(CliFormTest, HelpIsEnglishAloneInTheEnglishFormAndBothInTheJapanese) {
    const Finished english = Run({"--help"}, {"LC_ALL=C", "LC_MESSAGES=", "LANG="});
    EXPECT_EQ(english.exitStatus, 0);
    EXPECT_EQ(english.err, "");
    EXPECT_TRUE(
        english.out.starts_with("Usage: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"));
    // Checks every byte, so a single non-ASCII character anywhere in the English help fails the
    // test.
    for (const char c : english.out) {
        ASSERT_LT(static_cast<unsigned char>(c), 0x80U) << "the English help is plain ASCII";
    }
    // Each listed option must appear somewhere in the English help text.
    for (const char* documented :
         {"--yes", "--header", "--footer", "--include", "--code-page", "--version"}) {
        EXPECT_NE(english.out.find(documented), std::string::npos) << documented;
    }

    const Finished japanese = Run({"--help"}, {"LC_ALL=ja_JP.UTF-8", "LC_MESSAGES=", "LANG="});
    EXPECT_EQ(japanese.exitStatus, 0);
    EXPECT_TRUE(japanese.out.starts_with("使い方: quillet-cli"));
    // The Japanese form's help carries the English one after it, word for word.
    EXPECT_TRUE(japanese.out.ends_with("\n\n" + english.out));
}

}  // namespace
}  // namespace quillet
