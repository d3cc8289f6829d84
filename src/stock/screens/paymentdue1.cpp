/*
 * Shows what customers owe as on a date, split into four age columns, with totals under the grid
 * and a name and a bazaar filter. Changing the date calls showdetail, which rebuilds the due data
 * for that date, sets the four totals and shows the full list. The name box and the bazaar list
 * only re-query the rebuilt data through dueRows, so the totals keep their full-list figures.
 * placeTotals keeps each total box under its grid column, driven by header, scroll-bar and
 * event-filter signals. "&Print" writes the text report with the current date and filters.
 */
#include "stock/screens/paymentdue1.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "stock/paymentdue.h"
#include "stock/screens/stockscreenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace bahi {

PaymentDue1::PaymentDue1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PaymentDue1"));
    setWindowTitle(QString());
    useSetupLook(this);
    auto* Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Payment Due"));
    Label1->setStyleSheet(QStringLiteral("color: white; font-size: 14pt;"));
    AsDate = makeDateEdit(this, "AsDate");
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1", QStringLiteral("Payment due from customer"));
    mFindParty = makeWidget<QLineEdit>(Frame1, "mFindParty");
    upperCaseAsTyped(mFindParty);
    mstation = makeComboBox(Frame1, "mstation", true);
    dropDownOnLetters(*mstation);
    MSFlexGrid1 = makeWidget<QTableWidget>(Frame1, "MSFlexGrid1");
    totalsRow_ = makeWidget<QWidget>(Frame1, "totalsRow");
    totalCaption_ = makeWidget<QLabel>(totalsRow_, "Label4", QStringLiteral("Total :"));
    mtotal1 = makeWidget<QLineEdit>(totalsRow_, "mtotal1");
    mtotal2 = makeWidget<QLineEdit>(totalsRow_, "mtotal2");
    mtotal3 = makeWidget<QLineEdit>(totalsRow_, "mtotal3");
    mtotal4 = makeWidget<QLineEdit>(totalsRow_, "mtotal4");
    mprint = makeWidget<QPushButton>(Frame1, "mprint", QStringLiteral("&Print"));
    mexit = makeWidget<QPushButton>(Frame1, "mexit", QStringLiteral("&Exit"));
    markLeaves(mexit);

    auto* top = new QHBoxLayout;
    top->addWidget(makeWidget<QLabel>(this, "Label2", QStringLiteral("As on Date :")));
    top->addWidget(AsDate);
    top->addStretch(1);
    top->addWidget(Label1);
    auto* frame = new QGridLayout(Frame1);
    addCaptioned(frame, 0, 0, QStringLiteral("Find Party Name :"), mFindParty);
    addCaptioned(frame, 0, 2, QStringLiteral("Bazaar :"), mstation, 3);
    frame->addWidget(MSFlexGrid1, 1, 0, 1, 6);
    // The totals stand under the grid's four age columns and follow them when a column is
    // resized or the grid scrolls sideways.
    for (QLineEdit* total : {mtotal1, mtotal2, mtotal3, mtotal4}) total->setReadOnly(true);
    // The strip has no layout of its own; its height is fixed to one total box's so placeTotals
    // can set each box's geometry by hand.
    totalsRow_->setFixedHeight(mtotal1->sizeHint().height());
    frame->addWidget(totalsRow_, 2, 0, 1, 6);
    const QHeaderView* header = MSFlexGrid1->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { placeTotals(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeTotals(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTotals(); });
    // Resizes, moves and shows of the grid or the strip also re-place the totals, through
    // eventFilter.
    MSFlexGrid1->installEventFilter(this);
    totalsRow_->installEventFilter(this);
    frame->addWidget(mprint, 3, 4);
    frame->addWidget(mexit, 3, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame1);
    // Wide enough for the grid's widest columns (the name filter's 6500-twip party column).
    resize(qMax(820, pixels(0 + 6500 + 4 * 1500) + 90), 560);

    noAutoDefaultUnder(this);
    pressOnEnter(mprint);
    pressOnEnter(mexit);
    connect(mprint, &QPushButton::clicked, this, [this] { mprint_Click(); });
    connect(mexit, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
    });
    // The date is set and the first list shown before the signals are connected, so this setDate
    // does not trigger a second showdetail.
    AsDate->setDate(QDate::currentDate());
    showdetail();
    fillstation();
    connect(AsDate, &QDateEdit::dateChanged, this, [this] { showdetail(); });
    connect(mFindParty, &QLineEdit::textChanged, this, [this] { mFindParty_Change(); });
    connect(mstation, &QComboBox::activated, this, [this] { mstation_Click(); });
}

bool PaymentDue1::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == MSFlexGrid1 || watched == totalsRow_)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        placeTotals();
    return QDialog::eventFilter(watched, event);
}

void PaymentDue1::placeTotals() {
    const QHeaderView* header = MSFlexGrid1->horizontalHeader();
    // Until showRows has given the grid its six columns there is nothing to align the boxes to.
    if (header->count() < 6) return;
    const QWidget* viewport = MSFlexGrid1->viewport();
    const int height = totalsRow_->height();
    // Columns 2 to 5 are the four age columns. Each box takes its column's viewport x, mapped
    // through the dialog into the strip, and its column's width, so a sideways scroll moves the
    // boxes with the columns.
    int column = 2;
    for (QLineEdit* total : {mtotal1, mtotal2, mtotal3, mtotal4}) {
        const QPoint left = viewport->mapTo(this, QPoint(header->sectionViewportPosition(column), 0));
        total->setGeometry(totalsRow_->mapFrom(this, left).x(), 0, header->sectionSize(column), height);
        ++column;
    }
    totalCaption_->adjustSize();
    // The caption sits 6 pixels left of the first box, centred in the strip's height.
    totalCaption_->move(mtotal1->x() - totalCaption_->width() - 6, (height - totalCaption_->height()) / 2);
}

void PaymentDue1::showRows(const QList<DueRow>& rows, int partyTwips) {
    // Column 0 has width 0. The party column's width comes from the caller: 4000 for the full list
    // and the bazaar filter, 6500 for the name filter.
    setGridColumns(MSFlexGrid1,
                   {{QString(), 0},
                    {QStringLiteral("Party"), partyTwips},
                    {QStringLiteral("Days<5"), 1500},
                    {QStringLiteral("Days<14"), 1500},
                    {QStringLiteral("Days<21"), 1500},
                    {QStringLiteral("Days21More"), 1500}});
    bahi::fillGrid(MSFlexGrid1, rows, [](const DueRow& r) {
        return QStringList{QString(),         r.party,           plainNumber(r.f1),
                           plainNumber(r.f2), plainNumber(r.f3), plainNumber(r.f4)};
    });
    // The rows of the oldest column stand out, whichever rows the list holds now.
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).overdue()) styleRow(MSFlexGrid1, row, 1, true, QColor(255, 0, 0));
    }
    // New columns change the section positions, so the totals are re-placed after every refill.
    placeTotals();
}

void PaymentDue1::showdetail() {
    BusyCursor busy;
    runReportingErrors(this, [this] {
        // The due data is rebuilt first because the totals and the rows are both read from it;
        // dueTotals must give at least four entries for the four boxes.
        rebuildPaymentDue(dataFile(), AsDate->date());
        const QStringList totals = dueTotals(dataFile());
        mtotal1->setText(totals.at(0));
        mtotal2->setText(totals.at(1));
        mtotal3->setText(totals.at(2));
        mtotal4->setText(totals.at(3));
        showRows(dueRows(dataFile(), {}, {}, false), 4000);
    });
}

void PaymentDue1::fillstation() {
    runReportingErrors(this, [this] {
        mstation->clear();
        for (const BazaarEntry& b : dueBazaars(dataFile())) mstation->addItem(b.name, b.id);
        // No bazaar is left chosen after filling, so mstation_Click treats the bazaar as unset
        // until one is picked.
        mstation->setCurrentIndex(-1);
    });
}

void PaymentDue1::mFindParty_Change() {
    runReportingErrors(this, [this] { showRows(dueRows(dataFile(), mFindParty->text(), {}, false), 6500); });
}

void PaymentDue1::mstation_Click() {
    // byBazaar is true if either the name box or the bazaar text is non-empty, and it selects the
    // 4000-twip party column; with both empty the rows are asked for with byBazaar false and the
    // 6500-twip column.
    const bool byBazaar = !mFindParty->text().isEmpty() || !mstation->currentText().isEmpty();
    runReportingErrors(this, [&] {
        showRows(dueRows(dataFile(), mFindParty->text(), mstation->currentText(), byBazaar), byBazaar ? 4000 : 6500);
    });
}

void PaymentDue1::mprint_Click() {
    TextReportFile report(kPaymentDueFile);
    const bool written = runReportingErrors(this, [&] {
        // The report takes the current date and both filter texts; it is shown only when
        // runReportingErrors reports that writing went through.
        writePaymentDue(dataFile(), report, CompanyName, AsDate->date(), mFindParty->text(), mstation->currentText());
    });
    if (written) showTextReport(report, this);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("PaymentDue1", bahi::PaymentDue1)
