// The forms' tables and the choice of a form from the system's language.
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quillet {
namespace {

std::string FormName(const TextTable& form) {
    if (&form == &texts::kJapanese) {
        return "Japanese";
    }
    if (&form == &texts::kEnglish) {
        return "English";
    }
    return "unknown";
}

struct LocaleCase {
    const char* localeName;
    const char* form;
};

TEST(FormChoiceTest, MessagesLocaleChoosesByItsLanguage) {
    for (const LocaleCase& row : {
             LocaleCase{"ja_JP.UTF-8", "Japanese"},
             LocaleCase{"ja_JP.SJIS", "Japanese"},
             LocaleCase{"ja_JP.eucJP", "Japanese"},
             LocaleCase{"ja_JP", "Japanese"},
             LocaleCase{"ja", "Japanese"},
             LocaleCase{"ja.UTF-8", "Japanese"},
             LocaleCase{"ja@x", "Japanese"},
             LocaleCase{"ja_JP.UTF-8@modifier", "Japanese"},
             LocaleCase{"C", "English"},
             LocaleCase{"POSIX", "English"},
             LocaleCase{"C.UTF-8", "English"},
             LocaleCase{"en_US.UTF-8", "English"},
             LocaleCase{"de_DE.UTF-8", "English"},
             LocaleCase{"de_DE@euro", "English"},
             LocaleCase{"zh_CN.UTF-8", "English"},
             LocaleCase{"ko_KR.UTF-8", "English"},
             // A language code that merely starts like Japanese is another language.
             LocaleCase{"jam_JM", "English"},
             LocaleCase{"", "English"},
         }) {
        EXPECT_EQ(FormName(texts::ForLocaleName(row.localeName)), row.form) << row.localeName;
    }
}

struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string_view name;
};

TEST(FormChoiceTest, MessagesLocaleNameFollowsTheCLibrarysOrder) {
    for (const EnvironmentCase& row : {
             EnvironmentCase{"de_DE.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"},
             EnvironmentCase{nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"},
             EnvironmentCase{nullptr, nullptr, "ja_JP.SJIS", "ja_JP.SJIS"},
             // An empty variable counts as unset, as it does to the C library.
             EnvironmentCase{"", "", "ja_JP.UTF-8", "ja_JP.UTF-8"},
             EnvironmentCase{"", "C.UTF-8", "ja_JP.UTF-8", "C.UTF-8"},
             EnvironmentCase{nullptr, nullptr, nullptr, "C"},
             EnvironmentCase{"", "", "", "C"},
         }) {
        EXPECT_EQ(texts::MessagesLocaleName(row.lcAll, row.lcMessages, row.lang), row.name)
            << (row.lcAll ? row.lcAll : "(unset)") << " / "
            << (row.lcMessages ? row.lcMessages : "(unset)") << " / "
            << (row.lang ? row.lang : "(unset)");
    }
}

struct WindowsCase {
    std::uint16_t uiLanguage;
    unsigned codePage;
    const char* form;
};

TEST(FormChoiceTest, WindowsNeedsTheJapaneseUiLanguageAndCodePage932) {
    for (const WindowsCase& row : {
             WindowsCase{0x0411, 932, "Japanese"},
             // Japanese texts under any other code page would come out as "???".
             WindowsCase{0x0411, 1252, "English"},
             WindowsCase{0x0411, 936, "English"},
             // A Japanese code page under an English UI: the person reads English.
             WindowsCase{0x0409, 932, "English"},
             WindowsCase{0x0409, 1252, "English"},
             WindowsCase{0x0407, 1252, "English"},
             WindowsCase{0x0804, 936, "English"},
             WindowsCase{0x0412, 949, "English"},
             // Only the primary language counts: a Japanese language with another sub-language.
             WindowsCase{0x0011, 932, "Japanese"},
         }) {
        EXPECT_EQ(FormName(texts::ForWindows(row.uiLanguage, row.codePage)), row.form)
            << std::hex << row.uiLanguage << std::dec << " " << row.codePage;
    }
}

TEST(FormTablesTest, EnglishTextsArePlainAsciiForEveryCodePage) {
    for (const TextEntry& entry : texts::kEnglishEntries) {
        for (const char c : entry.text) {
            EXPECT_LT(static_cast<unsigned char>(c), 0x80U)
                << "text " << static_cast<int>(entry.id) << ": " << entry.text;
        }
        EXPECT_FALSE(entry.text.empty()) << "text " << static_cast<int>(entry.id);
    }
}

TEST(FormTablesTest, EveryFormHasEveryTextOnce) {
    for (const TextTable* form : texts::kForms) {
        EXPECT_TRUE(IsComplete(form->entries)) << FormName(*form);
        EXPECT_EQ(form->entries.size(), kTextCount) << FormName(*form);
    }
    // The form every other system gets comes last, and is chosen by no language of its own.
    EXPECT_TRUE(texts::kForms.back()->localeLanguage.empty());
}

TEST(FormTablesTest, TheBuildShipsTheHelpPagesOfEveryFormInItsOrder) {
    std::string suffixes;
    for (const TextTable* form : texts::kForms) {
        suffixes.append(form->helpPageSuffix).append("|");
    }
    EXPECT_EQ(suffixes, QUILLET_FORM_SUFFIXES) << "cmake/QuilletForms.cmake lists other forms";
}

TEST(FormTablesTest, FiltersEndInTheirSeparatorSoThePickersReadOneFilter) {
    for (const TextTable* form : texts::kForms) {
        const std::string_view filter = TextIn(form->entries, TextId::kScriptFilter);
        EXPECT_TRUE(filter.ends_with("|*.*|")) << FormName(*form) << ": " << filter;
        // The pickers take the filter as a C string: it must end where the table's text ends.
        EXPECT_EQ(filter.data()[filter.size()], '\0');
    }
}

TEST(ActiveFormTest, TextsComeFromTheActiveForm) {
    EXPECT_EQ(&ActiveTexts(), &texts::kJapanese) << "the Japanese form until one is chosen";
    EXPECT_EQ(Text(TextId::kGenerated), texts::Japanese(TextId::kGenerated));

    SetActiveTexts(texts::kEnglish);
    EXPECT_EQ(Text(TextId::kGenerated), "The script was generated.");
    EXPECT_EQ(Text(TextId::kCancelled), "Script generation was cancelled.");
    EXPECT_EQ(Text(TextId::kBaseScriptLabel), "&Base script:");
    // The window's question is answered with OK and Cancel, and says which replaces the file;
    // a terminal answers with y or n, so its question names no button.
    EXPECT_EQ(Text(TextId::kOverwriteQuestion),
              "The file already exists.\nPress OK to replace it.");
    EXPECT_NE(Text(TextId::kOverwriteQuestion).find(Text(TextId::kButtonOk)),
              std::string_view::npos);
    EXPECT_EQ(Text(TextId::kConsoleOverwriteQuestion).find(Text(TextId::kButtonOk)),
              std::string_view::npos);

    SetActiveTexts(texts::kJapanese);
    EXPECT_EQ(Text(TextId::kGenerated), "ｽｸﾘﾌﾟﾄの生成に成功しました");
}

}  // namespace
}  // namespace quillet
