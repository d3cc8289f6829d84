#pragma once
// Small pieces the product and list master screens share: the cells of a list of names and the
// look of a master's title.

#include "common/screens/screenkit.h"
#include "masters/products/smallmasters.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace bahi {

// The cells of a row of a list of names: the name in the second column, its key in the third.
QStringList namedRowCells(const NamedRow& row);
inline constexpr int kNamedRowKeyColumn = 2;
// A bold heading label.
QLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace bahi
