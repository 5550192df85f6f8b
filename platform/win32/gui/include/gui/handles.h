#pragma once

// The window and icon handles of the Win32 backend: the system's own HWND and HICON.
#include <windows.h>
