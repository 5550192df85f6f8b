#pragma once

// The window and icon handles of the Qt backend: a window is a widget, an icon every size of
// one icon group.
#include <QIcon>

class QWidget;

namespace quillet {

using HWND = QWidget*;
using HICON = QIcon;

}  // namespace quillet
