/*
 * Holds two chooser screens, each a column of three buttons made by one helper. The sale chooser's
 * "Monthly Wise" opens the data and company files, rereads the financial year and fills a
 * temporary table with the year's company-wise monthly sales, then hands the monthly template to a
 * ReportControl. Its "&Sale Report" opens the screen registered as "frmSaleDos". The purchase
 * chooser's first button opens "frmpurchaserepor". Both screens are registered by name at the end.
 */
#include "registers/screens/selsaletype.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "print/screens/reportcontrol.h"
#include "registers/monthlysales.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QLabel>
#include <QPushButton>

namespace bahi {

namespace {

QPushButton* chooserButton(QDialog* screen, const char* name, const char* caption, int row) {
    auto* b = makeWidget<QPushButton>(screen, name, QString::fromLatin1(caption));
    // Rows start 600 twips down and are 540 apart: row 0 is at 600, row 1 at 1140 and row 2 at
    // 1680. Each button is 450 high, which leaves a 90-twip gap.
    placeAt(b, 240, 600 + row * 540, 3000, 450);
    b->setFont(QFont(QStringLiteral("Verdana")));
    return b;
}

}  // namespace

selsaletype::selsaletype(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("selsaletype"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    setFixedSize(pixels(3480), pixels(2400));
    placeAt(makeBooksTitle(this, "Label1", QStringLiteral("SELECT SALE REPORT"), 9), 240, 120, 3000, 330);
    cmdmonth = chooserButton(this, "cmdmonth", "Monthly Wise", 0);
    cmdSaleRep = chooserButton(this, "cmdSaleRep", "&Sale Report", 1);
    Command3 = chooserButton(this, "Command3", "&Exit", 2);
    noAutoDefaultUnder(this);
    connect(cmdmonth, &QPushButton::clicked, this, [this] { cmdmonth_Click(); });
    connect(cmdSaleRep, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("frmSaleDos"), this); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void selsaletype::cmdmonth_Click() {
    ReportControl cr;
    // No error variant is given here, unlike the journal's "Win Print".
    runReportPrint(
        PrintErrorVariant::None,
        [] {
            // The files are opened before the financial id is reread, because the year that id
            // gives selects which sales are summed.
            OpenDataFile();
            OpenCompInfo();
            rereadFinId();
            // The monthly sums are computed first and then written by fillTmpMonthCompany. The
            // report reads them through the data file handed to cr.
            fillTmpMonthCompany(dataFile(), monthlyCompanySales(dataFile(), finIdYear()));
        },
        [&] {
            cr.DataFiles = {programFile(DataFileName)};
            cr.ReportFileName = programFile(QString::fromLatin1(kMonthlySalesTemplate));
            cr.WindowState = 2;
            cr.Action = 1;
        });
}

frmselpurreport::frmselpurreport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmselpurreport"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    setFixedSize(pixels(3480), pixels(2400));
    cmdpurchasereport = chooserButton(this, "cmdpurchasereport", "&Purchase Report", 0);
    cmdpurchasereturnreport = chooserButton(this, "cmdpurchasereturnreport", "Pu&rchase Return", 1);
    cmdexit = chooserButton(this, "cmdexit", "&Exit", 2);
    noAutoDefaultUnder(this);
    connect(cmdpurchasereport, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("frmpurchaserepor"), this); });
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace bahi

// Both choosers are registered by name, so openScreen can find them.
BAHI_REGISTER_SCREEN("selsaletype", bahi::selsaletype)
BAHI_REGISTER_SCREEN("frmselpurreport", bahi::frmselpurreport)
