/*
 * A day book screen: a boxed From/To period with OK and Cancel. Opening the screen opens the data
 * file and the register and, when the year is found, sets the period to the whole financial year.
 * OK fills TmpDayBook for the period and then writes the day book text through the paged text
 * window. It is registered as "frmDayBook".
 */
#include "registers/screens/frmdaybook.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgerkit.h"
#include "registers/daybook.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace bahi {

frmDayBook::frmDayBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDayBook"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    // The frame below ends at 600 + 2040 = 2640 twips, which leaves a 240-twip margin inside this
    // 2880 height.
    setFixedSize(pixels(5160), pixels(2880));

    Label1 = makeBooksTitle(this, "Label1", QStringLiteral("DAY BOOK"), 14.25);
    placeAt(Label1, 1560, 120, 2400, 375);
    // The pickers and buttons are children of the frame, so their positions are measured from the
    // frame, not from the window.
    Frame1 = makeWidget<QFrame>(this, "Frame1");
    Frame1->setFrameShape(QFrame::Box);
    paintBack(Frame1, kBooksFrame);
    placeAt(Frame1, 120, 600, 4920, 2040);
    auto* Lblfrom = makeWidget<QLabel>(Frame1, "Lblfrom", QStringLiteral("From :"));
    placeAt(Lblfrom, 240, 300, 840, 285);
    dtFrom = makeDateEdit(Frame1, "dtFrom");
    placeAt(dtFrom, 1200, 240, 1800, 345);
    auto* Label2 = makeWidget<QLabel>(Frame1, "Label2", QStringLiteral("To :"));
    placeAt(Label2, 240, 840, 840, 285);
    dtTo = makeDateEdit(Frame1, "dtTo");
    placeAt(dtTo, 1200, 780, 1800, 345);
    cmdok = makeWidget<QPushButton>(Frame1, "cmdok", QStringLiteral("&OK"));
    placeAt(cmdok, 1200, 1440, 1215, 375);
    cmdCancel = makeWidget<QPushButton>(Frame1, "cmdCancel", QStringLiteral("&Cancel"));
    markLeaves(cmdCancel);
    placeAt(cmdCancel, 2520, 1440, 1215, 375);
    QFont buttons(QStringLiteral("Verdana"));
    buttons.setPointSizeF(9.75);
    buttons.setBold(true);
    for (QPushButton* b : {cmdok, cmdCancel}) {
        b->setFont(buttons);
        setBackColor(b, kBooksButton);
    }
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, cmdok);
    setTabOrder(cmdok, cmdCancel);
    noAutoDefaultUnder(this);

    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This runs last, once both pickers exist. On a failure, or when the year's row is missing,
    // the pickers keep the dates makeDateEdit gave them.
    openBooksYear(this, dtFrom, dtTo);
}

void frmDayBook::cmdok_Click() {
    // The period is read once, so filling the table and writing the text use the same dates even
    // if the pickers change.
    const QDate from = dtFrom->date();
    const QDate to = dtTo->date();
    showPagedText(QString::fromLatin1(kDayBookTextFile), this, [&](PagedText& out) {
        Database& db = dataFile();
        // The table is filled first because the day book text is written from TmpDayBook.
        fillTmpDayBook(db, from, to);
        writeDayBookText(out, db, CompanyName, from, to);
    });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmDayBook", bahi::frmDayBook)
