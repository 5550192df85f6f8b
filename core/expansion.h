#pragma once

#include <array>
#include <cstddef>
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
    // ExpandInParts. Kept as a copy.
    void SetDirectory(std::string_view directory);

    // The text that Expand gives for the entry named `name` in the directory, with `title` its
    // title, as a list of parts to be written one after the other: pieces of the base script
    // and the entry's texts, nothing copied. Most names cannot change what a later pass finds;
    // for the few that could (a name holding '<' or '>', a name that is part of a token, under
    // Cp932 a name ending in a lone lead byte) it returns false, and Expand must be used.
    bool ExpandInParts(std::string_view name, std::string_view title,
                       std::vector<std::string_view>& parts) const;

private:
    // Where a token of a later pass sits in the text after the folder pass.
    struct Hole {
        std::size_t position;
        Placeholder placeholder;
    };

    CodePage m_codePage;
    std::string m_withFolder;   // the base script text after the folder pass
    std::vector<Hole> m_holes;  // in text order
    std::string m_directory;
    bool m_directorySplices = false;  // no '<' or '>' in the directory
    std::string m_text;
    std::string m_scratch;
};

}  // namespace quillet
