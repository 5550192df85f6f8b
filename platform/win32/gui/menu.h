#pragma once

#include <string>
#include <string_view>

#include "platform/dialog/win_constants.h"

namespace quillet {

// A menu of the system, such as a window's system menu, borrowed from its window: the window
// destroys it.
class CMenu {
public:
    explicit CMenu(HMENU menu = nullptr) : m_hMenu(menu) {}

    // Appends a separator (MF_SEPARATOR) or a text entry (MF_STRING) whose text is in the
    // program's character set.
    bool AppendMenu(unsigned nFlags, unsigned nIDNewItem = 0, std::string_view lpszNewItem = {});
    [[nodiscard]] int GetMenuItemCount() const;
    [[nodiscard]] unsigned GetMenuItemID(int nPos) const;
    [[nodiscard]] unsigned GetMenuState(int nPos) const;
    [[nodiscard]] std::string GetMenuString(int nPos) const;

    HMENU m_hMenu;
};

}  // namespace quillet
