#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "texts/texts.h"

namespace quillet::cli {

// Mistakes in a base script that break real scripts while the run itself succeeds.
struct BaseScriptFindings {
    bool lastLineUnended = false;  // the next copy, or the footer, runs into its last line
    bool noPlaceholder = false;    // every copy is the same: none of the four tokens is in it

    bool operator==(const BaseScriptFindings&) const = default;
};

// Looks at the text the run expands (the bytes before the first NUL) as the run will: a token
// counts only where the character walk of `codePage` finds it. A line may end in LF or CR.
BaseScriptFindings CheckBaseScript(std::string_view fileBytes, CodePage codePage);

// A base script holds a few lines of commands; a larger file than this is not checked, so that a
// huge or sparse one costs the check nothing (the run decides what becomes of it).
inline constexpr std::size_t kLargestCheckedBaseScript = std::size_t{16} << 20;

// The base script's bytes for the check, read with a plain shared open that is closed again
// before the run opens the file for itself; nothing when it is not a readable regular file of
// at most kLargestCheckedBaseScript bytes (the run reports what is wrong with it).
std::optional<std::string> ReadBaseScriptForCheck(const std::string& path);

// A header or footer file is a few lines; one that goes on past this (/dev/zero, a runaway pipe)
// is refused instead of filling the memory.
inline constexpr std::size_t kLargestPieceFile = std::size_t{64} << 20;

// The whole content of a file given on the command line (a pipe such as <(...) included), or
// the system's error number: EFBIG past `limit` bytes.
int ReadWholeFile(const std::string& path, std::string& bytes,
                  std::size_t limit = kLargestPieceFile);

// A list of entries is read whole before the run (every line is checked first); a million long
// paths fit in this many times over.
inline constexpr std::size_t kLargestListFile = std::size_t{1} << 30;

// Standard input to its end, as bytes (no line-end conversion), or the system's error number:
// EFBIG past `limit` bytes.
int ReadStandardInput(std::string& bytes, std::size_t limit);

// True when the folder text given on the command line is relative: <TARGET_FOLDER> then holds
// it as given, and a script that builds a path from it depends on the CAD program's current
// folder, while <TARGET_FILEPATH> is absolute. With `windowsPaths`, only a path that names its
// drive and starts at its root ("C:\dwg", "C:/dwg") or a network path ("\\server\share") is
// absolute: "t1\dwg", "Z:t1\dwg" and "\dwg" all depend on a current folder or drive.
bool FolderTextIsRelative(std::string_view folder, bool windowsPaths);

namespace warnings {
// The warnings in the Japanese form (texts/japanese.h); WarningTexts gives the active form's.
inline constexpr std::string_view kLastLineUnended = texts::Japanese(TextId::kCliLastLineUnended);
inline constexpr std::string_view kNoPlaceholder = texts::Japanese(TextId::kCliNoPlaceholder);
inline constexpr std::string_view kRelativeFolder = texts::Japanese(TextId::kCliRelativeFolder);
}  // namespace warnings

// The warning texts for the findings, in a fixed order.
std::vector<std::string_view> WarningTexts(const BaseScriptFindings& findings);

}  // namespace quillet::cli
