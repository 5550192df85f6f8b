#include "cli/replacing_file_system.h"

#include "core/folder_listing.h"
#include "platform/replacement_output.h"

namespace quillet::cli {

std::unique_ptr<OutputFile> ReplacingFileSystem::OpenOutput(const std::string& path) {
    platform::Replacement replacement = platform::OpenReplacement(path, m_codePage);
    if (!replacement.applies) {
        return ForwardingFileSystem::OpenOutput(path);
    }
    m_temporaryPath = replacement.temporaryPath;
    m_temporaryName.clear();
    WalkCharacters(m_temporaryPath, m_codePage, [&](std::size_t position, std::size_t length) {
        const char c = m_temporaryPath[position];
        if (length == 1 && (c == '/' || c == '\\')) {
            m_temporaryName = m_temporaryPath.substr(position + 1);
        }
    });
    return std::move(replacement.file);
}

bool ReplacingFileSystem::ListCurrentDirectory(NameList& names) {
    if (m_temporaryName.empty()) {
        return ForwardingFileSystem::ListCurrentDirectory(names);
    }
    NameList all;
    const bool complete = ForwardingFileSystem::ListCurrentDirectory(all);
    // Only the temporary file itself is left out, and only in its own folder.
    const bool here = Inner().IsSameFile(m_temporaryName, m_temporaryPath);
    for (std::size_t index = 0; index < all.Size(); ++index) {
        if (!here || all[index] != m_temporaryName) {
            names.Add(all[index]);
        }
    }
    return complete;
}

}  // namespace quillet::cli
