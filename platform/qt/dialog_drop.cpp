// Files and folders dropped onto a dialog: the drop of a file manager, as local paths.
#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <vector>

#include "platform/qt/dialog_window.h"

namespace quillet {
namespace {

// The local paths a drag brings, or none when any of its addresses is not a local file.
QStringList LocalPaths(const QMimeData* mime) {
    QStringList paths;
    if (mime == nullptr || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) {
            return {};
        }
        paths.push_back(url.toLocalFile());
    }
    return paths;
}

bool IsDragEvent(const QEvent* event) {
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
           event->type() == QEvent::Drop;
}

}  // namespace

void DialogWindow::AcceptFiles(bool accept) {
    m_acceptFiles = accept;
    setAcceptDrops(accept);
    // A drop meant for the window may land on a control that would take it itself: an edit
    // would insert the paths as text. The window takes it first.
    for (const auto& [id, control] : m_items) {
        (void)id;
        QWidget* target = control;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
            target = area->viewport();
        }
        if (accept) {
            target->installEventFilter(this);
        } else {
            target->removeEventFilter(this);
        }
    }
}

bool DialogWindow::TakesDrop(const QMimeData* mime) const {
    return m_acceptFiles && !LocalPaths(mime).isEmpty();
}

void DialogWindow::Drop(const QMimeData* mime) {
    std::vector<DroppedItem> items;
    for (const QString& path : LocalPaths(mime)) {
        const QFileInfo info(path);
        if (!info.exists()) {
            return;
        }
        // As the pickers give a path: the file system's own bytes.
        const QByteArray bytes = QFile::encodeName(info.absoluteFilePath());
        items.push_back(
            {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), info.isDir()});
    }
    if (!items.empty()) {
        m_dialog.OnDropFiles(items);
    }
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    if (!TakesDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Drop(event->mimeData());
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!m_acceptFiles || !IsDragEvent(event)) {
        return QDialog::eventFilter(watched, event);
    }
    // DragEnter and DragMove derive from QDropEvent.
    auto* drag = dynamic_cast<QDropEvent*>(event);
    if (drag == nullptr || !TakesDrop(drag->mimeData())) {
        return QDialog::eventFilter(watched, event);
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        Drop(drag->mimeData());
    }
    return true;
}

}  // namespace quillet
