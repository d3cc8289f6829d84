/*
 * Picks a fixed-pitch font for the text previews. fixedPitchFamily tries the requested family,
 * then the system fixed font's family, then the first installed non-private fixed-pitch family.
 * textPreviewFont builds the font from that family, or from the system fixed font when none is
 * found.
 */
#include "common/screens/previewfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace bahi {

namespace {

// An installed family the font database takes as fixed-pitch; empty when there is none.
QString fixedPitchFamily(const QString& preferred) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(preferred, Qt::CaseInsensitive) && QFontDatabase::isFixedPitch(preferred)) return preferred;
    const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (families.contains(system, Qt::CaseInsensitive) && QFontDatabase::isFixedPitch(system)) return system;
    for (const QString& family : families)
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family)) return family;
    return {};
}

}  // namespace

QFont textPreviewFont(double pointSize, const QString& face) {
    const QString family = fixedPitchFamily(face);
    // Where no family qualifies, the system fixed font is used as it stands, then given the
    // typewriter hint, fixed pitch and the size like any other.
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace bahi
