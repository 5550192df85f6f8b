#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMoveEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/prompter.h"
#include "platform/dialog/access_keys.h"
#include "platform/dialog/module_resources.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/module.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/win_app.h"

namespace quillet {
DialogWindow::DialogWindow(CDialog& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {}

bool DialogWindow::Build(const DialogTemplate& dialog) {
    const auto unknown = std::ranges::find_if(dialog.items, [](const DialogItemTemplate& item) {
        return !IsKnownControlClass(item.windowClass);
    });
    if (unknown != dialog.items.end()) {
        qCritical(
            "dialog template %d: control %d has the window class \"%.*s\", which this "
            "backend does not make",
            dialog.id, unknown->id, static_cast<int>(unknown->windowClass.size()),
            unknown->windowClass.data());
        return false;
    }
    ApplyFrame(dialog);
    QWidget* previous = nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* control = AddControl(item);
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                setTabOrder(previous, control);
            }
            previous = control;
        }
    }
    SetLabelBuddies(dialog);
    return true;
}

void DialogWindow::ApplyFrame(const DialogTemplate& dialog) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (Has(dialog.style, WS_CAPTION)) {
        flags |= Qt::WindowTitleHint;
    }
    if (Has(dialog.style, WS_SYSMENU)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (Has(dialog.style, WS_MINIMIZEBOX)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (Has(dialog.style, WS_MAXIMIZEBOX)) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (!Has(dialog.style, WS_THICKFRAME)) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    setWindowFlags(flags);
    setWindowTitle(Utf8(dialog.caption));
    if (Has(dialog.style, WS_SYSMENU)) {
        // Where the desktop lets the key through; the title bar's own menu is the window
        // manager's, which the program cannot add to.
        auto* key = new QShortcut(  // NOLINT(cppcoreguidelines-owning-memory): owned by this
            QKeySequence(Qt::AltModifier | Qt::Key_Space), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this,
                [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }

    if (Has(dialog.style, DS_SETFONT)) {
        setFont(TemplateFont(dialog.font));
    }
    m_units = BaseUnitsOf(font());
    const QRect client = MapDialogRect(m_units, 0, 0, dialog.cx, dialog.cy);
    if (Has(dialog.style, WS_THICKFRAME)) {
        resize(client.size());
    } else {
        setFixedSize(client.size());
    }
}

QWidget* DialogWindow::AddControl(const DialogItemTemplate& item) {
    QWidget* control = MakeControl(item, this);
    control->setObjectName(QStringLiteral("control%1").arg(item.id));
    control->setGeometry(MapDialogRect(m_units, item.x, item.y, item.cx, item.cy));
    if (IsPicture(item) && !Has(item.style, SS_CENTERIMAGE)) {
        // A picture control takes its picture's own size; the template's is nominal.
        const QPixmap picture = qobject_cast<QLabel*>(control)->pixmap();
        if (!picture.isNull()) {
            control->resize(picture.deviceIndependentSize().toSize());
        }
    }
    control->setFocusPolicy(FocusPolicyOf(item));
    control->setEnabled(!Has(item.style, WS_DISABLED));
    control->setVisible(Has(item.style, WS_VISIBLE));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        const int id = item.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { m_dialog.OnCommand(id); });
    }
    m_items.emplace_back(item.id, control);
    return control;
}

void DialogWindow::SetLabelBuddies(const DialogTemplate& dialog) {
    // A label's "&x" becomes Alt+x, which gives the focus to the control it names.
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const std::optional<std::size_t> buddy = LabelBuddy(dialog.items, index);
        auto* label = qobject_cast<QLabel*>(m_items[index].second);
        if (buddy && label != nullptr) {
            label->setBuddy(m_items[*buddy].second);
        }
    }
}

namespace {

// The frame around a window's client area, once its window manager has put one there.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

void DialogWindow::CentreWindow() {
    // Over an owner that is on screen, otherwise on the primary display's work area; either
    // way within the work area of the display that holds the owner. It is the frame that is
    // centred: the window manager puts it around the client area, and the position given is
    // the frame's. Until the window has a frame of its own, its owner's tells how large it
    // will be; without one, the frame is taken to be none, and the window is centred again
    // as soon as its own frame is known.
    QRect area;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QWidget* owner = parentWidget();
    QMargins margins = FrameMargins(*this);
    const bool framed = !margins.isNull();
    if (owner != nullptr && owner->isVisible() && owner->isEnabled()) {
        area = owner->window()->frameGeometry();
        if (owner->window()->screen() != nullptr) {
            screen = owner->window()->screen();
        }
        if (!framed) {
            margins = FrameMargins(*owner->window());
        }
    } else if (screen != nullptr) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) {
        return;
    }
    m_centreMargins = margins;
    m_centreAgain = !framed;
    QRect placed(QPoint(0, 0), size().grownBy(margins));
    placed.moveCenter(area.center());
    if (screen != nullptr) {
        const QRect work = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), work.right()));
        placed.moveBottom(std::min(placed.bottom(), work.bottom()));
        placed.moveLeft(std::max(placed.left(), work.left()));
        placed.moveTop(std::max(placed.top(), work.top()));
    }
    move(placed.topLeft());
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The window manager has framed the window (it moves the client area into the frame).
    if (m_centreAgain && isVisible()) {
        const QMargins margins = FrameMargins(*this);
        if (!margins.isNull()) {
            m_centreAgain = false;
            if (margins != m_centreMargins) {
                CentreWindow();
            }
        }
    }
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPos) {
    const CMenu* menu = m_dialog.GetSystemMenu(false);
    if (menu == nullptr) {
        return;
    }
    const unsigned command = menu->TrackPopupMenu(globalPos, this);
    if (command != 0) {
        m_dialog.OnSysCommand(command, 0);
    }
}

void DialogWindow::End(int result) {
    m_ending = true;
    done(result);
    m_ending = false;
}

void DialogWindow::FocusFirstTabStop() {
    const auto first = std::find_if(m_items.begin(), m_items.end(), [](const auto& item) {
        return item.second->focusPolicy() == Qt::StrongFocus && item.second->isEnabled();
    });
    if (first != m_items.end()) {
        first->second->setFocus(Qt::TabFocusReason);
    }
}

QWidget* DialogWindow::Item(int id) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [id](const auto& item) { return item.first == id; });
    return found == m_items.end() ? nullptr : found->second;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        event->accept();
        // F1 with Shift, Ctrl or Alt held asks for nothing.
        if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            0) {
            SendHelpCommand();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (m_ending || !isVisible()) {
        event->accept();
        return;
    }
    // The close box: a system command, which ends the dialog as IDCANCEL does.
    event->ignore();
    m_dialog.OnSysCommand(SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A right-click that no control took for a menu of its own: the dialog's background, a
    // text or a picture.
    event->accept();
    ShowSystemMenu(event->globalPos());
}

void DialogWindow::reject() {
    // Escape.
    m_dialog.OnCommand(IDCANCEL);
}

void DialogWindow::accept() {
    m_dialog.OnCommand(IDOK);
}

CDialog::CDialog(int templateId, CDialog* pParentWnd)
    : CDialogBase(templateId),
      m_window(std::make_unique<DialogWindow>(
          *this, pParentWnd != nullptr ? pParentWnd->m_window.get() : nullptr)) {
    // The window exists from the start: it can be found from its handle at once.
    WindowMade();
}

CDialog::~CDialog() {
    WindowGone();
}

int CDialog::DoModal() {
    // Made without a parent, the dialog is owned by the window it is opened from: the modal
    // one on screen, else the application's main window. That one is disabled meanwhile and
    // the dialog opens centred over it.
    QWidget* window = m_window.get();
    if (window->parentWidget() == nullptr && !m_created) {
        QWidget* owner = QApplication::activeModalWidget();
        if (owner == nullptr || owner == window) {
            owner = AfxGetMainWnd();
        }
        if (owner != nullptr && owner != window && owner->isVisible()) {
            window->setParent(owner, window->windowFlags());
        }
    }
    if (!Create()) {
        return -1;
    }
    return m_window->exec();
}

bool CDialog::Create() {
    if (m_created) {
        return true;
    }
    m_template = FindDialogTemplate(TemplateId());
    if (m_template == nullptr) {
        return false;
    }
    if (Has(m_template->style, WS_SYSMENU)) {
        ResetSystemMenu();
    }
    if (!m_window->Build(*m_template)) {
        return false;
    }
    m_created = true;
    if (OnInitDialog()) {
        m_window->FocusFirstTabStop();
    }
    if (!Has(m_template->style, DS_CENTER) && m_template->x == 0 && m_template->y == 0) {
        m_window->CentreWindow();
    }
    return true;
}

void CDialog::ResetSystemMenu() {
    m_systemMenu = std::make_unique<CMenu>();
    m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE,
                             LocaleTextCodec().FromUnicode(Utf8(Text(TextId::kSystemMenuClose))));
}

CMenu* CDialog::GetSystemMenu(bool bRevert) {
    if (m_template == nullptr || !Has(m_template->style, WS_SYSMENU)) {
        return nullptr;
    }
    if (bRevert) {
        ResetSystemMenu();
        return nullptr;
    }
    return m_systemMenu.get();
}

void CDialog::EndDialog(int nResult) {
    m_window->End(nResult);
}

HWND CDialog::GetDlgItem(int nID) const {
    return m_window->Item(nID);
}

std::string CDialog::GetDlgItemText(int nID) const {
    const QWidget* control = GetDlgItem(nID);
    return control != nullptr ? GetWindowText(control) : std::string();
}

void CDialog::SetDlgItemText(int nID, std::string_view text) {
    if (QWidget* control = GetDlgItem(nID); control != nullptr) {
        SetWindowText(control, text);
    }
}

std::string CDialog::GetDlgItemRows(int nID) const {
    return GetDlgItemText(nID);
}

void CDialog::SetDlgItemRows(int nID, std::string rows) {
    SetDlgItemText(nID, rows);
}

HWND CDialog::GetSafeHwnd() const {
    return m_window.get();
}

void CDialog::SetIcon(HICON hIcon, bool bBigIcon) {
    // Qt keeps one icon per window and picks the size each place needs.
    (void)bBigIcon;
    m_window->setWindowIcon(hIcon != nullptr ? *hIcon : QIcon());
}

void CDialog::OnSysCommand(unsigned nID, std::intptr_t lParam) {
    (void)lParam;
    if ((nID & 0xFFF0U) == SC_CLOSE) {
        OnCommand(IDCANCEL);
    }
}

unsigned CDialog::IsDlgButtonChecked(int nIDButton) const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(nIDButton));
    return button != nullptr && button->isCheckable() && button->isChecked() ? BST_CHECKED
                                                                             : BST_UNCHECKED;
}

void CDialog::CheckDlgButton(int nIDButton, unsigned nCheck) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(nIDButton));
        button != nullptr && button->isCheckable()) {
        button->setChecked(nCheck == BST_CHECKED);
    }
}

std::string CDialog::GetCaption() const {
    return LocaleTextCodec().FromUnicode(m_window->windowTitle());
}

void CDialog::SetCaption(std::string_view text) {
    m_window->setWindowTitle(LocaleTextCodec().ToUnicode(text));
}

void CDialog::DragAcceptFiles(bool bAccept) {
    m_window->AcceptFiles(bAccept);
}

}  // namespace quillet
