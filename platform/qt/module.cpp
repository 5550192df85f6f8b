/*
 * Loads resources built into the program: icons and bitmaps from the Qt resource file, registered
 * on first use, and strings from the string table. Strings are converted from UTF-8 into the
 * locale's character set. ToProgramText and FromProgramText convert between UTF-8 and that set
 * with the same codec.
 */
#include "platform/qt/module.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <memory>

#include "platform/qt/text_codec.h"

// The images of images.qrc, linked from this library: registered before the first is looked up.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void RegisterImages() {  // NOLINT(misc-use-anonymous-namespace)
    Q_INIT_RESOURCE(images);
}

namespace quillet {
namespace {

void EnsureImages() {
    // A function-local static registers the resource file once, and C++ makes that initialisation
    // thread-safe.
    static const bool registered = [] {
        RegisterImages();
        return true;
    }();
    (void)registered;
}

QString PathOf(const ImageResource& image) {
    return QString::fromUtf8(image.path.data(), static_cast<qsizetype>(image.path.size()));
}

}  // namespace

HICON LoadIcon(int id) {
    EnsureImages();
    const ImageResource* image = FindIconResource(id);
    // An unknown icon number gives a null pointer.
    return image != nullptr ? std::make_shared<const QIcon>(PathOf(*image)) : nullptr;
}

QPixmap LoadBitmap(int id) {
    EnsureImages();
    const ImageResource* image = FindBitmapResource(id);
    // An unknown bitmap number gives a null QPixmap, which isNull() reports.
    return image != nullptr ? QPixmap(PathOf(*image)) : QPixmap();
}

std::string LoadString(int id) {
    const StringResource* found = FindStringResource(id);
    // An unknown string number gives an empty string, the same as an empty resource text.
    if (found == nullptr) {
        return {};
    }
    return LocaleTextCodec().FromUnicode(
        QString::fromUtf8(found->text.data(), static_cast<qsizetype>(found->text.size())));
}

std::string ToProgramText(std::string_view utf8) {
    return LocaleTextCodec().FromUnicode(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string FromProgramText(std::string_view text) {
    // Program text is decoded with the locale codec, then encoded as UTF-8.
    const QByteArray utf8 = LocaleTextCodec().ToUnicode(text).toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

}  // namespace quillet
