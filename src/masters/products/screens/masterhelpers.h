#pragma once
// Small pieces the product and list master screens share: the cells of a list of names and the
// look of a master's title.

#include "common/databasefiles.h"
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

// A logic step on the run's data file as a step of the row's key alone, the form the list
// masters' row steps take: onDataFile(deleteUnit).
template <typename Step>
auto onDataFile(Step step) {
    return [step](qint32 key) { return step(dataFile(), key); };
}

}  // namespace bahi
