/*
 * Builds the three cells of a line in a list of names, and the bold 12-point heading label the
 * master screens put at the top.
 */
#include "masters/products/screens/masterhelpers.h"

#include <QLabel>

namespace bahi {

QStringList namedRowCells(const NamedRow& row) { return {QString(), row.name, QString::number(row.key)}; }

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSize(12);
    label->setFont(bold);
    return label;
}

}  // namespace bahi
