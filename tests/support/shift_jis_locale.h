#pragma once

#include <string>

#include "support/compiled_locale.h"
#include "support/temp_dir.h"

namespace quillet::testing {

// A Shift-JIS locale "ja_JP.SJIS" compiled into `folder`, as no system ships one ready; use it
// with LOCPATH set to the folder. Returns why it could not be built, or an empty text.
inline std::string CompileShiftJisLocale(const TempDir& folder) {
    return CompileLocale(folder, "ja_JP", "SHIFT_JIS", "ja_JP.SJIS");
}

}  // namespace quillet::testing
