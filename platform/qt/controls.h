#pragma once

// The controls of a dialog template as Qt widgets, and their texts as the program's bytes.
// DialogWindow lays them out; what each window class and style becomes is decided here.

#include <QString>
#include <Qt>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog/resource_format.h"

class QWidget;

namespace quillet {

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline bool Has(std::uint32_t style, std::uint32_t flag) {
    return (style & flag) == flag;
}

// The window classes the backend makes: "BUTTON", "EDIT", "LISTBOX" (rows given all at once,
// see CDialogBase::SetDlgItemRows) and "STATIC".
bool IsKnownControlClass(std::string_view windowClass);

// The widget for a template's control, owned by the parent; nullptr for a class it does not
// know (IsKnownControlClass).
QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent);

// A STATIC that shows an icon or a picture rather than a text.
bool IsPicture(const DialogItemTemplate& item);

// How the control takes the focus: labels and group boxes never, tab stops by Tab and click,
// the rest by click.
Qt::FocusPolicy FocusPolicyOf(const DialogItemTemplate& item);

// A control's text as the program's bytes, and the other way round. The bytes a control was
// given come back unchanged until its text is edited.
std::string GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, std::string_view text);

}  // namespace quillet
