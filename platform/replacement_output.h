#pragma once

#include <memory>
#include <string>

#include "core/code_page.h"
#include "core/file_system.h"

namespace quillet::platform {

// An output that takes the place of an existing file only when the run succeeds: the new script
// goes to a temporary file in the same folder, which Close puts in place of the old file (made
// durable first); Abort, or a failure on the way, removes it and leaves the old file as it was.
struct Replacement {
    // False when the path is not an existing regular file (missing, a folder, a device, a pipe,
    // a dangling link): the ordinary open decides then, as it always did.
    bool applies = false;
    // The output, or nullptr when the ordinary open would have refused the file (held by
    // another program, read-only) or the temporary file could not be made beside it.
    std::unique_ptr<OutputFile> file;
    // Why `file` is nullptr where the replacement applies, as FileSystem::FailureReason words
    // it.
    std::string reason;
    // The temporary file's full path while `file` lives: it lies in the old file's folder, and
    // a listing of that folder is not to show it.
    std::string temporaryPath;
};

// Opens the replacement of `path`. Every check of the ordinary open comes first and holds the
// old file the same way, so nothing opens a way around them; a symbolic link is followed, and
// the file it leads to is replaced, not the link. The temporary file gets the old file's
// rights (and owner, where the process may give it).
Replacement OpenReplacement(const std::string& path, CodePage codePage);

// A new file at `path` for an output that must leave nothing behind when the run fails: made
// by this call, held as the ordinary open holds it, and removed again by Abort or a failed
// Close (only while it is still the file this call made). nullptr when anything stands at
// `path`, a dangling link included, or the file cannot be made there: the ordinary open
// decides then, as it always did.
std::unique_ptr<OutputFile> OpenNewOutput(const std::string& path, CodePage codePage);

}  // namespace quillet::platform
