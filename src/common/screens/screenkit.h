#pragma once
// The screen kit: the few calls every entry screen makes while it builds its controls and fills
// them, so that a bill or voucher screen stays short.
//
//   auto* txtName = makeWidget<QLineEdit>(this, "txtName");       // object name set
//   auto* cmdok = makeWidget<QPushButton>(Frame1, "cmdok", QStringLiteral("&OK"));
//   placeAt(cmdok, 9000, 6480, 1095, 375);                       // left, top, width, height in twips
//   resize(pixels(11400), pixels(7000));
//   selectByKey(cmbAccGp, group);                                // the item whose data is the key
//   const int group = comboKey(cmbAccGp);                       // 0 when no item is chosen
//   fillGrid(FlexRaw, rows, [](const TaxClassRow& r) { return QStringList{r.desc, r.rate}; });
//   if (!runReportingErrors(this, [&] { ... })) return;          // a database error was shown

#include <QAnyStringView>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

class QComboBox;
class QTableWidget;

namespace bahi {

// Pixels of a length in twips: 15 twips make one pixel.
constexpr int pixels(int twips) { return twips / 15; }

// Places a control at a position and size given in twips.
void placeAt(QWidget* widget, int left, int top, int width, int height);

// A new child control with its object name set (the name tests and the code find it by). The
// arguments before the parent are the control's own (a button's caption, a label's text).
template <typename Widget, typename... Args>
Widget* makeWidget(QWidget* parent, QAnyStringView objectName, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    return widget;
}

// Chooses the combo's item whose data is key (numbers compare by value, whatever their type);
// when no item has it, no item is chosen and the result is false.
bool selectByKey(QComboBox* combo, const QVariant& key);
// The key (item data) of the chosen item; 0 when no item is chosen.
int comboKey(const QComboBox* combo);

// Fills a list grid with rows of cell texts, read-only, replacing the rows it had. The columns
// are set beforehand (setGridColumns).
void fillGrid(QTableWidget* grid, const QList<QStringList>& rows);
template <typename Row, typename ToCells>
requires std::is_invocable_r_v<QStringList, ToCells, const Row&>
void fillGrid(QTableWidget* grid, const QList<Row>& rows, ToCells toCells) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const Row& row : rows) cells.append(toCells(row));
    fillGrid(grid, cells);
}

// Runs a screen's action. A database error it raises is shown (critical icon) instead of
// escaping into the event loop, and the result is false; true when the action ran through.
bool runReportingErrors(QWidget* parent, const std::function<void()>& action);

// A new combo box with its object name set. An editable one takes what is typed as the text to
// search or pick by, never as a new item.
QComboBox* makeComboBox(QWidget* parent, QAnyStringView objectName, bool editable = false);

}  // namespace bahi
