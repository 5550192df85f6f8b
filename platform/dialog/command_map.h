#pragma once

#include <algorithm>
#include <span>

namespace quillet {

// One entry of a dialog's command map: a button's click to a handler.
template <typename Dialog>
struct CommandEntry {
    int id;
    void (Dialog::*handler)();
};

// Calls the handler the map names for the command; false when it names none.
template <typename Dialog>
bool DispatchCommand(Dialog& dialog, std::span<const CommandEntry<Dialog>> map, int id) {
    const auto entry = std::ranges::find_if(
        map, [id](const CommandEntry<Dialog>& candidate) { return candidate.id == id; });
    if (entry == map.end()) {
        return false;
    }
    (dialog.*(entry->handler))();
    return true;
}

}  // namespace quillet
