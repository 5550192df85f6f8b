/*
 * Keeps the bound resource tables and the chosen language in two globals and looks resources up by
 * number. Every Find function returns nullptr until SetModuleResources binds tables. After that,
 * FindById prefers the entry in the chosen language and otherwise takes the first entry with that
 * number.
 */
#include "platform/dialog/module_resources.h"

#include <algorithm>
#include <cstdio>

namespace quillet {
namespace {

const ModuleResources* g_resources = nullptr;
std::uint16_t g_language = LANG_JAPANESE_JAPAN;

template <typename Entry>
const Entry* FindById(std::span<const Entry> entries, int id) {
    // Two linear scans: the first needs both the number and the language to match, and the second
    // accepts the earliest entry of any language.
    const auto inLanguage = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) {
        return e.id == id && e.language == g_language;
    });
    if (inLanguage != entries.end()) {
        return &*inLanguage;
    }
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void SetModuleResources(const ModuleResources* resources) {
    g_resources = resources;
}

void SetResourceLanguage(std::uint16_t language) {
    g_language = language;
}

const DialogTemplate* FindDialogTemplate(int id) {
    // The dialog, icon, bitmap and string lookups all share FindById, so each falls back across
    // languages in the same way.
    return g_resources != nullptr ? FindById(g_resources->dialogs, id) : nullptr;
}

const ImageResource* FindIconResource(int id) {
    return g_resources != nullptr ? FindById(g_resources->icons, id) : nullptr;
}

const ImageResource* FindBitmapResource(int id) {
    return g_resources != nullptr ? FindById(g_resources->bitmaps, id) : nullptr;
}

const StringResource* FindStringResource(int id) {
    return g_resources != nullptr ? FindById(g_resources->strings, id) : nullptr;
}

const VersionResource* FindVersionResource() {
    return g_resources != nullptr ? g_resources->version : nullptr;
}

unsigned HelpContextOf(int templateId) {
    // The template's number is added to the base, so each dialog gets its own context.
    return HID_BASE_RESOURCE + static_cast<unsigned>(templateId);
}

std::string HelpAnchor(unsigned context) {
    // Sixteen bytes fit any 32-bit value in hex with its terminator; the digits come out in lower
    // case.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", context);
    return std::string("context-") + hex;
}

}  // namespace quillet
