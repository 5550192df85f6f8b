#pragma once

// Alt with a letter, pressed in a dialog as a person presses it, on either dialog backend; and
// the control that has the focus then. The Win32 dialog manager gets the key as
// IsDialogMessage would from the message loop; Qt gets a key event in the active window, and
// a button pressed by its key has clicked once the key returns.

#include <algorithm>
#include <cctype>

#include "platform/dialog/handles.h"

#ifdef _WIN32
namespace quillet::testing {

// Shows the dialog and gives it the keyboard.
inline void ActivateDialog(HWND dialog) {
    ::ShowWindow(dialog, SW_SHOW);
    ::SetActiveWindow(dialog);
    if (::GetFocus() == nullptr || !::IsChild(dialog, ::GetFocus())) {
        ::SetFocus(::GetNextDlgTabItem(dialog, nullptr, FALSE));
    }
}

inline void PressAccessKey(HWND dialog, char letter) {
    const HWND focus = ::GetFocus();
    MSG message{};
    message.hwnd = focus != nullptr ? focus : dialog;
    message.message = WM_SYSCHAR;
    message.wParam = static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(letter)));
    message.lParam = LPARAM{1} << 29;  // Alt is down
    if (::IsDialogMessageA(dialog, &message) == FALSE) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

inline HWND FocusedControl() {
    return ::GetFocus();
}

}  // namespace quillet::testing
#else
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace quillet::testing {

// Shows the dialog and gives it the keyboard.
inline void ActivateDialog(HWND dialog) {
    QWidget* window = dialog->window();
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

inline void PressAccessKey(HWND dialog, char letter) {
    QWidget* window = dialog->window();
    QWidget* focus = QApplication::focusWidget();
    const int offset = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    QTest::keyClick(focus != nullptr ? focus : window, static_cast<Qt::Key>(Qt::Key_A + offset),
                    Qt::AltModifier);
    // A button's key shows the button pressed for a moment and clicks it as it comes up.
    QElapsedTimer waited;
    waited.start();
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    while (waited.elapsed() < 5000 && std::ranges::any_of(buttons, &QAbstractButton::isDown)) {
        QTest::qWait(10);
    }
}

inline HWND FocusedControl() {
    return QApplication::focusWidget();
}

}  // namespace quillet::testing
#endif
