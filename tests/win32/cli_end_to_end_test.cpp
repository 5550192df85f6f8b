// quillet-cli.exe started as a person or a batch file starts it: its exact output bytes, exit
// statuses and message lines, in the system's ANSI code page (932 or 1252, as the run chose).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/default_texts.h"
#include "core/messages.h"
#include "res/texts/texts.h"
#include "support/scenario_name.h"
#include "win32/support.h"

namespace quillet {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The base script's lines end in LF alone: a CR added anywhere would show.
constexpr std::string_view kBaseText = "OPEN \"<TARGET_FILEPATH>\" <TARGET_FNAMETITLE>\n";

// The cases name the Japanese form's texts; the program shows them only under code page 932
// with a Japanese UI language, and the English form's everywhere else.
std::string_view InSystemForm(std::string_view japanese) {
    if (::GetACP() == 932 && PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE) {
        return japanese;
    }
    for (const TextEntry& entry : texts::kJapaneseEntries) {
        if (entry.text == japanese) {
            return TextIn(texts::kEnglishEntries, entry.id);
        }
    }
    ADD_FAILURE() << "not a text of the Japanese form: " << japanese;
    return japanese;
}

// A message line as the program writes it, in the form it chose: in the ANSI code page where it
// can spell the text, in UTF-8 where it cannot.
std::string Line(std::string_view text, std::string_view argument = {}) {
    std::string utf8 = "quillet-cli: " + std::string(InSystemForm(text));
    std::ranges::replace(utf8, '\n', ' ');
    std::string line;
    if (!testing::ToAnsi(utf8, line)) {
        line = utf8;
    }
    return line + std::string(argument) + "\n";
}

struct Paths {
    std::string base;
    std::string folder;
    std::string output;
};

struct CliCase {
    const char* scenario;
    std::function<std::vector<std::string>(const Paths&)> arguments;
    std::function<void(Paths&)> prepare;  // may change the output or the folder
    DWORD exitCode;
    std::vector<std::string> messages;  // expected standard error, line by line
    // What the output holds afterwards: "script", "script a" (only a.dwg), "kept", "base"
    // (the base script's text), "none" (no file).
    std::string outputAfter;
};

class QuilletCliExe : public ::testing::TestWithParam<CliCase> {
protected:
    void SetUp() override {
        m_program = testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME;
        m_paths.base = m_dir / "base.scr";
        m_paths.folder = m_dir / "dwg";
        m_paths.output = m_dir / "out.scr";
        WriteBytes(m_paths.base, std::string(kBaseText));
        ASSERT_NE(::CreateDirectoryA(m_paths.folder.c_str(), nullptr), FALSE);
        // A name that the code page spells with bytes above 0x7F: 表 has a 0x5C second byte.
        ASSERT_TRUE(testing::ToAnsi(::GetACP() == 932 ? "表.dwg" : "café.dwg", m_special));
        for (const std::string& name : {std::string("a.dwg"), m_special}) {
            WriteBytes(m_paths.folder + "\\" + name, "");
        }
    }

    [[nodiscard]] std::string Script(bool onlyA) const {
        std::string script(kDefaultHeader);
        for (const std::string& name : {std::string("a.dwg"), m_special}) {
            if (onlyA && name != "a.dwg") {
                continue;
            }
            script += "OPEN \"" + m_paths.folder + "\\" + name + "\" " +
                      name.substr(0, name.size() - 4) + "\n";
        }
        return script + std::string(kDefaultFooter);
    }

    TempFolder m_dir;
    TempFolder m_scratch;
    Paths m_paths;
    std::string m_program;
    std::string m_special;
};

TEST_P(QuilletCliExe, WritesTheScriptAndReportsAsOnLinux) {
    const CliCase& c = GetParam();
    c.prepare(m_paths);
    const testing::ProcessResult result =
        testing::RunProcess(m_program, c.arguments(m_paths), m_scratch.Path());

    EXPECT_EQ(result.exitCode, c.exitCode);
    std::string expectedErr;
    for (const std::string& line : c.messages) {
        expectedErr += line;
    }
    EXPECT_EQ(result.err, expectedErr);
    const bool toStandardOutput = c.arguments(m_paths)[2] == "-";
    const std::string written = toStandardOutput ? result.out : ReadBytes(m_paths.output);
    if (!toStandardOutput) {
        EXPECT_EQ(result.out, "");
    }
    const std::string expected = c.outputAfter == "script"     ? Script(false)
                                 : c.outputAfter == "script a" ? Script(true)
                                 : c.outputAfter == "kept"     ? "kept"
                                 : c.outputAfter == "base"     ? std::string(kBaseText)
                                                               : "<missing>";
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadBytes(m_paths.base), kBaseText);
}

std::vector<std::string> Operands(const Paths& paths) {
    return {paths.base, paths.folder, paths.output};
}

std::vector<std::string> WithYes(const Paths& paths) {
    return {"-y", paths.base, paths.folder, paths.output};
}

void Keep(Paths& paths) {
    WriteBytes(paths.output, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuilletCliExe,
    ::testing::Values(
        CliCase{
            "script to a file", Operands, [](Paths&) {}, 0, {Line(messages::kGenerated)}, "script"},
        CliCase{"script to standard output",
                [](const Paths& paths) {
                    return std::vector<std::string>{paths.base, paths.folder, "-"};
                },
                [](Paths&) {},
                0,
                {Line(messages::kGenerated)},
                "script"},
        CliCase{"only the included entries",
                [](const Paths& paths) {
                    return std::vector<std::string>{"--include", "A.*", paths.base, paths.folder,
                                                    paths.output};
                },
                [](Paths&) {},
                0,
                {Line(messages::kGenerated)},
                "script a"},
        CliCase{"existing output kept without a console to ask",
                Operands,
                Keep,
                1,
                {Line(messages::kOverwriteQuestion), Line(messages::kCancelled)},
                "kept"},
        CliCase{"existing output replaced with -y",
                WithYes,
                Keep,
                0,
                {Line(messages::kOverwriteQuestion), Line(messages::kGenerated)},
                "script"},
        CliCase{"read-only output",
                WithYes,
                [](Paths& paths) {
                    Keep(paths);
                    ::SetFileAttributesA(paths.output.c_str(), FILE_ATTRIBUTE_READONLY);
                },
                1,
                {Line(messages::kOverwriteQuestion), Line(messages::kOutputOpenFailed),
                 Line(messages::kCancelled)},
                "kept"},
        CliCase{"output is the base script in other letters",
                WithYes,
                [](Paths& paths) {
                    paths.output = paths.base.substr(0, paths.base.size() - 8) + "BASE.SCR";
                },
                1,
                {Line(messages::kOverwriteQuestion), Line(messages::kBaseScriptOpenFailed),
                 Line(messages::kCancelled)},
                "base"},
        CliCase{"missing target folder",
                WithYes,
                [](Paths& paths) { paths.folder += "\\missing"; },
                1,
                {Line(messages::kTargetFolderOpenFailed), Line(messages::kCancelled)},
                "none"},
        CliCase{
            "usage error",
            [](const Paths& paths) {
                return std::vector<std::string>{paths.base, paths.folder, paths.output, "extra"};
            },
            [](Paths&) {},
            2,
            {Line(cli::usage::kExtraArgument, "extra")},
            "none"}),
    testing::ScenarioName());

// The success line in Shift_JIS, spelled out: the conversion above is checked against it.
TEST(MessageLine, IsShiftJisUnderCodePage932) {
    if (::GetACP() != 932) {
        GTEST_SKIP() << "the run is in code page " << ::GetACP();
    }
    EXPECT_EQ(Line(messages::kGenerated),
              "quillet-cli: \xBD\xB8\xD8\xCC\xDF\xC4\x82\xCC\x90\xB6\x90\xAC\x82\xC9\x90\xAC"
              "\x8C\xF7\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n");
}

}  // namespace
}  // namespace quillet
