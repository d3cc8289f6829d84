/*
 * A stock report screen whose behaviour is fixed by the global StockReportMode at load. Mode 1
 * builds the stock statement of a company and product as on a date. In mode 2 the product list is
 * hidden and Show builds nothing. Any other mode builds the product-wise register of the chosen
 * product. Each build fills the grid from a table it left in the data file and records in
 * builtLayout_ which layout "&Print" must write; printing is enabled only after a build.
 */
#include "stock/screens/stockitemwisedetail.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "stock/screens/stockscreenkit.h"
#include "stock/stockgrid.h"
#include "stock/stockstatement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

StockItemWisedetail::StockItemWisedetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockItemWisedetail"));
    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Stock  Report"));
    auto* Label6 = makeWidget<QLabel>(this, "Label6", QStringLiteral("As On :"));
    AsOn = makeDateEdit(this, "AsOn");
    // This is a fixed default; when rereadFinId succeeds the date moves to the financial year end,
    // and yearStart_ keeps the year's start for the register.
    AsOn->setDate(QDate(2003, 3, 31));
    auto* Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("SELECT COMPANY:"));
    mitemname = makeComboBox(this, "mitemname");
    Label3 = makeWidget<QLabel>(this, "Label3", QStringLiteral("SELECT PRODUCT:"));
    CboProduct = makeComboBox(this, "CboProduct");
    btndetail = makeWidget<QPushButton>(this, "btndetail", QStringLiteral("&Show"));
    cmdPrint = makeWidget<QPushButton>(this, "cmdPrint", QStringLiteral("&Print"));
    btnclose = makeWidget<QPushButton>(this, "btnclose", QStringLiteral("E&xit"));
    markLeaves(btnclose);
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    ProgBar = makeWidget<QProgressBar>(this, "ProgBar");

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 4, Qt::AlignHCenter);
    layout->addWidget(Label6, 1, 0);
    layout->addWidget(AsOn, 1, 1);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(mitemname, 2, 1, 1, 3);
    layout->addWidget(Label3, 3, 0);
    layout->addWidget(CboProduct, 3, 1, 1, 3);
    layout->addWidget(FlexGrid, 4, 0, 1, 4);
    layout->addWidget(ProgBar, 5, 0, 1, 4);
    layout->addWidget(btndetail, 6, 1);
    layout->addWidget(cmdPrint, 6, 2);
    layout->addWidget(btnclose, 6, 3);
    layout->setColumnStretch(1, 1);
    resize(760, 520);

    auto* chain = new FieldChain(this, {AsOn, mitemname, CboProduct, btndetail});
    chain->setEnterTarget(AsOn, btndetail);
    // In mode 2 the product list is hidden, so Enter from the company list goes to "&Show"
    // instead.
    chain->setEnterAction(mitemname, [this] {
        (CboProduct->isVisible() ? static_cast<QWidget*>(CboProduct) : btndetail)->setFocus(Qt::OtherFocusReason);
    });
    // Esc closes the screen from the company list and does nothing in any other field.
    chain->setEscOnlyWhereSet();
    chain->setEscCloses(mitemname);
    noAutoDefaultUnder(this);
    for (QPushButton* b : {btndetail, cmdPrint, btnclose}) pressOnEnter(b);
    connect(btndetail, &QPushButton::clicked, this, [this] { btndetail_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(btnclose, &QPushButton::clicked, this, &QDialog::reject);
    // Picking a company refills the product list from that company's key.
    connect(mitemname, &QComboBox::activated, this,
            [this] { runReportingErrors(this, [this] { fillProductCombo(*CboProduct, comboKey(mitemname)); }); });

    // Load. "&Print" is enabled once Show has built something to print.
    cmdPrint->setEnabled(false);
    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        // RateBasis is reset to 1 on each load; createqry turns it into a measure with
        // stockMeasureOf.
        RateBasis = 1;
        // The product list is there wherever a product is needed: the statement and the register.
        const bool withProduct = StockReportMode != 2;
        CboProduct->setVisible(withProduct);
        Label3->setVisible(withProduct);
        fillCompanyCombo(*mitemname);
        if (rereadFinId()) {
            yearStart_ = finYearStart(finIdYear());
            AsOn->setDate(finYearEnd(finIdYear()));
        }
    });
    ProgBar->hide();
}

void StockItemWisedetail::btndetail_Click() {
    runReportingErrors(this, [this] { createqry(); });
}

void StockItemWisedetail::createqry() {
    // Mode 2 builds nothing, so on a fresh screen "&Print" stays disabled.
    if (StockReportMode == 2) return;
    if (StockReportMode != 1) {
        showProductWise();
        return;
    }
    StockMeasure measure;
    // If RateBasis gives no measure, nothing is built and "&Print" keeps its state.
    if (!stockMeasureOf(RateBasis, &measure)) return;
    BusyCursor busy;
    buildStockStatement(dataFile(), comboKey(mitemname), comboKey(CboProduct), measure, AsOn->date());
    const bool weight = measure == StockMeasure::Weight;
    builtLayout_ = 1;
    cmdPrint->setEnabled(true);
    // Weight and the other measures show the same table with different column-width lists.
    showGrid(readGridTable(dataFile(), QStringLiteral("SELECT * FROM TmpStkDetails ORDER BY rowid")),
             weight ? QList<int>{500, 3000, 1000, 1000, 1500, 1500, 0, 0, 1000, -1, -1}
                    : QList<int>{500, 3000, 1000, 1000, 1500, -1, 1500, 1000, 1000, -1, -1});
}

void StockItemWisedetail::showProductWise() {
    // The register needs a product; without one a warning is shown and focus goes to the product
    // list.
    if (CboProduct->currentIndex() < 0) {
        msgBox(QStringLiteral("Invalid Product."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."),
               this);
        CboProduct->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The register starts at yearStart_ when the financial year was read at load; otherwise it
    // starts at finYearStart of the year before AsOn's, so an AsOn in year Y starts at
    // finYearStart(Y - 1).
    buildProductWise(dataFile(), comboKey(CboProduct),
                     yearStart_.isValid() ? yearStart_ : finYearStart(AsOn->date().year() - 1), AsOn->date());
    // The print's layout of the register is the one of mode 2, whatever mode built it.
    builtLayout_ = 2;
    cmdPrint->setEnabled(true);
    showGrid(readGridTable(dataFile(),
                           QStringLiteral("SELECT saletype, vrno, vrdate, VRTYPE, PartyName, Pur, Sale, Bal FROM "
                                          "tmpProductWiseF ORDER BY rowid")),
             {1000, 1000, 1000, 1000, 2500, 2500, 2500, 0});
}

void StockItemWisedetail::showGrid(const GridTable& table, const QList<int>& twips) {
    showGridTable(FlexGrid, table, twips);
}

void StockItemWisedetail::cmdPrint_Click() {
    TextReportFile report(kStockStatementFile);
    const bool written = runReportingErrors(this, [&] {
        // builtLayout_ picks which of the two text layouts is written; the company and product
        // captions are the combos' texts at print time.
        writeStockStatement(dataFile(), report, builtLayout_,
                            {CompanyName, mitemname->currentText(), CboProduct->currentText()});
    });
    if (written) showTextReport(report, this);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("StockItemWisedetail", bahi::StockItemWisedetail)
