/*
 * Converts between a named byte encoding and QString through Qt's string decoders and encoders,
 * and falls back to UTF-8 when the name is empty or Qt has no decoder or encoder for it.
 * LocaleTextCodec builds one codec for the environment's codeset on its first call and returns
 * that same object on every later call. The line-ending helpers each work on a copy and leave the
 * argument unchanged.
 */
#include "platform/qt/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

#include "platform/posix/environment_locale.h"

namespace quillet {

TextCodec::TextCodec(std::string_view codeset) : m_name(codeset) {
    if (m_name.empty() || !QStringDecoder(m_name.c_str()).isValid() ||
        !QStringEncoder(m_name.c_str()).isValid()) {
        m_name = "UTF-8";
    }
}

TextCodec::~TextCodec() = default;

QString TextCodec::ToUnicode(std::string_view bytes) const {
    // A new decoder on each call, so no partial sequence from an earlier call carries into this
    // one.
    QStringDecoder decoder(m_name.c_str());
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string TextCodec::FromUnicode(const QString& text) const {
    QStringEncoder encoder(m_name.c_str());
    const QByteArray bytes = encoder.encode(text);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

const TextCodec& LocaleTextCodec() {
    static const TextCodec codec = [] {
        std::string codeset = platform::LocaleCodeset();
        // The C locale's "ANSI_X3.4-1968" would turn every Japanese text into '?': the
        // program's texts are UTF-8, so is every name a plain locale gives.
        if (codeset.empty() || codeset == "ANSI_X3.4-1968") {
            codeset = "UTF-8";
        }
        return TextCodec(codeset);
    }();
    return codec;
}

QString CrLfToLineFeeds(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

QString LineFeedsToCrLf(const QString& text) {
    QString result = text;
    // Every LF gains a CR, so text that already holds CR LF ends up with "\r\r\n".
    result.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return result;
}

}  // namespace quillet
