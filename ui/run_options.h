#pragma once

#include <string>

#include "core/code_page.h"
#include "core/generation.h"

namespace quillet {

// What the Options dialog sets for the window's runs: the names to include and to exclude, as
// typed (patterns separated by ';'), and whether the sub-folders are walked too. Kept for as
// long as the window is open, never stored: a filter remembered from long ago would silently
// leave drawings out.
struct RunOptions {
    std::string m_strIncludes;
    std::string m_strExcludes;
    bool m_bSubFolders = false;

    // False for the window as it always was: every entry of the folder itself.
    [[nodiscard]] bool Any() const;
    // Gives a run the options' filter and entries; a run without options is left as it is.
    void ApplyTo(RunEnvironment& environment, CodePage codePage) const;
    // What the caption adds while an option is set, in the program's character set:
    // "*.dwg; not *.bak; sub-folders". Empty without options.
    [[nodiscard]] std::string Describe(CodePage codePage) const;
};

}  // namespace quillet
