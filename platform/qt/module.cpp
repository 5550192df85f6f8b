#include "platform/qt/module.h"

#include <QIcon>
#include <QString>
#include <memory>

#include "platform/qt/text_codec.h"

namespace quillet {
namespace {

QString PathOf(const ImageResource& image) {
    return QString::fromUtf8(image.path.data(), static_cast<qsizetype>(image.path.size()));
}

}  // namespace

HICON LoadIcon(int id) {
    const ImageResource* image = FindIconResource(id);
    return image != nullptr ? std::make_shared<const QIcon>(PathOf(*image)) : nullptr;
}

QPixmap LoadBitmap(int id) {
    const ImageResource* image = FindBitmapResource(id);
    return image != nullptr ? QPixmap(PathOf(*image)) : QPixmap();
}

std::string LoadString(int id) {
    const StringResource* found = FindStringResource(id);
    if (found == nullptr) {
        return {};
    }
    return LocaleTextCodec().FromUnicode(
        QString::fromUtf8(found->text.data(), static_cast<qsizetype>(found->text.size())));
}

}  // namespace quillet
