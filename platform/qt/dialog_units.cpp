/*
 * Maps the face names that dialog templates ask for onto installed gothic faces, and turns
 * dialog-unit rectangles into pixels. TemplateFont builds the QFont a template requests.
 * BaseUnitsOf measures that font to get the pixels per 4 horizontal and per 8 vertical units.
 * MapDialogRect scales each coordinate by those units through MulDiv, which multiplies and divides
 * in 64 bits with rounding. The substitutions affect only fonts resolved after
 * InstallFontSubstitutions has run.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quillet {

void InstallFontSubstitutions() {
    // Fontconfig has no alias for these faces: unmapped, Latin text would fall back to a
    // Latin-only face and Japanese to whatever comes first.
    const QStringList proportional{QStringLiteral("IPAPGothic"),
                                   QStringLiteral("Noto Sans CJK JP")};
    const QStringList fixed{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
    // The full-width and ASCII spellings of the proportional gothic, and both shell dialog faces,
    // share one list, which Qt tries in order.
    for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic", "MS Shell Dlg", "MS Sans Serif"}) {
        QFont::insertSubstitutions(QString::fromUtf8(face), proportional);
    }
    for (const char* face : {"ＭＳ ゴシック", "MS Gothic"}) {
        QFont::insertSubstitutions(QString::fromUtf8(face), fixed);
    }
    // The Western forms' face: a Latin sans first, whose "\" is a backslash.
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg 2"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("IPAPGothic")});
}

QFont TemplateFont(const DialogFont& font) {
    QFont result(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
    result.setPointSize(font.pointSize);
    // A weight of 0 or below keeps QFont's default weight; a positive one is passed through
    // unconverted as a QFont::Weight.
    if (font.weight > 0) {
        result.setWeight(static_cast<QFont::Weight>(font.weight));
    }
    result.setItalic(font.italic);
    return result;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The advance of 52 letters divided by 26 is twice the average width, so adding 1 and halving
    // rounds halves up: 377 gives 14, then 7 (average 7.25); 390 gives 15, then 8 (average 7.5).
    return {(width / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits, so two large ints cannot overflow before the division.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounding works on magnitudes so halves go away from zero: MulDiv(-2, 7, 4) gives product
    // -14, magnitude 14 + 2 = 16, quotient 4, result -4 for -3.5.
    const std::int64_t magnitude = (product < 0 ? -product : product) + (half < 0 ? -half : half);
    const std::int64_t quotient = magnitude / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -quotient : quotient);
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    // Horizontal values use units.x per 4 and vertical ones units.y per 8: with units {7, 16}, x =
    // 10 gives (70 + 2) / 4 = 18 pixels.
    return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
            MulDiv(cy, units.y, 8)};
}

}  // namespace quillet
