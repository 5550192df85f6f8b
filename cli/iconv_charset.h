#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

#include "cli/charset.h"

namespace quillet::cli {

// A charset of the C library's iconv, by its name ("CP932", "IBM850").
class IconvCharset final : public Charset {
public:
    // nullptr when the system cannot convert between `name` and UTF-16.
    static std::unique_ptr<IconvCharset> Named(const std::string& name);

    IconvCharset(const IconvCharset&) = delete;
    IconvCharset& operator=(const IconvCharset&) = delete;
    IconvCharset(IconvCharset&&) = delete;
    IconvCharset& operator=(IconvCharset&&) = delete;
    ~IconvCharset() override;

    bool Read(std::string_view bytes, std::u16string& text) const override;
    bool Spell(std::u16string_view text, std::string& bytes) const override;

private:
    IconvCharset(iconv_t reader, iconv_t speller) noexcept : m_reader(reader), m_speller(speller) {}

    iconv_t m_reader;   // the charset to UTF-16LE
    iconv_t m_speller;  // UTF-16LE to the charset
};

}  // namespace quillet::cli
