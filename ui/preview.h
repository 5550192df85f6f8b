#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/entry_source.h"
#include "core/generation.h"
#include "core/script_check.h"

namespace quillet {

// What a run with the window's settings would do now: the full paths it would expand, in its
// order, and what its checks find; or the warning it would stop on.
struct Preview {
    // Every full path followed by CR LF: the rows of the preview's list.
    std::string paths;
    std::size_t count = 0;
    std::vector<Finding> findings;
    // Set when the run would be cancelled: the warning it would show, if any (a base script
    // too large for memory shows none), and the path it concerns.
    bool cancelled = false;
    std::optional<Refusal> refusal;
};

// Makes the run as quillet-cli's --dry-run makes it, through the same steps and checks, with
// nothing asked (no output is chosen, so none is compared with the entries), nothing shown and
// nothing written. `headerName` and `footerName` name the two texts in the findings.
Preview PreviewRun(const GenerationSettings& settings, RunEnvironment environment,
                   std::string_view headerName, std::string_view footerName);

}  // namespace quillet
