#pragma once

#include <string>

#include "platform/dialog/handles.h"
#include "platform/dialog/module_resources.h"

class QPixmap;

namespace quillet {

// The icon group with this number, every image size it holds; nullptr when there is none.
HICON LoadIcon(int id);

// The picture with this number; a null pixmap when there is none.
QPixmap LoadBitmap(int id);

// The string with this number in the program's character set (the locale's), as a text
// control holds it; empty when there is none.
std::string LoadString(int id);

}  // namespace quillet
