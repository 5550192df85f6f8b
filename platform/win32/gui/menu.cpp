/*
 * Thin wrappers over the system menu calls on the borrowed m_hMenu.
 */
#include "platform/win32/gui/menu.h"

namespace quillet {

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, std::string_view lpszNewItem) {
    if ((nFlags & MF_SEPARATOR) != 0) {
        // A separator ignores the ID and text.
        return ::AppendMenuA(m_hMenu, MF_SEPARATOR, 0, nullptr) != FALSE;
    }
    // The copy supplies the terminating NUL that AppendMenuA needs.
    const std::string text(lpszNewItem);
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, text.c_str()) != FALSE;
}

int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}

unsigned CMenu::GetMenuItemID(int nPos) const {
    const UINT id = ::GetMenuItemID(m_hMenu, nPos);
    // The system's -1 is reported as 0.
    return id == static_cast<UINT>(-1) ? 0 : id;
}

unsigned CMenu::GetMenuState(int nPos) const {
    return ::GetMenuState(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
}

std::string CMenu::GetMenuString(int nPos) const {
    char buffer[256] = {};
    const int length =
        ::GetMenuStringA(m_hMenu, static_cast<UINT>(nPos), buffer, sizeof buffer, MF_BYPOSITION);
    // A failure gives 0 and so an empty string; longer texts are cut to 255 bytes.
    return {buffer, static_cast<std::size_t>(length > 0 ? length : 0)};
}

}  // namespace quillet
