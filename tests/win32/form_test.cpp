// The form a Windows program chooses for the run's ANSI code page and UI language, and what
// quillet-cli.exe then says; the script's bytes are the same in every form. The suite runs once
// for each pair that wine-run.sh can give (QUILLET_WINE_CODE_PAGE, QUILLET_WINE_UI_LANGUAGE),
// and QUILLET_EXPECT_UI names the UI language the run must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/default_texts.h"
#include "platform/system_info.h"
#include "texts/texts.h"
#include "win32/support.h"

namespace quillet {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

bool ExpectsJapaneseUi() {
    const char* ui = std::getenv("QUILLET_EXPECT_UI");
    return ui != nullptr && std::string_view(ui) == "ja";
}

// The form the run must be in: Japanese only under code page 932 with a Japanese UI language.
const TextTable& ExpectedForm() {
    return ::GetACP() == 932 && ExpectsJapaneseUi() ? texts::kJapanese : texts::kEnglish;
}

std::string Line(TextId id, const std::string& argument = {}) {
    std::string line;
    std::string utf8 = "quillet-cli: " + std::string(TextIn(ExpectedForm().entries, id));
    std::ranges::replace(utf8, '\n', ' ');
    if (!testing::ToAnsi(utf8, line)) {
        line = utf8;
    }
    return line + argument + "\n";
}

TEST(SystemForm, FollowsTheUiLanguageAndTheCodePage) {
    ASSERT_NE(std::getenv("QUILLET_EXPECT_UI"), nullptr) << "run it through wine-run.sh";
    ASSERT_EQ(PRIMARYLANGID(::GetUserDefaultUILanguage()),
              ExpectsJapaneseUi() ? LANG_JAPANESE : LANG_ENGLISH)
        << "Wine did not give the UI language asked for";
    EXPECT_EQ(&platform::SystemTexts(), &ExpectedForm());
}

TEST(SystemForm, QuilletCliSpeaksItAndWritesTheSameBytes) {
    const std::string program = testing::ModuleFolder() + "\\..\\..\\cli\\" QUILLET_CLI_NAME;
    TempFolder dir;
    WriteBytes(dir / "base.scr", "OPEN <TARGET_FNAMEEXT>\r\n");
    const std::string folder = dir / "dwg";
    ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE);
    WriteBytes(folder + "\\a.dwg", "");

    const testing::ProcessResult run =
        testing::RunProcess(program, {dir / "base.scr", folder, dir / "out.scr"}, dir.Path());
    EXPECT_EQ(run.exitCode, 0U);
    EXPECT_EQ(run.err, Line(TextId::kGenerated));
    EXPECT_EQ(ReadBytes(dir / "out.scr"),
              std::string(kDefaultHeader) + "OPEN a.dwg\r\n" + std::string(kDefaultFooter));

    const testing::ProcessResult again =
        testing::RunProcess(program, {dir / "base.scr", folder, dir / "out.scr"}, dir.Path());
    EXPECT_EQ(again.exitCode, 1U);
    EXPECT_EQ(again.err,
              Line(TextId::kCliOutputExists, dir / "out.scr") + Line(TextId::kCancelled));

    const testing::ProcessResult usage = testing::RunProcess(program, {"--bogus"}, dir.Path());
    EXPECT_EQ(usage.exitCode, 2U);
    EXPECT_EQ(usage.err, Line(TextId::kCliUnknownOption, "--bogus"));
}

}  // namespace
}  // namespace quillet
