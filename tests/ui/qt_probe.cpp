// Compiled as ui/ is compiled, by the ui_sees_no_qt test, which passes only when the Qt header
// below is not found: the program's dialogs are written against the dialog contract alone, and a
// Qt call written in ui/ must fail to build on Linux as it does on Windows.
#include <QtGlobal>

#include "ui/about_box.h"
#include "ui/dialog_prompter.h"
#include "ui/generator_dlg.h"
