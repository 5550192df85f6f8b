/*
 * Holds a menu as a flat vector of entries and makes a QMenu from it only while TrackPopupMenu
 * runs. Texts are kept in the program's character set. AppendMenu passes them through the locale
 * codec both ways, and TrackPopupMenu decodes them for display, storing each command number in its
 * action's data.
 */
#include "platform/qt/menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWidget>
#include <cstddef>

#include "platform/qt/text_codec.h"

namespace quillet {

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, std::string_view lpszNewItem) {
    // Any flags containing MF_SEPARATOR make a separator, whose id and text are ignored; every
    // other entry is stored as MF_STRING.
    if ((nFlags & MF_SEPARATOR) != 0) {
        m_items.push_back(Item{MF_SEPARATOR, 0, {}});
    } else {
        const TextCodec& codec = LocaleTextCodec();
        // The text is stored after a round trip through the codec, so GetMenuString returns the
        // bytes that encode exactly what the menu shows.
        m_items.push_back(
            Item{MF_STRING, nIDNewItem, codec.FromUnicode(codec.ToUnicode(lpszNewItem))});
    }
    return true;
}

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_items.size());
}

unsigned CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || nPos >= GetMenuItemCount()) {
        return 0;
    }
    return m_items[static_cast<std::size_t>(nPos)].id;
}

unsigned CMenu::GetMenuState(int nPos) const {
    if (nPos < 0 || nPos >= GetMenuItemCount()) {
        return 0xFFFFFFFFU;
    }
    return m_items[static_cast<std::size_t>(nPos)].flags;
}

std::string CMenu::GetMenuString(int nPos) const {
    if (nPos < 0 || nPos >= GetMenuItemCount()) {
        return {};
    }
    return m_items[static_cast<std::size_t>(nPos)].text;
}

unsigned CMenu::TrackPopupMenu(const QPoint& globalPos, QWidget* parent) const {
    // Not a child of the window: a window that goes while its menu is open must not take the
    // menu, which lives on this stack, with it.
    QMenu menu;
    if (parent != nullptr) {
        menu.setFont(parent->font());
    }
    for (const Item& item : m_items) {
        // An exact comparison suffices because AppendMenu stores only MF_SEPARATOR or MF_STRING.
        if (item.flags == MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            menu.addAction(LocaleTextCodec().ToUnicode(item.text))->setData(item.id);
        }
    }
    const QAction* chosen = menu.exec(globalPos);
    // A dismissed menu gives nullptr and so 0, which an entry numbered 0 also returns.
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

}  // namespace quillet
