#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/entry_source.h"
#include "core/expansion.h"
#include "texts/text_id.h"

namespace quillet {

class FileSystem;

// What makes a script fail in the night that can be seen before it is written. In the script
// language a space acts as Enter, so a path with a space that is not in double quotes splits
// its command, and a space at a line's end sends an extra Enter; a last line without its line
// break is never run; and a folder, a backup, lock or autosave file, the script itself or a
// path too long for the CAD application is no drawing to open.
struct Finding {
    enum class Kind : std::uint8_t {
        kUnquotedPlaceholder,  // `line` of the base script, also as `places`; `placeholder`;
                               // `first`, `more`
        kTrailingBlank,        // `places`: "text:line" of each, at most kPlacesShown
        kLastLineUnended,
        kNoPlaceholder,
        kFolderEntries,      // `first`, `more`
        kNotADrawing,        // `pattern`, `first`, `more`
        kOutputIsEntry,      // `first`: the entry's full path
        kBaseScriptIsEntry,  // `first`: the entry's full path
        kLongPath,           // `first`, `more`
    };

    Kind kind{};
    std::size_t line = 0;
    Placeholder placeholder{};
    std::string_view pattern{};  // "*.bak"
    std::string first{};
    std::size_t more = 0;  // entries concerned beside `first`
    std::vector<std::string> places{};

    bool operator==(const Finding&) const = default;
};

// The longest full path the CAD application opens on Windows: its path buffer holds 260 bytes
// with the terminator.
inline constexpr std::size_t kLongestOpenablePath = 259;

// Where a trailing blank is reported at most; the rest are counted.
inline constexpr std::size_t kPlacesShown = 5;

// The names that backup, lock and autosave files have, beside the drawings in a folder.
inline constexpr std::array<std::string_view, 6> kNotADrawingPatterns{
    "*.bak", "*.dwl", "*.dwl2", "*.sv$", "*.ac$", "*_recover.dwg"};

// The check before a run: the texts it writes, then every entry it would expand, one at a time
// as the run's source hands them over. It holds no entry beyond the first of each finding, so
// its memory does not grow with the entries, and it never changes what the run writes.
class ScriptCheck {
public:
    struct Texts {
        std::string_view baseScript;  // the file's bytes; the run uses those before a NUL
        std::string_view header;
        std::string_view footer;
        std::string_view baseScriptName;  // how the findings name the base script's lines
        std::string_view headerName;
        std::string_view footerName;
    };

    // `outputPath` and `baseScriptPath` as the run will open them; `fileSystem` tells whether
    // an entry is either of them (asked only for entries of the same name).
    ScriptCheck(const Texts& texts, std::string outputPath, std::string baseScriptPath,
                FileSystem& fileSystem, CodePage codePage);

    void Look(const SourceEntry& entry);

    // What was found, in the order of Finding::Kind: each placeholder outside quotes that got
    // a blank, each pattern of kNotADrawing, every other kind at most once.
    [[nodiscard]] std::vector<Finding> Findings() const;

private:
    // A placeholder of the base script outside double quotes, and the line it stands on.
    struct Unquoted {
        std::size_t line;
        Placeholder placeholder;
    };
    // The first entry that made a finding, and how many more did.
    struct Seen {
        std::string first;
        std::size_t count = 0;

        void Add(const SourceEntry& entry);
        void Add(std::string path);
    };

    void LookForBlanks(const SourceEntry& entry, std::string_view fullPath);
    void LookForNotADrawing(const SourceEntry& entry);
    void LookForItself(const SourceEntry& entry, std::string_view fullPath);

    FileSystem& m_fileSystem;
    CodePage m_codePage;
    std::string m_outputPath;
    std::string m_outputName;
    std::string m_baseScriptPath;
    std::string m_baseScriptName;
    std::string m_baseScriptLabel;        // how the findings name the base script's lines
    std::vector<Finding> m_textFindings;  // found in the texts alone
    std::vector<Unquoted> m_unquoted;
    std::vector<Seen> m_unquotedSeen;  // by m_unquoted's order
    Seen m_folders;
    std::array<Seen, kNotADrawingPatterns.size()> m_notADrawing;
    std::optional<std::string> m_outputEntry;
    std::optional<std::string> m_baseScriptEntry;
    Seen m_longPaths;
};

// The line a front end shows for a finding, in the active form: the form's text, then what it
// concerns, exactly as the entries and texts name it.
std::string DescribeFinding(const Finding& finding);
// The same line with each of the form's texts passed through `formText` first, for a front end
// whose controls hold another character set than the form's UTF-8: the entries' paths and names
// are left as they are.
std::string DescribeFinding(const Finding& finding,
                            const std::function<std::string(std::string_view)>& formText);

}  // namespace quillet
