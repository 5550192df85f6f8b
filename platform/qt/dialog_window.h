#pragma once

#include <QDialog>
#include <QMargins>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog/resource_format.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog.h"
#include "platform/qt/dialog_units.h"

class QCloseEvent;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QKeyEvent;
class QMoveEvent;

namespace quillet {

// The Qt window of a CDialog: builds the controls from the template, lays them out in dialog
// units, centres itself, and hands the dialog its commands: a button's click, Enter and Escape,
// F1, the close box and the system menu.
class DialogWindow final : public QDialog {
public:
    DialogWindow(CDialog& dialog, QWidget* parent);

    // The window and its controls as the template describes them. false, with the reason on
    // the log, for a template that names a window class the backend does not make: the
    // window is then left empty, as the system's dialog manager makes no dialog of it.
    [[nodiscard]] bool Build(const DialogTemplate& dialog);
    // Focuses the first control that takes the focus by Tab.
    void FocusFirstTabStop();
    // Centres the window over its owner when the owner is on screen, otherwise on the work
    // area of the primary display.
    void CentreWindow();
    // Ends the modal loop with this result.
    void End(int result);
    // The control with this number, or nullptr.
    [[nodiscard]] QWidget* Item(int id) const;
    [[nodiscard]] DialogBaseUnits BaseUnits() const { return m_units; }
    // Whether local files dropped onto the window, or onto any of its controls, go to the
    // dialog's OnDropFiles (and nowhere else: an edit does not take them as text).
    void AcceptFiles(bool accept);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void reject() override;
    void accept() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the system menu at a point of the screen; the entry chosen goes to OnSysCommand.
    // What Alt+Space and a right-click on the dialog's background do.
    void ShowSystemMenu(const QPoint& globalPos);
    // The window's frame, caption, font and size as the template's style asks.
    void ApplyFrame(const DialogTemplate& dialog);
    // Makes one control of the template, placed and wired to the dialog's commands.
    QWidget* AddControl(const DialogItemTemplate& item);
    // Gives each label with an access key the control it names as its buddy (LabelBuddy).
    void SetLabelBuddies(const DialogTemplate& dialog);
    // What a drag brings: true when it brings local files the window takes.
    [[nodiscard]] bool TakesDrop(const QMimeData* mime) const;
    void Drop(const QMimeData* mime);

    CDialog& m_dialog;
    DialogBaseUnits m_units{};
    std::vector<std::pair<int, QWidget*>> m_items;
    bool m_ending = false;
    bool m_acceptFiles = false;
    // The frame the window was centred with, and whether to centre it again once its own
    // frame is known.
    QMargins m_centreMargins;
    bool m_centreAgain = false;
};

}  // namespace quillet
