/*
 * Picks a text form from a Linux locale name or a Windows UI language and code page, falling back
 * to the last entry of kForms. The active form is a pointer that Text reads on every call;
 * Japanese is active until SetActiveTexts replaces it.
 */
#include "texts/texts.h"

namespace quillet {
namespace texts {

const TextTable& ForLocaleName(std::string_view localeName) {
    // "de_DE.UTF-8@euro" gives "de"; a name with none of the three separators is kept whole.
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    for (const TextTable* form : kForms) {
        // Forms with an empty language are skipped, so an empty locale name falls through to the
        // last form.
        if (!form->localeLanguage.empty() && form->localeLanguage == language) {
            return *form;
        }
    }
    return *kForms.back();
}

std::string_view MessagesLocaleName(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (name != nullptr && *name != '\0') {
            return name;
        }
    }
    return "C";
}

const TextTable& ForWindows(std::uint16_t uiLanguage, unsigned ansiCodePage) {
    // The primary language is the low ten bits of a LANGID; the sub-language (Japan) is not
    // asked for.
    constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
    for (const TextTable* form : kForms) {
        // 0x0411 masks to 0x11, so any Japanese sub-language matches, but only under code page
        // 932.
        if (!form->localeLanguage.empty() &&
            (form->windowsLanguage & kPrimaryLanguageMask) == (uiLanguage & kPrimaryLanguageMask) &&
            (form->ansiCodePage == 0 || form->ansiCodePage == ansiCodePage)) {
            return *form;
        }
    }
    return *kForms.back();
}

}  // namespace texts

namespace {
const TextTable* g_active = &texts::kJapanese;
}  // namespace

const TextTable& ActiveTexts() {
    return *g_active;
}

void SetActiveTexts(const TextTable& table) {
    g_active = &table;
}

std::string_view Text(TextId id) {
    return TextIn(g_active->entries, id);
}

}  // namespace quillet
