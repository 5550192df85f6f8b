// quillet-cli's console on Windows: messages written as Unicode, so they read right in any
// console, and the overwrite question answered by keys typed into the console.
#include "cli/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_prompter.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// A console of the suite's own, standing in for the one cmd.exe gives the program, with
// standard input and error leading to it.
class ConsoleTest : public ::testing::Test {
protected:
    // FreeConsole comes first because AllocConsole fails while the process is still attached to a
    // console. The old standard handles are saved so TearDown can put them back.
    void SetUp() override {
        m_oldInput = ::GetStdHandle(STD_INPUT_HANDLE);
        m_oldError = ::GetStdHandle(STD_ERROR_HANDLE);
        ::FreeConsole();
        ASSERT_NE(::AllocConsole(), FALSE) << ::GetLastError();
        // CONIN$ and CONOUT$ name the new console's own input and screen buffers, whatever the
        // inherited handles led to. Read and write access is needed because Type writes input
        // records and TopLine reads screen cells.
        m_input =
            ::CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        m_output =
            ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(m_input, INVALID_HANDLE_VALUE);
        ASSERT_NE(m_output, INVALID_HANDLE_VALUE);
        ::SetStdHandle(STD_INPUT_HANDLE, m_input);
        ::SetStdHandle(STD_ERROR_HANDLE, m_output);
    }

    // The standard handles are restored before the console handles are closed, so no standard
    // handle is left pointing at a closed one.
    void TearDown() override {
        ::SetStdHandle(STD_INPUT_HANDLE, m_oldInput);
        ::SetStdHandle(STD_ERROR_HANDLE, m_oldError);
        ::CloseHandle(m_input);
        ::CloseHandle(m_output);
        ::FreeConsole();
    }

    // The first `length` characters of the console's top line.
    [[nodiscard]] std::wstring TopLine(std::size_t length) const {
        // The read starts at cell (0, 0). If it fails, `read` stays 0 and an empty string comes
        // back, so the comparison fails instead of matching NULs.
        std::wstring text(length, L'\0');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(m_output, text.data(), static_cast<DWORD>(length), {0, 0},
                                      &read);
        text.resize(read);
        return text;
    }

    // Each character becomes a key-down and a key-up record, so "y\r" queues four records. They
    // are queued before anything reads, so a later line read finds them already waiting.
    void Type(const std::wstring& keys) const {
        std::vector<INPUT_RECORD> records;
        for (const wchar_t key : keys) {
            for (const BOOL down : {TRUE, FALSE}) {
                INPUT_RECORD record{};
                record.EventType = KEY_EVENT;
                record.Event.KeyEvent.bKeyDown = down;
                record.Event.KeyEvent.wRepeatCount = 1;
                // Only carriage return carries a virtual key, VK_RETURN, which ends a line read.
                // Other keys carry just their character.
                record.Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
                record.Event.KeyEvent.uChar.UnicodeChar = key;
                records.push_back(record);
            }
        }
        DWORD written = 0;
        ASSERT_NE(::WriteConsoleInputW(m_input, records.data(), static_cast<DWORD>(records.size()),
                                       &written),
                  FALSE);
    }

    // Owned by the fixture and closed in TearDown. TopLine and Type work on these, not on the
    // standard handles.
    HANDLE m_input = INVALID_HANDLE_VALUE;
    HANDLE m_output = INVALID_HANDLE_VALUE;

private:
    // The handles that were standard before SetUp, put back in TearDown.
    HANDLE m_oldInput = nullptr;
    HANDLE m_oldError = nullptr;
};

// The check reads UTF-16 cells back from the screen. Japanese text passed through code page 437
// would not come back as these characters.
TEST_F(ConsoleTest, MessagesReadInJapaneseWhateverTheConsolesCodePage) {
    ::SetConsoleOutputCP(437);  // a console whose own code page has no Japanese
    const cli::Console console;
    cli::Console::WriteError(cli::MessageLine(console, messages::kGenerated) + "\n");
    const std::wstring expected = L"quillet-cli: ｽｸﾘﾌﾟﾄの生成に成功しました";
    EXPECT_EQ(TopLine(expected.size()), expected);
}

// `scenario` names the instance through ScenarioName. `keys` ends with "\r" to close the line.
// `form` is the text table made active, and `overwrite` is the expected answer.
struct AnswerCase {
    const char* scenario;
    std::wstring keys;
    const TextTable* form;
    bool overwrite;
};

class OverwriteQuestionTest : public ConsoleTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Each case changes the active texts through SetActiveTexts. Setting the Japanese table back
    // keeps an English case's form from reaching later tests.
    void TearDown() override {
        SetActiveTexts(texts::kJapanese);
        ConsoleTest::TearDown();
    }
};

TEST_P(OverwriteQuestionTest, IsAnsweredByTheKeysTypedIntoTheConsole) {
    const AnswerCase& c = GetParam();
    SetActiveTexts(*c.form);
    // Keys are typed only once asking is possible. The prompter is built afterwards, so
    // ShowMessageBox reads the queued line.
    ASSERT_TRUE(cli::Console::CanAsk());
    Type(c.keys);
    const cli::Console console;
    cli::CliPrompter prompter(console, "out.scr", cli::CliPrompter::Overwrite::kAsk);
    // A yes gives IDOK and anything else IDCANCEL. For example, "yess" and the empty line both
    // give IDCANCEL.
    EXPECT_EQ(prompter.ShowMessageBox(messages::kOverwriteQuestion, MB_OKCANCEL),
              c.overwrite ? IDOK : IDCANCEL);
    // The form's terminal question, whatever the window's wording handed to the prompter.
    const std::wstring question =
        c.form == &texts::kJapanese
            ? L"quillet-cli: 指定したﾌｧｲﾙはすでに存在します 上書きしますか？ [y/N] "
            : L"quillet-cli: The file already exists. Replace it? [y/N] ";
    // The question is checked on the top line, where the prompter wrote it before reading the
    // answer.
    EXPECT_EQ(TopLine(question.size()), question);
}

// y and yes in any case and width count in every form; the form's own word (はい) in its form.
constexpr const TextTable* kEnglish = &texts::kEnglish;
// The test tells forms apart by address, so these must point at the tables themselves.
constexpr const TextTable* kJapanese = &texts::kJapanese;
INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteQuestionTest,
    ::testing::Values(AnswerCase{"y", L"y\r", kEnglish, true},
                      AnswerCase{"YES with blanks", L" YES \r", kEnglish, true},
                      AnswerCase{"n", L"n\r", kEnglish, false},
                      AnswerCase{"empty line", L"\r", kEnglish, false},
                      AnswerCase{"full-width y", L"ｙ\r", kEnglish, true},
                      AnswerCase{"full-width YES", L"ＹＥＳ\r", kEnglish, true},
                      AnswerCase{"Japanese yes in the English form", L"はい\r", kEnglish, false},
                      AnswerCase{"Japanese yes", L"はい\r", kJapanese, true},
                      AnswerCase{"Japanese yes with blanks", L"　はい \r", kJapanese, true},
                      AnswerCase{"y in the Japanese form", L"y\r", kJapanese, true},
                      AnswerCase{"full-width y in the Japanese form", L"ｙ\r", kJapanese, true},
                      AnswerCase{"Japanese no", L"いいえ\r", kJapanese, false},
                      AnswerCase{"yes then more", L"yess\r", kJapanese, false}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
