#pragma once
// Layout helpers of the bill screens (captioned bands) and the date box that may hold no date.
// The controls themselves come from the screen kit.

#include "common/screens/screenkit.h"

#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QWidget;

namespace bahi {

// A band of captioned fields: each field with its caption before it, at its row and column of the
// band's grid, spanning `span` columns.
struct BandField {
    int row = 0;
    int column = 0;
    QString caption;
    QWidget* field = nullptr;
    int span = 1;
};
QGroupBox* captionedBand(QWidget* parent, const QString& title, std::initializer_list<BandField> fields);
// Fields side by side from column 0 of the grid's row + 1, each under its caption in the row.
void addUnderCaptions(QGridLayout* grid, int row, const QList<QPair<QString, QWidget*>>& fields);

// The box is never narrower than it must be to show the sample text whole (a 10-digit amount, a
// product's name with its unit), whatever the machine's font.
void widthForText(QWidget* box, const QString& sample);
inline const QString kWidestAmount = QStringLiteral("9999999999.99");
// Every figure box of a bill screen (amounts, quantities, weights, rates, numbers) shows a figure
// of ten characters whole.
inline const QString kTenCharacterFigure = QStringLiteral("1234567.89");
void widthForFigures(std::initializer_list<QWidget*> boxes);
inline const QString kWidestProduct = QStringLiteral("SUPER BASMATI RICE GOLDEN 25KG PCS");  // 30 and its unit

}  // namespace bahi
