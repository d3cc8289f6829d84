#include "purchases/screens/frmpurentry.h"

#include "common/lookups.h"
#include "common/productstock.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/heads/screens/headpicker.h"
#include "masters/products/productrecords.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "sales/screens/billwidgets.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

const QString kWarning = QStringLiteral("Warning ...");

void showRefusal(QWidget* parent, const QString& message, const QString& title, bool critical) {
    msgBox(message, MsgButtons::Ok, critical ? MsgIcon::Critical : MsgIcon::None, title.isEmpty() ? kWarning : title,
           parent);
}

}  // namespace

frmpurentry::frmpurentry(bool purchaseReturn, QWidget* parent)
    : RecordScreen(purchaseReturn ? ScreenFamily::PurchaseReturn : ScreenFamily::PurchaseBill, parent),
      return_(purchaseReturn),
      entry_(purchaseReturn ? purchaseReturnFamily() : purchaseBillFamily()) {
    setObjectName(purchaseReturn ? QStringLiteral("frmpurchasereturnentry") : QStringLiteral("frmpurentry"));
    buildControls();
    buildChain();
    runReportingErrors(this, [this] { load(); });
}

frmpurentry::~frmpurentry() = default;

const BillFamily& frmpurentry::family() const { return return_ ? purchaseReturnFamily() : purchaseBillFamily(); }

void frmpurentry::buildControls() {
    const QString caption = return_ ? QStringLiteral("PURCHASE RETURN  ENTRY") : QStringLiteral("PURCHASE ENTRY");
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    Label32 = new QLabel(caption, this);
    Label32->setObjectName(QStringLiteral("Label32"));
    Label32->setAlignment(Qt::AlignCenter);
    QFont headFont = Label32->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Label32->setFont(headFont);
    outer->addWidget(Label32);

    // Header.
    auto* Frame2 = new QGroupBox(this);
    auto* head = new QGridLayout(Frame2);
    mVrno = namedLineEdit(Frame2, "mVrno");
    VRNOUpDown = new QSpinBox(Frame2);
    VRNOUpDown->setObjectName(QStringLiteral("VRNOUpDown"));
    auto* vrBox = new QHBoxLayout;
    vrBox->addWidget(mVrno);
    vrBox->addWidget(VRNOUpDown);
    head->addWidget(new QLabel(QStringLiteral("Vr No. :")), 0, 0);
    head->addLayout(vrBox, 0, 1);
    mbillno = namedLineEdit(Frame2, "mbillno");
    addCaptioned(head, 0, 2, QStringLiteral("Bill  No :"), mbillno);
    mvrdt = namedDateEdit(Frame2, "mvrdt");
    addCaptioned(head, 1, 0, QStringLiteral("Vr. Date :"), mvrdt);
    cmbType = namedComboBox(Frame2, "cmbType");
    cmbType->addItem(QStringLiteral("CASH"), 0);
    cmbType->addItem(QStringLiteral("CREDIT"), 1);
    addCaptioned(head, 1, 2, QStringLiteral("Type :"), cmbType);
    mbilldt = namedDateEdit(Frame2, "mbilldt");
    addCaptioned(head, 1, 4, QStringLiteral("Bill Date :"), mbilldt);
    mseller = namedComboBox(Frame2, "mseller");
    mseller->setEditable(true);
    mseller->setInsertPolicy(QComboBox::NoInsert);
    addCaptioned(head, 2, 0, QStringLiteral("Seller :"), mseller);
    mcompname = namedComboBox(Frame2, "mcompname");
    addCaptioned(head, 2, 2, QStringLiteral("Company :"), mcompname);
    outer->addWidget(Frame2);

    // Line fields.
    auto* Frame5 = new QGroupBox(this);
    auto* items = new QGridLayout(Frame5);
    mprodname = namedComboBox(Frame5, "mprodname");
    txtpack = namedLineEdit(Frame5, "txtpack");
    txtpack->hide();
    mpcs = namedLineEdit(Frame5, "mpcs");
    mqty = namedLineEdit(Frame5, "mqty");
    mrate = namedLineEdit(Frame5, "mrate");
    cboRateType = namedComboBox(Frame5, "cboRateType");
    cboRateType->addItem(QStringLiteral("Quantity"), 1);
    cboRateType->addItem(QStringLiteral("Weight"), 2);
    mDisPer = namedLineEdit(Frame5, "mDisPer");
    mDisAmt = namedLineEdit(Frame5, "mDisAmt");
    mcost = namedLineEdit(Frame5, "mcost");
    mtotvalue = namedLineEdit(Frame5, "mtotvalue");
    setBackColor(mtotvalue, QColor(255, 255, 192));
    btnok = namedButton(Frame5, "btnok", QStringLiteral("Ok"));
    QList<QPair<QString, QWidget*>> lineFields{{QStringLiteral("Product  :"), mprodname},
                                               {QStringLiteral("Qty :"), mpcs},
                                               {QStringLiteral("Weight :"), mqty},
                                               {QStringLiteral("Rate :"), mrate}};
    if (!return_)
        lineFields += {{QString(), cboRateType},
                       {QStringLiteral("Dis% :"), mDisPer},
                       {QStringLiteral("Disc. Amt :"), mDisAmt},
                       {QStringLiteral("Cost :"), mcost}};
    lineFields += {{QStringLiteral("Amount :"), mtotvalue}};
    for (int i = 0; i < lineFields.size(); ++i) {
        items->addWidget(new QLabel(lineFields[i].first), 0, i);
        items->addWidget(lineFields[i].second, 1, i);
    }
    items->setColumnStretch(0, 3);
    items->addWidget(btnok, 1, int(lineFields.size()));
    auto* stockFrame = new QGroupBox(QStringLiteral("Stock"), Frame5);
    auto* stock = new QGridLayout(stockFrame);
    mstock = namedLineEdit(stockFrame, "mstock");
    mweight = namedLineEdit(stockFrame, "mweight");
    addCaptioned(stock, 0, 0, QStringLiteral("Qty :"), mstock);
    addCaptioned(stock, 0, 2, QStringLiteral("Wt. :"), mweight);
    items->addWidget(stockFrame, 0, int(lineFields.size()) + 1, 2, 1);
    outer->addWidget(Frame5);

    FlexPurchase = new QTableWidget(this);
    FlexPurchase->setObjectName(QStringLiteral("FlexPurchase"));
    outer->addWidget(FlexPurchase, 1);

    // Totals.
    auto* Frame3 = new QGroupBox(this);
    auto* totals = new QGridLayout(Frame3);
    mtotal = namedLineEdit(Frame3, "mtotal");
    txtDisPer = namedLineEdit(Frame3, "txtDisPer");
    txtDisPer->hide();
    txtDisAmt = namedLineEdit(Frame3, "txtDisAmt");
    mTax = namedComboBox(Frame3, "mTax");
    mTaxAmt = namedLineEdit(Frame3, "mTaxAmt");
    txtOtherExp = namedLineEdit(Frame3, "txtOtherExp");
    cmbround = namedComboBox(Frame3, "cmbround");
    cmbround->addItem(QStringLiteral("YES"), 0);
    cmbround->addItem(QStringLiteral("No"), 1);
    cmbround->setPlaceholderText(QStringLiteral("ROUND OFF"));
    cmbround->setCurrentIndex(-1);
    txtround = namedLineEdit(Frame3, "txtround");
    txtround->hide();
    mnetamt = namedLineEdit(Frame3, "mnetamt");
    txtRemarks = namedLineEdit(Frame3, "txtRemarks");
    addCaptioned(totals, 0, 0, QStringLiteral("Cost :"), mtotal);
    addCaptioned(totals, 1, 0, QStringLiteral("Discount:"), txtDisAmt);
    totals->addWidget(mTax, 2, 0);
    totals->addWidget(mTaxAmt, 2, 1);
    addCaptioned(totals, 3, 0, QStringLiteral("Oth Exp :"), txtOtherExp);
    totals->addWidget(cmbround, 0, 3);
    addCaptioned(totals, 1, 2, QStringLiteral("Net Amount:"), mnetamt);
    addCaptioned(totals, 2, 2, QStringLiteral("Remarks :"), txtRemarks);
    outer->addWidget(Frame3);

    // Toolbar.
    auto* Frame4 = new QWidget(this);
    auto* tools = new QHBoxLayout(Frame4);
    btnfirst = namedButton(Frame4, "btnfirst", QStringLiteral("|<"));
    btnprev = namedButton(Frame4, "btnprev", QStringLiteral("<"));
    btnadd = namedButton(Frame4, "btnadd", QStringLiteral("&Add"));
    btnedit = namedButton(Frame4, "btnedit", QStringLiteral("&Edit"));
    btnfind = namedButton(Frame4, "btnfind", QStringLiteral("Find"));
    btndel = namedButton(Frame4, "btndel", QStringLiteral("Delete"));
    Btnexit = namedButton(Frame4, "Btnexit", QStringLiteral("Exit"));
    btnnext = namedButton(Frame4, "btnnext", QStringLiteral(">"));
    btnlast = namedButton(Frame4, "btnlast", QStringLiteral(">|"));
    for (QPushButton* b : {btnfirst, btnprev, btnadd, btnedit, btnfind, btndel, Btnexit, btnnext, btnlast}) {
        tools->addWidget(b);
        useFocusBackColor(b, kWhite);
    }
    outer->addWidget(Frame4);

    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Exit, Btnexit);
    addToolbarButton(ToolRole::LineOk, btnok);
    if (return_) {
        // The return shows its browse buttons; the bill keeps them hidden and has the spinner.
        setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
        for (QWidget* w :
             {static_cast<QWidget*>(VRNOUpDown), static_cast<QWidget*>(cmbType), static_cast<QWidget*>(cmbround),
              static_cast<QWidget*>(cboRateType), static_cast<QWidget*>(mDisPer), static_cast<QWidget*>(mDisAmt),
              static_cast<QWidget*>(mcost)})
            w->hide();
    } else {
        for (QPushButton* b : {btnfirst, btnprev, btnnext, btnlast}) b->hide();
    }
    setEntryFields({mvrdt, mbillno, mbilldt,   cmbType,     mseller, mcompname,   mprodname,
                    mpcs,  mqty,    mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue,
                    btnok, mtotal,  txtDisAmt, mTax,        mTaxAmt, txtOtherExp, txtRemarks});
    setComputedFields({mVrno, mnetamt, mcost, mstock, mweight});
    setItemGrid(FlexPurchase);
    setFirstField(mbillno);
    setFindByNumber(QStringLiteral("Enter a Voucher Pieces "),
                    return_ ? QStringLiteral(" Record Not found ...") : QStringLiteral("Record Not found ..."));

    useFocusBackColor(
        {mbillno, mseller, mpcs, mqty, mrate, mDisPer, mDisAmt, txtDisAmt, mTaxAmt, txtOtherExp, txtRemarks});
    for (QLineEdit* e : {mbillno, mpcs, mqty, mrate, mDisPer, mDisAmt, mtotvalue, txtDisAmt, mTaxAmt, txtOtherExp})
        selectAllOnFocus(e);
    upperCaseAsTyped(mseller);
    zeroWhenNotNumber(mpcs);

    // The line arithmetic: weight from the pieces, cost, discount and amount.
    connect(mpcs, &QLineEdit::textChanged, this, [this] {
        if (computing_ || !readsAsNumber(mpcs->text())) return;
        {
            const QSignalBlocker block(mqty);
            mqty->setText(plainNumber(leadingNumber(txtpack->text()) * leadingNumber(mpcs->text())));
        }
        lineArithmetic(false);
    });
    connect(mqty, &QLineEdit::textChanged, this, [this] { lineArithmetic(false); });
    connect(mrate, &QLineEdit::textChanged, this, [this] { lineArithmetic(false); });
    connect(mDisPer, &QLineEdit::textChanged, this, [this] { lineArithmetic(true); });
    connect(mDisAmt, &QLineEdit::textChanged, this, [this] { lineArithmetic(false); });
    connect(cboRateType, &QComboBox::activated, this, [this](int index) {
        RateBasis = index == 1 ? 2 : 1;
        lineArithmetic(false);
    });
    connect(mcompname, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { companyChosen(); }); });
    connect(mprodname, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { productChosen(); }); });
    connect(mTax, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { fillnewamt(); }); });
    connect(cmbround, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { fillnewamt(); }); });
    for (QLineEdit* e : {txtDisAmt, txtOtherExp})
        connect(e, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { fillnewamt(); }); });
    connect(btnok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    connect(VRNOUpDown, &QSpinBox::valueChanged, this,
            [this](int value) { runReportingErrors(this, [this, value] { showOtherBill(value); }); });
    onKey(FlexPurchase, Qt::Key_Return,
          [this] { runReportingErrors(this, [this] { editLine(FlexPurchase->currentRow()); }); });
    onKey(FlexPurchase, Qt::Key_Delete,
          [this] { runReportingErrors(this, [this] { deleteLine(FlexPurchase->currentRow()); }); });
    connect(FlexPurchase, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { runReportingErrors(this, [this, row] { editLine(row); }); });
}

void frmpurentry::buildChain() {
    chain_ = new FieldChain(
        this, {mbillno,     mvrdt,   cmbType, mbilldt,   mseller, mcompname, mprodname, mpcs, mqty,        mrate,
               cboRateType, mDisPer, mDisAmt, mtotvalue, btnok,   mtotal,    txtDisAmt, mTax, txtOtherExp, txtRemarks});
    chain_->setEnterCheck(mbillno, [this] {
        if (mbillno->text().isEmpty()) return false;
        mvrdt->setDate(QDate::currentDate());
        return true;
    });
    chain_->setEnterCheck(cmbType, [this] { return cmbType->currentIndex() >= 0; });
    chain_->setEnterAction(mseller, [this] { runReportingErrors(this, [this] { pickSeller(); }); });
    chain_->setEnterCheck(mcompname, [this] { return mcompname->currentIndex() >= 0; });
    chain_->setEnterAction(mprodname, [this] {
        if (mprodname->currentIndex() < 0) return;
        runReportingErrors(this, [this] { productChosen(); });
        mpcs->setFocus();
    });
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    chain_->setEscAction(btnok, {});
    chain_->setEnterCheck(mTax, [this] { return mTax->currentIndex() >= 0; });
    chain_->setEnterTarget(txtRemarks, btnadd);
}

void frmpurentry::load() {
    LoadUserRights();
    fillCompanyCombo(*mcompname);
    for (int i = 0; i < mcompname->count(); ++i) mcompname->setItemText(i, mcompname->itemText(i).toUpper());
    fillTaxCombo(*mTax);
    fillgrid();
    if (!return_) {
        cboRateType->setCurrentIndex(0);
        RateBasis = 1;
    }
    setRecordKeys(billKeys(family(), 0));
    const RecordKeys keys = recordKeys();
    {
        const QSignalBlocker block(VRNOUpDown);
        const QVariant lowest = keys.first();
        VRNOUpDown->setRange(lowest.isValid() ? lowest.toInt() : 0, int(keys.nextNumber()));
    }
    blankFields();
    cmbType->setCurrentIndex(1);
    FlexPurchase->setEnabled(false);
    txtStatus(1);
    button_status(ModeAfterLoad);

    qint64 number = 0;
    if (FromLedger)
        number = qint64(leadingNumber(LedgerVrNo.toString()));
    else if (return_)
        number = keys.last().isValid() ? keys.last().toLongLong() : 0;
    else
        number = keys.nextNumber();
    mVrno->setText(QString::number(number));
    {
        const QSignalBlocker block(VRNOUpDown);
        VRNOUpDown->setValue(int(number));
    }
    if (number != 0) show_form(number);
    // Without the edit right a bill opened from a ledger line is shown, not opened for change.
    if (FromLedger && editRightGranted()) startEdit();
}

qint64 frmpurentry::chosen(const QComboBox* combo) const {
    return combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : 0;
}

qint64 frmpurentry::shownNumber() const {
    if (entry_.active()) return entry_.bill().number;
    return qint64(leadingNumber(mVrno->text()));
}

QVariant frmpurentry::shownKey() const { return QVariant(shownNumber()); }

void frmpurentry::blankFields() {
    mvrdt->setDate(QDate::currentDate());
    mbilldt->setDate(QDate::currentDate());
    mbillno->clear();
    mseller->clear();
    mcompname->setCurrentIndex(-1);
    mprodname->clear();
    mTax->setCurrentIndex(-1);
    for (QLineEdit* e : {mtotal, mnetamt, mTaxAmt, txtDisAmt, txtDisPer, txtOtherExp, txtround})
        e->setText(QStringLiteral("0"));
    txtRemarks->clear();
    clearLineFields();
}

void frmpurentry::clearLineFields() {
    const QSignalBlocker block(mprodname);
    mprodname->setCurrentIndex(-1);
    computing_ = true;
    for (QLineEdit* e : {mpcs, mqty, mrate, mDisPer, mDisAmt, mcost, mtotvalue, mstock, mweight}) e->clear();
    computing_ = false;
}

void frmpurentry::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    mVrno->setText(QString::number(number));
    const std::optional<PurchaseBill> found = loadPurchase(family(), number);
    const QList<PurchaseLine> lines = purchaseLines(family(), number);
    if (!found) {
        blankFields();
        mVrno->setText(QString::number(number));
        txtStatus(1);
        button_status(ModeAfterShow);
        showDetails();
        return;
    }
    const PurchaseBill& b = *found;
    mbillno->setText(b.billNo);
    mvrdt->setDate(b.vrDt.isValid() ? b.vrDt : QDate::currentDate());
    mbilldt->setDate(b.billDt.isValid() ? b.billDt : QDate::currentDate());
    cmbType->setCurrentIndex(cmbType->findData(b.type));
    setSeller(b.seller);
    int comp = mcompname->findData(b.comp);
    if (return_ && !lines.isEmpty()) {
        if (const auto p = loadProduct(qint32(lines.first().productId))) comp = mcompname->findData(p->compid);
    }
    mcompname->setCurrentIndex(comp);
    companyChosen();
    mTax->setCurrentIndex(mTax->findData(b.taxId));
    {
        const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
        txtDisPer->setText(plainNumber(b.disPer));
        txtDisAmt->setText(plainNumber(b.disAmt));
        txtOtherExp->setText(plainNumber(b.otherExp));
    }
    mtotal->setText(plainNumber(b.total));
    mTaxAmt->setText(plainNumber(b.taxAmt));
    mnetamt->setText(groupedNumber(b.netAmt));
    txtround->setText(plainNumber(b.roundOff));
    txtRemarks->setText(b.remarks);
    txtStatus(1);
    button_status(ModeBrowsing);
    showDetails();
}

void frmpurentry::fillgrid() {
    QList<GridColumn> columns{{QString(), 0},
                              {QStringLiteral("PRODUCT"), 2800},
                              {QStringLiteral("QTY"), 1000},
                              {QStringLiteral("WEIGHT"), 1000},
                              {QStringLiteral("RATE"), 1000}};
    if (!return_) columns += {{QStringLiteral("COST"), 1100}, {QStringLiteral("DIS AMT"), 1100}};
    columns += {{QStringLiteral("AMOUNT"), 1300}};
    setGridColumns(FlexPurchase, columns);
}

void frmpurentry::showDetails() {
    const QList<PurchaseLine> lines = purchaseLines(family(), shownNumber());
    FlexPurchase->setRowCount(0);
    FlexPurchase->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const PurchaseLine& l = lines[r];
        const auto product = loadProduct(qint32(l.productId));
        int c = 0;
        setGridText(FlexPurchase, r, c++, QString::number(l.key));
        setGridText(FlexPurchase, r, c++, product ? product->ProductName.toUpper() : QString());
        setGridText(FlexPurchase, r, c++, plainNumber(l.quantity));
        setGridText(FlexPurchase, r, c++, plainNumber(l.weight));
        setGridText(FlexPurchase, r, c++, plainNumber(l.rate));
        if (!return_) {
            setGridText(FlexPurchase, r, c++, plainNumber(l.cost));
            setGridText(FlexPurchase, r, c++, plainNumber(l.disAmt));
        }
        setGridText(FlexPurchase, r, c++, groupedNumber(l.totalValue));
    }
}

void frmpurentry::fillnewamt() {
    if (!entry_.active()) return;
    for (QLineEdit* e : {txtDisAmt, txtOtherExp})
        if (!e->text().isEmpty() && !isNumericText(e->text())) return;
    const bool roundNet = !return_ && cmbround->currentIndex() == 0;
    const PurchaseTotals t = purchaseTotals(family(), entry_.bill().number, readAmount(txtDisAmt->text()), chosen(mTax),
                                            readAmount(txtOtherExp->text()), roundNet);
    mtotal->setText(plainNumber(t.total));
    mTaxAmt->setText(plainNumber(t.taxAmt));
    mnetamt->setText(return_ ? plainNumber(t.netAmt) : groupedNumber(t.netAmt));
    txtround->setText(plainNumber(t.roundOff));
}

void frmpurentry::setSeller(qint64 headCode) {
    mseller->clear();
    if (headCode == 0) return;
    mseller->addItem(GetHeadNameStation(headCode), headCode);
    mseller->setCurrentIndex(0);
}

void frmpurentry::pickSeller() {
    HeadPickRequest request;
    request.searchText = mseller->currentText().trimmed();
    // A picker left without a choice keeps the seller chosen before.
    if (const auto head = pickHead(this, request)) setSeller(*head);
    mcompname->setFocus();
}

void frmpurentry::companyChosen() {
    const QSignalBlocker block(mprodname);
    fillProductCombo(*mprodname, qint32(chosen(mcompname)));
    for (int i = 0; i < mprodname->count(); ++i) mprodname->setItemText(i, mprodname->itemText(i).toUpper());
    mprodname->setCurrentIndex(-1);
}

void frmpurentry::productChosen() {
    const qint64 productId = chosen(mprodname);
    if (productId == 0) return;
    const PurchaseProductInfo info = purchaseProductInfo(productId);
    txtpack->setText(plainNumber(info.pack));
    if (!return_) {
        // The line is priced by the product's own rate basis unless the user chooses another.
        cboRateType->setCurrentIndex(info.rateBasis == 1 ? 0 : 1);
        RateBasis = info.rateBasis;
    }
    mrate->setText(plainNumber(info.rate));
    const int runBasis = RateBasis;
    RateBasis = info.rateBasis;
    GetProductStock(productId);
    RateBasis = runBasis;
    mstock->setText(plainNumber(StockQty));
    mweight->setText(plainNumber(StockWeight));
}

void frmpurentry::lineArithmetic(bool fromPercent) {
    if (computing_) return;
    computing_ = true;
    const double pieces = leadingNumber(mpcs->text());
    const double weight = leadingNumber(mqty->text());
    const double rate = leadingNumber(mrate->text());
    if (return_) {
        if (chosen(mprodname) != 0 && readsAsNumber(mrate->text()))
            mtotvalue->setText(
                plainNumber(computePurchaseReturnLine(chosen(mprodname), pieces, weight, rate).totalValue));
    } else {
        const int basis = cboRateType->currentIndex() >= 0 ? cboRateType->currentData().toInt() : 0;
        std::optional<double> amount;
        if (!fromPercent) amount = leadingNumber(mDisAmt->text());
        const PurchaseLine l =
            computePurchaseLine(chosen(mprodname), pieces, weight, rate, basis, leadingNumber(mDisPer->text()), amount);
        if (basis == 1 || basis == 2) mcost->setText(plainNumber(l.cost));
        if (fromPercent) mDisAmt->setText(plainNumber(l.disAmt));
        mtotvalue->setText(plainNumber(l.totalValue));
    }
    computing_ = false;
}

void frmpurentry::btnok_Click() {
    if (!entry_.active()) return;
    PurchaseLineInput in;
    in.seller = chosen(mseller);
    in.company = chosen(mcompname);
    in.productId = chosen(mprodname);
    in.pieces = mpcs->text();
    in.weight = mqty->text();
    in.rate = mrate->text();
    in.cost = mcost->text();
    in.amount = mtotvalue->text();
    in.rateType = cboRateType->currentIndex() >= 0 ? cboRateType->currentData().toInt() : 0;
    const SaveResult<PurchaseField> check = return_ ? checkPurchaseReturnLine(in) : checkPurchaseLine(in);
    if (!check) {
        showRefusal(this, check.message, check.title, check.critical);
        switch (check.focus) {
        case PurchaseField::Seller: mseller->setFocus(); break;
        case PurchaseField::Company: mcompname->setFocus(); break;
        case PurchaseField::Product: mprodname->setFocus(); break;
        case PurchaseField::Pieces: mpcs->setFocus(); break;
        case PurchaseField::Weight: mqty->setFocus(); break;
        case PurchaseField::Rate: mrate->setFocus(); break;
        default: break;
        }
        return;
    }
    if (!return_ && !readsAsNumber(mDisPer->text())) mDisPer->setText(QStringLiteral("0"));
    const bool updating = entry_.loadedLine() != 0;
    const double pieces = mpcs->text().toDouble();
    const double weight = mqty->text().toDouble();
    const double rate = mrate->text().toDouble();
    PurchaseLine line;
    if (return_) {
        line = computePurchaseReturnLine(in.productId, pieces, weight, rate);
        line.totalValue = mtotvalue->text().toDouble();  // the amount may be typed over
    } else {
        line = computePurchaseLine(in.productId, pieces, weight, rate, in.rateType, mDisPer->text().toDouble(),
                                   leadingNumber(mDisAmt->text()));
        line.totalValue = mtotvalue->text().toDouble();
    }
    const LineValues values = return_ ? purchaseReturnLineValues(line, updating) : purchaseLineValues(line, updating);
    if (entry_.storeLine(values) == 0) {
        mprodname->setFocus();
        return;
    }
    // The bill's tax class follows the product's.
    if (const qint64 taxId = purchaseTaxIdOfProduct(family(), in.productId); taxId != 0) {
        mTax->setCurrentIndex(mTax->findData(taxId));
        mTax->setEnabled(false);
    }
    button_status(FromLedger ? ModeSaveOnly : ModeEntering);
    showDetails();
    fillnewamt();
    clearLineFields();
    mprodname->setFocus();
}

void frmpurentry::editLine(int row) {
    if (row < 0 || !entry_.active()) return;
    const qint64 key = gridText(FlexPurchase, row, 0).toLongLong();
    if (!entry_.loadLine(key)) return;
    const std::optional<StoredLine> stored = entry_.store().line(key);
    if (!stored) return;
    const PurchaseLine l = purchaseLineFrom(*stored);
    mprodname->setCurrentIndex(mprodname->findData(l.productId));
    txtpack->setText(plainNumber(purchaseProductInfo(l.productId).pack));
    computing_ = true;
    mpcs->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    mrate->setText(plainNumber(l.rate));
    if (!return_) {
        cboRateType->setCurrentIndex(cboRateType->findData(l.onId));
        mDisPer->setText(plainNumber(l.disPer));
        mDisAmt->setText(plainNumber(l.disAmt));
        mcost->setText(plainNumber(l.cost));
    }
    mtotvalue->setText(plainNumber(l.totalValue));
    computing_ = false;
    mprodname->setFocus();
}

void frmpurentry::deleteLine(int row) {
    const qint64 key = row >= 0 ? gridText(FlexPurchase, row, 0).toLongLong() : 0;
    if (key == 0) {
        msgBox(QStringLiteral("Pieces Record Found"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."),
               this);
        return;
    }
    if (!entry_.active()) return;
    if (askConfirm({}, MsgIcon::None, true, this)) entry_.deleteLine(key);
    showDetails();
    fillnewamt();
}

void frmpurentry::showOtherBill(qint64 number) {
    leaveEntry();
    mVrno->setText(QString::number(number));
    show_form(number);
}

void frmpurentry::prepareNew(qint64) {
    const qint64 number = entry_.beginNew(0, QString());
    blankFields();
    mVrno->setText(QString::number(number));
    mTax->setEnabled(true);
    showDetails();
    mbillno->setFocus();
}

void frmpurentry::startEdit() {
    const SaveResult<> r = entry_.beginEdit({shownNumber(), 0});
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    RecordScreen::startEdit();
}

bool frmpurentry::saveRecord(bool isNew) {
    FlexPurchase->setEnabled(false);
    PurchaseBill bill;
    bill.vrno = shownNumber();
    bill.billNo = mbillno->text();
    bill.vrDt = mvrdt->date();
    bill.billDt = mbilldt->date();
    bill.seller = chosen(mseller);
    bill.comp = chosen(mcompname);
    bill.taxId = chosen(mTax);
    bill.type = cmbType->currentIndex() >= 0 ? cmbType->currentData().toInt() : PurchaseCredit;
    bill.roundNet = cmbround->currentIndex() == 0;
    bill.disPer = readAmount(txtDisPer->text());
    bill.disAmt = readAmount(txtDisAmt->text());
    bill.otherExp = readAmount(txtOtherExp->text());
    bill.remarks = txtRemarks->text();
    const SaveResult<PurchaseField> r = return_ ? savePurchaseReturn(bill, isNew) : savePurchase(bill, isNew);
    if (!r) {
        showRefusal(this, r.message, r.title, r.critical);
        switch (r.focus) {
        case PurchaseField::VrDate: mvrdt->setFocus(); break;
        case PurchaseField::BillDate: mbilldt->setFocus(); break;
        case PurchaseField::Tax: mTax->setFocus(); break;
        case PurchaseField::Seller: mseller->setFocus(); break;
        case PurchaseField::Company: mcompname->setFocus(); break;
        default: break;
        }
        return false;
    }
    entry_.finish();
    {
        const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
        mtotal->setText(plainNumber(bill.total));
        mTaxAmt->setText(plainNumber(bill.taxAmt));
        mnetamt->setText(return_ ? plainNumber(bill.netAmt) : groupedNumber(bill.netAmt));
        txtround->setText(plainNumber(bill.roundOff));
    }
    if (FromLedger) {
        FromLedger = false;
        close();
    }
    return true;
}

bool frmpurentry::deleteRecord(const QVariant& key) {
    const SaveResult<> r = deletePurchase(family(), key.toLongLong());
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return false;
    }
    return true;
}

void frmpurentry::abandonNewEntry() { entry_.abandon(); }
void frmpurentry::abandonEdit() { entry_.abandon(); }

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurentry", bahi::frmpurentry)
BAHI_REGISTER_SCREEN("frmpurchasereturnentry", bahi::frmpurchasereturnentry)
