#include "platform/qt/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVariant>
#include <optional>
#include <utility>

#include "platform/dialog/dialog.h"
#include "platform/qt/module.h"
#include "platform/qt/text_codec.h"

namespace quillet {
namespace {

// A multi-line edit. Without ES_WANTRETURN, Enter belongs to the dialog (its default button).
class MultiLineEdit final : public QPlainTextEdit {
public:
    MultiLineEdit(bool wantReturn, QWidget* parent)
        : QPlainTextEdit(parent), m_wantReturn(wantReturn) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !m_wantReturn) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    bool m_wantReturn;
};

// A control owned by its parent widget, which deletes it with itself.
template <typename Control, typename... Args>
Control* MakeChild(Args&&... args) {
    return new Control(std::forward<Args>(args)...);  // NOLINT(cppcoreguidelines-owning-memory)
}

Qt::Alignment TextAlignment(std::uint32_t style) {
    switch (style & 0x3U) {
        case ES_CENTER:
            return Qt::AlignHCenter;
        case ES_RIGHT:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

QWidget* MakeButton(const DialogItemTemplate& item, QWidget* parent) {
    const QString text = Utf8(item.text.text);
    switch (item.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return MakeChild<QCheckBox>(text, parent);
        case BS_GROUPBOX:
            return MakeChild<QGroupBox>(text, parent);
        default: {
            auto* button = MakeChild<QPushButton>(text, parent);
            // A focused push button takes Enter, as in every dialog of the platform.
            button->setAutoDefault(true);
            button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return button;
        }
    }
}

QWidget* MakeEdit(const DialogItemTemplate& item, QWidget* parent) {
    if (Has(item.style, ES_MULTILINE)) {
        auto* edit = MakeChild<MultiLineEdit>(Has(item.style, ES_WANTRETURN), parent);
        edit->setReadOnly(Has(item.style, ES_READONLY));
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(Has(item.style, ES_AUTOHSCROLL) || Has(item.style, WS_HSCROLL)
                                  ? QPlainTextEdit::NoWrap
                                  : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(Has(item.style, WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Has(item.style, WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        edit->setFrameShape(Has(item.style, WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->document()->setDocumentMargin(2);
        edit->setPlainText(Utf8(item.text.text));
        return edit;
    }
    auto* edit = MakeChild<QLineEdit>(Utf8(item.text.text), parent);
    edit->setReadOnly(Has(item.style, ES_READONLY));
    edit->setFrame(Has(item.style, WS_BORDER));
    edit->setAlignment(TextAlignment(item.style) | Qt::AlignVCenter);
    if (Has(item.style, ES_PASSWORD)) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

// A list box of rows that the dialog gives all at once (owner data on Win32): Qt's plain text
// view lays out only the lines it shows, so it holds a hundred thousand rows as one text, and
// selects and copies them as a list box's user expects.
QWidget* MakeRowList(const DialogItemTemplate& item, QWidget* parent) {
    auto* list = MakeChild<MultiLineEdit>(false, parent);
    list->setReadOnly(true);
    list->setTabChangesFocus(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setUndoRedoEnabled(false);
    list->setVerticalScrollBarPolicy(Has(item.style, WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Has(item.style, WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    list->setFrameShape(Has(item.style, WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->document()->setDocumentMargin(2);
    return list;
}

QWidget* MakeStatic(const DialogItemTemplate& item, QWidget* parent) {
    auto* label = MakeChild<QLabel>(parent);
    const std::uint32_t type = item.style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP) {
        const HICON icon = type == SS_ICON ? LoadIcon(item.text.resource) : nullptr;
        const QPixmap picture = type != SS_ICON   ? LoadBitmap(item.text.resource)
                                : icon != nullptr ? icon->pixmap(QSize(32, 32))
                                                  : QPixmap();
        label->setPixmap(picture);
        label->setAlignment(Has(item.style, SS_CENTERIMAGE) ? Qt::AlignCenter
                                                            : Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(item.text.text));
    label->setAlignment(TextAlignment(type) | Qt::AlignTop);
    return label;
}

}  // namespace

bool IsKnownControlClass(std::string_view windowClass) {
    return windowClass == "BUTTON" || windowClass == "EDIT" || windowClass == "LISTBOX" ||
           windowClass == "STATIC";
}

QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent) {
    if (item.windowClass == "BUTTON") {
        return MakeButton(item, parent);
    }
    if (item.windowClass == "EDIT") {
        return MakeEdit(item, parent);
    }
    if (item.windowClass == "LISTBOX") {
        return MakeRowList(item, parent);
    }
    if (item.windowClass == "STATIC") {
        return MakeStatic(item, parent);
    }
    return nullptr;
}

bool IsPicture(const DialogItemTemplate& item) {
    const std::uint32_t type = item.style & SS_TYPEMASK;
    return item.windowClass == "STATIC" && (type == SS_ICON || type == SS_BITMAP);
}

Qt::FocusPolicy FocusPolicyOf(const DialogItemTemplate& item) {
    if (item.windowClass == "STATIC" ||
        (item.windowClass == "BUTTON" && (item.style & BS_TYPEMASK) == BS_GROUPBOX)) {
        return Qt::NoFocus;
    }
    return Has(item.style, WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

namespace {

// A control remembers the bytes it was given: bytes that the locale's character set would not
// give back as they were (a path named in UTF-8 under a Shift-JIS locale) still reach the run
// unchanged, as long as nobody edits the text.
constexpr const char* kGivenBytes = "quilletGivenBytes";
constexpr const char* kGivenText = "quilletGivenText";

QString ControlText(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) {
        return LineFeedsToCrLf(edit->toPlainText());
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    return control->windowTitle();
}

void ShowText(QWidget* control, const QString& unicode, std::string_view bytes) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(CrLfToLineFeeds(unicode));
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(unicode);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(unicode);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(unicode);
    } else {
        control->setWindowTitle(unicode);
    }
    control->setProperty(kGivenBytes,
                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    control->setProperty(kGivenText, ControlText(control));
}

// The bytes the control was given, while it still shows what it was given.
std::optional<std::string> GivenBytes(const QWidget* control) {
    const QVariant bytes = control->property(kGivenBytes);
    if (!bytes.isValid() || control->property(kGivenText).toString() != ControlText(control)) {
        return std::nullopt;
    }
    const QByteArray given = bytes.toByteArray();
    return std::string(given.constData(), static_cast<std::size_t>(given.size()));
}

}  // namespace

std::string GetWindowText(const QWidget* control) {
    if (std::optional<std::string> given = GivenBytes(control)) {
        return std::move(*given);
    }
    return LocaleTextCodec().FromUnicode(ControlText(control));
}

void SetWindowText(QWidget* control, std::string_view text) {
    // Given its own bytes again (a data exchange after a picker), the control keeps showing
    // them as it does.
    if (GivenBytes(control) == text) {
        return;
    }
    ShowText(control, LocaleTextCodec().ToUnicode(text), text);
}

void SetPathText(QWidget* control, std::string_view path) {
    // Qt names files in UTF-8 whatever the locale: the pickers showed the name so.
    ShowText(control,
             QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))), path);
}

}  // namespace quillet
