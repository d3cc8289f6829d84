/*
 * Asks for one day and prints the stock summary for it. The "&Ok" button builds the summary data
 * in the data file for that day, then prints the template with formulas for the same day and the
 * company name. The day defaults to today and moves to the financial year end when rereadFinId
 * succeeds at load.
 */
#include "stock/screens/stockgroupwise.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "shell/screens/screenregistry.h"
#include "stock/screens/stockscreenkit.h"
#include "stock/stocksummary.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace bahi {

StockGroupWise::StockGroupWise(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockGroupWise"));
    setFont(QFont(QStringLiteral("Verdana")));
    auto* Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Stock Summary Statement"));
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1");
    auto* Label2 = makeWidget<QLabel>(Frame1, "Label2", QStringLiteral("As on :"));
    mto = makeDateEdit(Frame1, "mto");
    mto->setDate(QDate::currentDate());
    btndetail = makeWidget<QPushButton>(Frame1, "btndetail", QStringLiteral("&Ok"));
    btnclose = makeWidget<QPushButton>(Frame1, "btnclose", QStringLiteral("E&xit"));
    markLeaves(btnclose);
    auto* inner = new QGridLayout(Frame1);
    inner->addWidget(Label2, 0, 0);
    inner->addWidget(mto, 0, 1, 1, 2);
    inner->addWidget(btndetail, 1, 1);
    inner->addWidget(btnclose, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Frame1);

    // Enter in the date box goes straight to "&Ok", so a date and one Enter start the print.
    auto* chain = new FieldChain(this, {mto, btndetail});
    chain->setEnterTarget(mto, btndetail);
    chain->setEscAction(mto, {});  // the date box binds Enter alone
    noAutoDefaultUnder(this);
    pressOnEnter(btndetail);
    pressOnEnter(btnclose);
    connect(btndetail, &QPushButton::clicked, this, [this] { btndetail_Click(); });
    connect(btnclose, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        if (rereadFinId()) mto->setDate(finYearEnd(finIdYear()));
    });
}

void StockGroupWise::btndetail_Click() {
    // The day is read once and captured by value, so the build and the formulas use the same date
    // even if the box changes meanwhile.
    const QDate day = mto->date();
    printStockReport(
        PrintErrorVariant::E, kStockSummaryTemplate,
        [day] {
            // The busy cursor lasts only while the summary is built.
            BusyCursor busy;
            buildStockSummary(dataFile(), day);
        },
        [day] { return stockSummaryFormulas(day, CompanyName); });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("StockGroupWise", bahi::StockGroupWise)
