// quillet-cli.exe started as a person or a batch file starts it: its exact output bytes, exit
// statuses and message lines, in the system's ANSI code page (932 or 1252, as the run chose).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/options.h"
#include "core/default_texts.h"
#include "support/cli_messages.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "texts/texts.h"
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

// UTF-8 in the ANSI code page where it can spell it, as the program writes a message's texts.
std::string Shown(const std::string& utf8) {
    std::string ansi;
    return testing::ToAnsi(utf8, ansi) ? ansi : utf8;
}

// The system's words for `error` in the user's language, as the program gives them after a
// path: without the sentence's full stop and line break.
std::string SystemWords(DWORD error) {
    std::wstring words(512, L'\0');
    words.resize(::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, words.data(), static_cast<DWORD>(words.size()),
                                  nullptr));
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ' ||
            words.back() == L'.' || words.back() == L'\u3002')) {
        words.pop_back();
    }
    std::string utf8(words.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// A warning that stops the run: its text without the full stop, the path it concerns ("<BASE>"
// and the like stand for the test's paths) and the reason, each in the code page where it can
// be spelled.
std::string Refused(std::string_view text, std::string_view path, const std::string& reason = {}) {
    std::string utf8 = "quillet-cli: " + std::string(InSystemForm(text));
    if (utf8.ends_with('.')) {
        utf8.pop_back();
    }
    return Shown(utf8 + ": ") + std::string(path) + (reason.empty() ? "" : Shown(": " + reason)) +
           "\n";
}

std::string SameFile() {
    return std::string(InSystemForm(texts::Japanese(TextId::kSameFileAsOutput)));
}

// The usage lines that follow a usage error about the operands, in the form and code page of
// the system.
std::string UsageLines() {
    const std::string_view usage = InSystemForm(texts::Japanese(TextId::kCliUsageWindows));
    std::string lines(usage.substr(0, usage.find("\n\n") + 1));
    std::string ansi;
    return testing::ToAnsi(lines, ansi) ? ansi : lines;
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
    for (const auto& [mark, path] : {std::pair{std::string_view("<OUTPUT>"), m_paths.output},
                                     std::pair{std::string_view("<FOLDER>"), m_paths.folder},
                                     std::pair{std::string_view("<BASE>"), m_paths.base}}) {
        for (std::size_t at = expectedErr.find(mark); at != std::string::npos;
             at = expectedErr.find(mark, at + path.size())) {
            expectedErr.replace(at, mark.size(), path);
        }
    }
    EXPECT_EQ(result.err, expectedErr);
    const std::vector<std::string> arguments = c.arguments(m_paths);
    const bool toStandardOutput = arguments.back() == "-";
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
    WIN32_FIND_DATAA entry{};
    const HANDLE find = ::FindFirstFileA((m_dir / "~quillet-*").c_str(), &entry);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
    if (find != INVALID_HANDLE_VALUE) {
        ::FindClose(find);
    }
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
                {Line(cli::usage::kOutputExists, "<OUTPUT>"), Line(messages::kCancelled)},
                "kept"},
        CliCase{"existing output replaced with -y",
                WithYes,
                Keep,
                0,
                {Line(messages::kGenerated)},
                "script"},
        CliCase{"read-only output",
                WithYes,
                [](Paths& paths) {
                    Keep(paths);
                    ::SetFileAttributesA(paths.output.c_str(), FILE_ATTRIBUTE_READONLY);
                },
                1,
                {Refused(messages::kOutputOpenFailed, "<OUTPUT>", SystemWords(ERROR_ACCESS_DENIED)),
                 Line(messages::kCancelled)},
                "kept"},
        CliCase{"output is the base script in other letters",
                WithYes,
                [](Paths& paths) {
                    paths.output = paths.base.substr(0, paths.base.size() - 8) + "BASE.SCR";
                },
                1,
                {Refused(messages::kBaseScriptOpenFailed, "<BASE>", SameFile()),
                 Line(messages::kCancelled)},
                "base"},
        // An existing script is replaced only by a complete new one.
        CliCase{"existing output kept when the base script is missing",
                [](const Paths& paths) {
                    return std::vector<std::string>{"-y", paths.base + ".missing", paths.folder,
                                                    paths.output};
                },
                Keep,
                1,
                {Refused(messages::kBaseScriptOpenFailed, "<BASE>.missing",
                         SystemWords(ERROR_FILE_NOT_FOUND)),
                 Line(messages::kCancelled)},
                "kept"},
        // A failed run leaves no empty script for the next unattended run to ask about.
        CliCase{"no new output when the base script is missing",
                [](const Paths& paths) {
                    return std::vector<std::string>{paths.base + ".missing", paths.folder,
                                                    paths.output};
                },
                [](Paths&) {},
                1,
                {Refused(messages::kBaseScriptOpenFailed, "<BASE>.missing",
                         SystemWords(ERROR_FILE_NOT_FOUND)),
                 Line(messages::kCancelled)},
                "none"},
        CliCase{"existing output kept when the base script is a folder",
                [](const Paths& paths) {
                    return std::vector<std::string>{"-y", paths.folder, paths.folder, paths.output};
                },
                Keep,
                2,
                {Line(cli::usage::kBaseScriptIsFolder, "<FOLDER>"), UsageLines()},
                "kept"},
        CliCase{"a file as the folder",
                [](const Paths& paths) {
                    return std::vector<std::string>{paths.base, paths.base, paths.output};
                },
                [](Paths&) {},
                2,
                {Line(cli::usage::kTargetFolderNotFolder, "<BASE>"), UsageLines()},
                "none"},
        CliCase{"a folder as the output",
                [](const Paths& paths) {
                    return std::vector<std::string>{"-y", paths.base, paths.folder, paths.folder};
                },
                [](Paths&) {},
                2,
                {Line(cli::usage::kOutputIsFolder, "<FOLDER>"), UsageLines()},
                "none"},
        CliCase{"a device as the output",
                [](const Paths& paths) {
                    return std::vector<std::string>{"-y", paths.base, paths.folder, "NUL"};
                },
                [](Paths&) {},
                0,
                {Line(messages::kGenerated)},
                "none"},
        // cmd's "C:\my dwg\" keeps the quote and takes the next argument into this one.
        CliCase{"a folder that ends in a backslash before its closing quote",
                [](const Paths& paths) {
                    return std::vector<std::string>{paths.base, paths.folder + "\\", paths.output};
                },
                [](Paths&) {},
                2,
                {Line(cli::usage::kQuoteInArgument, "<FOLDER>\" <OUTPUT>"),
                 Line(cli::usage::kQuoteHint)},
                "none"},
        CliCase{"a pattern in single quotes runs with a warning",
                [](const Paths& paths) {
                    return std::vector<std::string>{"--exclude", "'*.bak'", paths.base,
                                                    paths.folder, paths.output};
                },
                [](Paths&) {},
                0,
                {Line(texts::Japanese(TextId::kCliSingleQuotedPattern), "'*.bak'"),
                 Line(texts::Japanese(TextId::kCliSingleQuoteHint), "*.bak"),
                 Line(messages::kGenerated)},
                "script"},
        CliCase{"existing output kept when the folder is missing",
                WithYes,
                [](Paths& paths) {
                    Keep(paths);
                    paths.folder += "\\missing";
                },
                1,
                {Refused(messages::kTargetFolderOpenFailed, "<FOLDER>",
                         SystemWords(ERROR_FILE_NOT_FOUND)),
                 Line(messages::kCancelled)},
                "kept"},
        CliCase{"missing target folder",
                WithYes,
                [](Paths& paths) { paths.folder += "\\missing"; },
                1,
                {Refused(messages::kTargetFolderOpenFailed, "<FOLDER>",
                         SystemWords(ERROR_FILE_NOT_FOUND)),
                 Line(messages::kCancelled)},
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

// A base script that another program holds (an editor, a running CAD) fails the run: a new
// output is not left behind, an existing one keeps its bytes.
TEST_F(QuilletCliExe, BaseScriptHeldByAnotherProgramLeavesNothingNew) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing output" : "new output");
        if (existing) {
            Keep(m_paths);
        }
        {
            const testing::HeldFile held(m_paths.base);
            const testing::ProcessResult result =
                testing::RunProcess(m_program, WithYes(m_paths), m_scratch.Path());
            EXPECT_EQ(result.exitCode, 1U);
            EXPECT_EQ(result.err, Refused(messages::kBaseScriptOpenFailed, m_paths.base,
                                          SystemWords(ERROR_SHARING_VIOLATION)) +
                                      Line(messages::kCancelled));
        }
        EXPECT_EQ(ReadBytes(m_paths.output), existing ? "kept" : "<missing>");
        WIN32_FIND_DATAA entry{};
        const HANDLE find = ::FindFirstFileA((m_dir / "~quillet-*").c_str(), &entry);
        EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
        if (find != INVALID_HANDLE_VALUE) {
            ::FindClose(find);
        }
    }
}

// Each name of the table as an entry of the folder, as the folder, as the base script and as
// the output, given on a command line that reaches the program in UTF-16. A name the code page
// cannot spell is refused with the warning of what it stands for; nothing ever reads or writes
// a look-alike (Muller for Müller) in its place.
TEST(QuilletCliExeNames, RefusesWhatTheCodePageCannotSpellAndTakesTheRest) {
    const std::wstring program =
        testing::Widen(testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME);
    for (const testing::NameSample& sample : testing::NameSamples()) {
        SCOPED_TRACE(sample.label);
        const bool spelled = testing::SpelledHere(sample);
        TempFolder dir;
        TempFolder scratch;
        const std::wstring root = testing::Widen(dir.Path()) + L"\\";
        const std::wstring odd = sample.name;
        WriteBytes(dir / "base.scr", std::string(kBaseText));
        ASSERT_NE(::CreateDirectoryA((dir / "dwg").c_str(), nullptr), FALSE);
        ASSERT_NE(::CreateDirectoryW((root + odd + L".d").c_str(), nullptr), FALSE);
        testing::WriteBytesW(root + odd, std::string(kBaseText));
        // The look-alikes that the ANSI calls would give exist too, where they can be names
        // (Muller.dwg; not a name holding '?' or '\'): a run that reached one would succeed.
        std::string lookAlike(64, '\0');
        lookAlike.resize(static_cast<std::size_t>(::WideCharToMultiByte(
            CP_ACP, 0, odd.c_str(), static_cast<int>(odd.size()), lookAlike.data(),
            static_cast<int>(lookAlike.size()), nullptr, nullptr)));
        if (!spelled && lookAlike.find_first_of("?\\") == std::string::npos) {
            WriteBytes(dir / lookAlike, std::string(kBaseText));
            ASSERT_NE(::CreateDirectoryA((dir / (lookAlike + ".d")).c_str(), nullptr), FALSE);
        }

        struct Use {
            const char* what;
            std::vector<std::wstring> arguments;
            std::string_view warning;
        };
        const std::wstring base = root + L"base.scr";
        const std::wstring folder = root + L"dwg";
        const std::wstring output = root + L"out.scr";
        const std::vector<Use> uses{
            {"entry", {base, root + L"entries", output}, messages::kUnspellableName},
            {"folder", {base, root + odd + L".d", output}, messages::kTargetFolderOpenFailed},
            {"base script", {root + odd, folder, output}, messages::kBaseScriptOpenFailed},
            {"output", {base, folder, root + L"new-" + odd}, messages::kOutputOpenFailed},
        };
        ASSERT_NE(::CreateDirectoryW((root + L"entries").c_str(), nullptr), FALSE);
        testing::WriteBytesW(root + L"entries\\" + odd, "");
        for (const Use& use : uses) {
            SCOPED_TRACE(use.what);
            ::DeleteFileW(output.c_str());
            const testing::ProcessResult result =
                testing::RunProcessW(program, use.arguments, scratch.Path());
            if (spelled) {
                EXPECT_EQ(result.exitCode, 0U);
                EXPECT_EQ(result.err, Line(messages::kGenerated));
            } else {
                EXPECT_EQ(result.exitCode, 1U);
                // The warning, then the look-alike path it concerns, then the cancellation.
                std::string warning = Line(use.warning);
                if (warning.ends_with(".\n")) {
                    warning.resize(warning.size() - 2);
                } else {
                    warning.pop_back();
                }
                EXPECT_TRUE(result.err.starts_with(warning + ": ")) << result.err;
                EXPECT_TRUE(result.err.ends_with(Line(messages::kCancelled))) << result.err;
                // A new output is made before the base script is opened, as in the window,
                // and removed again when the run fails; every other refusal comes before it.
                EXPECT_EQ(::GetFileAttributesW(use.arguments[2].c_str()), INVALID_FILE_ATTRIBUTES)
                    << "no file was left under the output's name or a look-alike of it";
            }
        }
    }
}

// A folder given relative to the current folder, or to a drive's current folder, goes into
// <TARGET_FOLDER> as given: the run warns before it starts.
TEST_F(QuilletCliExe, WarnsAboutAFolderTextThatIsNotAbsolute) {
    // "dwg" and ".\dwg" from the current folder, "\...\dwg" from the current drive's root.
    for (const std::string& folder :
         {std::string("dwg"), std::string(".\\dwg"), m_paths.folder.substr(2)}) {
        SCOPED_TRACE(folder);
        ::DeleteFileA(m_paths.output.c_str());
        const testing::ProcessResult result = testing::RunProcess(
            m_program, {m_paths.base, folder, m_paths.output}, m_scratch.Path(), m_dir.Path());
        EXPECT_EQ(result.exitCode, 0U);
        EXPECT_EQ(result.err, Line(cli::warnings::kRelativeFolder) + Line(messages::kGenerated));
    }
    const testing::ProcessResult absolute = testing::RunProcess(
        m_program, {"-y", m_paths.base, m_paths.folder, m_paths.output}, m_scratch.Path());
    EXPECT_EQ(absolute.err, Line(messages::kGenerated));
}

// As BASE_SCRIPT, "-" is the file of that name, never standard input: with OUTPUT "-" the run
// writes to standard output, which leads elsewhere.
TEST_F(QuilletCliExe, BaseScriptNamedDashRunsWithOutputToStandardOutput) {
    WriteBytes(m_dir / "-", std::string(kBaseText));
    const testing::ProcessResult result =
        testing::RunProcess(m_program, {"-", m_paths.folder, "-"}, m_scratch.Path(), m_dir.Path());
    EXPECT_EQ(result.exitCode, 0U);
    EXPECT_EQ(result.err, Line(messages::kGenerated));
    EXPECT_EQ(result.out, Script(false));
}

// The options for batch work under Windows: a tree walked in the system's order with
// FindFirstFileA, a list, exclusions and a dry run.
class QuilletCliExeBatch : public ::testing::Test {
protected:
    void SetUp() override {
        m_program = testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME;
        m_base = m_dir / "base.scr";
        m_folder = m_dir / "dwg";
        m_output = m_dir / "out.scr";
        WriteBytes(m_base, "OPEN \"<TARGET_FILEPATH>\" <TARGET_FNAMETITLE> <TARGET_FOLDER>\n");
        ASSERT_TRUE(testing::ToAnsi(::GetACP() == 932 ? "表" : "café", m_special));
        for (const std::string& folder :
             {m_folder, m_folder + "\\sub", m_folder + "\\sub\\" + m_special, m_folder + "\\zz"}) {
            ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE) << folder;
        }
        for (const std::string& file :
             {std::string("a.dwg"), std::string("b.bak"), std::string("sub\\c.dwg"),
              "sub\\" + m_special + "\\" + m_special + ".dwg", std::string("zz\\d.dwg")}) {
            WriteBytes(m_folder + "\\" + file, "");
        }
    }

    // The entries that are no folder, in the order the system lists each folder, the contents
    // of a sub-folder at its place: a plain recursive walk.
    static void Walk(const std::string& folder, std::vector<std::string>& paths) {
        WIN32_FIND_DATAA entry{};
        const HANDLE find = ::FindFirstFileA((folder + "\\*.*").c_str(), &entry);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                Walk(folder + "\\" + name, paths);
            } else {
                paths.push_back(folder + "\\" + name);
            }
        } while (::FindNextFileA(find, &entry) != FALSE);
        ::FindClose(find);
    }

    // Where the last `c` stands that is a character of its own in the ANSI code page: a
    // Shift_JIS second byte may be a '\\'.
    static std::size_t Last(const std::string& text, char c) {
        std::size_t found = std::string::npos;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (::IsDBCSLeadByte(static_cast<BYTE>(text[at])) != FALSE && at + 1 < text.size()) {
                ++at;
            } else if (text[at] == c) {
                found = at;
            }
        }
        return found;
    }

    // The copies for these full paths; <TARGET_FOLDER> is `folder`, or each entry's own.
    static std::string Script(const std::vector<std::string>& paths,
                              const std::string& folder = {}) {
        std::string script(kDefaultHeader);
        for (const std::string& path : paths) {
            const std::size_t separator = Last(path, '\\');
            const std::string name = path.substr(separator + 1);
            script += "OPEN \"" + path + "\" " + name.substr(0, Last(name, '.')) + " " +
                      (folder.empty() ? path.substr(0, separator) : folder) + "\n";
        }
        return script + std::string(kDefaultFooter);
    }

    // The finding that the backup file b.bak beside the drawings gives every run.
    [[nodiscard]] std::string BakFinding() const {
        return Line(texts::Japanese(TextId::kCheckNotADrawing), "*.bak: " + m_folder + "\\b.bak");
    }

    [[nodiscard]] testing::ProcessResult Run(const std::vector<std::string>& arguments,
                                             const std::string& input = "NUL") const {
        return testing::RunProcess(m_program, arguments, m_scratch.Path(), m_dir.Path(), input);
    }

    TempFolder m_dir;
    TempFolder m_scratch;
    std::string m_program;
    std::string m_base;
    std::string m_folder;
    std::string m_output;
    std::string m_special;
};

TEST_F(QuilletCliExeBatch, RecursiveWalksTheTreeInTheSystemsOrder) {
    std::vector<std::string> paths;
    Walk(m_folder, paths);
    ASSERT_EQ(paths.size(), 5U);
    const testing::ProcessResult result = Run({"-r", m_base, m_folder, m_output});
    EXPECT_EQ(result.exitCode, 0U);
    EXPECT_EQ(result.err, BakFinding() + Line(messages::kGenerated));
    EXPECT_EQ(ReadBytes(m_output), Script(paths, m_folder));
}

// Every run looks first for what would make the script fail in the CAD application, and says
// each finding with the path or line it concerns; --strict refuses the run on them.
TEST_F(QuilletCliExeBatch, ChecksBeforeTheRunReportEachFindingAndStrictRefuses) {
    const std::string base = m_dir / "check.scr";
    WriteBytes(base, "OPEN <TARGET_FILEPATH> \r\nQSAVE");
    WriteBytes(m_folder + "\\my plan.dwg", "");
    const std::string output = m_folder + "\\all.scr";
    WriteBytes(output, "kept");
    const std::string findings =
        Line(texts::Japanese(TextId::kCheckUnquotedPlaceholder),
             base + ":1: <TARGET_FILEPATH>: " + m_folder + "\\my plan.dwg") +
        Line(texts::Japanese(TextId::kCheckTrailingBlank), base + ":1") +
        Line(texts::Japanese(TextId::kCheckLastLineUnended)) +
        Line(texts::Japanese(TextId::kCheckFolderEntries), m_folder + "\\sub (+1)") + BakFinding() +
        Line(texts::Japanese(TextId::kCheckOutputIsEntry), output);

    const testing::ProcessResult strict = Run({"-y", "--strict", base, m_folder, output});
    EXPECT_EQ(strict.exitCode, 1U);
    EXPECT_EQ(strict.err, findings + Line(texts::Japanese(TextId::kCheckStrictStop)) +
                              Line(messages::kCancelled));
    EXPECT_EQ(ReadBytes(output), "kept");

    const testing::ProcessResult run = Run({"-y", base, m_folder, output});
    EXPECT_EQ(run.exitCode, 0U);
    EXPECT_EQ(run.err, findings + Line(messages::kGenerated));
    EXPECT_NE(ReadBytes(output).find("OPEN " + m_folder + "\\my plan.dwg \r\nQSAVE"),
              std::string::npos);
}

// The script that is being replaced is an entry of the tree like any other; the temporary file
// that stands beside it meanwhile is not.
TEST_F(QuilletCliExeBatch, RecursiveOverATreeHoldingTheReplacedOutputLeavesOutItsTemporaryFile) {
    const std::string output = m_folder + "\\sub\\all.scr";
    WriteBytes(output, "kept");
    std::vector<std::string> paths;
    Walk(m_folder, paths);
    ASSERT_EQ(paths.size(), 6U);
    const testing::ProcessResult result = Run({"-y", "-r", m_base, m_folder, output});
    EXPECT_EQ(result.exitCode, 0U);
    EXPECT_EQ(ReadBytes(output), Script(paths, m_folder));
}

// A name that the code page cannot spell deep in the tree, a file's or a folder's, refuses the
// run whether the script is new (the tree is checked whole first) or replaced (checked as it
// is written): either way nothing of the run is left behind.
TEST_F(QuilletCliExeBatch, UnspellableNameDeepInTheTreeRefusesNewAndReplacedScriptsAlike) {
    const std::wstring odd = testing::Widen(m_folder) + L"\\sub\\\uD55C";  // Hangul
    for (const bool asFolder : {false, true}) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(asFolder ? "folder" : "file") +
                         (replacing ? ", replaced script" : ", new script"));
            if (asFolder) {
                ASSERT_NE(::CreateDirectoryW((odd + L".d").c_str(), nullptr), FALSE);
            } else {
                testing::WriteBytesW(odd + L".dwg", "");
            }
            if (replacing) {
                WriteBytes(m_output, "kept");
            } else {
                ::DeleteFileA(m_output.c_str());
            }
            const testing::ProcessResult result = Run({"-y", "-r", m_base, m_folder, m_output});
            EXPECT_EQ(result.exitCode, 1U);
            // The look-alike that the code page gives the name stands for it in the message.
            const std::string shown = m_folder + "\\sub\\?" + (asFolder ? ".d" : ".dwg");
            EXPECT_EQ(result.err,
                      Refused(messages::kUnspellableName, shown) + Line(messages::kCancelled));
            if (replacing) {
                EXPECT_EQ(ReadBytes(m_output), "kept");
            } else {
                EXPECT_EQ(::GetFileAttributesA(m_output.c_str()), INVALID_FILE_ATTRIBUTES);
            }
            WIN32_FIND_DATAA entry{};
            const HANDLE find = ::FindFirstFileA((m_dir / "~quillet-*").c_str(), &entry);
            EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
            if (find != INVALID_HANDLE_VALUE) {
                ::FindClose(find);
            }
            if (asFolder) {
                ::RemoveDirectoryW((odd + L".d").c_str());
            } else {
                ::DeleteFileW((odd + L".dwg").c_str());
            }
        }
    }
}

TEST_F(QuilletCliExeBatch, ExcludeAndIncludeOverTheTree) {
    std::vector<std::string> paths;
    Walk(m_folder, paths);
    std::erase_if(paths, [](const std::string& path) {
        return !path.ends_with(".dwg") || path.ends_with("\\c.dwg");
    });
    ASSERT_EQ(paths.size(), 3U);
    const testing::ProcessResult result =
        Run({"--recursive", "--include", "*.DWG", "--exclude", "C.*", m_base, m_folder, m_output});
    EXPECT_EQ(result.exitCode, 0U);
    EXPECT_EQ(ReadBytes(m_output), Script(paths, m_folder));
}

TEST_F(QuilletCliExeBatch, DryRunPrintsThePathsAndTheirCountAndWritesNothing) {
    std::vector<std::string> paths;
    Walk(m_folder, paths);
    const testing::ProcessResult result = Run({"-n", "-r", m_base, m_folder, m_output});
    EXPECT_EQ(result.exitCode, 0U);
    EXPECT_EQ(result.err, BakFinding());
    std::string expected;
    for (const std::string& path : paths) {
        expected += path + "\n";
    }
    const std::string_view countText = InSystemForm(texts::Japanese(TextId::kCliEntryCount));
    std::string count;
    if (!testing::ToAnsi(std::string(countText), count)) {
        count = countText;
    }
    EXPECT_EQ(result.out, expected + count + std::to_string(paths.size()) + "\n");
    EXPECT_EQ(::GetFileAttributesA(m_output.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(QuilletCliExeBatch, ListOfQuotedAndRelativeLinesEachWithItsOwnFolder) {
    const std::string deep = m_folder + "\\sub\\" + m_special + "\\" + m_special + ".dwg";
    WriteBytes(m_dir / "list.txt",
               "\"" + deep + "\"\r\n\r\ndwg\\a.dwg\r\n" + m_folder + "/sub/c.dwg\r\n");
    const testing::ProcessResult fromFile =
        Run({"--from-list", m_dir / "list.txt", m_base, m_output});
    EXPECT_EQ(fromFile.exitCode, 0U) << fromFile.err;
    EXPECT_EQ(ReadBytes(m_output), Script({deep, m_folder + "\\a.dwg", m_folder + "\\sub\\c.dwg"}));

    const testing::ProcessResult fromInput =
        Run({"-y", "--from-list", "-", "--exclude", "a*", m_base, m_output}, m_dir / "list.txt");
    EXPECT_EQ(fromInput.exitCode, 0U) << fromInput.err;
    EXPECT_EQ(ReadBytes(m_output), Script({deep, m_folder + "\\sub\\c.dwg"}));
}

TEST_F(QuilletCliExeBatch, ListLineThatNamesNothingIsRefusedByItsNumber) {
    WriteBytes(m_dir / "list.txt", "dwg\\a.dwg\r\ndwg\\gone.dwg\r\n");
    const testing::ProcessResult result =
        Run({"--from-list", m_dir / "list.txt", m_base, m_output});
    EXPECT_EQ(result.exitCode, 2U);
    EXPECT_EQ(result.err, Line(cli::usage::kListMissing, m_dir / "list.txt:2: dwg\\gone.dwg"));
    EXPECT_EQ(::GetFileAttributesA(m_output.c_str()), INVALID_FILE_ATTRIBUTES);
}

// `text` (UTF-8) in UTF-16 LE with its byte-order mark, as PowerShell 5.1's > writes a list.
std::string Utf16Le(const std::string& utf8) {
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring units(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), units.data(),
                          length);
    std::string bytes = "\xFF\xFE";
    for (const wchar_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
    return bytes;
}

// Lists that PowerShell and Notepad write, with a byte-order mark: converted to the ANSI code
// page, the name it cannot spell refused by its line as a folder entry would be.
TEST_F(QuilletCliExeBatch, ListInUtf16OrUtf8WithAMarkIsReadInTheAnsiCodePage) {
    const std::string special = m_folder + "\\sub\\" + m_special + "\\" + m_special + ".dwg";
    const std::string specialUtf8 = ::GetACP() == 932 ? "表" : "café";
    const std::string listed = m_folder + "\\sub\\" + specialUtf8 + "\\" + specialUtf8 + ".dwg";
    ASSERT_EQ(testing::ToUtf8(testing::Widen(special)), listed);
    const std::string expected = Script({special, m_folder + "\\a.dwg"});
    for (const std::string& list : {Utf16Le(listed + "\r\n\r\n\"dwg\\a.dwg\"\r\n"),
                                    "\xEF\xBB\xBF" + listed + "\ndwg/a.dwg\n"}) {
        ::DeleteFileA(m_output.c_str());
        WriteBytes(m_dir / "list.txt", list);
        const testing::ProcessResult result = Run({"--from-list", "list.txt", m_base, m_output});
        EXPECT_EQ(result.exitCode, 0U) << result.err;
        EXPECT_EQ(result.err, Line(messages::kGenerated));
        EXPECT_EQ(ReadBytes(m_output), expected);
    }

    // Hangul is in neither code page: the line names its character, and no script is begun.
    ::DeleteFileA(m_output.c_str());
    WriteBytes(m_dir / "list.txt", Utf16Le("dwg\\a.dwg\r\ndwg\\\uD55C.dwg\r\n"));
    const testing::ProcessResult refused = Run({"--from-list", "list.txt", m_base, m_output});
    EXPECT_EQ(refused.exitCode, 2U);
    EXPECT_EQ(refused.err, Line(cli::usage::kListUnspellable, "list.txt:2: dwg\\\\uD55C.dwg"));
    EXPECT_EQ(::GetFileAttributesA(m_output.c_str()), INVALID_FILE_ATTRIBUTES);

    // An unpaired surrogate is no character at all.
    WriteBytes(m_dir / "list.txt", Utf16Le("dwg\\a.dwg\r\n") + std::string("\x00\xD8\r\x00", 4));
    const testing::ProcessResult unreadable =
        Run({"--from-list", "-", m_base, m_output}, m_dir / "list.txt");
    EXPECT_EQ(unreadable.exitCode, 2U);
    EXPECT_EQ(unreadable.err, Line(cli::usage::kListNotUtf16, "-:2: \\uD800"));
}

// cmd writes `dir /b /s > list.txt` in the console's code page: on a Western Windows, 850 (or
// 437) where the names are 1252, so that é arrives as 0x82. Such a list is read in that code
// page where every line then names what exists; on a Japanese Windows both code pages are 932,
// and the same bytes name nothing.
TEST_F(QuilletCliExeBatch, ListThatCmdWroteInTheConsolesCodePage) {
    // é is 0x82 and ü is 0x81 in both 850 and 437, the OEM code pages of a Western Windows.
    const std::string list = m_folder + "\\caf\x82.dwg\r\n" + m_folder +
                             "\\\x81"
                             "ber.dwg\r\n";
    WriteBytes(m_dir / "list.txt", list);
    if (::GetACP() != 1252) {
        EXPECT_EQ(::GetOEMCP(), ::GetACP());
        const testing::ProcessResult result = Run({"--from-list", "list.txt", m_base, m_output});
        EXPECT_EQ(result.exitCode, 2U);
        EXPECT_EQ(result.err,
                  Line(cli::usage::kListMissing, "list.txt:1: " + m_folder + "\\caf\x82.dwg"));
        return;
    }
    std::vector<std::string> paths;
    for (const char* name : {"café.dwg", "über.dwg"}) {
        std::string ansi;
        ASSERT_TRUE(testing::ToAnsi(name, ansi));
        paths.push_back(m_folder + "\\" + ansi);
        WriteBytes(paths.back(), "");
    }
    const UINT oem = ::GetOEMCP();
    ASSERT_TRUE(oem == 850 || oem == 437) << oem;
    const testing::ProcessResult result = Run({"--from-list", "list.txt", m_base, m_output});
    EXPECT_EQ(result.exitCode, 0U) << result.err;
    EXPECT_EQ(result.err,
              Line(texts::Japanese(TextId::kCliListInConsoleCodePage), std::to_string(oem)) +
                  Line(messages::kGenerated));
    EXPECT_EQ(ReadBytes(m_output), Script(paths));

    // A line that names nothing in either code page refuses the list as the system's reads it.
    WriteBytes(m_dir / "list.txt", list + m_folder + "\\gone\x82.dwg\r\n");
    const testing::ProcessResult refused = Run({"--from-list", "list.txt", m_base, m_output});
    EXPECT_EQ(refused.exitCode, 2U);
    EXPECT_EQ(refused.err,
              Line(cli::usage::kListMissing, "list.txt:1: " + m_folder + "\\caf\x82.dwg"));
}

// --help speaks of Windows: a file named - is .\-, and the code page is the system's.
TEST_F(QuilletCliExeBatch, HelpNamesWindowsPathsAndTheSystemsCodePage) {
    const testing::ProcessResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0U);
    EXPECT_NE(help.out.find("(a file named - is .\\-)"), std::string::npos);
    EXPECT_NE(help.out.find("(default: from the system's code page)"), std::string::npos);
    EXPECT_EQ(help.out.find("./-"), std::string::npos);
    EXPECT_EQ(help.out.find("locale"), std::string::npos);
}

// The success line spelled out, in Shift_JIS for the Japanese form and in ASCII for the English
// one: the conversion above is checked against it in whichever form the suite runs.
TEST(MessageLine, IsSpelledInTheFormTheSystemChooses) {
    const bool japanese =
        ::GetACP() == 932 && PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
    EXPECT_EQ(Line(messages::kGenerated),
              japanese ? "quillet-cli: \xBD\xB8\xD8\xCC\xDF\xC4\x82\xCC\x90\xB6\x90\xAC\x82\xC9"
                         "\x90\xAC\x8C\xF7\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n"
                       : "quillet-cli: The script was generated.\n");
}

}  // namespace
}  // namespace quillet
