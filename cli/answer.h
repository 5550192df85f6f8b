#pragma once

#include <algorithm>
#include <string>

namespace quillet::cli {

// An answer to the overwrite question as typed: without the blanks around it (the line's own
// CR among them), which no one means as part of a yes. `blank` tells a blank of the console's
// own characters.
template <class Char, class Blank>
void TrimBlanks(std::basic_string<Char>& answer, Blank blank) {
    while (!answer.empty() && blank(answer.back())) {
        answer.pop_back();
    }
    answer.erase(answer.begin(), std::ranges::find_if_not(answer, blank));
}

// "y" or "yes", once the letters are lower-case.
template <class Char>
bool IsPlainYes(const std::basic_string<Char>& lowered) {
    return lowered == std::basic_string<Char>{Char('y')} ||
           lowered == std::basic_string<Char>{Char('y'), Char('e'), Char('s')};
}

}  // namespace quillet::cli
