/*
 * Finds, before a run, what would make its script fail: the constructor checks the base script,
 * header and footer once, Look then checks one entry at a time, and Findings gathers both into one
 * list in the order of Finding::Kind. The calls go in that order: construct, Look for every entry
 * the run would expand, then Findings. Each per-entry check keeps a Seen that builds the full path
 * only for its first entry and counts the rest, so memory stays fixed however many entries pass.
 * DescribeFinding turns each finding into the line a front end shows.
 */
#include "core/script_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/ascii.h"
#include "core/file_system.h"
#include "core/folder_listing.h"
#include "texts/texts.h"

namespace quillet {

namespace {

// A byte search is enough: a Cp932 second byte and a UTF-8 continuation byte are never a space or
// a tab.
bool HoldsBlank(std::string_view text) noexcept {
    return std::memchr(text.data(), ' ', text.size()) != nullptr ||
           std::memchr(text.data(), '\t', text.size()) != nullptr;
}

// The lines of `text`, each without its line break, and whether it had one. A line ends at LF;
// a CR before it belongs to the break.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    // Lines are numbered from 1. A text that ends in "\n" gives no empty last line, since the loop
    // stops when `at` reaches the end: "a\r\nb" visits ("a", 1, true) and then ("b", 2, false).
    std::size_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        ++number;
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            visit(text.substr(at), number, false);
            return;
        }
        std::string_view line = text.substr(at, end - at);
        // A CR is dropped only before an LF; a CR that ends an unended last line stays in it.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        visit(line, number, true);
        at = end + 1;
    }
}

// True when the line's last character, walked as the run walks texts, is a space or a tab.
bool EndsInBlank(std::string_view line, CodePage codePage) {
    // Each character overwrites `blank`, so it ends up describing the last one; an empty line
    // stays false. A two-byte character never counts, even when one of its bytes looks like a
    // blank.
    bool blank = false;
    WalkCharacters(line, codePage, [&](std::size_t position, std::size_t length) {
        blank = length == 1 && (line[position] == ' ' || line[position] == '\t');
    });
    return blank;
}

// The double quotes of a line that are characters of their own, by their positions.
std::vector<std::size_t> QuotesOf(std::string_view line, CodePage codePage) {
    std::vector<std::size_t> quotes;
    // Only one-byte characters count, so a byte inside a multi-byte character is never taken for a
    // quote.
    WalkCharacters(line, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && line[position] == '"') {
            quotes.push_back(position);
        }
    });
    return quotes;
}

// A token is inside double quotes when an odd number of them stands before it on its line and
// at least one after it: `OPEN "<TARGET_FILEPATH>"` and `"C:\<TARGET_FNAMEEXT> x"` are, while
// `OPEN <TARGET_FILEPATH>` and `"a" <TARGET_FILEPATH>` are not.
bool InsideQuotes(const std::vector<std::size_t>& quotes, std::size_t begin, std::size_t end) {
    // Example: quotes at 5 and 24 with a token at 6..23 give one quote before and one after, so
    // the token is inside. In `"a" <TARGET_FILEPATH>` two quotes stand before and none after, so
    // it is outside.
    const auto before =
        std::ranges::count_if(quotes, [begin](std::size_t at) { return at < begin; });
    const bool after = std::ranges::any_of(quotes, [end](std::size_t at) { return at >= end; });
    return before % 2 == 1 && after;
}

// The value the run puts in place of `placeholder` for the entry, or, for a path, nothing but
// whether it holds a blank (the full path is not built for every entry).
bool ValueHoldsBlank(Placeholder placeholder, const SourceEntry& entry, CodePage codePage) {
    switch (placeholder) {
        case Placeholder::kFolder:
            return HoldsBlank(entry.folderText);
        case Placeholder::kFilePath:
            return HoldsBlank(entry.directory) || HoldsBlank(entry.name);
        case Placeholder::kFileName:
            return HoldsBlank(entry.name);
        case Placeholder::kFileTitle:
            return HoldsBlank(FileTitleOf(entry.name, codePage));
    }
    // Reached only for a value outside the enum's cases.
    return false;
}

// True when `name` ends in `suffix` (ASCII letters in either case) that begins a character of
// its own: under a double-byte code page, the byte before it must not swallow its first byte.
bool EndsInSuffix(std::string_view name, std::string_view suffix, CodePage codePage) {
    // The cheap byte comparison turns most names away before any walk by characters.
    if (name.size() < suffix.size() ||
        !ascii::EqualIgnoringCase(name.substr(name.size() - suffix.size()), suffix)) {
        return false;
    }
    const std::size_t begin = name.size() - suffix.size();
    // The walk covers the byte at `begin` too, so that a character starting exactly there gets
    // reported. Under Cp932, when the byte before `begin` is a lead byte that takes `begin`'s byte
    // as its second byte, no character starts at `begin` and the suffix does not count.
    bool boundary = begin == 0;
    WalkCharacters(name.substr(0, begin + 1), codePage,
                   [&](std::size_t position, std::size_t /*length*/) {
                       boundary = boundary || position == begin;
                   });
    return boundary;
}

}  // namespace

// Only the first entry's full path is built; every later one only raises the count.
void ScriptCheck::Seen::Add(const SourceEntry& entry) {
    if (count++ == 0) {
        first = entry.FullPath();
    }
}

void ScriptCheck::Seen::Add(std::string path) {
    if (count++ == 0) {
        first = std::move(path);
    }
}

ScriptCheck::ScriptCheck(const Texts& texts, std::string outputPath, std::string baseScriptPath,
                         FileSystem& fileSystem, CodePage codePage)
    : m_fileSystem(fileSystem),
      m_codePage(codePage),
      m_outputPath(std::move(outputPath)),
      m_baseScriptPath(std::move(baseScriptPath)),
      m_baseScriptLabel(texts.baseScriptName) {
    // Only the last components are kept for Look, which compares names first and asks the file
    // system only when a name is equal.
    const char separator = fileSystem.PathSeparator();
    m_outputName = LastPathComponent(m_outputPath, codePage, separator);
    m_baseScriptName = LastPathComponent(m_baseScriptPath, codePage, separator);

    // When there is no NUL, find gives npos and substr keeps the whole text.
    const std::string_view base = texts.baseScript.substr(0, texts.baseScript.find('\0'));
    Finding blanks{Finding::Kind::kTrailingBlank};
    std::size_t blankLines = 0;
    const auto lookForBlanks = [&](std::string_view text, std::string_view name) {
        ForEachLine(text, [&](std::string_view line, std::size_t number, bool ended) {
            // Only lines with a break count, since an unended last line has a finding of its own.
            // Every blank line is counted, but only the first kPlacesShown are named: with 7 such
            // lines, 5 places are kept and `more` is 2.
            if (ended && EndsInBlank(line, codePage) && blankLines++ < kPlacesShown) {
                blanks.places.push_back(std::string(name) + ":" + std::to_string(number));
            }
        });
    };
    // This order (base script, header, footer) is the order in which the places are listed.
    lookForBlanks(base, texts.baseScriptName);
    lookForBlanks(texts.header, texts.headerName);
    lookForBlanks(texts.footer, texts.footerName);
    if (blankLines > 0) {
        blanks.more = blankLines - blanks.places.size();
        m_textFindings.push_back(std::move(blanks));
    }
    // Only the last raw byte is tested, so a base script ending in a lone CR counts as ended.
    if (!base.empty() && base.back() != '\n' && base.back() != '\r') {
        m_textFindings.push_back({Finding::Kind::kLastLineUnended});
    }
    bool anyPlaceholder = false;
    // The quotes of a line are found only once, and only when a placeholder appears on it. A line
    // with no placeholder costs only the token searches.
    ForEachLine(base, [&](std::string_view line, std::size_t number, bool /*ended*/) {
        std::vector<std::size_t> quotes;
        bool quotesFound = false;
        for (std::size_t index = 0; index < kPlaceholders.size(); ++index) {
            const std::string_view token = kPlaceholders[index];
            // The next search starts past the end of the hit, so each occurrence is found once.
            // FindCharacter is given the code page, so a hit starts at a character boundary.
            for (std::size_t hit = FindCharacter(line, token, 0, codePage);
                 hit != std::string_view::npos;
                 hit = FindCharacter(line, token, hit + token.size(), codePage)) {
                anyPlaceholder = true;
                if (!quotesFound) {
                    quotes = QuotesOf(line, codePage);
                    quotesFound = true;
                }
                if (!InsideQuotes(quotes, hit, hit + token.size())) {
                    m_unquoted.push_back({number, static_cast<Placeholder>(index)});
                }
            }
        }
    });
    if (!anyPlaceholder) {
        m_textFindings.push_back({Finding::Kind::kNoPlaceholder});
    }
    // The order is line first, then placeholder, and Findings reports the unquoted placeholders in
    // this order. Several hits of one placeholder on a line stay separate entries.
    std::ranges::sort(m_unquoted, [](const Unquoted& left, const Unquoted& right) {
        return left.line != right.line ? left.line < right.line
                                       : left.placeholder < right.placeholder;
    });
    // There is one Seen for each unquoted placeholder, at the same index as in m_unquoted.
    m_unquotedSeen.resize(m_unquoted.size());
}

// Each test is independent of the others, so one entry can count toward several findings.
void ScriptCheck::Look(const SourceEntry& entry) {
    for (std::size_t index = 0; index < m_unquoted.size(); ++index) {
        if (ValueHoldsBlank(m_unquoted[index].placeholder, entry, m_codePage)) {
            m_unquotedSeen[index].Add(entry);
        }
    }
    if (entry.kind == EntryKind::kFolder) {
        m_folders.Add(entry);
    }
    LookForNotADrawing(entry);
    // The lengths are added without building the path.
    if (entry.directory.size() + entry.name.size() > kLongestOpenablePath) {
        m_longPaths.Add(entry);
    }
    // Once an entry has been found for the output or the base script, that name no longer leads to
    // a file-system query.
    if ((!m_outputEntry && entry.name == m_outputName) ||
        (!m_baseScriptEntry && entry.name == m_baseScriptName)) {
        LookForItself(entry, entry.FullPath());
    }
}

// LookForNotADrawing depends on this: it takes each suffix as substr(1) and builds the table from
// lower-case letters.
static_assert(std::ranges::none_of(kNotADrawingPatterns,
                                   [](std::string_view pattern) {
                                       return pattern.size() < 2 || pattern.front() != '*' ||
                                              std::ranges::any_of(pattern, [](char c) {
                                                  return c >= 'A' && c <= 'Z';
                                              });
                                   }),
              "the patterns are '*' and a suffix in lower case");

namespace {

// For each byte a name can end in, the patterns whose suffix ends in it, in either case (bit i
// for pattern i): every entry comes to the check, and its last byte turns almost all of them
// away at once.
constexpr std::array<std::uint8_t, 256> kPatternsByLastByte = [] {
    // The table has one bit per pattern, and a std::uint8_t holds eight.
    static_assert(kNotADrawingPatterns.size() <= 8, "one bit a pattern");
    std::array<std::uint8_t, 256> table{};
    for (std::size_t index = 0; index < kNotADrawingPatterns.size(); ++index) {
        const auto last = static_cast<unsigned char>(kNotADrawingPatterns[index].back());
        const auto bit = static_cast<std::uint8_t>(1U << index);
        table[last] |= bit;
        // The upper-case letter gets the bit as well, because suffixes are compared without regard
        // to case. For example, "*.bak" sets bit 0 for both 'k' and 'K'; a '$' or a digit gets
        // only its own byte.
        if (last >= 'a' && last <= 'z') {
            table[last - 'a' + 'A'] |= bit;
        }
    }
    return table;
}();

}  // namespace

void ScriptCheck::LookForNotADrawing(const SourceEntry& entry) {
    if (entry.name.empty()) {
        return;
    }
    // The first pattern in the list's order that the name ends in.
    for (unsigned candidates = kPatternsByLastByte[static_cast<unsigned char>(entry.name.back())];
         candidates != 0; candidates &= candidates - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(candidates));
        // Every pattern is '*' and a suffix, in lower case.
        if (EndsInSuffix(entry.name, kNotADrawingPatterns[index].substr(1), m_codePage)) {
            m_notADrawing[index].Add(entry);
            return;
        }
    }
}

void ScriptCheck::LookForItself(const SourceEntry& entry, std::string_view fullPath) {
    // The path is copied once, since both IsSameFile calls take it as a std::string.
    const std::string path(fullPath);
    // Only the first entry that is the same file is kept; after that, neither check asks again.
    if (!m_outputEntry && entry.name == m_outputName &&
        m_fileSystem.IsSameFile(path, m_outputPath)) {
        m_outputEntry = path;
    }
    if (!m_baseScriptEntry && entry.name == m_baseScriptName &&
        m_fileSystem.IsSameFile(path, m_baseScriptPath)) {
        m_baseScriptEntry = path;
    }
}

// The findings go in the order of Finding::Kind: unquoted placeholders, then the text findings in
// the order they were found, then folders, each pattern, output, base script and long paths.
std::vector<Finding> ScriptCheck::Findings() const {
    std::vector<Finding> findings;
    for (std::size_t index = 0; index < m_unquoted.size(); ++index) {
        const Seen& seen = m_unquotedSeen[index];
        if (seen.count > 0) {
            Finding finding{Finding::Kind::kUnquotedPlaceholder};
            finding.line = m_unquoted[index].line;
            finding.places.push_back(m_baseScriptLabel + ":" + std::to_string(finding.line));
            finding.placeholder = m_unquoted[index].placeholder;
            finding.first = seen.first;
            // `first` is shown on its own, so `more` counts the other entries: a count of 4 gives
            // 3.
            finding.more = seen.count - 1;
            findings.push_back(std::move(finding));
        }
    }
    findings.insert(findings.end(), m_textFindings.begin(), m_textFindings.end());
    const auto addSeen = [&](Finding::Kind kind, const Seen& seen, std::string_view pattern = {}) {
        if (seen.count > 0) {
            Finding finding{kind};
            finding.pattern = pattern;
            finding.first = seen.first;
            finding.more = seen.count - 1;
            findings.push_back(std::move(finding));
        }
    };
    addSeen(Finding::Kind::kFolderEntries, m_folders);
    for (std::size_t index = 0; index < kNotADrawingPatterns.size(); ++index) {
        addSeen(Finding::Kind::kNotADrawing, m_notADrawing[index], kNotADrawingPatterns[index]);
    }
    if (m_outputEntry) {
        Finding finding{Finding::Kind::kOutputIsEntry};
        finding.first = *m_outputEntry;
        findings.push_back(std::move(finding));
    }
    if (m_baseScriptEntry) {
        Finding finding{Finding::Kind::kBaseScriptIsEntry};
        finding.first = *m_baseScriptEntry;
        findings.push_back(std::move(finding));
    }
    addSeen(Finding::Kind::kLongPath, m_longPaths);
    return findings;
}

namespace {

// Example: a first path of "C:\a b.dwg" with `more` 3 gives "C:\a b.dwg (+3)"; with `more` 0 the
// path alone.
std::string FirstAndMore(const Finding& finding) {
    std::string text = finding.first;
    if (finding.more > 0) {
        text.append(" (+").append(std::to_string(finding.more)).append(")");
    }
    return text;
}

}  // namespace

std::string DescribeFinding(const Finding& finding,
                            const std::function<std::string(std::string_view)>& formText) {
    std::string line;
    switch (finding.kind) {
        case Finding::Kind::kUnquotedPlaceholder:
            // The place is empty only when `places` is empty; Findings always fills it for this
            // kind.
            line.append(formText(Text(TextId::kCheckUnquotedPlaceholder)))
                .append(finding.places.empty() ? std::string() : finding.places.front())
                .append(": ")
                .append(PlaceholderText(finding.placeholder))
                .append(": ")
                .append(FirstAndMore(finding));
            break;
        case Finding::Kind::kTrailingBlank:
            line.append(formText(Text(TextId::kCheckTrailingBlank)));
            for (std::size_t index = 0; index < finding.places.size(); ++index) {
                line.append(index == 0 ? "" : ", ").append(finding.places[index]);
            }
            if (finding.more > 0) {
                line.append(" (+").append(std::to_string(finding.more)).append(")");
            }
            break;
        case Finding::Kind::kLastLineUnended:
            line.append(formText(Text(TextId::kCheckLastLineUnended)));
            break;
        case Finding::Kind::kNoPlaceholder:
            line.append(formText(Text(TextId::kCheckNoPlaceholder)));
            break;
        case Finding::Kind::kFolderEntries:
            line.append(formText(Text(TextId::kCheckFolderEntries))).append(FirstAndMore(finding));
            break;
        case Finding::Kind::kNotADrawing:
            line.append(formText(Text(TextId::kCheckNotADrawing)))
                .append(finding.pattern)
                .append(": ")
                .append(FirstAndMore(finding));
            break;
        case Finding::Kind::kOutputIsEntry:
            line.append(formText(Text(TextId::kCheckOutputIsEntry))).append(finding.first);
            break;
        case Finding::Kind::kBaseScriptIsEntry:
            line.append(formText(Text(TextId::kCheckBaseScriptIsEntry))).append(finding.first);
            break;
        case Finding::Kind::kLongPath:
            line.append(formText(Text(TextId::kCheckLongPath))).append(FirstAndMore(finding));
            break;
    }
    return line;
}

std::string DescribeFinding(const Finding& finding) {
    // An identity conversion: the form's texts are left as UTF-8.
    return DescribeFinding(finding, [](std::string_view text) { return std::string(text); });
}

}  // namespace quillet
