#pragma once
// What a control draws, read from the control grabbed: its back colour and how much of the focus
// colour a grid shows, and the colour of a button's face. For the screen tests' focus checks,
// offscreen and on a bare display.

#include "common/screens/fieldhelpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <cstdlib>

namespace bahi::test {

// The colour drawn most over the control's inside (for a many-line box, a list or a grid, its
// drawn part), its border left out: the back colour, whatever text is on it.
inline QColor drawnBackColour(QWidget* w) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    const QImage image = (area ? area->viewport() : w)->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount) {
            mostCount = it.value();
            most = it.key();
        }
    return QColor::fromRgb(most);
}

// The pixels of the grid's drawn part in the focus colour.
inline int focusColourDrawn(QTableView* grid) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRgb focus = kFocusBackColor.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xff000000u) == focus;
    return count;
}

// The mean colour of a button's face at its left end, clear of its centred caption.
inline QColor drawnFace(QWidget* button) {
    const QImage image = button->grab().toImage();
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < 9; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++count;
        }
    return count ? QColor(int(red / count), int(green / count), int(blue / count)) : QColor();
}

// The button's face is drawn in the colour: as the style draws a button of its size in it (the
// face is a slight gradient of the colour, not the colour itself).
inline bool faceDrawnIn(QAbstractButton* button, const QColor& colour) {
    QPushButton reference;
    reference.resize(button->size());
    setBackColor(&reference, colour);
    const QColor expected = drawnFace(&reference);
    const QColor drawn = drawnFace(button);
    return std::abs(drawn.red() - expected.red()) <= 3 && std::abs(drawn.green() - expected.green()) <= 3
        && std::abs(drawn.blue() - expected.blue()) <= 3;
}

// The control draws the colour over a good part of its inside (a quarter at least): a box, a
// list or a grid, whose inside is filled with its back colour. (A button's or a drop-down list's
// face is a gradient the style works from the colour: faceDrawnIn.)
inline bool drawsColour(QWidget* w, const QColor& colour) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    const QImage image = (area ? area->viewport() : w)->grab().toImage();
    int near = 0, all = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x, ++all) {
            const QColor c = image.pixelColor(x, y);
            near += std::abs(c.red() - colour.red()) <= 16 && std::abs(c.green() - colour.green()) <= 16
                && std::abs(c.blue() - colour.blue()) <= 16;
        }
    return all > 0 && near * 4 >= all;
}

// The grid's edge is framed with the kit's mark of the focus (a point of its left edge).
inline bool focusFrameDrawn(QTableView* grid) {
    const QImage image = grid->grab().toImage();
    return image.height() > 2 && (image.pixel(1, image.height() / 2) | 0xff000000u) == kFocusBackColor.darker(160).rgb();
}

}  // namespace bahi::test
