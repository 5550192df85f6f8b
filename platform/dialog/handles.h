#pragma once

// The window and icon handles the dialog layer passes around. On Windows they are the system's
// own HWND and HICON. Elsewhere the window is the Qt backend's widget and the icon one shared
// icon group, both only declared here: what sits above the backend (ui/, app/) holds them
// without reaching the toolkit.
#ifdef _WIN32
#include <windows.h>
#else
#include <memory>

class QIcon;
class QWidget;

namespace quillet {

using HWND = QWidget*;
using HICON = std::shared_ptr<const QIcon>;

}  // namespace quillet
#endif
