/*
 * Builds a locale from the environment with newlocale, to read its character set without touching
 * the process's own locale; LocaleCodeset makes a temporary one for each call.
 */
#include "platform/posix/environment_locale.h"

#include <langinfo.h>

namespace quillet::platform {

EnvironmentLocale::EnvironmentLocale(int categories) noexcept
    : m_locale(::newlocale(categories, "", static_cast<locale_t>(nullptr))) {}

EnvironmentLocale::~EnvironmentLocale() {
    // newlocale gives a null locale on failure, and that one is never freed.
    if (Usable()) {
        ::freelocale(m_locale);
    }
}

std::string EnvironmentLocale::Codeset() const {
    return Usable() ? std::string(::nl_langinfo_l(CODESET, m_locale)) : std::string();
}

std::string LocaleCodeset() {
    return EnvironmentLocale().Codeset();
}

}  // namespace quillet::platform
