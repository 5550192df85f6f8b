/*
 * Builds the in-memory DLGTEMPLATEEX that the dialog manager reads: a header, an optional font
 * block, then one DWORD-aligned record per item, each written field by field into a byte buffer
 * and finally repacked into DWORDs. TemplateWriter keeps the running bytes; BuildDialogTemplateEx
 * writes the fields in the fixed order the layout requires, and ClassAtom picks the compact form
 * of an item's class.
 */
#include "platform/win32/gui/dialog_template.h"

#include <cstring>
#include <string>

#include "platform/win32/gui/text.h"

namespace quillet::win32 {
namespace {

// Appends WORDs, DWORDs and strings in the template's layout, byte by byte.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { Append(&value, sizeof value); }
    void Dword(std::uint32_t value) { Append(&value, sizeof value); }
    // The int16 detour keeps negative coordinates in two's complement, so -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void Byte(std::uint8_t value) { m_bytes.push_back(value); }
    // A zero-terminated UTF-16 string.
    void Text(std::string_view utf8) {
        for (const wchar_t unit : Utf8ToWide(utf8)) {
            Word(static_cast<std::uint16_t>(unit));
        }
        // An empty string writes only this zero word.
        Word(0);
    }
    // A string or, for a resource, 0xFFFF and its number.
    void NameOrOrdinal(std::string_view utf8, int ordinal) {
        // An ordinal of 0 cannot be written as a number, so it falls back to the text.
        if (ordinal != 0) {
            Word(0xFFFF);
            Word(static_cast<std::uint16_t>(ordinal));
        } else {
            Text(utf8);
        }
    }
    void AlignToDword() {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(0);
        }
    }
    // Padding before the copy makes the byte count a multiple of four, so the memcpy fills the
    // vector exactly; for example, 22 bytes become 24 bytes, or 6 DWORDs.
    [[nodiscard]] std::vector<std::uint32_t> Finish() {
        AlignToDword();
        std::vector<std::uint32_t> dwords(m_bytes.size() / 4);
        std::memcpy(dwords.data(), m_bytes.data(), m_bytes.size());
        return dwords;
    }

private:
    void Append(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    std::vector<std::uint8_t> m_bytes;
};

// The predefined classes by their atoms, as resource compilers write them.
int ClassAtom(std::string_view windowClass) {
    if (windowClass == "BUTTON") {
        return 0x0080;
    }
    if (windowClass == "EDIT") {
        return 0x0081;
    }
    if (windowClass == "STATIC") {
        return 0x0082;
    }
    if (windowClass == "LISTBOX") {
        return 0x0083;
    }
    // Any other class gets 0, which makes NameOrOrdinal write its name as a string.
    return 0;
}

}  // namespace

std::vector<std::uint32_t> BuildDialogTemplateEx(const DialogTemplate& dialog) {
    TemplateWriter out;
    // Version 1 followed by 0xFFFF marks the extended template layout rather than the plain
    // DLGTEMPLATE.
    out.Word(1);  // dlgVer
    out.Word(0xFFFF);
    out.Dword(0);  // helpID
    out.Dword(dialog.exStyle);
    out.Dword(dialog.style);
    out.Word(static_cast<std::uint16_t>(dialog.items.size()));
    out.Short(dialog.x);
    out.Short(dialog.y);
    out.Short(dialog.cx);
    out.Short(dialog.cy);
    out.Text(dialog.menu);
    out.Text(dialog.windowClass);
    out.Text(dialog.caption);
    // The font fields are present only when DS_SETFONT is in the style, since the dialog manager
    // reads them only then.
    if ((dialog.style & DS_SETFONT) != 0) {
        out.Word(static_cast<std::uint16_t>(dialog.font.pointSize));
        out.Word(static_cast<std::uint16_t>(dialog.font.weight));
        out.Byte(dialog.font.italic ? 1 : 0);
        out.Byte(static_cast<std::uint8_t>(dialog.font.charset));
        out.Text(dialog.font.face);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        // Each item record must start on a DWORD boundary, while the preceding strings can end on
        // any even byte.
        out.AlignToDword();
        out.Dword(item.helpId);
        out.Dword(item.exStyle);
        out.Dword(item.style);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.cx);
        out.Short(item.cy);
        out.Dword(static_cast<std::uint32_t>(item.id));
        const int atom = ClassAtom(item.windowClass);
        out.NameOrOrdinal(item.windowClass, atom);
        out.NameOrOrdinal(item.text.text, item.text.resource);
        // A zero size means no creation data follows the item.
        out.Word(0);  // no creation data
    }
    return out.Finish();
}

}  // namespace quillet::win32
