#pragma once

// Message box types and answers, with the values the dialogs have always used, so the front
// ends can apply the same icon rule to them. On Windows they are the system's own names, taken
// from <windows.h> (which defines them as macros); elsewhere they are defined here with the
// same values.

#ifdef _WIN32
#include <windows.h>
#else
namespace quillet {

inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

}  // namespace quillet
#endif
