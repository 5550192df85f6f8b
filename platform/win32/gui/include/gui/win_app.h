#pragma once

// The Win32 backend's win_app; see platform/dialog for what every backend shares.
#include "platform/win32/gui/win_app.h"
