/*
 * Runs the bazaar-wise ledger as two pages stacked in one dialog. The bazaar page sits on top: a
 * find box filters the bazaars into a list, and the period is picked there. The ledger page lies
 * beneath it. Choosing a bazaar fills the party list with that bazaar's parties, hides the bazaar
 * page and shows the first party's ledger, and choosing another party rebuilds the grid through
 * ShowLedDetails. The chosen party's codes and opening balance are kept in gpCode_, headCode_ and
 * opnBalance_, so Show, the voucher drill-down and the next-party key can build the ledger again.
 * parties_ is filled in the same order as the party list, so a list row is also an index into it.
 */
#include "ledgers/screens/ledgerbazaar.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "ledgers/bazaarprint.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/dates.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

// The grid has 13 columns. Those given a width of 0 in showLedger are hidden but still hold the
// values that the keys and the drill-down read.
constexpr int kColumns = 13;
// Column 4 holds a sale line's mark. It is hidden, and the description box under the grid shows it
// for the current line.
constexpr int kMarkColumn = 4;
// Column 8 holds the line's transaction number, which Space uses to switch the mark.
constexpr int kTrNoColumn = 8;
// Column 10 holds the book type that is handed to the voucher screen on drill-down.
constexpr int kBookTypeColumn = 10;
const QString kWarning = QStringLiteral("Warning ...");

// The period labels show day, month and a two-digit year.
QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }

}  // namespace

Ledgerbazaar::Ledgerbazaar(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bazaar Wise Ledger"));
    // StackAll keeps both pages shown at once. Hiding the bazaar frame uncovers the ledger page,
    // and showing and raising it covers the ledger again.
    auto* stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);

    // The ledger page.
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("BAZAAR LEDGER REPORT"), page), 0, 0, 1, 4);
    comhead = makeComboBox(page, "comhead");
    AcHead = makeWidget<QListWidget>(page, "AcHead");
    Flex = makeWidget<QTableWidget>(page, "Flex");
    desc = makeWidget<QLineEdit>(page, "desc");
    desc->setEnabled(false);
    acLabel = makeWidget<QLabel>(page, "acLabel", QStringLiteral("AccountHead"));
    mcst = makeWidget<QLabel>(page, "mcst", QStringLiteral("CST"));
    fDate = makeWidget<QLabel>(page, "fDate", QStringLiteral("FROM"));
    tDate = makeWidget<QLabel>(page, "tDate", QStringLiteral("TO"));
    mstation = makeWidget<QLabel>(page, "mstation", QStringLiteral("Station"));
    mstation->hide();
    display = makeWidget<QPushButton>(page, "display", QStringLiteral("Show"));
    ok = makeWidget<QPushButton>(page, "ok", QStringLiteral("&Ok"));
    cmddostprint = makeWidget<QPushButton>(page, "cmddostprint", QStringLiteral("&Print Ledger"));
    CmdStatSummary = makeWidget<QPushButton>(page, "CmdStatSummary", QStringLiteral("Summary"));
    CmdStatSummary->hide();
    grid->addWidget(comhead, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("From date :"), page), 1, 1);
    grid->addWidget(fDate, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("To :"), page), 1, 3);
    grid->addWidget(tDate, 1, 4);
    grid->addWidget(AcHead, 2, 0, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("A/c Head :"), page), 2, 1);
    grid->addWidget(acLabel, 2, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("ST / CST No. :"), page), 3, 1);
    grid->addWidget(mcst, 3, 2, 1, 3);
    grid->addWidget(Flex, 4, 1, 1, 4);
    grid->addWidget(desc, 5, 1, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {display, cmddostprint, CmdStatSummary, ok}) buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 5);
    grid->addWidget(mstation, 7, 0);

    // The bazaar page, over the ledger page while shown.
    FrmStation = makeWidget<QFrame>(this, "FrmStation");
    // An opaque background stops the ledger page beneath from showing through the bazaar page.
    FrmStation->setAutoFillBackground(true);
    auto* sp = new QGridLayout(FrmStation);
    frdate = makeDateEdit(FrmStation, "frdate");
    trdate = makeDateEdit(FrmStation, "trdate");
    txtFindStation = makeWidget<QLineEdit>(FrmStation, "txtFindStation");
    ListStation = makeWidget<QListWidget>(FrmStation, "ListStation");
    sp->addWidget(new QLabel(QStringLiteral("Bazaar Wise Ledger"), FrmStation), 0, 0, 1, 4);
    sp->addWidget(new QLabel(QStringLiteral("From :"), FrmStation), 1, 0);
    sp->addWidget(frdate, 1, 1);
    sp->addWidget(new QLabel(QStringLiteral("To:"), FrmStation), 1, 2);
    sp->addWidget(trdate, 1, 3);
    sp->addWidget(txtFindStation, 2, 0, 1, 4);
    sp->addWidget(ListStation, 3, 0, 1, 4);

    stack->addWidget(page);
    stack->addWidget(FrmStation);
    // The screen opens on the bazaar page.
    stack->setCurrentWidget(FrmStation);

    Flex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flex->setSelectionMode(QAbstractItemView::ContiguousSelection);  // a line's first two cells

    // Keys: the bazaar page's chain, then the party list and the grid. Esc closes the screen only
    // from the from-date picker; Enter in the find box does nothing.
    auto* chain = new FieldChain(this, {frdate, trdate, txtFindStation, ListStation, AcHead, Flex});
    chain->setEnterAction(txtFindStation, {});
    chain->setEnterAction(ListStation, [this] { chooseBazaar(); });
    // Esc in the party list goes back to the bazaar page instead of closing the screen.
    chain->setEscAction(AcHead, [this] { showBazaarPage(); });
    chain->setEnterAction(Flex, [this] { Flex_DblClick(); });
    chain->setEscAction(Flex, {});
    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, ok, cmddostprint, CmdStatSummary}) pressOnEnter(b);
    keepOpenOnEsc(*this);
    // The find box: the focus colour and its text selected as it takes the focus; Down takes the
    // first bazaar into the list. On the ledger, Delete goes on to the next party and Space marks
    // the line's sale bill.
    useFocusBackColor(txtFindStation);
    selectAllOnFocus(txtFindStation);
    // With no bazaars listed, Down only moves the focus to the empty list.
    onKey(txtFindStation, Qt::Key_Down, [this] {
        if (ListStation->count() > 0) ListStation->setCurrentRow(0);
        ListStation->setFocus(Qt::OtherFocusReason);
    });
    onKey(Flex, Qt::Key_Delete, [this] { nextParty(); });
    onKey(Flex, Qt::Key_Space, [this] { TagTrueFalse(); });

    // Each edit refilters the bazaars, so the list follows every keystroke.
    connect(txtFindStation, &QLineEdit::textEdited, this, [this] { fillgroup(); });
    connect(ListStation, &QListWidget::itemDoubleClicked, this, [this] { chooseBazaar(); });
    connect(comhead, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { comhead_Click(); });
    // A party is chosen by a click or a move of the keyboard in the list, once each.
    onListChosen(
        *AcHead, this, [this](int) { AcHead_DblClick(); }, ListChoice::Move);
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });
    followLineText(Flex, kMarkColumn, desc);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { showBazaarPage(); });
    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(CmdStatSummary, &QPushButton::clicked, this, [this] { CmdStatSummary_Click(); });

    // Loading: the whole financial year, every bazaar, the parties of the first one.
    frdate->setDate(ledgerYearStart());
    trdate->setDate(ledgerYearEnd());
    showLedger();
    fillAccountHead();
    fDate->setText(shortDate(frdate->date()));
    tDate->setText(shortDate(trdate->date()));
    fillgroup();
    if (comhead->count() > 0) comhead->setCurrentIndex(0);  // the parties of the first bazaar
    txtFindStation->setFocus(Qt::OtherFocusReason);
}

void Ledgerbazaar::showBazaarPage() {
    FrmStation->show();
    FrmStation->raise();
    ListStation->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the bazaar combo and list from the find text. The combo's signals are blocked, so
// clearing and refilling it does not fire comhead_Click and empty the party list.
void Ledgerbazaar::fillgroup() {
    const QSignalBlocker block(comhead);
    comhead->clear();
    const QString cleaned = cleanFindText(txtFindStation->text());
    // The box is brought in line with the cleaned text, so what is searched is what the box shows.
    if (cleaned != txtFindStation->text()) txtFindStation->setText(cleaned);
    ListStation->clear();
    QList<Bazaar> bazaars;
    runReportingErrors(this, [&] { bazaars = findBazaars(dataFile(), cleaned); });
    // A red box shows that no bazaar matched; otherwise the box keeps the focus colour.
    setBackColor(txtFindStation, bazaars.isEmpty() ? QColor(255, 0, 0) : kFocusBackColor);
    for (const Bazaar& b : bazaars) {
        comhead->addItem(b.name, b.id);
        addKeyedItem(ListStation, b.name, b.id);
    }
    // No bazaar is left selected. A later selection, even of the first one, is then a real change
    // and fires comhead_Click.
    comhead->setCurrentIndex(-1);
    // The combo keeps room for the longest bazaar name and its arrow.
    int longest = 0;
    for (const Bazaar& b : bazaars) longest = qMax(longest, comhead->fontMetrics().horizontalAdvance(b.name));
    // For example, a longest name 150 pixels wide and a 16-pixel scroll-bar extent give a minimum
    // width of 190.
    comhead->setMinimumWidth(longest + comhead->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
}

// Loads every ledger head into the party list and parties_, replacing what a bazaar had put there.
// A failure is reported and leaves both empty.
void Ledgerbazaar::fillAccountHead() {
    const QSignalBlocker block(AcHead);
    AcHead->clear();
    parties_.clear();
    runReportingErrors(this, [&] { parties_ = allLedgerHeads(dataFile()); });
    for (const BazaarParty& p : parties_) AcHead->addItem(p.listText());
}

// Empties the grid and gives it its headers and widths. ShowLedDetails calls it before each fill,
// so no rows from the last party remain.
void Ledgerbazaar::showLedger() {
    Flex->clear();
    Flex->setRowCount(0);
    Flex->setColumnCount(kColumns);
    Flex->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Vr.No."), QStringLiteral("Date"),
                                     QStringLiteral("Particulars"), QStringLiteral("Tag"), QStringLiteral("Debit"),
                                     QStringLiteral("Credit"), QStringLiteral("Balance"), QString(), QString(),
                                     QString(), QString(), QString()});
    // A width of 0 hides the column: the mark (4), the transaction number (8), the book type (10)
    // and columns 9, 11 and 12.
    const int widths[kColumns] = {700, 1000, 1700, 2000, 0, 2000, 2000, 2400, 0, 0, 0, 0, 0};
    for (int c = 0; c < kColumns; ++c) {
        Flex->setColumnWidth(c, pixels(widths[c]));
        Flex->setColumnHidden(c, widths[c] == 0);
    }
    fitGridToColumns(Flex);
}

// Fills the party list with the selected bazaar's parties. With no bazaar selected, the list is
// only emptied and parties_ is left as it was; AcHead_DblClick then finds no current row and does
// nothing.
void Ledgerbazaar::comhead_Click() {
    const QSignalBlocker block(AcHead);
    AcHead->clear();
    if (comhead->currentIndex() < 0) return;
    QList<BazaarParty> parties;
    runReportingErrors(this, [&] { parties = bazaarParties(dataFile(), comboKey(comhead)); });
    // The parties are fetched into a local list first, so a failed query leaves parties_ empty
    // rather than partly filled.
    parties_ = parties;
    for (const BazaarParty& p : parties_) AcHead->addItem(p.listText());
}

// A bazaar counts only when its list row is both current and selected.
void Ledgerbazaar::chooseBazaar() {
    QListWidgetItem* item = ListStation->currentItem();
    if (!item || !item->isSelected()) return;
    showLedger();
    const int at = indexOfKey(comhead, item->data(Qt::UserRole));
    if (at >= 0) {
        // Selecting the index the combo already has emits no change, so the party list is refilled
        // directly.
        if (at == comhead->currentIndex())
            comhead_Click();
        else
            comhead->setCurrentIndex(at);
    }
    FrmStation->hide();
    // When there are parties, the first one's ledger is built at once. If that ledger has at least
    // its opening line, the line's first two cells are selected in the grid.
    if (AcHead->count() > 0) {
        AcHead->setCurrentRow(0);
        AcHead_DblClick();
        if (Flex->rowCount() >= 1) {  // the opening line at least: its first two cells selected
            Flex->setCurrentCell(0, 0);
            Flex->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
            Flex->setFocus(Qt::OtherFocusReason);
        }
    }
    AcHead->setFocus(Qt::OtherFocusReason);
}

// The list row indexes parties_ because both were filled together in the same order. A row outside
// it, such as -1 with nothing current, does nothing.
void Ledgerbazaar::AcHead_DblClick() {
    const int p = AcHead->currentRow();
    if (p < 0 || p >= parties_.size()) return;
    acLabel->setText(AcHead->item(p)->text());
    AcHead->setVisible(true);
    gpCode_ = parties_[p].gpCode;
    headCode_ = parties_[p].headCode;
    opnBalance_ = parties_[p].opnBalance;
    // chosen_ lets Show rebuild for the stored party; nothing in this file sets it back.
    chosen_ = true;
    ShowLedDetails(gpCode_, headCode_, frdate->date(), trdate->date(), opnBalance_);
}

// Builds the party's ledger for the period and writes it into the grid. Row 0 is the opening
// balance, and each ledger line goes one row below its index. Everything runs inside
// runReportingErrors. The grid is cleared only after the build, so if building fails the error is
// shown and the previous grid stays as it was.
void Ledgerbazaar::ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                                  double opnBalance) {
    runReportingErrors(this, [&] {
        const BazaarLedger l = buildBazaarLedger(dataFile(), gpCode, headCode, from, to, opnBalance);
        // A null CST leaves the previous party's number on the label.
        if (!l.cst.isNull()) mcst->setText(l.cst);
        showLedger();
        Flex->setRowCount(int(l.lines.size() + 1));
        const double o = l.ledger.opening();
        setGridText(Flex, 0, 2, QStringLiteral("Opening Balance"));
        // A positive opening is a debit. Anything else, zero included, goes to the credit column
        // negated: an opening of -250 shows 250 as credit and the balance as 250 Cr.
        if (o > 0) {
            setGridText(Flex, 0, 5, ledgerAmountText(o));
            setGridText(Flex, 0, 7, ledgerAmountText(o) + QStringLiteral(" Dr."));
        } else {
            setGridText(Flex, 0, 6, ledgerAmountText(-o));
            setGridText(Flex, 0, 7, ledgerAmountText(-o) + QStringLiteral(" Cr."));
        }
        for (int i = 0; i < l.lines.size(); ++i) {
            const HeadLedgerRow& row = l.lines[i].row;
            const int r = i + 1;
            setGridText(Flex, r, 0, GetBookPrefix(row.vrType));
            setGridText(Flex, r, 1, QString::number(row.vrNo));
            setGridText(Flex, r, 2, dmyText(row.vrDate));
            setGridText(Flex, r, 3, row.particulars.trimmed() + row.particular3.trimmed());
            setGridText(Flex, r, kMarkColumn, l.lines[i].mark);
            // A zero amount leaves both the debit and the credit cells empty.
            if (row.amount > 0)
                setGridText(Flex, r, 5, ledgerAmountText(row.amount));
            else if (row.amount < 0)
                setGridText(Flex, r, 6, ledgerAmountText(-row.amount));
            setGridText(Flex, r, 7, runningBalanceText(row.balance));
            setGridText(Flex, r, kTrNoColumn, QString::number(row.trNo));
            // A line without a book type stores 0.
            setGridText(Flex, r, kBookTypeColumn, QString::number(row.bookType.value_or(0)));
            // The mark is drawn in red; it is coloured only if the mark cell has an item.
            if (QTableWidgetItem* it = Flex->item(r, kMarkColumn)) it->setForeground(QColor(255, 0, 0));
        }
        Flex->setCurrentCell(0, 0);
    });
}

// Rebuilds the stored party's ledger for the period now in the pickers and copies those dates to
// the labels. With no party chosen, it only warns.
void Ledgerbazaar::display_Click() {
    if (!headChosenOrTold(chosen_, this)) return;
    fDate->setText(shortDate(frdate->date()));
    tDate->setText(shortDate(trdate->date()));
    ShowLedDetails(gpCode_, headCode_, frdate->date(), trdate->date(), opnBalance_);
}

void Ledgerbazaar::nextParty() {
    // On the last party, Delete does nothing.
    const int next = AcHead->currentRow() + 1;
    if (next >= AcHead->count()) return;
    AcHead->setCurrentRow(next);
    AcHead_DblClick();
}

void Ledgerbazaar::TagTrueFalse() {
    const int r = Flex->currentRow();
    // Row 0, the opening line, has no bill to mark, and neither does -1, when no row is current.
    if (r < 1) return;
    runReportingErrors(this, [&] {
        MarkResult mark;
        // The transaction number comes from hidden column 8. A refusal is shown as a warning, and
        // the grid cell changes only when the mark is reported changed.
        const SaveResult<> res = toggleSettledMark(dataFile(), gridText(Flex, r, kTrNoColumn).toLongLong(), &mark);
        if (!acceptOrShow(res, this, {}, kWarning, MsgIcon::Warning)) return;
        if (mark.changed) setGridText(Flex, r, kMarkColumn, mark.mark);
    });
}

void Ledgerbazaar::Flex_DblClick() {
    // Only user 1 may open vouchers from this ledger.
    if (UserId != 1) return;
    // Receipts do not open from this ledger.
    openLineVoucher(this, Flex, DrillScope::HeadLedger, {0, 1, kBookTypeColumn, 2}, QStringLiteral("frmReceipts"));
    // After the voucher screen closes, the hand-over is ended and the party's ledger is built
    // again, so any edit made there shows.
    endDrillDown();
    AcHead_DblClick();
}

void Ledgerbazaar::cmddostprint_Click() {
    // The ledger text goes to the bazaar ledger file and is shown in the text-print window, headed
    // by the period, the party label and the station label.
    showPagedText(kBazaarLedgerFile, this, [this](PagedText& out) {
        writeBazaarLedgerText(out, dataFile(), {frdate->date(), trdate->date(), acLabel->text(), mstation->text()});
    });
}

void Ledgerbazaar::CmdStatSummary_Click() {
    // The summary needs a current bazaar in the bazaar list, whose key and name it prints with the
    // period.
    QListWidgetItem* item = ListStation->currentItem();
    if (!item) {
        msgBox(QStringLiteral("Please select a bazaar ..."), MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    showPagedText(kBazaarLedgerFile, this, [&](PagedText& out) {
        writeBazaarSummary(out, dataFile(), item->data(Qt::UserRole).toLongLong(), item->text(), frdate->date(),
                           trdate->date());
    });
}

}  // namespace bahi

// Registers the dialog in the screen registry under the name "Ledgerbazaar".
BAHI_REGISTER_SCREEN("Ledgerbazaar", bahi::Ledgerbazaar)
