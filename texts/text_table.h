#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "texts/text_id.h"

namespace quillet {

// One text of a form's table (UTF-8).
struct TextEntry {
    TextId id;
    std::string_view text;
};

// A form of the program: the texts it shows and what chooses it at start-up.
struct TextTable {
    // The language of the messages locale that chooses this form on Linux ("ja" for
    // ja_JP.UTF-8); empty for the form that every other locale gets.
    std::string_view localeLanguage;
    // The Windows language of its resources (LANGID); Windows chooses the form when the user's
    // UI language has the same primary language...
    std::uint16_t windowsLanguage;
    // ... and the ANSI code page is this one, which its texts need; 0 for plain ASCII texts that
    // every code page shows.
    unsigned ansiCodePage;
    // Inserted before ".html" in the help page's name: "quillet.en.html".
    std::string_view helpPageSuffix;
    std::span<const TextEntry> entries;
};

// The text with this id in `entries`; empty when the table lacks it (TablesAreComplete keeps
// that from happening).
constexpr std::string_view TextIn(std::span<const TextEntry> entries, TextId id) {
    for (const TextEntry& entry : entries) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}

// True when every id has exactly one entry.
constexpr bool IsComplete(std::span<const TextEntry> entries) {
    for (std::size_t index = 0; index < kTextCount; ++index) {
        int found = 0;
        for (const TextEntry& entry : entries) {
            found += static_cast<std::size_t>(entry.id) == index ? 1 : 0;
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace quillet
