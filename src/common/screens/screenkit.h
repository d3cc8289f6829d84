#pragma once
// The screen kit: the few calls every entry screen makes while it builds its controls and fills
// them, so that a bill or voucher screen stays short.
//
//   auto* txtName = makeWidget<QLineEdit>(this, "txtName");       // object name set
//   auto* cmdok = makeWidget<QPushButton>(Frame1, "cmdok", QStringLiteral("&OK"));
//   placeAt(cmdok, 9000, 6480, 1095, 375);                       // left, top, width, height in twips
//   resize(pixels(11400), pixels(7000));
//   selectByKey(cmbAccGp, group);                                // the item whose data is the key
//   const qint64 group = comboKey(cmbAccGp);                    // 0 when no item is chosen
//   auto* mvrdt = makeDateEdit(this, "mvrdt");                   // dd/MM/yyyy, calendar pop-up (datebox.h)
//   fillGrid(FlexRaw, rows, [](const TaxClassRow& r) { return QStringList{r.desc, r.rate}; });
//   refillGrid(FlexAcHd, rows, cellsOf);                        // the same, picking no row
//   if (!runReportingErrors(this, [&] { ... })) return;          // a database error was shown
//   if (!acceptOrShow(result, this, txtBal)) return;             // a refused save was shown
//   addCaptioned(grid, 0, 0, QStringLiteral("Name:"), txtAccHead);  // caption and field side by side
//   onKey(FlexAcHd, Qt::Key_Delete, [this] { deleteCurrentHead(); });  // a key of a control outside the chain

#include "common/result.h"
#include "common/screens/datebox.h"
#include "platform/screens/dialogs.h"

#include <QAnyStringView>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace bahi {

// The twips layouts were drawn for an 8-point sans serif, whose average character is 7 pixels
// wide and whose line is 13 pixels high; at that font 15 twips make one pixel.
inline constexpr double kDesignCharWidth = 7.0;
inline constexpr double kDesignLineHeight = 13.0;
// The largest screen laid out in twips (the VAT reports), which must still fit in 1366 x 768.
inline constexpr int kLargestScreenWidthTwips = 15000;
inline constexpr int kLargestScreenHeightTwips = 9000;

// How much larger than the design font a font with these metrics is: the larger of the width and
// height ratios, never below 1, and never so large that the largest screen outgrows 1366 x 768.
double twipsScaleFor(double averageCharWidth, double lineHeight);

// Pixels of a length in twips: 15 twips make one pixel at the design font, scaled by the
// application font (twipsScaleFor), measured once when the first screen is built.
int pixels(int twips);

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

// Combo items carry their row's key as item data, a whole number (ListEntry::key). These three
// are the only way a screen chooses an item by key or reads the chosen one's key.
//
// Chooses the combo's item whose data is key (numbers compare by value, whatever their stored
// type); when no item has it, no item is chosen and the result is false.
bool selectByKey(QComboBox* combo, const QVariant& key);
// The key of the chosen item; 0 when no item is chosen.
qint64 comboKey(const QComboBox* combo);
// The key of the chosen item; nothing when no item is chosen.
std::optional<qint64> chosenKey(const QComboBox* combo);
// The index of the first item whose data is the key; -1 when none is.
int indexOfKey(const QComboBox* combo, const QVariant& key);

// A list's items carry their row's key the same way:
//   addKeyedItem(ListBox, year.finYr, year.slno);
//   const std::optional<qint64> year = chosenKey(ListBox);
// A new item at the end of the list with its key as item data.
QListWidgetItem* addKeyedItem(QListWidget* list, const QString& text, qint64 key);
// The key of the list's current item; nothing when no item is current.
std::optional<qint64> chosenKey(const QListWidget* list);

// The cell texts of rows, a QStringList a row. toCells takes the row, or the row and its serial
// number (1 for the first row) for a list that numbers its rows.
template <typename ToCells, typename Row>
inline constexpr bool kNumbersRows = std::is_invocable_r_v<QStringList, ToCells, const Row&, int>;
template <typename ToCells, typename Row>
concept RowToCells = std::is_invocable_r_v<QStringList, ToCells, const Row&> || kNumbersRows<ToCells, Row>;

template <typename Row, RowToCells<Row> ToCells>
QList<QStringList> gridCells(const QList<Row>& rows, ToCells toCells) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const Row& row : rows) {
        if constexpr (kNumbersRows<ToCells, Row>)
            cells.append(toCells(row, int(cells.size()) + 1));
        else
            cells.append(toCells(row));
    }
    return cells;
}

// Fills a list grid with rows of cell texts, read-only, replacing the rows it had. The columns
// are set beforehand (setGridColumns).
void fillGrid(QTableWidget* grid, const QList<QStringList>& rows);
template <typename Row, RowToCells<Row> ToCells>
void fillGrid(QTableWidget* grid, const QList<Row>& rows, ToCells toCells) {
    fillGrid(grid, gridCells(rows, toCells));
}

// The same quietly, for a list whose change of row picks a row: the grid sends no signal while
// it is refilled, and no cell is current afterwards.
void refillGrid(QTableWidget* grid, const QList<QStringList>& rows);
template <typename Row, RowToCells<Row> ToCells>
void refillGrid(QTableWidget* grid, const QList<Row>& rows, ToCells toCells) {
    refillGrid(grid, gridCells(rows, toCells));
}

// Runs a screen's action. A database error, or any other error it raises, is shown (critical
// icon) instead of escaping into the event loop, and the result is false; true when the action
// ran through.
bool runReportingErrors(QWidget* parent, const std::function<void()>& action);

// Where a refusal puts the focus: the widget paired with the refusal's field, else the one
// widget given for the other fields; none leaves the focus where it is.
//   acceptOrShow(r, this, {{VoucherField::Amount, txtAmt}, {VoucherField::Head, cmbHead}});
//   acceptOrShow(r, this, txtBal);                 // any refusal goes to txtBal
//   FieldWidgets<HeadField>({{HeadField::Balance, txtBal}}, txtAccHead)   // the others to txtAccHead
template <typename Field>
class FieldWidgets {
public:
    FieldWidgets() = default;
    FieldWidgets(QWidget* anyField) : anyField_(anyField) {}
    FieldWidgets(std::initializer_list<std::pair<Field, QWidget*>> pairs, QWidget* otherFields = nullptr)
        : pairs_(pairs), anyField_(otherFields) {}
    QWidget* widgetFor(const Field& field) const {
        for (const auto& [f, widget] : pairs_)
            if (f == field) return widget;
        return anyField_;
    }

private:
    QList<std::pair<Field, QWidget*>> pairs_;
    QWidget* anyField_ = nullptr;
};

// Shows a refused save or delete (its own title, else defaultTitle, else the program's; the
// critical icon when it says so, else plainIcon) and puts the focus on the refused field's
// widget; true when the step went through. The one way a screen shows a refusal.
template <typename Field>
bool acceptOrShow(const SaveResult<Field>& result, QWidget* parent,
                  const std::type_identity_t<FieldWidgets<Field>>& widgets = {}, const QString& defaultTitle = {},
                  MsgIcon plainIcon = MsgIcon::None) {
    if (result.ok()) return true;
    msgBox(result.message, MsgButtons::Ok, result.critical ? MsgIcon::Critical : plainIcon,
           result.title.isEmpty() ? defaultTitle : result.title, parent);
    if (QWidget* focus = widgets.widgetFor(result.focus)) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// A caption and its field side by side in a grid; the field spans columnSpan columns.
void addCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int columnSpan = 1);

// Runs the action for the key (Return also for the keypad's Enter) instead of the widget's own
// handling: the keys of a screen's controls outside its field chain.
void onKey(QWidget* widget, int key, std::function<void()> action);
// The action runs with each key released in the widget (a field that acts on a key's release);
// Enter's press is the widget's no more, so that Enter acts once, on its release.
void onKeyUp(QWidget* widget, std::function<void(int key)> action);
// The action runs each time the widget takes the focus, or loses it, with the reason Qt gives;
// movesWithinScreen tells a move to another control of the screen from a switch of window or a
// pop-up list opening.
void onFocusEntered(QWidget* widget, std::function<void(Qt::FocusReason)> action);
void onFocusLeft(QWidget* widget, std::function<void(Qt::FocusReason)> action);
bool movesWithinScreen(Qt::FocusReason reason);

// A button that closes its screen, or leaves the entry in progress, without reading the screen's
// fields (Exit, a report's closing Ok, an entry's Cancel) is marked so where it is made; a date
// box whose year is half typed lets such a button, pressed or reached by its access key, through.
//   markLeaves(cmdExit);
void markLeaves(QAbstractButton* button, bool leaves = true);
// The button is marked so, shown and enabled.
bool leavesWithoutReading(const QAbstractButton* button);

// A new combo box with its object name set. An editable one takes what is typed as the text to
// search or pick by, never as a new item.
QComboBox* makeComboBox(QWidget* parent, QAnyStringView objectName, bool editable = false);

// The hourglass from construction to destruction, whatever happens in between.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace bahi
