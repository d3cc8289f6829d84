#pragma once
// The one font of every text preview (the text-print window, the register and VAT previews):
// the layouts of the text reports line up in columns only in a fixed-pitch face.
//
//   preview->setFont(textPreviewFont(9.75));

#include <QFont>
#include <QString>

namespace bahi {

inline const QString kTextPreviewFace = QStringLiteral("Lucida Console");
// The preview's size where a report gives none.
inline constexpr double kTextPreviewPointSize = 8.25;

// The face given where it is installed, otherwise an installed face that the font database
// reports as fixed-pitch (the system's fixed font first; the set-up installs DejaVu Sans Mono),
// at the size given.
QFont textPreviewFont(double pointSize = kTextPreviewPointSize, const QString& face = kTextPreviewFace);

}  // namespace bahi
