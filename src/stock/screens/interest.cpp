/*
 * Sets up the interest statement dialog: an account head, a rate with grace days and days, and a
 * period, then prints the statement from a report template. Loading opens the company and data
 * files and fills the head list. "Ok" builds an InterestRequest from the fields and has
 * checkInterest validate it; only after that does it run the calculation and the print. The
 * calculation result passes from the build step to the formula step of printStockReport through a
 * shared local.
 */
#include "stock/screens/interest.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "shell/screens/screenregistry.h"
#include "stock/interest.h"
#include "stock/screens/stockscreenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

Interest::Interest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Interest"));
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Verdana")));
    auto* frameHead = makeWidget<QGroupBox>(this, "frameHead");
    auto* frameRate = makeWidget<QGroupBox>(this, "frameRate");
    auto* frameDates = makeWidget<QGroupBox>(this, "frameDates");
    auto* frameButtons = makeWidget<QGroupBox>(this, "frameButtons");
    machead = makeComboBox(frameHead, "machead", true);
    mrate = makeWidget<QLineEdit>(frameRate, "mrate");
    mgracedays = makeWidget<QLineEdit>(frameRate, "mgracedays");
    mdays = makeWidget<QLineEdit>(frameRate, "mdays");
    mfrom = makeDateEdit(frameDates, "mfrom");
    mto = makeDateEdit(frameDates, "mto");
    Command1 = makeWidget<QPushButton>(frameButtons, "Command1", QStringLiteral("Ok"));
    Command2 = makeWidget<QPushButton>(frameButtons, "Command2", QStringLiteral("Cancel"));
    markLeaves(Command2);

    auto* head = new QGridLayout(frameHead);
    addCaptioned(head, 0, 0, QStringLiteral("Select A/c Head :"), machead);
    auto* rate = new QGridLayout(frameRate);
    addCaptioned(rate, 0, 0, QStringLiteral("Interest Rate :"), mrate);
    rate->addWidget(new QLabel(QStringLiteral("%"), frameRate), 0, 2);
    addCaptioned(rate, 1, 0, QStringLiteral("Grace Days :"), mgracedays);
    addCaptioned(rate, 2, 0, QStringLiteral("Days :"), mdays);
    auto* dates = new QGridLayout(frameDates);
    addCaptioned(dates, 0, 0, QStringLiteral("From :"), mfrom);
    addCaptioned(dates, 0, 2, QStringLiteral("To :"), mto);
    auto* buttons = new QHBoxLayout(frameButtons);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* frame : {frameHead, frameRate, frameDates, frameButtons}) layout->addWidget(frame);

    noAutoDefaultUnder(this);
    pressOnEnter(Command1);
    pressOnEnter(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The period is set to the financial year's bounds only when rereadFinId succeeds; otherwise
    // the date boxes keep the date makeDateEdit gave them.
    runReportingErrors(this, [this] {
        OpenCompInfo();
        if (rereadFinId()) {
            mfrom->setDate(finYearStart(finIdYear()));
            mto->setDate(finYearEnd(finIdYear()));
        }
        OpenDataFile();
        fillachead();
    });
}

void Interest::fillachead() { fillCombo(*machead, interestHeadEntries(dataFile())); }

void Interest::Command1_Click() {
    // The request is taken from the fields before validation, so checkInterest sees exactly what
    // they hold; the grace-days box is not part of it.
    const InterestRequest request{comboKey(machead), mrate->text(), mdays->text(), mfrom->date(), mto->date()};
    const SaveResult<InterestField> checked = checkInterest(request);
    // acceptOrShow pairs each InterestField with its widget, so a failed check is reported against
    // the field it names; on failure nothing is calculated or printed.
    if (!acceptOrShow(checked, this,
                      {{InterestField::Head, machead},
                       {InterestField::Rate, mrate},
                       {InterestField::Days, mdays},
                       {InterestField::From, mfrom},
                       {InterestField::To, mto}}))
        return;
    // An empty grace-days box is set to 0 only after the checks pass.
    if (mgracedays->text().isEmpty()) mgracedays->setText(QStringLiteral("0"));
    InterestResult result;
    // result is captured by reference in both lambdas, so the formulas lambda reads what
    // calculateInterest stored; the busy cursor lasts only for the calculation.
    printStockReport(
        PrintErrorVariant::C, kInterestTemplate,
        [&] {
            BusyCursor busy;
            result = calculateInterest(dataFile(), request);
        },
        [&] { return interestFormulas(dataFile(), request, result, CompanyName); });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("Interest", bahi::Interest)
