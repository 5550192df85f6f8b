/*
 * Supplies the icon a message box gets when its type names none.
 */
#include "platform/dialog/services.h"

#include "platform/dialog/win_constants.h"

namespace quillet {

unsigned WithDefaultIcon(unsigned type) {
    // A type that already names any icon is returned unchanged.
    if ((type & MB_ICONMASK) != 0) {
        return type;
    }
    switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return type | MB_ICONEXCLAMATION;
        default:
            return type;
    }
}

}  // namespace quillet
