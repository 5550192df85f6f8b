#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace quillet::testing {

// The modal window on screen once one of its controls holds the focus; nullptr before.
inline QWidget* ModalWithFocus() {
    QWidget* modal = QApplication::activeModalWidget();
    const bool up =
        modal != nullptr && modal->isVisible() && QApplication::focusWidget() != nullptr;
    return up ? modal : nullptr;
}

inline void CloseWindow(QWidget& window) {
    window.close();
}

// Acts once on the first window that `find` returns, from inside the event loop that window
// runs (a modal box, a picker, a pop-up menu), and closes it with `close` if the action left it
// open. Should none come up within a bounded number of turns of the event loop, whatever modal
// window there is gets closed, so a broken test fails instead of hanging. Watches for as long
// as it lives.
class WhenShown {
public:
    WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act,
              std::function<void(QWidget&)> close = CloseWindow)
        : m_find(std::move(find)), m_act(std::move(act)), m_close(std::move(close)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    // How often the window was found and acted on: 0 or 1.
    [[nodiscard]] int Seen() const { return m_seen; }

private:
    void Poll() {
        QWidget* window = m_find();
        if (window == nullptr || !window->isVisible()) {
            if (++m_turns > kMostTurns) {
                m_timer.stop();
                if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
                    modal->close();
                }
            }
            return;
        }
        m_timer.stop();
        ++m_seen;
        m_act(*window);
        if (window->isVisible()) {
            m_close(*window);
        }
    }

    static constexpr int kMostTurns = 200000;
    std::function<QWidget*()> m_find;
    std::function<void(QWidget&)> m_act;
    std::function<void(QWidget&)> m_close;
    QTimer m_timer;
    int m_seen = 0;
    int m_turns = 0;
};

}  // namespace quillet::testing
