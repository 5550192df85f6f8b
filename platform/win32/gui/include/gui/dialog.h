#pragma once

// The Win32 backend's dialog; see platform/dialog for what every backend shares.
#include "platform/win32/gui/dialog.h"
