#pragma once
// BillEntryScreen: the entry flow every bill screen shares, whatever its family's fields. It
// holds the entry in progress (BillEntry) and runs, over the family's number box, spinner and
// line grid:
//   - showing a bill: the revision the screen saw is noted (what an edit or delete compares
//     with), the family loads its header or blanks a number without a bill, and the grid lists
//     the bill's saved lines, or the entry's own draft while an entry is open;
//   - the lines: a double-click (or the family's key) opens the line whose key is in the grid's
//     key column so that the next OK writes it back; Delete removes it after the question;
//   - Add fixes the number, Edit starts from the bill as shown and is refused when it changed,
//     the save goes through the family's logic, Delete removes the bill as shown, and leaving
//     an entry unsaved drops its draft.
//
// A family's screen makes and lays out its own controls, hands the three shared ones to
// setEntryControls, and provides the steps below that differ.

#include "bills/billlines.h"
#include "common/recordkeys.h"
#include "common/screens/recordscreen.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace bahi {

class BillEntryScreen : public RecordScreen {
    Q_OBJECT
public:
    ~BillEntryScreen() override;

    // Shows the bill of the number the key leads with, when the family lets it be shown.
    void show_form(const QVariant& key) override;
    // The grid: the entry's lines while an entry is open, else the shown bill's saved lines.
    void showDetails() override;

protected:
    BillEntryScreen(ScreenFamily screenFamily, const BillFamily& family, QWidget* parent);

    // The number box, the spinner that steps through the numbers, the line grid and the grid
    // column that holds each line's key. A double-click on a row opens its line, Delete removes
    // the line under the cursor, and the spinner shows the bill it steps to.
    void setEntryControls(QLineEdit* number, QSpinBox* spinner, QTableWidget* grid, int keyColumn);

    // ---- the steps a family provides ----
    // The type of the bills shown (the sale type; 0 for a family with one series).
    virtual int billType() const { return 0; }
    // Whether the bill of the number may be shown (a printed bill asks its password first).
    virtual bool mayShow(qint64 number) {
        Q_UNUSED(number);
        return true;
    }
    // Around loading a bill: before it, loading it into the fields (false when the number has
    // no bill), the fields of a number without a bill, and after either.
    virtual void beginShowing(qint64 number) { Q_UNUSED(number); }
    virtual bool loadShown(qint64 number) = 0;
    virtual void blankMissing() = 0;
    virtual void finishShowing() {}
    // The grid's rows: of the entry's draft lines, and of a stored bill's saved lines.
    virtual QList<QStringList> entryRows() const = 0;
    virtual QList<QStringList> storedRows(const BillRef& bill) const = 0;
    // A line opened for editing (its stored values) is put into the line fields.
    virtual void beforeLineOpened() {}
    virtual void showOpenedLine(const StoredLine& line) = 0;
    // Whether the line under the cursor (key 0: none) may be deleted; a refusal is shown.
    virtual bool mayDeleteLine(qint64 key) = 0;
    // The totals after the lines changed.
    virtual void linesChanged() = 0;
    // Add: the fields of the new bill of the number fixed.
    virtual void blankForNew(qint64 number) = 0;
    // After Edit opened the shown bill.
    virtual void editStarted() {}
    // Gathers the bill, saves it through the family's logic and shows a refusal; true when saved.
    virtual bool saveShown() = 0;

    // ---- shared pieces for the family's steps ----
    void showBill(qint64 number);
    // The spinner moved to the number: an entry in progress is left and that bill shown.
    void stepTo(qint64 number);
    // The run's numbers of the family's type as the record keys, and the spinner's range from
    // the lowest bill to the highest plus one.
    RecordKeys loadNumbers();
    // The number box and the spinner (quietly) show the number.
    void putNumber(qint64 number);
    BillRef shownBill() const;
    qint64 gridKey(int row) const;
    void editLine(int row);
    void deleteLine(int row);

    // RecordScreen's steps.
    QVariant shownKey() const override;
    void prepareNew(qint64 number) override;
    void startEdit() override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void abandonNewEntry() override;
    void abandonEdit() override;

    BillEntry entry_;

    // ---- what the families do differently, as data ----
    // Add takes a free number typed into the number box (else always the next number).
    bool addTakesTypedNumber_ = false;
    // The grid's cursor stays on its row (or the last one) when the grid is filled again.
    bool gridKeepsCursor_ = false;
    // The question before a line is deleted has No as its default button.
    bool lineDeleteNoIsDefault_ = false;
    // After the question, Yes or No, no line stays opened: the next OK adds a line.
    bool lineDeleteForgetsOpenedLine_ = false;
    // The status a number without a bill shows (txtStatus).
    int missingBillStatus_ = 2;

private:
    QLineEdit* number_ = nullptr;
    QSpinBox* spinner_ = nullptr;
    QTableWidget* grid_ = nullptr;
    int keyColumn_ = 0;
};

// The title of the bill screens' refusals and messages.
inline const QString kBillWarning = QStringLiteral("Warning ...");

}  // namespace bahi
