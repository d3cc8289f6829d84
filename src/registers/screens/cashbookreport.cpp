/*
 * Shows the cash book of one cash book head over a period in a grid, and prints it. Choosing a
 * book in the list, or pressing Show, runs BuildCashBook. BuildCashBook fills the work table
 * through fillCashBook, puts the opening line in row 0 and restarts the WorkTableFeed, which
 * brings in the remaining lines and colours each one through colourLine. A successful build sets
 * built_, which Print requires. Print takes its totals from cashPrintTotals and its opening
 * balance from the grid. DOS Print writes the day-wise text for the pickers' period.
 */
#include "registers/screens/cashbookreport.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "common/screens/worktablefeed.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "print/screens/reportcontrol.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

namespace {

// Background of receipt lines, which have a Debit amount.
const QColor kDebitRow(255, 223, 159);
// Background of payment lines, whose Credit is not the text of 0.
const QColor kCreditRow(235, 237, 191);

// A line's colours from its cells: receipts and payments on their backs (an amount of 0 on
// neither), a balance in credit bold and red.
void colourLine(QTableWidget* grid, int row, const QStringList& cells) {
    // A non-empty Debit cell (column 4) makes the line a receipt. Otherwise the line is a payment
    // unless its Credit cell (5) reads as cashAmountText(0); such a line gets no colour. Column 0
    // is never painted.
    const bool receipt = !cells.at(4).isEmpty();
    if (receipt || cells.at(5) != cashAmountText(0))
        for (int c = 1; c < kCashBookColumns; ++c)
            if (QTableWidgetItem* item = grid->item(row, c)) item->setBackground(receipt ? kDebitRow : kCreditRow);
    if (cells.at(6).endsWith(QLatin1String(" Cr"))) {
        if (QTableWidgetItem* item = grid->item(row, 6)) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setForeground(QColor(255, 0, 0));
        }
    }
}

}  // namespace

CashBookreport::CashBookreport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CashBookreport"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    setFixedSize(pixels(12000), pixels(8400));

    placeAt(makeBooksTitle(this, "Label4", QStringLiteral("CASH BOOK"), 14.25), 4800, 60, 2400, 375);
    placeAt(makeWidget<QLabel>(this, "Label3", QStringLiteral("Select an option :")), 120, 480, 2200, 285);
    selbok = makeWidget<QListWidget>(this, "selbok");
    placeAt(selbok, 120, 780, 2800, 1500);
    placeAt(makeWidget<QLabel>(this, "Label1", QStringLiteral("From :")), 3120, 540, 700, 285);
    frdate = makeDateEdit(this, "frdate");
    placeAt(frdate, 3840, 480, 1600, 345);
    placeAt(makeWidget<QLabel>(this, "Label2", QStringLiteral("To :")), 5640, 540, 500, 285);
    trdate = makeDateEdit(this, "trdate");
    placeAt(trdate, 6180, 480, 1600, 345);
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    placeAt(display, 7980, 450, 1100, 405);
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("&Ok"));
    markLeaves(ok);
    placeAt(ok, 9240, 450, 1100, 405);
    bokname = makeWidget<QLabel>(this, "bokname", QStringLiteral("Book name"));
    placeAt(bokname, 3120, 1020, 4000, 285);
    fromdate = makeWidget<QLabel>(this, "fromdate", QStringLiteral("From date"));
    placeAt(fromdate, 3120, 1380, 2400, 285);
    todate = makeWidget<QLabel>(this, "todate", QStringLiteral("To date"));
    placeAt(todate, 5640, 1380, 2400, 285);
    booktype = makeWidget<QLabel>(this, "booktype", QStringLiteral("Book Type"));
    placeAt(booktype, 8160, 1380, 1500, 285);
    Flex = makeWidget<QTableWidget>(this, "Flex");
    // The row lambda reads book_ each time it is called, so the feed uses the codes of the book
    // chosen at that moment; with no book, both codes are 0.
    feed_ = new WorkTableFeed(
        Flex, []() -> Database& { return dataFile(); }, cashReportWindowSql(),
        [this](const Statement& row) {
            return cashReportCells(row, book_ ? book_->gpCode : 0, book_ ? book_->headCode : 0);
        },
        colourLine);
    placeAt(Flex, 120, 2400, 11760, 4320);
    // Columns 7 to 9 have width 0; followLineText shows column 9 of the current line in the
    // Particulars box.
    setGridColumns(Flex, {{QString(), 0},
                          {QStringLiteral("Vr.No."), 700},
                          {QStringLiteral("Date"), 1100},
                          {QStringLiteral("Account Head"), 4000},
                          {QStringLiteral("Debit"), 1700},
                          {QStringLiteral("Credit"), 1700},
                          {QStringLiteral("Balance"), 2000},
                          {QStringLiteral("GpCode"), 0},
                          {QStringLiteral("Headcode"), 0},
                          {QStringLiteral("Particulars"), 0}});
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1", QStringLiteral("Particulars"));
    placeAt(Frame1, 120, 6780, 6000, 900);
    particular = makeWidget<QLineEdit>(Frame1, "particular");
    particular->setReadOnly(true);
    placeAt(particular, 120, 360, 5760, 405);
    txtTotDr = makeWidget<QLineEdit>(this, "txtTotDr");
    placeAt(txtTotDr, 6480, 6840, 1700, 345);
    txtTotCr = makeWidget<QLineEdit>(this, "txtTotCr");
    placeAt(txtTotCr, 8280, 6840, 1700, 345);
    Picture1 = makeWidget<QPushButton>(this, "Picture1", QStringLiteral("Print"));
    placeAt(Picture1, 6480, 7560, 1300, 405);
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("DOS Print"));
    placeAt(CmdPrint, 7920, 7560, 1300, 405);
    txtTotDr->setReadOnly(true);
    txtTotCr->setReadOnly(true);
    noAutoDefaultUnder(this);
    followLineText(Flex, 9, particular);

    // A book is chosen by a click or by the keyboard (a move in the list, or Enter).
    onListChosen(*selbok, this, [this](int row) { selbok_Click(row); });
    connect(display, &QPushButton::clicked, this, [this] { BuildCashBook(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Picture1, &QPushButton::clicked, this, [this] { Picture1_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });

    // When the books year cannot be opened, the screen stays empty: no books are loaded and
    // nothing is built.
    if (!openBooksYear(this, frdate, trdate)) return;
    // If reading the heads fails, books_ stays empty and the list shows nothing.
    runReportingErrors(this, [&] { books_ = bookHeads(dataFile(), 1); });
    for (const BookHead& b : books_) selbok->addItem(b.name);
    // The first book is chosen and built at once, so the grid is filled when the screen opens.
    if (!books_.isEmpty()) {
        selbok->setCurrentRow(0);
        selbok_Click(0);
    }
}

void CashBookreport::selbok_Click(int index) {
    // An index outside books_, such as -1 from an emptied list, is ignored.
    if (index < 0 || index >= books_.size()) return;
    book_ = books_.at(index);
    BuildCashBook();
}

void CashBookreport::BuildCashBook() {
    // Nothing happens until a book has been chosen. The labels are set before the query runs, so
    // they change even when it fails.
    if (!book_) return;
    const QDate from = frdate->date();
    const QDate to = trdate->date();
    bokname->setText(book_->name);
    fromdate->setText(QStringLiteral("From : ") + formatDate(from, QStringLiteral("dd-mm-yyyy")));
    todate->setText(QStringLiteral("To : ") + formatDate(to, QStringLiteral("dd-mm-yyyy")));
    CashBookTotals totals;
    const bool done = runReportingErrors(this, [&] {
        totals = fillCashBook(dataFile(), book_->gpCode, book_->headCode, from, to);
        // Row 0 receives the opening line. The feed then fills from row 1, starting at the work
        // table's row totals.openingRow.
        fillLedgerGrid(Flex, cashOpeningCells(totals.opening), {});
        feed_->restart(1, totals.openingRow);
    });
    // On failure the totals boxes keep their old values and built_ is left as it was.
    if (!done) return;
    // When the period has no lines, the Book Type label keeps its previous text.
    if (totals.lines > 0) booktype->setText(totals.lastBookType ? QString::number(*totals.lastBookType) : QString());
    txtTotDr->setText(plainNumber(fromMoney(totals.debits)));
    txtTotCr->setText(plainNumber(fromMoney(totals.credits)));
    built_ = true;
}

void CashBookreport::Picture1_Click() {
    // Requires a successful build earlier in this screen's life.
    if (!built_) {
        msgBox(QStringLiteral("Please Check out for Account Head..."), MsgButtons::Ok, MsgIcon::Information, QString(),
               this);
        return;
    }
    if (!runReportingErrors(this, [&] {
            // When cashPrintTotals gives nothing, printTotals_ keeps the totals of the previous
            // print.
            if (const auto totals = cashPrintTotals(dataFile())) printTotals_ = *totals;
        }))
        return;
    ReportControl cr;
    runReportPrint(PrintErrorVariant::A, [] {}, [&] {
        cr.ReportFileName = programFile(QString::fromLatin1(kCashBookTemplate));
        cr.DataFiles = {programFile(DataFileName)};
        cr.FreshData = true;
        cr.WindowState = 2;
        // gridText(Flex, 0, 6) is the Balance cell of row 0, the opening line, so the grid must
        // have been built before printing.
        cr.Formulas = cashBookFormulas(frdate->date(), trdate->date(), gridText(Flex, 0, 6), book_ ? book_->name : QString(),
                                       printTotals_, CompanyName);
        cr.Action = 1;
    });
}

void CashBookreport::CmdPrint_Click() {
    // The text is written from the data file for the pickers' period; the chosen book is not
    // passed.
    showPagedText(QString::fromLatin1(kCashBookTextFile), this, [this](PagedText& out) {
        writeCashBookText(out, dataFile(), CompanyName, frdate->date(), trdate->date());
    });
}

}  // namespace bahi

// Registers the dialog under the name "CashBookreport" for the screen registry.
BAHI_REGISTER_SCREEN("CashBookreport", bahi::CashBookreport)
