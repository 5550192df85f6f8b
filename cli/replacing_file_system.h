#pragma once

#include <string>

#include "core/code_page.h"
#include "core/file_system.h"
#include "platform/replacement_output.h"

namespace quillet::cli {

// The run's file operations, with an existing regular file as the output replaced only when
// the run succeeds (see platform::OpenReplacement): a run that fails for any reason, a
// mistyped base script or a refused name included, leaves yesterday's script as it was. A new
// file is removed again when the run fails (see platform::OpenNewOutput), so a failed run
// leaves nothing new. Every other output (a device, a pipe) takes the ordinary open of the
// file system beneath. The temporary file that stands beside the output meanwhile is never listed.
class ReplacingFileSystem final : public ForwardingFileSystem {
public:
    ReplacingFileSystem(FileSystem& inner, CodePage codePage) noexcept
        : ForwardingFileSystem(inner), m_codePage(codePage) {}

    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    // The replacement of an existing regular file, or a new file where nothing stands (removed
    // again if the run fails); nullptr for every other path, and for a file that the ordinary
    // open would refuse, which that open then reports.
    std::unique_ptr<OutputFile> OpenReplacingOutput(const std::string& path) override;
    bool ListCurrentDirectory(NameList& names) override;
    bool ListFolder(const std::string& directory, NameList& names) override;
    // The replacement's reason when its OpenOutput failed, the inner file system's otherwise.
    [[nodiscard]] std::string FailureReason() const override;

private:
    // Remembers where the replacement's temporary file stands, so that no listing shows it.
    std::unique_ptr<OutputFile> Take(platform::Replacement& replacement);
    // Takes the temporary file out of a listing of `directory` (a path that ends in the
    // separator, or empty for the current directory), where it stands.
    void LeaveOutTemporaryFile(const std::string& directory, NameList& names) const;

    CodePage m_codePage;
    std::string m_temporaryPath;  // the last replacement's temporary file
    std::string m_temporaryName;
    std::string m_failure;  // why the last OpenOutput failed, where the replacement applied
};

}  // namespace quillet::cli
