/*
 * Finds a label's access key and the control that key leads to. AccessKeyOf returns the letter
 * after the first lone ampersand. LabelBuddy looks through every template item for the nearest
 * control to the label's right that Tab reaches and whose vertical span overlaps the label's.
 */
#include "platform/dialog/access_keys.h"

namespace quillet {
namespace {

bool IsTextLabel(const DialogItemTemplate& item) {
    // SS_TYPEMASK isolates the static's type, so icon and picture statics are never labels, while
    // text statics with other flags still are.
    const std::uint32_t type = item.style & SS_TYPEMASK;
    return item.windowClass == "STATIC" && type != SS_ICON && type != SS_BITMAP &&
           (item.style & SS_NOPREFIX) == 0;
}

bool TakesTab(const DialogItemTemplate& item) {
    return item.windowClass != "STATIC" && (item.style & WS_TABSTOP) != 0 &&
           (item.style & WS_DISABLED) == 0;
}

bool SharesARow(const DialogItemTemplate& a, const DialogItemTemplate& b) {
    // Overlap of the two vertical spans. A label at y 10, cy 8 and an edit at y 14, cy 12 share a
    // row, because 10 < 26 and 14 < 18; spans that only touch do not.
    return a.y < b.y + b.cy && b.y < a.y + a.cy;
}

}  // namespace

std::optional<char> AccessKeyOf(std::string_view text) {
    // The loop stops one short of the end, so a trailing '&' has no letter after it and gives
    // nothing.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') {
            continue;
        }
        if (text[at + 1] != '&') {
            return text[at + 1];
        }
        // With the skip, "a&&&b" passes the pair at 1 and 2 and then finds 'b' after the ampersand
        // at 3.
        ++at;  // "&&": an ampersand shown
    }
    return std::nullopt;
}

std::optional<std::size_t> LabelBuddy(std::span<const DialogItemTemplate> items,
                                      std::size_t label) {
    if (label >= items.size() || !IsTextLabel(items[label]) ||
        !AccessKeyOf(items[label].text.text)) {
        return std::nullopt;
    }
    const DialogItemTemplate& named = items[label];
    std::optional<std::size_t> nearest;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DialogItemTemplate& item = items[index];
        if (!TakesTab(item) || !SharesARow(item, named) || item.x <= named.x) {
            continue;
        }
        // Only a strictly smaller x replaces the pick, so of two controls at the same x the
        // earlier item wins.
        if (!nearest || item.x < items[*nearest].x) {
            nearest = index;
        }
    }
    return nearest;
}

}  // namespace quillet
