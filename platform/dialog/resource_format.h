#pragma once

// The program's resources as data: dialog templates, icons and pictures, in the terms the
// dialogs were designed in (window classes, style bits, dialog units). No toolkit here: the
// tables live in res/ and each dialog backend turns them into its windows.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dialog/win_constants.h"

namespace quillet {

// A control's text, or the number of the resource it shows (an icon for SS_ICON, a picture for
// SS_BITMAP).
struct TemplateText {
    std::string_view text;
    int resource = 0;
};

// One control of a dialog template. Texts are UTF-8; positions and sizes in dialog units.
struct DialogItemTemplate {
    int id;
    std::string_view windowClass;  // "BUTTON", "EDIT", "LISTBOX", "STATIC"
    TemplateText text;
    std::uint32_t style;
    std::uint32_t exStyle;
    int x;
    int y;
    int cx;
    int cy;
    std::uint32_t helpId;
};

struct DialogFont {
    int pointSize;
    std::string_view face;
    int weight;
    bool italic;
    int charset;
};

// Classic templates carry neither weight, italic nor charset of the font, nor help ids.
enum class TemplateKind { Classic, Extended };

struct DialogTemplate {
    int id;
    TemplateKind kind;
    std::uint16_t language;
    std::string_view caption;
    std::uint32_t style;
    std::uint32_t exStyle;
    int x;
    int y;
    int cx;
    int cy;
    std::string_view menu;         // empty: none
    std::string_view windowClass;  // empty: the dialog class
    DialogFont font;
    std::span<const DialogItemTemplate> items;
};

// An icon group or a picture, stored as an image file inside the program (a Qt resource path).
struct ImageResource {
    int id;
    std::uint16_t language;
    std::string_view path;
};

// One string of the string table (UTF-8).
struct StringResource {
    int id;
    std::uint16_t language;
    std::string_view text;
};

// One key of the version block's string table, with its value (UTF-8).
struct VersionString {
    std::string_view key;
    std::string_view value;
};

// The version block: the fixed part, one string table and its translation.
struct VersionResource {
    std::array<std::uint16_t, 4> fileVersion;
    std::array<std::uint16_t, 4> productVersion;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOS;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::string_view stringBlock;  // language and code page in hex: "041104b0"
    std::span<const VersionString> strings;
    std::uint16_t translationLanguage;
    std::uint16_t translationCodePage;
};

// Everything a program carries: what the dialog layer finds by number.
struct ModuleResources {
    std::span<const DialogTemplate> dialogs;
    std::span<const ImageResource> icons;
    std::span<const ImageResource> bitmaps;
    std::span<const StringResource> strings;
    const VersionResource* version;
};

}  // namespace quillet
