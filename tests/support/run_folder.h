#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/generation.h"
#include "support/temp_dir.h"

namespace quillet::testing {

// A small run over real files in `dir`: a folder "dwg" of empty drawings named `names`, the
// base script `base`, and where the script goes.
struct RunFolder {
    RunFolder(const TempDir& dir, std::initializer_list<const char*> names,
              const std::string& base) {
        const std::string root = std::filesystem::canonical(dir.Path()).string();
        std::filesystem::create_directory(root + "/dwg");
        for (const char* name : names) {
            WriteFile(root + "/dwg/" + name, "");
        }
        WriteFile(root + "/base.scr", base);
        settings = {root + "/base.scr", root + "/dwg", "HEADER\r\n", "FOOTER\r\n"};
        outputPath = root + "/out.scr";
    }

    GenerationSettings settings;
    std::string outputPath;
};

}  // namespace quillet::testing
