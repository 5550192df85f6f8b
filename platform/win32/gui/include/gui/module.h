#pragma once

// The Win32 backend's module; see platform/dialog for what every backend shares.
#include "platform/win32/gui/module.h"
