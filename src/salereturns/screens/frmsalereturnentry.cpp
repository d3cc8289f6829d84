#include "salereturns/screens/frmsalereturnentry.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/productstock.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/heads/screens/frmaddress.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "salereturns/salereturns.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/frmlogin1.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace bahi {

namespace {

const QString kWarning = QStringLiteral("Warning ...");
const QColor kToolbarBlue(202, 225, 251);

}  // namespace

frmSaleReturnEntry::frmSaleReturnEntry(QWidget* parent)
    : RecordScreen(ScreenFamily::SaleReturn, parent), entry_(saleReturnFamily(), DataDb) {
    setObjectName(QStringLiteral("frmSaleReturnEntry"));
    buildControls();
    buildChain();
    runReportingErrors(this, [this] { load(); });
}

frmSaleReturnEntry::~frmSaleReturnEntry() = default;

void frmSaleReturnEntry::buildControls() {
    auto* outer = new QVBoxLayout(this);
    Label55 = new QLabel(QStringLiteral("SALE ENTRY"), this);
    Label55->setObjectName(QStringLiteral("Label55"));
    Label55->setAlignment(Qt::AlignCenter);
    outer->addWidget(Label55);

    auto* frame2 = new QGroupBox(this);
    auto* head = new QGridLayout(frame2);
    mVrno = namedLineEdit(frame2, "mVrno");
    VRNOUpDown = new QSpinBox(frame2);
    VRNOUpDown->setObjectName(QStringLiteral("VRNOUpDown"));
    auto* number = new QHBoxLayout;
    number->addWidget(mVrno);
    number->addWidget(VRNOUpDown);
    head->addWidget(new QLabel(QStringLiteral("Vr. No. :")), 0, 0);
    head->addLayout(number, 0, 1);
    mvrdt = namedDateEdit(frame2, "mvrdt");
    addCaptioned(head, 0, 2, QStringLiteral("Date :"), mvrdt);
    mpaymode = namedComboBox(frame2, "mpaymode");
    mpaymode->addItem(QStringLiteral("Cash"), ReturnCash);
    mpaymode->addItem(QStringLiteral("Credit"), ReturnCredit);
    addCaptioned(head, 0, 4, QStringLiteral("Type:"), mpaymode);
    maccountof = namedComboBox(frame2, "maccountof");
    maccountof->setEditable(true);
    maccountof->setInsertPolicy(QComboBox::NoInsert);
    addCaptioned(head, 1, 0, QStringLiteral("Party:"), maccountof);
    mbalance = namedLineEdit(frame2, "mbalance");
    addCaptioned(head, 1, 2, QStringLiteral("Bal:"), mbalance);
    Label39 = new QLabel(QStringLiteral("Cst"), frame2);
    Label39->setObjectName(QStringLiteral("Label39"));
    addCaptioned(head, 1, 4, QStringLiteral("Tin:"), Label39);
    mgrno = namedLineEdit(frame2, "mgrno");
    addCaptioned(head, 2, 0, QStringLiteral("Gr. No. :"), mgrno);
    grdt = namedDateEdit(frame2, "grdt");
    addCaptioned(head, 2, 2, QStringLiteral("Gr. Date :"), grdt);
    txtBillNo = namedLineEdit(frame2, "txtBillNo");
    txtBillNo->setText(QStringLiteral("0"));
    addCaptioned(head, 2, 4, QStringLiteral("Bill No.:"), txtBillNo);
    outer->addWidget(frame2);

    auto* lineFrame = new QGroupBox(QStringLiteral("Product Details"), this);
    auto* items = new QGridLayout(lineFrame);
    CboProduct = namedComboBox(lineFrame, "CboProduct");
    mno = namedLineEdit(lineFrame, "mno");
    mqty = namedLineEdit(lineFrame, "mqty");
    msalerate = namedLineEdit(lineFrame, "msalerate");
    mcost = namedLineEdit(lineFrame, "mcost");
    mtaxper = namedLineEdit(lineFrame, "mtaxper");
    mTaxAmt = namedLineEdit(lineFrame, "mTaxAmt");
    txtTotal = namedLineEdit(lineFrame, "txtTotal");
    txtpack = namedLineEdit(lineFrame, "txtpack");
    txtpack->hide();
    mstock = namedLineEdit(lineFrame, "mstock");
    mweight = namedLineEdit(lineFrame, "mweight");
    for (QLineEdit* e : {mcost, mtaxper, mTaxAmt, txtTotal, mstock, mweight}) e->setEnabled(false);
    btnok = namedButton(lineFrame, "btnok", QStringLiteral("&Ok"));
    addCaptioned(items, 0, 0, QStringLiteral("Product :"), CboProduct, 3);
    addCaptioned(items, 0, 4, QStringLiteral("Stock Qty"), mstock);
    addCaptioned(items, 0, 6, QStringLiteral("Weight"), mweight);
    const QList<QPair<QString, QWidget*>> row = {{QStringLiteral("Qty"), mno},        {QStringLiteral("Weight"), mqty},
                                                 {QStringLiteral("Rate"), msalerate}, {QStringLiteral("Cost"), mcost},
                                                 {QStringLiteral("Tax"), mtaxper},    {QStringLiteral("Tax Value"), mTaxAmt},
                                                 {QStringLiteral("Total "), txtTotal}};
    for (int i = 0; i < row.size(); ++i) {
        items->addWidget(new QLabel(row[i].first), 1, i);
        items->addWidget(row[i].second, 2, i);
    }
    items->addWidget(btnok, 2, int(row.size()));
    outer->addWidget(lineFrame);

    FlexPurchase = new QTableWidget(this);
    FlexPurchase->setObjectName(QStringLiteral("FlexPurchase"));
    outer->addWidget(FlexPurchase, 1);

    auto* frame3 = new QGroupBox(this);
    auto* totals = new QGridLayout(frame3);
    DisPer = namedLineEdit(frame3, "DisPer");
    txtDisAmt = namedLineEdit(frame3, "txtDisAmt");
    mtottxtamt = namedLineEdit(frame3, "mtottxtamt");
    txtCost = namedLineEdit(frame3, "txtCost");
    txtOtherExp = namedLineEdit(frame3, "txtOtherExp");
    mthrou = namedLineEdit(frame3, "mthrou");
    mtotal = namedLineEdit(frame3, "mtotal");
    addCaptioned(totals, 0, 0, QStringLiteral("Discount :"), DisPer);
    addCaptioned(totals, 0, 2, QStringLiteral("%"), txtDisAmt);
    addCaptioned(totals, 0, 4, QStringLiteral("Vat Amt. :"), mtottxtamt);
    addCaptioned(totals, 0, 6, QStringLiteral("Cost :"), txtCost);
    addCaptioned(totals, 1, 0, QStringLiteral("Other Exp. :"), txtOtherExp);
    addCaptioned(totals, 1, 2, QStringLiteral("Thought :"), mthrou, 3);
    addCaptioned(totals, 1, 6, QStringLiteral("Net Amount :"), mtotal);
    outer->addWidget(frame3);

    auto* frame4 = new QWidget(this);
    auto* tools = new QHBoxLayout(frame4);
    btnadd = namedButton(frame4, "btnadd", QStringLiteral("&ADD"));
    btnedit = namedButton(frame4, "btnedit", QStringLiteral("&EDIT"));
    btnfind = namedButton(frame4, "btnfind", QStringLiteral("&FIND"));
    btndel = namedButton(frame4, "btndel", QStringLiteral("&DELETE"));
    btnprn = namedButton(frame4, "btnprn", QStringLiteral("&PRINT"));
    Btnexit = namedButton(frame4, "Btnexit", QStringLiteral("E&XIT"));
    for (QPushButton* b : {btnadd, btnedit, btnfind, btndel, btnprn, Btnexit}) {
        tools->addWidget(b);
        setBackColor(b, kToolbarBlue);
        useFocusBackColor(b, kToolbarBlue);
    }
    outer->addWidget(frame4);

    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Print, btnprn);
    addToolbarButton(ToolRole::Exit, Btnexit);
    setEntryFields({mVrno, mvrdt, maccountof, mthrou, mgrno, grdt, txtOtherExp, txtBillNo, mpaymode, DisPer, txtDisAmt});
    setComputedFields({txtCost, mtottxtamt, mbalance, mtotal});
    setItemGrid(FlexPurchase);
    setFirstField(mvrdt);
    setFindByNumber(QStringLiteral("Enter a Voucher No "), QStringLiteral("Record Not found ..."));

    useFocusBackColor({maccountof, mpaymode, mgrno, txtBillNo, mthrou, mno, mqty, txtOtherExp});
    useFocusBackColor(btnok, kToolbarBlue);
    for (QLineEdit* e : {mVrno, mgrno, txtBillNo, mno, mqty, DisPer, txtOtherExp}) selectAllOnFocus(e);
    upperCaseAsTyped(maccountof);
    zeroWhenNotNumber(mno);

    connect(mno, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        findqty();
        findamt();
    });
    connect(mqty, &QLineEdit::textChanged, this, [this] { findamt(); });
    connect(msalerate, &QLineEdit::textChanged, this, [this] { findamt(); });
    connect(CboProduct, &QComboBox::activated, this,
            [this] { runReportingErrors(this, [this] { productChosen(false); }); });
    connect(DisPer, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { discountChanged(); }); });
    for (QLineEdit* e : {txtDisAmt, txtOtherExp, mthrou}) connect(e, &QLineEdit::textChanged, this, [this] { netamt(); });
    connect(btnprn, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnprn_Click(); }); });
    connect(btnok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    connect(VRNOUpDown, &QSpinBox::valueChanged, this, [this](int value) {
        runReportingErrors(this, [this, value] {
            leaveEntry();
            show_form(value);
        });
    });
    onKey(mVrno, Qt::Key_Return, [this] {
        runReportingErrors(this, [this] {
            if (entry_.active()) return;  // the number of an entry in progress was fixed at Add
            show_form(mVrno->text());
            btnadd->setFocus();
        });
    });
    onKey(mVrno, Qt::Key_Escape, [this] { close(); });
    onKey(FlexPurchase, Qt::Key_Delete,
          [this] { runReportingErrors(this, [this] { deleteLine(FlexPurchase->currentRow()); }); });
    connect(FlexPurchase, &QTableWidget::cellDoubleClicked, this,
            [this](int r) { runReportingErrors(this, [this, r] { editLine(r); }); });
}

void frmSaleReturnEntry::buildChain() {
    chain_ = new FieldChain(this, {mvrdt, mpaymode, maccountof, mgrno, grdt, txtBillNo, CboProduct, mno, mqty,
                                   msalerate, btnok, DisPer, txtDisAmt, txtOtherExp, mthrou});
    // In the header Esc moves nowhere.
    for (QWidget* w : {static_cast<QWidget*>(mvrdt), static_cast<QWidget*>(mpaymode),
                       static_cast<QWidget*>(maccountof), static_cast<QWidget*>(mgrno), static_cast<QWidget*>(grdt),
                       static_cast<QWidget*>(txtBillNo), static_cast<QWidget*>(mno), static_cast<QWidget*>(mqty),
                       static_cast<QWidget*>(msalerate)})
        chain_->setEscAction(w, {});
    chain_->setEnterAction(mvrdt, [this] {
        mpaymode->setEnabled(true);
        mpaymode->setFocus();
    });
    chain_->setEnterCheck(mpaymode, [this] { return mpaymode->currentIndex() >= 0; });
    chain_->setEnterAction(maccountof, [this] { runReportingErrors(this, [this] { pickParty(); }); });
    chain_->setEnterAction(CboProduct, [this] { runReportingErrors(this, [this] { productChosen(true); }); });
    chain_->setEscTarget(CboProduct, DisPer);
    chain_->setEnterAction(mno, [this] {
        if (mno->text().isEmpty()) return;
        findqty();
        findamt();
        mqty->setFocus();
    });
    chain_->setEnterAction(mqty, [this] {
        findamt();
        msalerate->setFocus();
    });
    chain_->setEnterAction(msalerate, [this] {
        findamt();
        btnok->setFocus();
    });
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    chain_->setEnterAction(DisPer, [this] {
        discountChanged();
        txtDisAmt->setFocus();
    });
    chain_->setEnterAction(txtOtherExp, [this] {
        if (!isNumericText(txtOtherExp->text())) netamt();
        mthrou->setFocus();
    });
    chain_->setEnterTarget(mthrou, btnadd);
}

void frmSaleReturnEntry::load() {
    if (SaleType == 1)
        Label55->setText(QStringLiteral("V.A.T. SALERETURN ENTRY"));
    else if (SaleType == 2)
        Label55->setText(QStringLiteral("RETAIL SALERETURN ENTRY"));
    setWindowTitle(Label55->text());
    LoadUserRights();
    fillgrid();
    fillprod();
    setRecordKeys(billKeys(saleReturnFamily(), SaleType));
    const RecordKeys keys = recordKeys();
    {
        const QSignalBlocker block(VRNOUpDown);
        const QVariant lowest = keys.first();
        VRNOUpDown->setRange(lowest.isValid() ? lowest.toInt() : 0, int(keys.nextNumber()));
    }
    mVrno->setText(QStringLiteral("0"));
    mpaymode->setCurrentIndex(-1);
    mbalance->setText(QStringLiteral("0"));
    maccountof->clear();
    mtotal->setText(QStringLiteral("0"));
    FlexPurchase->setEnabled(false);
    txtStatus(1);
    button_status(ModeExitOnly);

    qint64 number = 0;
    if (FromLedger)
        number = qint64(leadingNumber(LedgerVrNo.toString()));
    else if (SaleType == 1 || SaleType == 2)
        number = keys.nextNumber();
    else
        return;
    {
        const QSignalBlocker block(VRNOUpDown);
        VRNOUpDown->setValue(int(number));
    }
    show_form(number);
    // From a ledger line the return is opened for change only with the edit right.
    if (FromLedger && !closeOnShow_ && editRightGranted() && keys.exists(number)) startEdit();
}

void frmSaleReturnEntry::showEvent(QShowEvent* event) {
    RecordScreen::showEvent(event);
    if (closeOnShow_) QTimer::singleShot(0, this, [this] { reject(); });
}

// A printed return is shown only after the password; a refusal closes the screen. A return
// already let through is not asked again while it stays on screen.
bool frmSaleReturnEntry::passPrintedGate(qint64 number) {
    if (number == passedNumber_ || !saleReturnPrinted(dataFile(), {number, SaleType})) return true;
    PasswordOk = false;
    frmLogin1 login(this);
    showModal(login);
    if (PasswordOk) {
        passedNumber_ = number;
        return true;
    }
    if (isVisible())
        QTimer::singleShot(0, this, [this] { reject(); });
    else
        closeOnShow_ = true;
    return false;
}

BillRef frmSaleReturnEntry::shownBill() const {
    if (entry_.active()) return entry_.bill();
    return {qint64(leadingNumber(mVrno->text())), SaleType};
}

QVariant frmSaleReturnEntry::shownKey() const { return QVariant(shownBill().number); }

void frmSaleReturnEntry::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    if (!passPrintedGate(number)) return;
    if (number != passedNumber_) passedNumber_ = -1;
    mVrno->setReadOnly(false);
    const std::optional<SaleReturn> found = loadSaleReturn(dataFile(), {number, SaleType});
    computing_ = true;
    if (found) {
        const SaleReturn& r = *found;
        mVrno->setText(QString::number(r.vrno));
        mvrdt->setDate(r.vrDt.isValid() ? r.vrDt : QDate::currentDate());
        txtBillNo->setText(r.billNo);
        mpaymode->setCurrentIndex(mpaymode->findData(r.paymode));
        setParty(r.accountOf);
        txtCost->setText(groupedNumber(r.cost));
        DisPer->setText(groupedNumber(r.discPer.value_or(0)));
        txtDisAmt->setText(groupedNumber(r.discAmt));
        txtOtherExp->setText(groupedNumber(r.otherExp));
        mtottxtamt->setText(groupedNumber(r.taxAmount));
        mgrno->setText(QString::number(r.grNo));
        if (r.grDate.isValid()) grdt->setDate(r.grDate);
        mthrou->setText(r.through);
        mtotal->setText(groupedNumber(r.netAmt));
        computing_ = false;
        txtStatus(1);
        button_status(ModeBrowsing);
    } else {
        mVrno->setText(QString::number(number));
        mvrdt->setDate(QDate::currentDate());
        mpaymode->setCurrentIndex(0);
        mgrno->setText(QStringLiteral("0"));
        for (QLineEdit* e : {DisPer, txtDisAmt, mthrou}) e->clear();
        for (QLineEdit* e : {txtOtherExp, txtCost, mbalance, mtotal, mtottxtamt}) e->setText(QStringLiteral("0"));
        computing_ = false;
        txtStatus(2);
        button_status(ModeEmpty);
    }
    showDetails();
}

void frmSaleReturnEntry::fillgrid() {
    setGridColumns(FlexPurchase, {{QString(), 0},
                                  {QString(), 0},
                                  {QStringLiteral("PRODUCT"), 2800},
                                  {QStringLiteral("QTY"), 1000},
                                  {QStringLiteral("WEIGHT"), 1000},
                                  {QStringLiteral("RATE"), 1000},
                                  {QStringLiteral("COST"), 1000},
                                  {QStringLiteral("TAX PER"), 1100},
                                  {QStringLiteral("TAX VALUE"), 1300},
                                  {QStringLiteral("TOTAL"), 1500},
                                  {QString(), 0}});
}

void frmSaleReturnEntry::fillprod() {
    const QSignalBlocker block(CboProduct);
    CboProduct->clear();
    for (const SaleProductItem& item : saleProductItems(dataFile())) CboProduct->addItem(item.text, item.productId);
    CboProduct->setCurrentIndex(-1);
}

void frmSaleReturnEntry::showDetails() {
    QList<SaleReturnLine> lines;
    if (entry_.active())
        for (const StoredLine& stored : entry_.lines()) lines << saleLineFrom(stored);
    else
        lines = saleReturnLines(dataFile(), shownBill());
    FlexPurchase->setRowCount(0);
    FlexPurchase->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const SaleReturnLine& l = lines[r];
        const int item = CboProduct->findData(l.productId);
        QString product;
        if (item >= 0) {
            product = CboProduct->itemText(item);
            const int blank = product.lastIndexOf(u' ');
            product = product.left(blank) + QStringLiteral(" ! ") + product.mid(blank + 1);
        }
        setGridText(FlexPurchase, r, 2, product);
        setGridText(FlexPurchase, r, 3, plainNumber(l.quantity));
        setGridText(FlexPurchase, r, 4, plainNumber(l.weight));
        setGridText(FlexPurchase, r, 5, plainNumber(l.rate));
        setGridText(FlexPurchase, r, 6, plainNumber(l.amount));
        setGridText(FlexPurchase, r, 7, groupedNumber(l.taxPer));
        setGridText(FlexPurchase, r, 8, groupedNumber(l.taxAmount));
        setGridText(FlexPurchase, r, 9, groupedNumber(l.total));
        setGridText(FlexPurchase, r, 10, QString::number(l.key));
    }
}

// ---- totals: worked out as the save will work them out from the stored lines ----------------

QList<double> frmSaleReturnEntry::lineSums() const {
    const QStringList columns{QStringLiteral("Amount"), QStringLiteral("TaxAmount")};
    return entry_.active() ? entry_.sums(columns)
                           : BillLineStore(saleReturnFamily(), dataFile()).sums(shownBill(), columns);
}

void frmSaleReturnEntry::FillTaxAmt() {
    const QList<double> sums = lineSums();
    const SaleReturnTotals t = saleReturnTotals(sums.value(0), sums.value(1), 0, 0);
    txtCost->setText(plainNumber(t.cost));
    mtottxtamt->setText(plainNumber(t.taxAmount));
}

void frmSaleReturnEntry::netamt() {
    if (computing_) return;
    computing_ = true;
    for (QLineEdit* e : {txtDisAmt, txtOtherExp, mtottxtamt, txtCost})
        if (!isNumericText(e->text())) e->setText(QStringLiteral("0"));
    mtotal->setText(plainNumber(saleReturnTotals(readAmount(txtCost->text()), readAmount(mtottxtamt->text()),
                                                 readAmount(txtDisAmt->text()), readAmount(txtOtherExp->text()))
                                    .netAmt));
    computing_ = false;
}

// A change of the percent works the discount out from the cost on screen, then the totals.
void frmSaleReturnEntry::discountChanged() {
    if (computing_) return;
    if (isNumericText(txtCost->text()) && isNumericText(DisPer->text()))
        txtDisAmt->setText(plainNumber(discountFromPercent(readAmount(DisPer->text()), readAmount(txtCost->text()))));
    if (txtCost->text().isEmpty()) txtCost->setText(QStringLiteral("0"));
    FillTaxAmt();
    netamt();
}

// ---- the item line ----------------------------------------------------------------------

void frmSaleReturnEntry::findqty() {
    if (leadingNumber(mqty->text()) != 0) return;
    const QSignalBlocker block(mqty);
    mqty->setText(plainNumber(leadingNumber(mno->text()) * leadingNumber(txtpack->text())));
}

void frmSaleReturnEntry::findamt() {
    if (computing_ || !readsAsNumber(mno->text())) return;
    computing_ = true;
    if (!readsAsNumber(mtaxper->text())) mtaxper->setText(QStringLiteral("0"));
    if (!readsAsNumber(mqty->text())) mqty->setText(QStringLiteral("0"));
    if (readsAsNumber(msalerate->text())) {
        const SaleReturnLine line =
            computeSaleReturnLine(CboProduct->currentData().toLongLong(), leadingNumber(mno->text()),
                                  leadingNumber(mqty->text()), leadingNumber(msalerate->text()),
                                  leadingNumber(mtaxper->text()));
        mcost->setText(plainNumber(line.amount));
        mTaxAmt->setText(plainNumber(line.taxAmount));
        txtTotal->setText(plainNumber(line.total));
    }
    computing_ = false;
}

void frmSaleReturnEntry::productChosen(bool fromEnter) {
    if (CboProduct->currentIndex() < 0) return;
    const qint64 productId = CboProduct->currentData().toLongLong();
    const SaleProductInfo info = saleProductInfo(dataFile(), productId);
    msalerate->setText(plainNumber(info.saleRate));
    mtaxper->setText(plainNumber(info.taxPercent));
    txtpack->setText(plainNumber(info.packing));
    findamt();
    RateBasis = saleReturnRateBasis(productId);
    GetProductStock(productId);
    // The entry's own lines not yet saved count as returned.
    const QPair<double, double> pending = entry_.pendingQuantities(productId);
    StockQty = roundHalfEven(StockQty + pending.first, 2);
    StockWeight = roundHalfEven(StockWeight + pending.second, 2);
    mstock->setText(plainNumber(StockQty));
    mweight->setText(plainNumber(StockWeight));
    if (fromEnter) mno->setFocus();
}

void frmSaleReturnEntry::clearLineFields() {
    for (QLineEdit* e : {mno, mqty, msalerate, mtaxper, mTaxAmt, mcost, txtTotal}) e->clear();
}

void frmSaleReturnEntry::btnok_Click() {
    if (!entry_.active()) return;
    SaleReturnLineInput in;
    in.party = maccountof->currentIndex() >= 0 ? maccountof->currentData().toLongLong() : 0;
    in.productId = CboProduct->currentIndex() >= 0 ? CboProduct->currentData().toLongLong() : 0;
    in.quantity = mno->text();
    in.weight = mqty->text();
    in.rate = msalerate->text();
    in.taxPer = mtaxper->text();
    SaleReturnLine line;
    const FieldWidgets<SaleLineField> focus{{SaleLineField::Party, maccountof}, {SaleLineField::Product, CboProduct},
                                            {SaleLineField::Quantity, mno},     {SaleLineField::Weight, mqty},
                                            {SaleLineField::Rate, msalerate}};
    if (!acceptOrShow(checkSaleReturnLine(in, line), this, focus, kWarning)) return;
    if (entry_.storeLine(saleLineValues(line, entry_.loadedLine() != 0)) == 0) return;
    FillTaxAmt();
    button_status(FromLedger ? ModeSaveOnly : ModeEntering);
    showDetails();
    netamt();
    CboProduct->setFocus();
    clearLineFields();
}

// Double-click: the line is loaded, and the next OK writes it back to that same line.
void frmSaleReturnEntry::editLine(int row) {
    fillprod();
    mstock->setText(plainNumber(StockQty));
    if (row < 0 || !entry_.active()) return;
    const qint64 key = gridText(FlexPurchase, row, 10).toLongLong();
    if (!entry_.loadLine(key)) return;
    const std::optional<StoredLine> stored = entry_.line(key);
    if (!stored) return;
    const SaleReturnLine l = saleLineFrom(*stored);
    mno->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    msalerate->setText(plainNumber(l.rate));
    mcost->setText(plainNumber(l.amount));
    mtaxper->setText(plainNumber(l.taxPer));
    mTaxAmt->setText(plainNumber(l.taxAmount));
    txtTotal->setText(plainNumber(l.total));
    CboProduct->setCurrentIndex(CboProduct->findData(l.productId));
    productChosen(false);
    CboProduct->setFocus();
}

void frmSaleReturnEntry::deleteLine(int row) {
    if (!entry_.active() || entry_.count() == 0) return;
    const qint64 key = row >= 0 ? gridText(FlexPurchase, row, 10).toLongLong() : 0;
    if (key == 0) {
        msgBox(QStringLiteral("No Record Found"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."), this);
        return;
    }
    // A line of a stored return is taken out only by a user who may delete.
    if (entry_.isEdit() && !deleteRightGranted()) {
        msgBox(kNoDeleteRight, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    if (askConfirm({}, MsgIcon::None, false, this)) entry_.deleteLine(key);
    showDetails();
    FillTaxAmt();
    netamt();
}

// ---- the header ---------------------------------------------------------------------------

void frmSaleReturnEntry::setParty(qint64 headCode) {
    maccountof->clear();
    maccountof->addItem(GetHeadNameStation(headCode), headCode);
    maccountof->setCurrentIndex(0);
    Label39->setText(partyTin(dataFile(), headCode));
    findamt();
    GetHeadBalance(headCode);
    mbalance->setText(plainNumber(HeadBalance));
}

void frmSaleReturnEntry::pickParty() {
    HeadPickRequest request;
    request.searchText = maccountof->currentIndex() >= 0
            && maccountof->currentText() == maccountof->itemText(maccountof->currentIndex())
        ? GetHeadName(maccountof->currentData())
        : maccountof->currentText().trimmed();
    request.vatFilter = true;
    // A picker left without a choice keeps the party chosen before.
    if (const std::optional<int> head = pickHead(this, request)) {
        setParty(*head);
        if (partyAddressMissing(dataFile(), *head)) {
            PickedHeadCode = *head;
            frmAddress address(this);
            showModal(address);
        }
    }
    mgrno->setFocus();
}

// ---- the toolbar ------------------------------------------------------------------------

void frmSaleReturnEntry::prepareNew(qint64) {
    const qint64 number = entry_.beginNew(SaleType, mVrno->text());
    computing_ = true;
    mVrno->setText(QString::number(number));
    mVrno->setReadOnly(true);
    for (QLineEdit* e : {mgrno, txtBillNo, DisPer, txtOtherExp, mtottxtamt, txtCost, mbalance})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtDisAmt, mthrou, mtotal}) e->clear();
    mvrdt->setDate(QDate::currentDate());
    grdt->setDate(QDate::currentDate());
    mpaymode->setCurrentIndex(1);
    maccountof->clear();
    Label39->setText(QStringLiteral("Cst"));
    computing_ = false;
    for (QLineEdit* e : {mno, mqty, msalerate, mcost, mtaxper, mTaxAmt, txtTotal}) e->setText(QStringLiteral("0"));
    showDetails();
}

void frmSaleReturnEntry::startEdit() {
    const SaveResult<> r = entry_.beginEdit(shownBill());
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    showDetails();  // the grid lists the entry's own copy of the lines
    RecordScreen::startEdit();
    mVrno->setReadOnly(true);
}

bool frmSaleReturnEntry::saveRecord(bool isNew) {
    FlexPurchase->setEnabled(false);
    SaleReturn ret;
    ret.vrno = shownBill().number;
    ret.saleType = SaleType;
    ret.vrDt = mvrdt->date();
    ret.paymode = mpaymode->currentIndex() >= 0 ? mpaymode->currentData().toInt() : 0;
    ret.billNo = txtBillNo->text();
    ret.accountOf = maccountof->currentIndex() >= 0 ? maccountof->currentData().toLongLong() : 0;
    // The goods receipt number is a whole number; an empty box is 0.
    if (!acceptOrShow(readSaleReturnGrNo(mgrno->text(), ret.grNo), this, mgrno, kWarning)) return false;
    ret.grDate = grdt->date();
    ret.through = mthrou->text();
    bool ok = false;
    const double discPer = readAmount(DisPer->text(), &ok);
    ret.discPer = ok ? std::optional<double>(discPer) : std::nullopt;
    ret.discAmt = readAmount(txtDisAmt->text());
    ret.otherExp = readAmount(txtOtherExp->text());

    Q_UNUSED(isNew);  // the entry knows whether it is new
    const SaveResult<SaleReturnField> r =
        entry_.active() ? saveSaleReturn(dataFile(), ret, entry_) : saveSaleReturn(dataFile(), ret);
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, r.critical ? MsgIcon::Critical : MsgIcon::None,
               r.title.isEmpty() ? kWarning : r.title, this);
        switch (r.focus) {
        case SaleReturnField::Date: mvrdt->setFocus(); break;
        case SaleReturnField::PayMode: mpaymode->setFocus(); break;
        case SaleReturnField::Party: maccountof->setFocus(); break;
        case SaleReturnField::DiscountPercent: DisPer->setFocus(); break;
        default: break;
        }
        return false;
    }
    mVrno->setReadOnly(false);
    computing_ = true;
    txtCost->setText(plainNumber(ret.cost));
    mtottxtamt->setText(plainNumber(ret.taxAmount));
    mtotal->setText(plainNumber(ret.netAmt));
    computing_ = false;
    if (FromLedger) {
        FromLedger = false;
        close();
    }
    return true;
}

bool frmSaleReturnEntry::deleteRecord(const QVariant& key) {
    const SaveResult<> r = deleteSaleReturn(dataFile(), {key.toLongLong(), SaleType});
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return false;
    }
    return true;
}

void frmSaleReturnEntry::abandonNewEntry() { entry_.abandon(); }
void frmSaleReturnEntry::abandonEdit() { entry_.abandon(); }

void frmSaleReturnEntry::btnprn_Click() {
    TextReportFile report(kSaleReturnPrintFile);
    const qint64 party = maccountof->currentIndex() >= 0 ? maccountof->currentData().toLongLong() : 0;
    if (party == 0) {
        report.close();
        return;
    }
    const BillRef ret = shownBill();
    report.write(saleReturnBillText(dataFile(), ret, party));
    if (!showTextReport(report, this)) return;
    markSaleReturnPrinted(dataFile(), ret);
    passedNumber_ = ret.number;
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmSaleReturnEntry", bahi::frmSaleReturnEntry)
