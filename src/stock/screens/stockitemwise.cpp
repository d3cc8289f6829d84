/*
 * Prints one product's stock over a period, either through a template or as a text report. Both
 * print buttons first check that a product is chosen, then run createqry. createqry builds the
 * item register for that product and period in the data file, using the measure looked up with the
 * global RateBasis. Loading fills the product list with each product's id as item data and leaves
 * nothing selected.
 */
#include "stock/screens/stockitemwise.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "stock/itemregister.h"
#include "stock/screens/stockscreenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace bahi {

StockItemWise::StockItemWise(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockItemWise"));
    auto* Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Item Wise Details"));
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1");
    mfrom = makeDateEdit(Frame1, "mfrom");
    // These are fixed defaults for the period; they are replaced by the financial year's bounds
    // when rereadFinId succeeds at load.
    mfrom->setMinimumDate(QDate(2000, 3, 31));
    mfrom->setDate(QDate(2002, 4, 1));
    mto = makeDateEdit(Frame1, "mto");
    mto->setDate(QDate(2003, 3, 31));
    mitemname = makeComboBox(Frame1, "mitemname");
    btndetail = makeWidget<QPushButton>(Frame1, "btndetail", QStringLiteral("&Winprint"));
    cmddos = makeWidget<QPushButton>(Frame1, "cmddos", QStringLiteral("&Dosprint"));
    btnclose = makeWidget<QPushButton>(Frame1, "btnclose", QStringLiteral("E&xit"));
    markLeaves(btnclose);
    auto* grid = new QGridLayout(Frame1);
    addCaptioned(grid, 0, 0, QStringLiteral("From :"), mfrom);
    addCaptioned(grid, 0, 2, QStringLiteral("To :"), mto);
    addCaptioned(grid, 1, 0, QStringLiteral("Item :"), mitemname, 3);
    grid->addWidget(btndetail, 2, 1);
    grid->addWidget(cmddos, 2, 2);
    grid->addWidget(btnclose, 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Frame1);

    auto* chain = new FieldChain(this, {mfrom, mto, mitemname, btndetail});
    chain->setEscAction(mfrom, {});  // the screen binds no Esc
    noAutoDefaultUnder(this);
    for (QPushButton* b : {btndetail, cmddos, btnclose}) pressOnEnter(b);
    connect(btndetail, &QPushButton::clicked, this, [this] { btndetail_Click(); });
    connect(cmddos, &QPushButton::clicked, this, [this] { cmddos_Click(); });
    connect(btnclose, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        for (const ItemEntry& item : itemRegisterProducts(dataFile())) mitemname->addItem(item.text, item.prodid);
        // No product is selected after loading, so productChosen refuses both prints until the
        // user picks one.
        mitemname->setCurrentIndex(-1);
        if (rereadFinId()) {
            mfrom->setDate(finYearStart(finIdYear()));
            mto->setDate(finYearEnd(finIdYear()));
        }
    });
    mfrom->setFocus(Qt::OtherFocusReason);
}

bool StockItemWise::productChosen() {
    // Index -1 means nothing is picked; the message is shown and focus returns to the list so the
    // user can choose at once.
    if (mitemname->currentIndex() >= 0) return true;
    msgBox(QStringLiteral("Item prodname Selected"), MsgButtons::Ok, MsgIcon::None, QString(), this);
    mitemname->setFocus(Qt::OtherFocusReason);
    return false;
}

void StockItemWise::createqry() {
    BusyCursor busy;
    const int product = int(comboKey(mitemname));
    // The register is built with the measure that itemRegisterMeasure gives for this product and
    // the current RateBasis.
    buildItemRegister(dataFile(), product, mfrom->date(), mto->date(), itemRegisterMeasure(dataFile(), product, RateBasis));
}

void StockItemWise::btndetail_Click() {
    if (!productChosen()) return;
    // Product and dates are captured by value for the formulas lambda; createqry reads the widgets
    // again when the build runs.
    const int product = comboKey(mitemname);
    const QDate from = mfrom->date();
    const QDate to = mto->date();
    printStockReport(
        PrintErrorVariant::E, kItemRegisterTemplate, [this] { createqry(); },
        [=] { return itemRegisterFormulas(dataFile(), product, from, to, CompanyName); });
}

void StockItemWise::cmddos_Click() {
    TextReportFile report(kItemRegisterFile);
    if (!productChosen()) return;
    // The register is rebuilt before writing, and the text report is shown only if both steps went
    // through without a reported error.
    const bool written = runReportingErrors(this, [&] {
        createqry();
        writeItemRegister(dataFile(), report, CompanyName, mfrom->date(), mto->date(), mitemname->currentText());
    });
    if (written) showTextReport(report, this);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("StockItemWise", bahi::StockItemWise)
