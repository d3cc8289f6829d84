/*
 * Shows a cash book summarised by day for one book and a period, and prints that summary from the
 * data file. The chosen book lives in a file-level optional that outlives the dialog, so Show on a
 * later screen in the same run reuses the last book until forgetChosenBook clears it. Choosing a
 * book hides the list and builds. BuildCashSummary computes the summary with buildCashSummary,
 * stores it with fillCashBookSummary and reads it back with readCashBookSummary for the grid, so
 * the grid shows what the data file holds. Print uses only the dates and the company name.
 */
#include "registers/screens/cashbooksummary.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/dates.h"
#include "platform/programfolder.h"
#include "print/screens/reportcontrol.h"
#include "registers/cashsummary.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

namespace bahi {

namespace {
// The book chosen last in the run: it outlives the screen.
std::optional<BookHead> chosenBook;
}  // namespace

// After this, Show does nothing until a book is picked again.
void CashBookSummary::forgetChosenBook() { chosenBook.reset(); }

CashBookSummary::CashBookSummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CashBookSummary"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    setFixedSize(pixels(10200), pixels(7800));

    placeAt(makeBooksTitle(this, "Label4", QStringLiteral("Cash Book Summary"), 14.25), 3600, 60, 3600, 375);
    placeAt(makeWidget<QLabel>(this, "Label3", QStringLiteral("Select an option :")), 120, 540, 2200, 285);
    placeAt(makeWidget<QLabel>(this, "Label1", QStringLiteral("From :")), 2400, 540, 700, 285);
    frdate = makeDateEdit(this, "frdate");
    placeAt(frdate, 3120, 480, 1600, 345);
    placeAt(makeWidget<QLabel>(this, "Label2", QStringLiteral("To date :")), 4920, 540, 900, 285);
    trdate = makeDateEdit(this, "trdate");
    placeAt(trdate, 5880, 480, 1600, 345);
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    placeAt(display, 7680, 450, 1100, 405);
    bokname = makeWidget<QLabel>(this, "bokname", QStringLiteral("Book name"));
    placeAt(bokname, 120, 1020, 4000, 285);
    fromdate = makeWidget<QLabel>(this, "fromdate", QStringLiteral("from date"));
    placeAt(fromdate, 4200, 1020, 2400, 285);
    todate = makeWidget<QLabel>(this, "todate", QStringLiteral("to date"));
    placeAt(todate, 6720, 1020, 2400, 285);
    booktype = makeWidget<QLabel>(this, "booktype", QStringLiteral("Book Type"));
    placeAt(booktype, 120, 1380, 1500, 285);
    Flex = makeWidget<QTableWidget>(this, "Flex");
    placeAt(Flex, 120, 1800, 9960, 4200);
    setGridColumns(Flex, {{QString(), 0},
                          {QStringLiteral("Date"), 2500},
                          {QStringLiteral("Op. Bal."), 0},
                          {QStringLiteral("Debit"), 2000},
                          {QStringLiteral("Credit"), 2000},
                          {QStringLiteral("Balance"), 2000},
                          {QString(), 0},
                          {QString(), 0},
                          {QString(), 0},
                          {QString(), 0}});
    // The list is placed over the grid and raised so it stays on top until a choice hides it.
    selbok = makeWidget<QListWidget>(this, "selbok");
    placeAt(selbok, 3600, 2400, 3000, 2400);
    selbok->raise();
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1", QStringLiteral("Particulars"));
    placeAt(Frame1, 120, 6120, 6000, 900);
    particular = makeWidget<QLineEdit>(Frame1, "particular");
    particular->setReadOnly(true);
    placeAt(particular, 120, 360, 5760, 405);
    Picture1 = makeWidget<QPushButton>(this, "Picture1", QStringLiteral("Print"));
    placeAt(Picture1, 6480, 7200, 1300, 405);
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("&Ok"));
    markLeaves(ok);
    placeAt(ok, 7920, 7200, 1300, 405);
    noAutoDefaultUnder(this);
    // Moving in the grid empties the Particulars box; nothing shown here fills it.
    connect(Flex, &QTableWidget::currentCellChanged, particular, &QLineEdit::clear);
    // The list hides when it loses the focus.
    onFocusLeft(selbok, [this](Qt::FocusReason) { selbok->hide(); });

    // A book is chosen by a click, or by Enter on the book the arrows highlight (the list closes on
    // its choice, so a move alone chooses nothing).
    onListChosen(*selbok, this, [this](int row) { selbok_Click(row); }, ListChoice::Enter);
    connect(display, &QPushButton::clicked, this, [this] { BuildCashSummary(); });
    connect(Picture1, &QPushButton::clicked, this, [this] { Picture1_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // When the books year cannot be opened, no books are listed.
    if (!openBooksYear(this, frdate, trdate)) return;
    runReportingErrors(this, [&] { books_ = bookHeads(dataFile(), 1); });
    for (const BookHead& b : books_) selbok->addItem(b.name);
    // The list opens visible and focused, and nothing is built on opening, even when a book was
    // remembered from an earlier screen.
    selbok->setVisible(true);
    selbok->setFocus();
}

void CashBookSummary::selbok_Click(int index) {
    // Indexes outside books_ are ignored.
    if (index < 0 || index >= books_.size()) return;
    // The book is stored before the list hides, so the build that follows uses it.
    chosenBook = books_.at(index);
    selbok->hide();
    BuildCashSummary();
}

void CashBookSummary::BuildCashSummary() {
    // Without a book chosen earlier in the run, Show does nothing.
    if (!chosenBook) return;
    const QDate from = frdate->date();
    const QDate to = trdate->date();
    bokname->setText(chosenBook->name);
    fromdate->setText(QStringLiteral("From : ") + formatDate(from, QStringLiteral("dd-mm-yyyy")));
    todate->setText(QStringLiteral("To : ") + formatDate(to, QStringLiteral("dd-mm-yyyy")));
    QList<CashSummaryDay> days;
    const bool done = runReportingErrors(this, [&] {
        // The summary is written into the data file before it is read back, so the grid reflects
        // the stored rows.
        fillCashBookSummary(dataFile(), buildCashSummary(dataFile(), chosenBook->gpCode, chosenBook->headCode, from, to));
        days = readCashBookSummary(dataFile());
    });
    // After a failure the grid keeps its previous contents.
    if (done) fillGrid(Flex, days, cashSummaryCells);
}

// No build is required first; the report prints whatever summary the data file holds.
void CashBookSummary::Picture1_Click() {
    ReportControl cr;
    runReportPrint(PrintErrorVariant::A, [] {}, [&] {
        cr.ReportFileName = programFile(QString::fromLatin1(kCashSummaryTemplate));
        cr.DataFiles = {programFile(DataFileName)};
        cr.FreshData = true;
        cr.WindowState = 2;
        cr.Formulas = cashSummaryFormulas(frdate->date(), trdate->date(), CompanyName);
        cr.Action = 1;
    });
}

}  // namespace bahi

// Registers the dialog under the name "CashBookSummary" for the screen registry.
BAHI_REGISTER_SCREEN("CashBookSummary", bahi::CashBookSummary)
