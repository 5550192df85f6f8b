/*
 * Builds a QMessageBox from an MB_-style request. The type's button bits choose a row of localized
 * buttons and its icon bits a Qt icon. Each button carries its ID answer in a dynamic property,
 * which Present reads back from the clicked button after the modal exec.
 */
#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/dialog/win_constants.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// The property name shared by BuildMessageBox, which writes each answer, and Present, which reads
// it.
constexpr const char* kAnswerProperty = "quilletAnswer";

struct ButtonSpec {
    std::string_view text;
    int answer;
};

std::vector<ButtonSpec> ButtonsOf(unsigned type) {
    // Button kinds not listed, MB_OK among them, fall back to a single OK.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{Text(TextId::kButtonOk), IDOK}, {Text(TextId::kButtonCancel), IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{Text(TextId::kButtonAbort), IDABORT},
                    {Text(TextId::kButtonRetry), IDRETRY},
                    {Text(TextId::kButtonIgnore), IDIGNORE}};
        case MB_YESNOCANCEL:
            return {{Text(TextId::kButtonYes), IDYES},
                    {Text(TextId::kButtonNo), IDNO},
                    {Text(TextId::kButtonCancel), IDCANCEL}};
        case MB_YESNO:
            return {{Text(TextId::kButtonYes), IDYES}, {Text(TextId::kButtonNo), IDNO}};
        case MB_RETRYCANCEL:
            return {{Text(TextId::kButtonRetry), IDRETRY}, {Text(TextId::kButtonCancel), IDCANCEL}};
        default:
            return {{Text(TextId::kButtonOk), IDOK}};
    }
}

QMessageBox::Icon IconOf(unsigned type) {
    // Icon bits not listed show no icon.
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconOf(request.type));
    box->setWindowModality(Qt::ApplicationModal);
    const std::vector<ButtonSpec> buttons = ButtonsOf(request.type);
    // This stays nullptr when there are two or more buttons and none answers IDCANCEL, as with
    // Yes/No or Abort/Retry/Ignore; Escape is then left to QMessageBox's own handling.
    QPushButton* escape = nullptr;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // Added as action buttons so that the style keeps the order given, as the boxes have
        // always shown them.
        QPushButton* button =
            box->addButton(QString::fromUtf8(buttons[index].text.data(),
                                             static_cast<qsizetype>(buttons[index].text.size())),
                           QMessageBox::ActionRole);
        button->setProperty(kAnswerProperty, buttons[index].answer);
        // The first button is the default: OK in OK/Cancel, Yes in Yes/No.
        if (index == 0) {
            box->setDefaultButton(button);
        }
        // A lone button, OK in the fallback row, also answers Escape.
        if (buttons[index].answer == IDCANCEL || (buttons.size() == 1)) {
            escape = button;
        }
    }
    box->setEscapeButton(escape);
    return box;
}

int QtMessageBoxPresenter::Present(const MessageBoxRequest& request) {
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // When no button is recorded as clicked, the answer is IDCANCEL.
    if (clicked == nullptr) {
        return IDCANCEL;
    }
    return clicked->property(kAnswerProperty).toInt();
}

}  // namespace quillet
