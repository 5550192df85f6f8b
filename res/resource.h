#pragma once

// Numbers of Quillet's resources and of the controls in its dialog templates.

#include "platform/dialog/resource_format.h"

namespace quillet {

inline constexpr int IDD_ABOUT_BOX = 100;
inline constexpr int IDS_ABOUT_MENU = 101;
inline constexpr int IDD_MAIN_DIALOG = 102;
inline constexpr int IDI_APP_ICON = 128;
inline constexpr int IDB_ABOUT_PICTURE = 130;

// The About entry's command in the main dialog's system menu.
inline constexpr unsigned IDM_ABOUT_BOX = 0x0010;

// Controls without a number of their own.
inline constexpr int IDC_STATIC = -1;

inline constexpr int IDC_BASE_SCRIPT = 1000;
inline constexpr int IDC_BASE_SCRIPT_LABEL = 1001;
inline constexpr int IDC_TARGET_FOLDER_LABEL = 1002;
inline constexpr int IDC_TARGET_FOLDER = 1003;
inline constexpr int IDC_BROWSE_BASE_SCRIPT = 1004;
inline constexpr int IDC_BROWSE_TARGET_FOLDER = 1005;
inline constexpr int IDC_HEADER_LABEL = 1006;
inline constexpr int IDC_HEADER = 1007;
inline constexpr int IDC_FOOTER = 1008;
inline constexpr int IDC_FOOTER_LABEL = 1009;

// The options and the preview: their dialogs, their system-menu entries and commands, and the
// controls of the two dialogs.
inline constexpr int IDD_OPTIONS_DIALOG = 103;
inline constexpr int IDD_PREVIEW_DIALOG = 104;
inline constexpr int IDS_OPTIONS_MENU = 105;
inline constexpr int IDS_PREVIEW_MENU = 106;
inline constexpr unsigned IDM_OPTIONS = 0x0020;
inline constexpr unsigned IDM_PREVIEW = 0x0030;

inline constexpr int IDC_INCLUDE_LABEL = 1010;
inline constexpr int IDC_INCLUDE = 1011;
inline constexpr int IDC_EXCLUDE_LABEL = 1012;
inline constexpr int IDC_EXCLUDE = 1013;
inline constexpr int IDC_PATTERN_HINT = 1014;
inline constexpr int IDC_SUB_FOLDERS = 1015;
inline constexpr int IDC_PREVIEW_SUMMARY = 1016;
inline constexpr int IDC_PREVIEW_LIST = 1017;
inline constexpr int IDC_PREVIEW_CHECKS_LABEL = 1018;
inline constexpr int IDC_PREVIEW_CHECKS = 1019;

namespace res {

// The program's resources, for the dialog layer to find by number.
const ModuleResources& Resources();

}  // namespace res
}  // namespace quillet
