#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/dialog/services.h"

namespace quillet {

// The real boxes: buttons "OK" and "ｷｬﾝｾﾙ", the first one the default, Escape answering
// Cancel (OK in a box that has only OK).
class QtMessageBoxPresenter final : public MessageBoxPresenter {
public:
    int Present(const MessageBoxRequest& request) override;
};

// The box that Present shows, built but not shown, with each button's answer stored in its
// "quilletAnswer" property.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request);

}  // namespace quillet
