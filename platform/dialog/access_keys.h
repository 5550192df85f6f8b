#pragma once

// Access keys of a dialog's controls, as both backends read them from a template: a text's
// "&x" makes Alt+x the key of its control; "&&" shows an ampersand.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dialog/resource_format.h"

namespace quillet {

// The letter after the text's access-key ampersand, or nothing when the text has none.
std::optional<char> AccessKeyOf(std::string_view text);

// The control that a label's access key leads to: the control on the label's row, to its
// right and nearest to it, that Tab reaches. Nothing for an item that is no label with an
// access key (a picture, SS_NOPREFIX, no "&x") or whose row holds no such control.
// The Win32 dialog manager would follow the order of the controls instead, which a template
// need not give (its labels may come after the fields they name).
std::optional<std::size_t> LabelBuddy(std::span<const DialogItemTemplate> items, std::size_t label);

}  // namespace quillet
