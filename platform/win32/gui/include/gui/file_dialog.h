#pragma once

// The Win32 backend's file_dialog; see platform/dialog for what every backend shares.
#include "platform/win32/gui/file_dialog.h"
