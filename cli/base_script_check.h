#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "texts/texts.h"

namespace quillet::cli {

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

}  // namespace quillet::cli
