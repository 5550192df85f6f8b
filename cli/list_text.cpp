#include "cli/list_text.h"

#include <algorithm>
#include <array>

#include "cli/cli_prompter.h"
#include "core/entry_list.h"
#include "texts/texts.h"

namespace quillet::cli {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// `value` as `prefix` and `digits` upper-case hexadecimal digits.
void AppendHex(std::string_view prefix, std::uint32_t value, int digits, std::string& shown) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    shown.append(prefix);
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        shown.push_back(kDigits[(value >> static_cast<unsigned>(shift)) & 0xFU]);
    }
}

// One character for a message: spelled in `names` where it can be, as \uXXXX (or \UXXXXXXXX)
// where it cannot.
void AppendShownCharacter(char32_t character, const Charset& names, std::string& shown) {
    if (character < 0x80) {
        const char byte = static_cast<char>(character);
        shown.append(ShownText(std::string_view(&byte, 1)));
        return;
    }
    std::u16string one;
    AppendUtf16(character, one);
    const std::size_t before = shown.size();
    if (names.Spell(one, shown)) {
        return;
    }
    shown.resize(before);
    if (character < 0x10000) {
        AppendHex("\\u", character, 4, shown);
    } else {
        AppendHex("\\U", character, 8, shown);
    }
}

// A line of UTF-16 for a message, without its CR: an unpaired surrogate as \uXXXX, and the odd
// byte that ends a list of an odd length as \xHH.
std::string ShownUtf16(std::u16string_view line, std::optional<unsigned char> oddByte,
                       const Charset& names) {
    if (line.ends_with(u'\r') && !oddByte) {
        line.remove_suffix(1);
    }
    std::string shown;
    for (std::size_t at = 0; at < line.size();) {
        const Decoded decoded = ReadUtf16(line, at);
        if (decoded.valid) {
            AppendShownCharacter(decoded.character, names, shown);
        } else {
            AppendHex("\\u", decoded.character, 4, shown);
        }
        at += decoded.length;
    }
    if (oddByte) {
        AppendHex("\\x", *oddByte, 2, shown);
    }
    return shown;
}

// A line of UTF-8 for a message, without its CR: a byte that begins no valid character as \xHH.
std::string ShownUtf8(std::string_view line, const Charset& names) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::string shown;
    for (std::size_t at = 0; at < line.size();) {
        const Decoded decoded = ReadUtf8(line, at);
        if (decoded.valid) {
            AppendShownCharacter(decoded.character, names, shown);
        } else {
            AppendHex("\\x", decoded.character, 2, shown);
        }
        at += decoded.length;
    }
    return shown;
}

bool IsValidUtf16(std::u16string_view line) noexcept {
    for (std::size_t at = 0; at < line.size();) {
        const Decoded decoded = ReadUtf16(line, at);
        if (!decoded.valid) {
            return false;
        }
        at += decoded.length;
    }
    return true;
}

// UTF-16 (the mark taken off) to the names' charset, a line, ended by the unit U+000A, at a
// time: a list written by PowerShell can have a million lines.
std::optional<ListLineFailure> Utf16ToNames(std::string_view body, bool bigEndian,
                                            const Charset& names, std::string& text) {
    const auto unitAt = [&](std::size_t index) {
        const unsigned first = static_cast<unsigned char>(body[2 * index]);
        const unsigned second = static_cast<unsigned char>(body[2 * index + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8U) | second : (second << 8U) | first);
    };
    std::u16string line;
    std::size_t number = 1;
    const auto finish =
        [&](std::optional<unsigned char> oddByte) -> std::optional<ListLineFailure> {
        if (oddByte || !IsValidUtf16(line)) {
            return ListLineFailure{ListLineFailure::Kind::kUndecodable, number,
                                   ShownUtf16(line, oddByte, names)};
        }
        if (!names.Spell(line, text)) {
            return ListLineFailure{ListLineFailure::Kind::kUnspellable, number,
                                   ShownUtf16(line, std::nullopt, names)};
        }
        return std::nullopt;
    };
    const std::size_t units = body.size() / 2;
    for (std::size_t index = 0; index < units; ++index) {
        const char16_t unit = unitAt(index);
        if (unit != u'\n') {
            line.push_back(unit);
            continue;
        }
        if (std::optional<ListLineFailure> failure = finish(std::nullopt)) {
            return failure;
        }
        text.push_back('\n');
        line.clear();
        ++number;
    }
    return finish(body.size() % 2 != 0 ? std::optional<unsigned char>(body.back()) : std::nullopt);
}

// Bytes of `from` (a mark taken off) to the names' charset, a line, ended by LF, at a time;
// every charset a list comes in spells LF as that one byte. `fromUtf8` shows a line that is
// not valid with its bad bytes marked.
std::optional<ListLineFailure> BytesToNames(std::string_view body, const Charset& from,
                                            bool fromUtf8, const Charset& names,
                                            std::string& text) {
    std::u16string line;
    std::size_t number = 1;
    for (std::size_t at = 0; at <= body.size(); ++number) {
        std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view bytes = body.substr(at, end - at);
        if (!from.Read(bytes, line)) {
            return ListLineFailure{ListLineFailure::Kind::kUndecodable, number,
                                   fromUtf8 ? ShownUtf8(bytes, names) : ShownText(bytes)};
        }
        if (!names.Spell(line, text)) {
            return ListLineFailure{ListLineFailure::Kind::kUnspellable, number,
                                   ShownUtf16(line, std::nullopt, names)};
        }
        if (end < body.size()) {
            text.push_back('\n');
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::string_view RefusalText(EntryList::Problem problem) {
    switch (problem) {
        case EntryList::Problem::kNotAPath:
            return Text(TextId::kCliListNotAPath);
        case EntryList::Problem::kControlCharacter:
            return Text(TextId::kCliListControlCharacter);
        case EntryList::Problem::kMissing:
            break;
    }
    return Text(TextId::kCliListMissing);
}

// "LIST:N: the line".
std::string Located(const std::string& name, std::size_t number, std::string_view line) {
    return name + ":" + std::to_string(number) + ": " + std::string(line);
}

bool HoldsHighByte(std::string_view bytes) noexcept {
    return std::ranges::any_of(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

ListEncoding ListEncodingOf(std::string_view list) noexcept {
    if (list.starts_with(kUtf8Mark)) {
        return ListEncoding::kUtf8;
    }
    if (list.starts_with(kUtf16LeMark)) {
        return ListEncoding::kUtf16Le;
    }
    if (list.starts_with(kUtf16BeMark)) {
        return ListEncoding::kUtf16Be;
    }
    return ListEncoding::kNames;
}

std::optional<ListLineFailure> ToNamesCharset(std::string_view list, const Charset& names,
                                              std::string& text) {
    text.clear();
    switch (ListEncodingOf(list)) {
        case ListEncoding::kUtf8:
            return BytesToNames(list.substr(kUtf8Mark.size()), Utf8Charset(), true, names, text);
        case ListEncoding::kUtf16Le:
            return Utf16ToNames(list.substr(kUtf16LeMark.size()), false, names, text);
        case ListEncoding::kUtf16Be:
            return Utf16ToNames(list.substr(kUtf16BeMark.size()), true, names, text);
        case ListEncoding::kNames:
            break;
    }
    text.assign(list);
    return std::nullopt;
}

std::optional<ListLineFailure> ToNamesCharsetFrom(std::string_view list, const Charset& from,
                                                  const Charset& names, std::string& text) {
    text.clear();
    return BytesToNames(list, from, false, names, text);
}

std::string_view ListLine(std::string_view text, std::size_t number) noexcept {
    std::size_t at = 0;
    for (std::size_t line = 1; line < number; ++line) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            return {};
        }
        at = end + 1;
    }
    std::string_view line = text.substr(std::min(at, text.size()));
    line = line.substr(0, line.find('\n'));
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

ListReading ReadListEntries(const std::string& name, std::string_view bytes,
                            const ListCharsets& charsets, FileSystem& fileSystem, CodePage codePage,
                            EntryList& list) {
    const ListEncoding encoding = ListEncodingOf(bytes);
    std::string converted;
    if (encoding != ListEncoding::kNames) {
        if (const std::optional<ListLineFailure> failure =
                ToNamesCharset(bytes, charsets.names, converted)) {
            const TextId text = failure->kind == ListLineFailure::Kind::kUnspellable
                                    ? TextId::kCliListUnspellable
                                : encoding == ListEncoding::kUtf8 ? TextId::kCliListNotUtf8
                                                                  : TextId::kCliListNotUtf16;
            return {UsageError{Text(text), Located(name, failure->line, failure->shown)}};
        }
    }
    const std::string_view text = encoding == ListEncoding::kNames ? bytes : converted;
    const std::optional<EntryList::Refusal> refusal = list.Read(text, fileSystem, codePage);
    if (!refusal) {
        return {};
    }
    // A list that cmd wrote names its files in another code page: only where that reading names
    // every one of them does it stand, so no line is ever taken in a sense it did not have.
    if (refusal->problem == EntryList::Problem::kMissing && encoding == ListEncoding::kNames &&
        charsets.console != nullptr && HoldsHighByte(bytes)) {
        std::string other;
        if (!ToNamesCharsetFrom(bytes, *charsets.console, charsets.names, other) &&
            !list.Read(other, fileSystem, codePage)) {
            return {std::nullopt, true};
        }
    }
    return {UsageError{RefusalText(refusal->problem),
                       Located(name, refusal->line, ListLine(text, refusal->line))}};
}

}  // namespace quillet::cli
