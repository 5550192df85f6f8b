#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/listed_entry.h"

namespace quillet {

// The four placeholders, in the order their passes run: folder, full path, name, title. Every
// expansion and the base script's lint take them from here.
enum class Placeholder : std::size_t { kFolder, kFilePath, kFileName, kFileTitle };
inline constexpr std::array<std::string_view, 4> kPlaceholders{
    "<TARGET_FOLDER>", "<TARGET_FILEPATH>", "<TARGET_FNAMEEXT>", "<TARGET_FNAMETITLE>"};

constexpr std::string_view PlaceholderText(Placeholder placeholder) noexcept {
    return kPlaceholders[static_cast<std::size_t>(placeholder)];
}

inline constexpr std::string_view kTargetFolderToken = PlaceholderText(Placeholder::kFolder);
inline constexpr std::string_view kTargetFilePathToken = PlaceholderText(Placeholder::kFilePath);
inline constexpr std::string_view kTargetFileNameToken = PlaceholderText(Placeholder::kFileName);
inline constexpr std::string_view kTargetFileTitleToken = PlaceholderText(Placeholder::kFileTitle);

// The text written for one entry: the base script text (the bytes before its first NUL) with
// the four tokens replaced in this order: folder, full path, name, title. Each token is one
// replace-all pass over the whole current text that resumes after each inserted value, so a
// later pass also searches what earlier passes inserted. Nothing else about the bytes changes.
std::string ExpandBaseScript(std::string_view baseScript, std::string_view targetFolder,
                             const ListedEntry& entry, CodePage codePage);

// One replace-all pass: every occurrence of `token` that begins a character becomes `value`;
// the scan resumes after the inserted value. Returns false when nothing was replaced.
bool ReplaceAll(std::string& text, std::string_view token, std::string_view value,
                CodePage codePage);

// The texts of one entry that BaseScriptExpander::ExpandInParts puts into its slots; the folder
// and the directory that full paths begin with are the expander's own.
struct EntryParts {
    std::string_view name;
    std::string_view title;
};

// ExpandBaseScript for entry after entry of one run: the same text for each, in two buffers
// that are reused, so a long listing costs no memory allocation per entry once they have grown
// to the longest text.
class BaseScriptExpander {
public:
    BaseScriptExpander(std::string_view baseScript, std::string_view targetFolder,
                       CodePage codePage);

    // The text to write for `entry`, valid until the next call.
    std::string_view Expand(const ListedEntry& entry);

    // The folder that full paths begin with, separator included ("/work/dwg/"), for
    // ExpandInParts: spliced into the text once for every entry to come.
    void SetDirectory(std::string_view directory);

    // The text that Expand gives for the entry named `entry.name` in that folder, with
    // `entry.title` its title, as parts to be written one after the other: pieces of the text
    // prepared by SetDirectory, and the entry's texts themselves; nothing is copied. Valid until
    // the next call. Most names cannot change what a later pass finds; for the few that could (a
    // name holding '<' or '>', a name that is part of a token, under Cp932 a name ending in a
    // lone lead byte) there are no parts, and Expand must be used.
    std::optional<std::span<const std::string_view>> ExpandInParts(const EntryParts& entry);

private:
    // Where a token of a later pass sits in the text after the folder pass.
    struct Hole {
        std::size_t position;
        Placeholder placeholder;
    };

    CodePage m_codePage;
    std::string m_withFolder;         // the base script text after the folder pass
    std::vector<Hole> m_holes;        // in text order
    bool m_directorySplices = false;  // SetDirectory was given a folder that can be spliced in
    std::string m_prepared;           // the text between the entry's holes, the folder spliced in
    // A part that an entry's text fills, and the placeholder whose token it stands for.
    struct Slot {
        std::size_t part;
        Placeholder placeholder;
    };

    std::vector<std::string_view> m_parts;  // pieces of m_prepared, and the entry's slots
    std::vector<Slot> m_slots;
    std::string m_text;
    std::string m_scratch;
};

}  // namespace quillet
