#include "cli/replacing_file_system.h"

#include "core/code_page.h"
#include "core/folder_listing.h"
#include "core/name_list.h"
#include "platform/replacement_output.h"

namespace quillet::cli {

std::unique_ptr<OutputFile> ReplacingFileSystem::OpenOutput(const std::string& path) {
    m_failure.clear();
    platform::Replacement replacement = platform::OpenReplacement(path, m_codePage);
    if (replacement.applies) {
        if (!replacement.file) {
            m_failure = std::move(replacement.reason);
            return nullptr;
        }
        return Take(replacement);
    }
    // A file this run makes is removed again when the run fails, so that a mistyped base
    // script leaves no empty script behind for the next run to ask about. What else stands at
    // the path (a device, a pipe, a dangling link) takes the ordinary open.
    if (std::unique_ptr<OutputFile> made = platform::OpenNewOutput(path, m_codePage)) {
        return made;
    }
    return ForwardingFileSystem::OpenOutput(path);
}

// Only an OpenOutput that failed sets a reason of its own, and the run stops right after it;
// every other failure is the inner file system's. OpenReplacingOutput sets none: its nullptr
// only sends the run to OpenOutput, which fails the same way and says why.
std::string ReplacingFileSystem::FailureReason() const {
    return m_failure.empty() ? ForwardingFileSystem::FailureReason() : m_failure;
}

std::unique_ptr<OutputFile> ReplacingFileSystem::OpenReplacingOutput(const std::string& path) {
    platform::Replacement replacement = platform::OpenReplacement(path, m_codePage);
    if (replacement.applies) {
        return replacement.file ? Take(replacement) : nullptr;
    }
    // Where nothing stands yet, a new file that a failed run removes again leaves the same:
    // nothing.
    return platform::OpenNewOutput(path, m_codePage);
}

std::unique_ptr<OutputFile> ReplacingFileSystem::Take(platform::Replacement& replacement) {
    m_temporaryPath = replacement.temporaryPath;
    m_temporaryName = LastPathComponent(m_temporaryPath, m_codePage, '\\');
    return std::move(replacement.file);
}

bool ReplacingFileSystem::ListCurrentDirectory(NameList& names) {
    const bool complete = ForwardingFileSystem::ListCurrentDirectory(names);
    LeaveOutTemporaryFile({}, names);
    return complete;
}

bool ReplacingFileSystem::ListFolder(const std::string& directory, NameList& names) {
    const bool complete = ForwardingFileSystem::ListFolder(directory, names);
    LeaveOutTemporaryFile(directory, names);
    return complete;
}

void ReplacingFileSystem::LeaveOutTemporaryFile(const std::string& directory,
                                                NameList& names) const {
    if (m_temporaryName.empty()) {
        return;
    }
    // Only the temporary file itself, and only in its own folder: a file of the same name
    // elsewhere in a tree is an entry like any other.
    for (std::size_t index = 0; index < names.Size(); ++index) {
        if (names[index] == m_temporaryName &&
            Inner().IsSameFile(directory + m_temporaryName, m_temporaryPath)) {
            names.RemoveAt(index);
            return;
        }
    }
}

}  // namespace quillet::cli
