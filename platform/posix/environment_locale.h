#pragma once

#include <clocale>
#include <string>

namespace quillet::platform {

// The locale that the environment names (LC_ALL, then the category's variable, then LANG), for
// one use: the process's own locale stays "C", so that nothing else the program does depends
// on it.
class EnvironmentLocale {
public:
    // `categories`: LC_CTYPE_MASK and the like.
    explicit EnvironmentLocale(int categories = LC_CTYPE_MASK) noexcept;
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
    EnvironmentLocale(EnvironmentLocale&&) = delete;
    EnvironmentLocale& operator=(EnvironmentLocale&&) = delete;
    ~EnvironmentLocale();

    // False when the system has no such locale (or the environment names a broken one).
    [[nodiscard]] bool Usable() const noexcept {
        return m_locale != static_cast<locale_t>(nullptr);
    }
    [[nodiscard]] locale_t Get() const noexcept { return m_locale; }
    // Its character set's name as nl_langinfo gives it ("UTF-8", "SHIFT_JIS"); empty when the
    // locale is not usable.
    [[nodiscard]] std::string Codeset() const;

private:
    locale_t m_locale;
};

// The environment's character set: EnvironmentLocale().Codeset().
std::string LocaleCodeset();

}  // namespace quillet::platform
