#pragma once

// The forms of the program and the one it shows. Each form is a table of texts
// (texts/*.h); the program chooses one at start-up from the system's language (see
// platform::SystemTexts) and every text the person reads is taken from it. Until a program
// chooses, the Japanese form is active. The bytes the program writes never depend on the form.

#include <array>
#include <cstdint>
#include <string_view>

#include "texts/english.h"
#include "texts/japanese.h"
#include "texts/text_table.h"

namespace quillet {
namespace texts {

// Every form, the one that every other system gets last. A further language is a further table
// here.
inline constexpr std::array<const TextTable*, 2> kForms{&kJapanese, &kEnglish};

// The Japanese wording of a text, at compile time: the names the texts had before the forms
// (messages::kGenerated and the like) stand for it.
constexpr std::string_view Japanese(TextId id) {
    return TextIn(kJapaneseEntries, id);
}

// The form for a messages locale name ("ja_JP.UTF-8", "C", "de_DE.UTF-8@euro"): the one whose
// language is the name's language part, before any '_', '.' or '@'; the last form otherwise.
const TextTable& ForLocaleName(std::string_view localeName);

// The messages locale's name as the C library takes it from the environment: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; "C" when none is.
std::string_view MessagesLocaleName(const char* lcAll, const char* lcMessages, const char* lang);

// The form for Windows: the one whose resources' primary language is that of the user's UI
// language (GetUserDefaultUILanguage) and whose code page is the ANSI code page (GetACP); the
// last form otherwise.
const TextTable& ForWindows(std::uint16_t uiLanguage, unsigned ansiCodePage);

}  // namespace texts

// The active form, and choosing it (once, at start-up, before any window or message).
const TextTable& ActiveTexts();
void SetActiveTexts(const TextTable& table);

// The active form's wording of a text (UTF-8).
std::string_view Text(TextId id);

}  // namespace quillet
