#pragma once

// The Qt backend's own part of the program's resources, beside what every backend supplies
// (platform/dialog/module.h).

#include "platform/dialog/module.h"
#include "platform/dialog/module_resources.h"

class QPixmap;

namespace quillet {

// The picture with this number; a null pixmap when there is none. Only the dialogs' picture
// controls show one.
QPixmap LoadBitmap(int id);

}  // namespace quillet
