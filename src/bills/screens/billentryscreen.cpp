/*
 * Connects a record screen to one bill entry: the number box, spinner and line grid passed to
 * setEntryControls drive showing a stored bill, stepping between bills, and opening or deleting
 * lines. While the entry is active, the shown bill and the grid rows come from the entry's own
 * copy; otherwise they come from the number box and the stored lines. setEntryControls must run
 * before the other members, because they use number_, spinner_ and grid_ directly.
 */
#include "bills/screens/billentryscreen.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/numbers.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace bahi {

BillEntryScreen::BillEntryScreen(ScreenFamily screenFamily, const BillFamily& family, QWidget* parent)
    : RecordScreen(screenFamily, parent), entry_(family, DataDb) {}

BillEntryScreen::~BillEntryScreen() = default;

void BillEntryScreen::setEntryControls(QLineEdit* number, QSpinBox* spinner, QTableWidget* grid, int keyColumn) {
    number_ = number;
    spinner_ = spinner;
    grid_ = grid;
    keyColumn_ = keyColumn;
    setItemGrid(grid);
    // A spinner change steps to that bill, Delete in the grid removes the current row's line, and
    // a double click opens a row's line; each runs inside runReportingErrors for this screen.
    connect(spinner, &QSpinBox::valueChanged, this,
            [this](int value) { runReportingErrors(this, [this, value] { stepTo(value); }); });
    onKey(grid, Qt::Key_Delete, [this] { runReportingErrors(this, [this] { deleteLine(grid_->currentRow()); }); });
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { runReportingErrors(this, [this, row] { editLine(row); }); });
}

RecordKeys BillEntryScreen::loadNumbers() {
    setRecordKeys(billKeys(entry_.family(), billType()));
    const RecordKeys keys = recordKeys();
    // Blocking the spinner keeps the range change from firing valueChanged, which would call
    // stepTo and show another bill. The range runs from the lowest key (0 when there is none) to
    // the next free number.
    const QSignalBlocker block(spinner_);
    const QVariant lowest = keys.first();
    spinner_->setRange(lowest.isValid() ? lowest.toInt() : 0, int(keys.nextNumber()));
    return keys;
}

void BillEntryScreen::putNumber(qint64 number) {
    number_->setText(QString::number(number));
    // Blocked for the same reason: setting the shown number must not trigger stepTo.
    const QSignalBlocker block(spinner_);
    spinner_->setValue(int(number));
}

BillRef BillEntryScreen::shownBill() const {
    // During an entry, the entry's own bill is used whatever the number box shows; otherwise the
    // box's leading number is combined with the screen's bill type.
    if (entry_.active()) return entry_.bill();
    return {qint64(leadingNumber(number_->text())), billType()};
}

QVariant BillEntryScreen::shownKey() const { return QVariant(shownBill().number); }

qint64 BillEntryScreen::gridKey(int row) const { return gridText(grid_, row, keyColumn_).toLongLong(); }

// ---- one bill on screen ---------------------------------------------------------------------

void BillEntryScreen::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    if (mayShow(number)) showBill(number);
}

void BillEntryScreen::stepTo(qint64 number) {
    // The entry in progress is left before the permission check, so a step that mayShow refuses
    // still ends it.
    leaveEntry();
    if (!mayShow(number)) return;
    number_->setText(QString::number(number));
    showBill(number);
}

void BillEntryScreen::showBill(qint64 number) {
    number_->setReadOnly(false);
    beginShowing(number);
    entry_.noteShown({number, billType()});
    const bool found = loadShown(number);
    // A number with no stored bill blanks the form, shows missingBillStatus_ and puts the toolbar
    // in empty mode.
    if (!found) blankMissing();
    finishShowing();
    txtStatus(found ? 1 : missingBillStatus_);
    button_status(found ? ModeBrowsing : ModeEmpty);
    showDetails();
}

void BillEntryScreen::showDetails() {
    const QList<QStringList> rows = entry_.active() ? entryRows() : storedRows(shownBill());
    const int cursor = grid_->currentRow();
    grid_->setRowCount(0);
    fillGrid(grid_, rows);
    // The cursor is restored only when gridKeepsCursor_ is set, clamped to the last row: a cursor
    // on row 7 of a grid refilled with 3 rows lands on row 2, column 2.
    if (gridKeepsCursor_ && cursor >= 0 && !rows.isEmpty())
        grid_->setCurrentCell(std::min(cursor, int(rows.size()) - 1), 2);
}

// ---- the lines ------------------------------------------------------------------------------

// The line is loaded, and the next OK writes it back to that same line.
void BillEntryScreen::editLine(int row) {
    // beforeLineOpened runs even when no line ends up opened, for example with no row or no active
    // entry.
    beforeLineOpened();
    if (row < 0 || !entry_.active()) return;
    const qint64 key = gridKey(row);
    if (!entry_.loadLine(key)) return;
    const std::optional<StoredLine> stored = entry_.line(key);
    if (!stored) return;
    showOpenedLine(*stored);
}

void BillEntryScreen::deleteLine(int row) {
    if (!entry_.active() || entry_.count() == 0) return;
    // With no current row the key is 0, and mayDeleteLine decides what happens to it.
    const qint64 key = row >= 0 ? gridKey(row) : 0;
    if (!mayDeleteLine(key)) return;
    if (askConfirm({}, MsgIcon::None, lineDeleteNoIsDefault_, this)) entry_.deleteLine(key);
    // When the flag is set, the loaded line is forgotten whether or not the user confirmed the
    // delete.
    if (lineDeleteForgetsOpenedLine_) entry_.forgetLoadedLine();
    showDetails();
    linesChanged();
}

// ---- the toolbar ----------------------------------------------------------------------------

void BillEntryScreen::prepareNew(qint64) {
    // The typed number is passed to beginNew only when addTakesTypedNumber_ is set; the number
    // that beginNew returns is the one the form shows.
    const qint64 number = entry_.beginNew(billType(), addTakesTypedNumber_ ? number_->text() : QString());
    blankForNew(number);
    // The number of an entry in progress was fixed at Add.
    number_->setReadOnly(true);
    showDetails();
}

void BillEntryScreen::startEdit() {
    // When beginEdit refuses, its message is shown under kBillWarning and the screen stays as it
    // was.
    if (!acceptOrShow(entry_.beginEdit(shownBill()), this, {}, kBillWarning)) return;
    showDetails();  // the grid lists the entry's own copy of the lines
    RecordScreen::startEdit();
    number_->setReadOnly(true);
    editStarted();
}

bool BillEntryScreen::saveRecord(bool) {
    // The grid is disabled before the save and is not enabled again here, even when the save
    // fails.
    grid_->setEnabled(false);
    if (!saveShown()) return false;
    number_->setReadOnly(false);
    // A screen opened from the ledger clears the shared FromLedger flag and closes after a
    // successful save.
    if (FromLedger) {
        FromLedger = false;
        close();
    }
    return true;
}

bool BillEntryScreen::deleteRecord(const QVariant& key) {
    const BillRef bill{key.toLongLong(), billType()};
    // The delete is checked against the revision the entry noted when showBill displayed this
    // bill.
    return acceptOrShow(deleteBillChecked(dataFile(), entry_.family(), bill, entry_.shownRevision(bill)), this, {},
                        kBillWarning);
}

// Abandoning a new entry and abandoning an edit both discard the entry's copy in the same way.
void BillEntryScreen::abandonNewEntry() { entry_.abandon(); }
void BillEntryScreen::abandonEdit() { entry_.abandon(); }

}  // namespace bahi
