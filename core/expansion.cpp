#include "core/expansion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/folder_listing.h"

namespace quillet {

namespace {

// One replace-all pass from `source` into `result`, which is overwritten. False, with `result`
// left alone, when `source` holds no occurrence.
bool ReplaceAllInto(std::string_view source, std::string_view token, std::string_view value,
                    CodePage codePage, std::string& result) {
    std::size_t hit = FindCharacter(source, token, 0, codePage);
    if (hit == std::string_view::npos) {
        return false;
    }
    result.clear();
    result.reserve(source.size() + (value.size() > token.size() ? value.size() - token.size() : 0));
    std::size_t copied = 0;
    while (hit != std::string_view::npos) {
        result.append(source.substr(copied, hit - copied));
        result.append(value);
        copied = hit + token.size();
        // The inserted value is never searched for this pass's token: the walk picks up again
        // in the original text right after the token, which begins a character (tokens are
        // plain ASCII).
        hit = FindCharacter(source, token, copied, codePage);
    }
    result.append(source.substr(copied));
    return true;
}

// Runs one pass over `text`, using `scratch` for the result and swapping the two when anything
// was replaced: two buffers serve every pass without a new one for each.
void Pass(std::string& text, std::string& scratch, Placeholder placeholder, std::string_view value,
          CodePage codePage) {
    if (ReplaceAllInto(text, PlaceholderText(placeholder), value, codePage, scratch)) {
        text.swap(scratch);
    }
}

// The passes after the folder's, in the order that every expansion makes them: each pass works
// on what the one before left, so the order decides the result.
constexpr std::array kEntryPasses{Placeholder::kFilePath, Placeholder::kFileName,
                                  Placeholder::kFileTitle};

std::string_view EntryValue(const ListedEntry& entry, Placeholder placeholder) noexcept {
    switch (placeholder) {
        case Placeholder::kFilePath:
            return entry.m_strFilePath;
        case Placeholder::kFileName:
            return entry.m_strFileName;
        case Placeholder::kFileTitle:
            return entry.m_strFileTitle;
        case Placeholder::kFolder:
            break;
    }
    return {};
}

void EntryPasses(std::string& text, std::string& scratch, const ListedEntry& entry,
                 CodePage codePage) {
    for (const Placeholder placeholder : kEntryPasses) {
        Pass(text, scratch, placeholder, EntryValue(entry, placeholder), codePage);
    }
}

bool HoldsAngleBracket(std::string_view text) noexcept {
    return std::memchr(text.data(), '<', text.size()) != nullptr ||
           std::memchr(text.data(), '>', text.size()) != nullptr;
}

// The entry's text that fills a slot of `placeholder`. A path's slot follows the directory that
// SetDirectory spliced in, so it takes the name.
constexpr std::string_view SlotText(Placeholder placeholder, const EntryParts& entry) noexcept {
    switch (placeholder) {
        case Placeholder::kFilePath:
        case Placeholder::kFileName:
            return entry.name;
        case Placeholder::kFileTitle:
            return entry.title;
        case Placeholder::kFolder:
            break;  // never a slot: the folder is in the text before any entry
    }
    return {};
}

// True when `value`, free of brackets and put in place of `placeholder`'s token, could join the
// text around it into the token of a later pass: it is a run of the bytes between that token's
// brackets. A path's value follows a separator, which no token holds.
bool CouldJoinALaterToken(Placeholder placeholder, std::string_view value) noexcept {
    if (placeholder == Placeholder::kFilePath) {
        return false;
    }
    const auto* pass = std::ranges::find(kEntryPasses, placeholder);
    if (pass != kEntryPasses.end()) {
        ++pass;
    }
    return std::any_of(pass, kEntryPasses.end(), [value](Placeholder later) {
        const std::string_view token = PlaceholderText(later);
        const std::string_view inside = token.substr(1, token.size() - 2);
        return value.size() <= inside.size() && inside.find(value) != std::string_view::npos;
    });
}

}  // namespace

bool ReplaceAll(std::string& text, std::string_view token, std::string_view value,
                CodePage codePage) {
    std::string result;
    if (!ReplaceAllInto(text, token, value, codePage, result)) {
        return false;
    }
    text = std::move(result);
    return true;
}

std::string ExpandBaseScript(std::string_view baseScript, std::string_view targetFolder,
                             const ListedEntry& entry, CodePage codePage) {
    std::string text(baseScript.substr(0, baseScript.find('\0')));
    std::string scratch;
    Pass(text, scratch, Placeholder::kFolder, targetFolder, codePage);
    EntryPasses(text, scratch, entry, codePage);
    return text;
}

BaseScriptExpander::BaseScriptExpander(std::string_view baseScript, std::string_view targetFolder,
                                       CodePage codePage)
    : m_codePage(codePage), m_withFolder(baseScript.substr(0, baseScript.find('\0'))) {
    // The first pass depends on nothing but the base script and the folder text: it is the
    // same for every entry, and done once.
    Pass(m_withFolder, m_text, Placeholder::kFolder, targetFolder, codePage);
    // Where the later passes find their tokens as long as the inserted texts neither hold a
    // bracket nor shift the character boundaries after them: tokens cannot overlap (each
    // begins with the only '<' it holds), so each pass's hits are its hits in this text.
    for (const Placeholder placeholder : kEntryPasses) {
        const std::string_view token = PlaceholderText(placeholder);
        for (std::size_t hit = FindCharacter(m_withFolder, token, 0, codePage);
             hit != std::string_view::npos;
             hit = FindCharacter(m_withFolder, token, hit + token.size(), codePage)) {
            m_holes.push_back({hit, placeholder});
        }
    }
    std::ranges::sort(m_holes, {}, &Hole::position);
}

std::string_view BaseScriptExpander::Expand(const ListedEntry& entry) {
    m_text.assign(m_withFolder);
    EntryPasses(m_text, m_scratch, entry, m_codePage);
    return m_text;
}

void BaseScriptExpander::SetDirectory(std::string_view directory) {
    // The full path always holds a separator ('/' or '\'), so it can never be the inside of a
    // token; only a bracket could join it with the text around it. A folder whose walk ends on a
    // character boundary (the listing's always does: its separator follows) lets the name
    // decide alone where the path's walk ends.
    m_directorySplices =
        !HoldsAngleBracket(directory) && EndsOnCharacterBoundary(directory, m_codePage);
    m_prepared.clear();
    m_parts.clear();
    m_slots.clear();
    if (!m_directorySplices) {
        return;
    }
    // The text with the folder in place of every path token, and where the entry's texts go.
    struct Hollow {
        std::size_t literalEnd;  // in m_prepared
        Placeholder placeholder;
    };
    std::vector<Hollow> hollows;
    const std::string_view text = m_withFolder;
    std::size_t copied = 0;
    for (const Hole& hole : m_holes) {
        m_prepared.append(text.substr(copied, hole.position - copied));
        switch (hole.placeholder) {
            case Placeholder::kFilePath:
                m_prepared.append(directory);
                break;
            case Placeholder::kFileName:
            case Placeholder::kFileTitle:
                break;
            case Placeholder::kFolder:
                continue;  // its pass is done: never a hole
        }
        hollows.push_back({m_prepared.size(), hole.placeholder});
        copied = hole.position + PlaceholderText(hole.placeholder).size();
    }
    m_prepared.append(text.substr(copied));
    // Views are taken only now that m_prepared no longer grows.
    const std::string_view prepared = m_prepared;
    std::size_t begin = 0;
    for (const Hollow& hollow : hollows) {
        if (hollow.literalEnd > begin) {
            m_parts.push_back(prepared.substr(begin, hollow.literalEnd - begin));
        }
        m_slots.push_back({m_parts.size(), hollow.placeholder});
        m_parts.emplace_back();
        begin = hollow.literalEnd;
    }
    if (begin < prepared.size()) {
        m_parts.push_back(prepared.substr(begin));
    }
}

std::optional<std::span<const std::string_view>> BaseScriptExpander::ExpandInParts(
    const EntryParts& entry) {
    // The title is a part of the name: what the name lacks, it lacks too.
    if (!m_directorySplices || HoldsAngleBracket(entry.name) ||
        !EndsOnCharacterBoundary(entry.name, m_codePage)) {
        return std::nullopt;
    }
    for (const Slot& slot : m_slots) {
        const std::string_view value = SlotText(slot.placeholder, entry);
        if (CouldJoinALaterToken(slot.placeholder, value)) {
            return std::nullopt;
        }
        m_parts[slot.part] = value;
    }
    return std::span<const std::string_view>(m_parts);
}

}  // namespace quillet
