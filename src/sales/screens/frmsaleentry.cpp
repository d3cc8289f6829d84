#include "sales/screens/frmsaleentry.h"

#include "bills/billfamily.h"
#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/productstock.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "sales/salebills.h"
#include "sales/saleinvoice.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/frmlogin1.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

// The bill family's named-control builders under this screen's short names.
QLineEdit* lineEdit(QWidget* parent, const char* name) { return namedLineEdit(parent, name); }
QComboBox* comboBox(QWidget* parent, const char* name) { return namedComboBox(parent, name); }
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return namedButton(parent, name, caption);
}
QDateEdit* dateEdit(QWidget* parent, const char* name) { return namedDateEdit(parent, name); }
void addRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field) {
    addCaptioned(grid, row, column, caption, field);
}

}  // namespace

frmsaleentry::frmsaleentry(QWidget* parent)
    : RecordScreen(ScreenFamily::SaleBill, parent), entry_(saleBillFamily(), DataDb) {
    setObjectName(QStringLiteral("frmsaleentry"));
    buildControls();
    buildChain();
    runReportingErrors(this, [this] { load(); });
}

frmsaleentry::~frmsaleentry() = default;

void frmsaleentry::buildControls() {
    setWindowTitle(QStringLiteral("Sale Entry"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(98, 138, 198));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    Label55 = new QLabel(QStringLiteral("SALE ENTRY"), this);
    Label55->setObjectName(QStringLiteral("Label55"));
    Label55->setAlignment(Qt::AlignCenter);
    QFont headFont = Label55->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Label55->setFont(headFont);
    outer->addWidget(Label55);

    // Header band.
    auto* Frame2 = new QGroupBox(this);
    auto* head = new QGridLayout(Frame2);
    mVrno = lineEdit(Frame2, "mVrno");
    VRNOUpDown = new QSpinBox(Frame2);
    VRNOUpDown->setObjectName(QStringLiteral("VRNOUpDown"));
    auto* vrBox = new QHBoxLayout;
    vrBox->addWidget(mVrno);
    vrBox->addWidget(VRNOUpDown);
    head->addWidget(new QLabel(QStringLiteral("Vr.No. :")), 0, 0);
    head->addLayout(vrBox, 0, 1);
    mvrdt = dateEdit(Frame2, "mvrdt");
    addRow(head, 0, 2, QStringLiteral("Date :"), mvrdt);
    mpaymode = comboBox(Frame2, "mpaymode");
    mpaymode->addItem(QStringLiteral("Cash"), 1);
    mpaymode->addItem(QStringLiteral("Credit"), 2);
    addRow(head, 0, 4, QStringLiteral("Type :"), mpaymode);
    maccountof = comboBox(Frame2, "maccountof");
    maccountof->setEditable(true);
    maccountof->setInsertPolicy(QComboBox::NoInsert);
    addRow(head, 1, 0, QStringLiteral("Party :"), maccountof);
    mbalance = lineEdit(Frame2, "mbalance");
    mbalance->setEnabled(false);
    addRow(head, 1, 2, QStringLiteral("Bal :"), mbalance);
    Label39 = new QLabel(QStringLiteral("Cst"), Frame2);
    Label39->setObjectName(QStringLiteral("Label39"));
    addRow(head, 1, 4, QStringLiteral("Tin :"), Label39);
    mgrno = lineEdit(Frame2, "mgrno");
    addRow(head, 2, 0, QStringLiteral("Gr. No. :"), mgrno);
    grdt = dateEdit(Frame2, "grdt");
    addRow(head, 2, 2, QStringLiteral("Gr. Date :"), grdt);
    txtBillNo = lineEdit(Frame2, "txtBillNo");
    txtBillNo->setText(QStringLiteral("0"));
    addRow(head, 2, 4, QStringLiteral("Bill No.:"), txtBillNo);
    txtVehNo = lineEdit(Frame2, "txtVehNo");
    addRow(head, 3, 0, QStringLiteral("Veh No. :"), txtVehNo);
    txtDelivery = lineEdit(Frame2, "txtDelivery");
    addRow(head, 3, 2, QStringLiteral("Delivery At :"), txtDelivery);
    mSaleman = comboBox(Frame2, "mSaleman");
    mSaleman->hide();
    comtax = comboBox(Frame2, "comtax");
    comtax->hide();
    outer->addWidget(Frame2);

    // Item band.
    auto* ProductFrame = new QGroupBox(QStringLiteral("Product Details"), this);
    auto* items = new QGridLayout(ProductFrame);
    CboProduct = comboBox(ProductFrame, "CboProduct");
    cboRateType = comboBox(ProductFrame, "cboRateType");
    cboRateType->addItem(QStringLiteral("Quantity"), 1);
    cboRateType->addItem(QStringLiteral("Weight"), 2);
    mno = lineEdit(ProductFrame, "mno");
    mqty = lineEdit(ProductFrame, "mqty");
    msalerate = lineEdit(ProductFrame, "msalerate");
    mcost = lineEdit(ProductFrame, "mcost");
    mtaxper = lineEdit(ProductFrame, "mtaxper");
    mTaxAmt = lineEdit(ProductFrame, "mTaxAmt");
    txtTotal = lineEdit(ProductFrame, "txtTotal");
    for (QLineEdit* e : {mcost, mtaxper, mTaxAmt}) e->setEnabled(false);
    txtTotal->setReadOnly(true);
    txtpack = lineEdit(ProductFrame, "txtpack");
    txtpack->hide();
    btnok = button(ProductFrame, "btnok", QStringLiteral("&Ok"));
    const QList<QPair<QString, QWidget*>> lineFields = {{QStringLiteral("Product"), CboProduct},
                                                        {QStringLiteral("Rate On"), cboRateType},
                                                        {QStringLiteral("Qty"), mno},
                                                        {QStringLiteral("Weight"), mqty},
                                                        {QStringLiteral("Rate"), msalerate},
                                                        {QStringLiteral("Cost"), mcost},
                                                        {QStringLiteral("Tax"), mtaxper},
                                                        {QStringLiteral("Tax Value"), mTaxAmt},
                                                        {QStringLiteral("Total "), txtTotal}};
    for (int i = 0; i < lineFields.size(); ++i) {
        items->addWidget(new QLabel(lineFields[i].first), 0, i);
        items->addWidget(lineFields[i].second, 1, i);
    }
    items->setColumnStretch(0, 3);
    items->addWidget(btnok, 1, lineFields.size());
    auto* Frame6 = new QGroupBox(QStringLiteral("Stock"), ProductFrame);
    auto* stock = new QGridLayout(Frame6);
    mweight = lineEdit(Frame6, "mweight");
    mstock = lineEdit(Frame6, "mstock");
    addRow(stock, 0, 0, QStringLiteral("Weight"), mweight);
    addRow(stock, 0, 2, QStringLiteral("Qty"), mstock);
    items->addWidget(Frame6, 0, lineFields.size() + 1, 2, 1);
    outer->addWidget(ProductFrame);

    FlexPurchase = new QTableWidget(this);
    FlexPurchase->setObjectName(QStringLiteral("FlexPurchase"));
    outer->addWidget(FlexPurchase, 1);

    // Totals band.
    auto* Frame3 = new QGroupBox(this);
    auto* totals = new QGridLayout(Frame3);
    txtCost = lineEdit(Frame3, "txtCost");
    mtottxtamt = lineEdit(Frame3, "mtottxtamt");
    txtDisAmt = lineEdit(Frame3, "txtDisAmt");
    txtLabour = lineEdit(Frame3, "txtLabour");
    txtFrieght = lineEdit(Frame3, "txtFrieght");
    txtOtherExp = lineEdit(Frame3, "txtOtherExp");
    txtround = lineEdit(Frame3, "txtround");
    mtotal = lineEdit(Frame3, "mtotal");
    mthrou = lineEdit(Frame3, "mthrou");
    txtRemarks = lineEdit(Frame3, "txtRemarks");
    QPalette red = mtotal->palette();
    red.setColor(QPalette::Text, Qt::red);
    mtotal->setPalette(red);
    addRow(totals, 0, 0, QStringLiteral("Cost :"), txtCost);
    addRow(totals, 0, 2, QStringLiteral("Disc :"), txtDisAmt);
    addRow(totals, 0, 4, QStringLiteral("Labour :"), txtLabour);
    addRow(totals, 0, 6, QStringLiteral("Freight :"), txtFrieght);
    addRow(totals, 1, 0, QStringLiteral("V.A.T :"), mtottxtamt);
    addRow(totals, 1, 2, QStringLiteral("Oth Exp. :"), txtOtherExp);
    addRow(totals, 1, 4, QStringLiteral("R.Off :"), txtround);
    addRow(totals, 1, 6, QStringLiteral("Net Amount :"), mtotal);
    addRow(totals, 2, 0, QStringLiteral("Throuht :"), mthrou);
    totals->addWidget(txtRemarks, 2, 2, 1, 6);
    outer->addWidget(Frame3);

    // Toolbar.
    auto* Frame4 = new QWidget(this);
    auto* tools = new QHBoxLayout(Frame4);
    btnadd = button(Frame4, "btnadd", QStringLiteral("&ADD"));
    btnedit = button(Frame4, "btnedit", QStringLiteral("&EDIT"));
    btnfind = button(Frame4, "btnfind", QStringLiteral("&FIND"));
    btndel = button(Frame4, "btndel", QStringLiteral("&DELETE"));
    btnprn = button(Frame4, "btnprn", QStringLiteral("&PRINT"));
    Btnexit = button(Frame4, "Btnexit", QStringLiteral("E&XIT"));
    DisPer = lineEdit(Frame4, "DisPer");
    DisPer->hide();
    for (QPushButton* b : {btnadd, btnedit, btnfind, btndel, btnprn, Btnexit}) {
        tools->addWidget(b);
        setBackColor(b, kToolbarBlue);
        useFocusBackColor(b, kToolbarBlue);
    }
    outer->addWidget(Frame4);

    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Print, btnprn);
    addToolbarButton(ToolRole::Exit, Btnexit);
    addToolbarButton(ToolRole::LineOk, btnok);
    setEntryFields({mVrno,       mvrdt,      grdt,      mpaymode,    maccountof,  mSaleman, comtax,
                    mgrno,       txtBillNo,  txtVehNo,  txtDelivery, mthrou,      DisPer,   txtDisAmt,
                    txtOtherExp, txtFrieght, txtLabour, CboProduct,  cboRateType, mno,      mqty,
                    msalerate,   txtTotal,   mweight,   mstock});
    // The round-off follows from the totals; typing it would post a row that no longer balances.
    setComputedFields({txtCost, mtottxtamt, mbalance, mtotal, txtround});
    setItemGrid(FlexPurchase);
    setFirstField(mvrdt);
    setFindByNumber(QStringLiteral("Enter a Voucher No "), QStringLiteral(" Record Not found ..."));

    useFocusBackColor(
        {mpaymode, maccountof, mgrno, txtBillNo, mthrou, txtRemarks, mno, mqty, txtLabour, txtFrieght, txtOtherExp});
    useFocusBackColor(btnok, kToolbarBlue);
    for (QLineEdit* e : {mgrno, txtBillNo, txtDisAmt, txtLabour, txtFrieght, txtOtherExp, mVrno}) selectAllOnFocus(e);
    upperCaseAsTyped(maccountof);
    zeroWhenNotNumber(mno);

    // Field handlers.
    connect(mno, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) {
            findqty();
            findamt();
        }
    });
    connect(mqty, &QLineEdit::textEdited, this, [this] { weightTyped_ = true; });
    connect(mqty, &QLineEdit::textChanged, this, [this] {
        findqty();
        findamt();
    });
    connect(msalerate, &QLineEdit::textChanged, this, [this] { findamt(); });
    connect(cboRateType, &QComboBox::activated, this, [this](int index) {
        RateBasis = index == 1 ? 2 : 1;
        findamt();
    });
    connect(CboProduct, &QComboBox::activated, this,
            [this] { runReportingErrors(this, [this] { productChosen(false); }); });
    for (QLineEdit* e : {txtDisAmt, txtLabour, txtFrieght, txtOtherExp, mthrou})
        connect(e, &QLineEdit::textChanged, this, [this] { netamt(); });
    connect(btnprn, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnprn_Click(); }); });
    connect(btnok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    connect(VRNOUpDown, &QSpinBox::valueChanged, this, [this](int value) {
        mVrno->setText(QString::number(value));
        runReportingErrors(this, [this, value] { showOtherBill(value); });
    });
    onKey(mVrno, Qt::Key_Return, [this] { runReportingErrors(this, [this] { showBillFromNumberField(); }); });
    onKey(mVrno, Qt::Key_Escape, [this] { close(); });
    onKey(FlexPurchase, Qt::Key_Delete,
          [this] { runReportingErrors(this, [this] { deleteLine(FlexPurchase->currentRow()); }); });
    connect(FlexPurchase, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { runReportingErrors(this, [this, row] { editLine(row); }); });
}

void frmsaleentry::buildChain() {
    chain_ =
        new FieldChain(this,
                       {mvrdt, mpaymode, maccountof, txtVehNo, txtDelivery, mgrno, grdt, txtBillNo, CboProduct, mno,
                        mqty, msalerate, btnok, txtDisAmt, txtLabour, txtFrieght, txtOtherExp, mthrou, txtRemarks});
    chain_->setEnterAction(mvrdt, [this] {
        grdt->setDate(mvrdt->date());
        mpaymode->setEnabled(true);
        mpaymode->setFocus();
    });
    chain_->setEnterCheck(mpaymode, [this] { return mpaymode->currentIndex() >= 0; });
    chain_->setEnterAction(maccountof, [this] { runReportingErrors(this, [this] { pickParty(); }); });
    chain_->setEnterAction(CboProduct, [this] { runReportingErrors(this, [this] { productChosen(true); }); });
    chain_->setEscTarget(CboProduct, txtDisAmt);
    chain_->setEnterAction(mno, [this] {
        if (mno->text().isEmpty()) return;
        if (!acceptOrShow(checkQuantityStock(mno->text(), StockQty), this, lineFieldWidgets())) return mno->clear();
        findqty();
        findamt();
        mqty->setFocus();
    });
    chain_->setEnterAction(mqty, [this] {
        if (!acceptOrShow(checkWeightStock(mqty->text(), StockWeight), this, lineFieldWidgets())) return mqty->clear();
        findamt();
        msalerate->setFocus();
    });
    chain_->setEnterAction(msalerate, [this] {
        findamt();
        btnok->setFocus();
    });
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    chain_->setEscAction(btnok, {});
    chain_->setEnterCheck(txtDisAmt, [this] {
        if (isNumericText(txtDisAmt->text())) return true;
        txtDisAmt->setText(QStringLiteral("0"));
        return false;
    });
    chain_->setEnterAction(txtOtherExp, [this] {
        if (!txtOtherExp->text().isEmpty()) netamt();
        mthrou->setFocus();
    });
    chain_->setEnterTarget(txtRemarks, btnadd);
}

void frmsaleentry::load() {
    if (SaleType == 1)
        Label55->setText(QStringLiteral("V.A.T. SALE ENTRY"));
    else if (SaleType == 2)
        Label55->setText(QStringLiteral("RETAIL SALE ENTRY"));
    setWindowTitle(Label55->text());
    LoadUserRights();
    fillTaxCombo(*comtax);
    fillgrid();
    fillprod();
    cboRateType->setCurrentIndex(0);
    RateBasis = 1;
    setRecordKeys(billKeys(saleBillFamily(), SaleType));

    // The spinner runs from the lowest bill to the highest plus one.
    const RecordKeys keys = recordKeys();
    const QVariant lowest = keys.first();
    {
        const QSignalBlocker block(VRNOUpDown);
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
    mVrno->setText(QString::number(number));
    {
        const QSignalBlocker block(VRNOUpDown);
        VRNOUpDown->setValue(int(number));
    }
    if (FromLedger) {
        if (!passPrintedGate(number)) return;
        show_form(number);
        // Without the edit right the bill is shown, not opened for change.
        if (editRightGranted()) startEdit();
        return;
    }
    show_form(number);
}

void frmsaleentry::showEvent(QShowEvent* event) {
    RecordScreen::showEvent(event);
    if (closeOnShow_) QTimer::singleShot(0, this, [this] { reject(); });
}

bool frmsaleentry::passPrintedGate(qint64 number) {
    if (!salePrinted(dataFile(), {number, SaleType})) return true;
    frmLogin1 login(this);
    showModal(login);
    if (PasswordOk) return true;
    if (isVisible())
        QTimer::singleShot(0, this, [this] { reject(); });
    else
        closeOnShow_ = true;
    return false;
}

BillRef frmsaleentry::shownBill() const {
    if (entry_.active()) return entry_.bill();
    return {qint64(leadingNumber(mVrno->text())), SaleType};
}

QVariant frmsaleentry::shownKey() const { return QVariant(shownBill().number); }

void frmsaleentry::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    mVrno->setReadOnly(false);
    const std::optional<Sale> found = loadSale(dataFile(), {number, SaleType});
    if (found) {
        const Sale& s = *found;
        mVrno->setText(QString::number(s.vrno));
        mvrdt->setDate(s.vrDt.isValid() ? s.vrDt : QDate::currentDate());
        txtBillNo->setText(s.billNo);
        mpaymode->setCurrentIndex(mpaymode->findData(s.paymode));
        mSaleman->clear();
        setParty(s.accountOf);
        txtCost->setText(groupedNumber(s.cost));
        DisPer->setText(groupedNumber(s.discPer.value_or(0)));
        txtDisAmt->setText(groupedNumber(s.discAmt));
        txtOtherExp->setText(groupedNumber(s.otherExp));
        mtottxtamt->setText(groupedNumber(s.taxAmount));
        mgrno->setText(QString::number(s.grNo));
        if (s.grDate.isValid()) grdt->setDate(s.grDate);
        mthrou->setText(s.through);
        txtFrieght->setText(plainNumber(s.freight));
        txtLabour->setText(plainNumber(s.labour));
        txtVehNo->setText(s.vehNo);
        txtDelivery->setText(s.deliveryAt);
        txtRemarks->setText(s.remarks);
        // The stored net and round-off, as the save worked them out from the lines.
        mtotal->setText(groupedNumber(s.netAmt));
        txtround->setText(plainNumber(s.roundOff));
        txtStatus(1);
        button_status(ModeBrowsing);
        showDetails();
        return;
    }
    mVrno->setText(QString::number(number));
    blankHeader();
    txtStatus(2);
    button_status(ModeEmpty);
    showDetails();
}

void frmsaleentry::blankHeader() {
    mvrdt->setDate(QDate::currentDate());
    mpaymode->setCurrentIndex(0);
    mgrno->setText(QStringLiteral("0"));
    mSaleman->clear();
    DisPer->clear();
    txtDisAmt->clear();
    txtOtherExp->setText(QStringLiteral("0"));
    txtCost->setText(QStringLiteral("0"));
    mbalance->setText(QStringLiteral("0"));
    mtotal->setText(QStringLiteral("0"));
    mtottxtamt->setText(QStringLiteral("0"));
    mthrou->clear();
    txtLabour->setText(QStringLiteral("0"));
    txtFrieght->setText(QStringLiteral("0"));
    txtRemarks->clear();
    txtVehNo->clear();
    txtDelivery->clear();
}

void frmsaleentry::clearLineFields() {
    CboProduct->setCurrentIndex(-1);
    for (QLineEdit* e : {mno, mqty, msalerate, mtaxper, mTaxAmt, mcost, txtTotal}) e->clear();
    weightTyped_ = false;
}

void frmsaleentry::fillgrid() {
    setGridColumns(FlexPurchase,
                   {{QString(), 0},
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

void frmsaleentry::fillprod() {
    const QSignalBlocker block(CboProduct);
    CboProduct->clear();
    for (const SaleProductItem& item : saleProductItems(dataFile())) CboProduct->addItem(item.text, item.productId);
    CboProduct->setCurrentIndex(-1);
}

void frmsaleentry::showDetails() {
    QList<SaleLine> lines;
    if (entry_.active())
        for (const StoredLine& stored : entry_.lines()) lines << saleLineFrom(stored);
    else
        lines = saleLines(dataFile(), shownBill());
    FlexPurchase->setRowCount(0);
    FlexPurchase->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const SaleLine& l = lines[r];
        const int item = CboProduct->findData(l.productId);
        QString product = item >= 0 ? CboProduct->itemText(item) : QString();
        if (item >= 0) {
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

void frmsaleentry::FillTaxAmt() {
    const QStringList columns{QStringLiteral("Amount"), QStringLiteral("TaxAmount")};
    const QList<double> sums =
        entry_.active() ? entry_.sums(columns) : BillLineStore(saleBillFamily(), dataFile()).sums(shownBill(), columns);
    mtottxtamt->setText(plainNumber(sums.value(1)));
    txtCost->setText(plainNumber(sums.value(0)));
}

void frmsaleentry::netamt() {
    if (computing_) return;
    computing_ = true;
    for (QLineEdit* e : {txtDisAmt, txtOtherExp, mtottxtamt, txtCost, txtLabour, txtFrieght})
        if (!isNumericText(e->text())) e->setText(QStringLiteral("0"));
    const SaleTotals t =
        saleTotals(readAmount(txtCost->text()), readAmount(mtottxtamt->text()), readAmount(txtDisAmt->text()),
                   readAmount(txtOtherExp->text()), readAmount(txtFrieght->text()), readAmount(txtLabour->text()));
    mtotal->setText(plainNumber(t.netAmt));
    txtround->setText(saleRoundOffText(t));
    computing_ = false;
}

// The weight follows quantity x packing as the quantity is typed, until the user types a weight
// of his own; an emptied weight follows again.
void frmsaleentry::findqty() {
    if (weightTyped_ && leadingNumber(mqty->text()) != 0) return;
    const QSignalBlocker block(mqty);
    mqty->setText(plainNumber(leadingNumber(mno->text()) * leadingNumber(txtpack->text())));
}

void frmsaleentry::findamt() {
    if (computing_ || (RateBasis != 1 && RateBasis != 2)) return;
    if (!readsAsNumber(mno->text())) return;
    computing_ = true;
    if (!readsAsNumber(mtaxper->text())) mtaxper->setText(QStringLiteral("0"));
    if (!readsAsNumber(mqty->text())) mqty->setText(QStringLiteral("0"));
    if (readsAsNumber(msalerate->text())) {
        const SaleLine line =
            computeSaleLine(0, leadingNumber(mno->text()), leadingNumber(mqty->text()),
                            leadingNumber(msalerate->text()), leadingNumber(mtaxper->text()), RateBasis);
        mcost->setText(plainNumber(line.amount));
        mTaxAmt->setText(plainNumber(line.taxAmount));
        txtTotal->setText(plainNumber(line.total));
    }
    computing_ = false;
}

void frmsaleentry::setParty(qint64 headCode) {
    maccountof->clear();
    maccountof->addItem(GetHeadNameStation(headCode), headCode);
    maccountof->setCurrentIndex(0);
    Label39->setText(partyTin(dataFile(), headCode));
    findamt();
    GetHeadBalance(headCode);
    mbalance->setText(plainNumber(HeadBalance));
}

void frmsaleentry::pickParty() {
    SearchText =
        maccountof->currentIndex() >= 0 && maccountof->currentText() == maccountof->itemText(maccountof->currentIndex())
        ? GetHeadName(maccountof->currentData())
        : maccountof->currentText().trimmed();
    HeadPickRequest request;
    request.searchText = SearchText;
    request.vatFilter = true;
    // A picker left without a choice keeps the party chosen before.
    if (const auto head = pickHead(this, request)) setParty(*head);
    txtVehNo->setFocus();
}

void frmsaleentry::productChosen(bool fromEnter) {
    if (CboProduct->currentIndex() < 0) return;
    const qint64 productId = CboProduct->currentData().toLongLong();
    const SaleProductInfo info = saleProductInfo(dataFile(), productId);
    msalerate->setText(plainNumber(info.saleRate));
    mtaxper->setText(plainNumber(info.taxPercent));
    txtpack->setText(plainNumber(info.packing));
    findamt();
    GetProductStock(productId);
    // The entry's own lines not yet saved count as sold.
    const QPair<double, double> pending = entry_.pendingQuantities(productId);
    StockQty = roundHalfEven(StockQty - pending.first, 2);
    StockWeight = roundHalfEven(StockWeight - pending.second, 2);
    mstock->setText(plainNumber(StockQty));
    mweight->setText(plainNumber(StockWeight));
    if (fromEnter) {
        if (!acceptOrShow(checkProductStock(StockWeight), this, lineFieldWidgets())) {
            CboProduct->setCurrentIndex(-1);
            return;
        }
        mno->setFocus();
        return;
    }
    if (!entry_.isNew()) {
        msalerate->setText(plainNumber(keptRate_));
        mcost->setText(plainNumber(keptAmount_));
        mTaxAmt->setText(plainNumber(keptTax_));
    }
}

void frmsaleentry::btnok_Click() {
    if (!entry_.active()) return;
    SaleLineInput in;
    in.party = comboKey(maccountof);
    in.productId = comboKey(CboProduct);
    in.quantity = mno->text();
    in.weight = mqty->text();
    in.rate = msalerate->text();
    in.taxPer = mtaxper->text();
    in.amount = mcost->text();
    in.rateBasis = RateBasis;
    SaleLine line;
    if (!acceptOrShow(checkSaleLine(in, line), this, lineFieldWidgets())) return;
    if (entry_.storeLine(saleLineValues(line, entry_.loadedLine() != 0)) == 0) return CboProduct->setFocus();

    FillTaxAmt();
    button_status(FromLedger ? ModeSaveOnly : ModeEntering);
    showDetails();
    netamt();
    CboProduct->setFocus();
    clearLineFields();
}

FieldWidgets<SaleLineField> frmsaleentry::lineFieldWidgets() const {
    return {{SaleLineField::Party, maccountof}, {SaleLineField::Product, CboProduct},
            {SaleLineField::Quantity, mno},     {SaleLineField::Weight, mqty},
            {SaleLineField::Rate, msalerate},   {SaleLineField::OtherExpenses, txtOtherExp}};
}

void frmsaleentry::editLine(int row) {
    fillprod();
    mstock->setText(plainNumber(StockQty));
    if (row < 0 || !entry_.active()) return;
    const qint64 key = gridText(FlexPurchase, row, 10).toLongLong();
    if (!entry_.loadLine(key)) return;
    const std::optional<StoredLine> stored = entry_.line(key);
    if (!stored) return;
    const SaleLine l = saleLineFrom(*stored);
    mno->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    weightTyped_ = true;  // a stored line's weight is the user's own
    msalerate->setText(plainNumber(l.rate));
    mcost->setText(plainNumber(l.amount));
    mtaxper->setText(plainNumber(l.taxPer));
    mTaxAmt->setText(plainNumber(l.taxAmount));
    txtTotal->setText(plainNumber(l.total));
    keptRate_ = l.rate;
    keptAmount_ = l.amount;
    keptTax_ = l.taxAmount;
    txtpack->setText(plainNumber(saleProductInfo(dataFile(), l.productId).packing));
    CboProduct->setCurrentIndex(CboProduct->findData(l.productId));
    if (CboProduct->currentIndex() >= 0) productChosen(false);
    CboProduct->setFocus();
}

void frmsaleentry::deleteLine(int row) {
    const BillRef bill = shownBill();
    if ((entry_.active() ? entry_.count() : BillLineStore(saleBillFamily(), dataFile()).count(bill)) == 0) return;
    const qint64 key = row >= 0 ? gridText(FlexPurchase, row, 10).toLongLong() : 0;
    if (key == 0) {
        msgBox(QStringLiteral("No Record Found"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."), this);
        return;
    }
    if (!entry_.active()) return;
    if (askConfirm({}, MsgIcon::None, false, this)) entry_.deleteLine(key);
    showDetails();
    FillTaxAmt();
    netamt();
}

void frmsaleentry::showBillFromNumberField() {
    // The number of an entry in progress is fixed at Add.
    if (entry_.active()) return;
    const qint64 number = qint64(leadingNumber(mVrno->text()));
    if (!passPrintedGate(number)) return;
    show_form(number);
    btnadd->setFocus();
}

void frmsaleentry::showOtherBill(qint64 number) {
    leaveEntry();
    if (!passPrintedGate(number)) return;
    show_form(number);
}

void frmsaleentry::showFound(const QVariant& key) {
    const qint64 number = key.toLongLong();
    if (!passPrintedGate(number)) return;
    show_form(number);
}

void frmsaleentry::prepareNew(qint64) {
    keptRate_ = keptAmount_ = keptTax_ = 0;
    const qint64 number = entry_.beginNew(SaleType, mVrno->text());
    mVrno->setText(QString::number(number));
    mVrno->setReadOnly(true);
    txtBillNo->setText(QStringLiteral("0"));
    mgrno->setText(QStringLiteral("0"));
    DisPer->setText(QStringLiteral("0"));
    txtOtherExp->setText(QStringLiteral("0"));
    mtottxtamt->setText(QStringLiteral("0"));
    txtCost->setText(QStringLiteral("0"));
    txtVehNo->clear();
    txtDelivery->clear();
    txtFrieght->setText(QStringLiteral("0"));
    txtLabour->setText(QStringLiteral("0"));
    txtRemarks->clear();
    txtDisAmt->clear();
    mbalance->setText(QStringLiteral("0"));
    mthrou->clear();
    mtotal->clear();
    mpaymode->setCurrentIndex(1);
    mvrdt->setDate(QDate::currentDate());
    grdt->setDate(QDate::currentDate());
    mSaleman->clear();
    maccountof->clear();
    clearLineFields();
    showDetails();
    netamt();
}

void frmsaleentry::startEdit() {
    const SaveResult<> r = entry_.beginEdit(shownBill());
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    showDetails();  // the grid lists the entry's own copy of the lines
    keptRate_ = keptAmount_ = keptTax_ = 0;
    RecordScreen::startEdit();
    mVrno->setReadOnly(true);
}

bool frmsaleentry::saveRecord(bool isNew) {
    FlexPurchase->setEnabled(false);
    Sale sale;
    sale.vrno = entry_.active() ? entry_.bill().number : qint64(leadingNumber(mVrno->text()));
    sale.saleType = SaleType;
    sale.vrDt = mvrdt->date();
    sale.paymode = mpaymode->currentIndex() >= 0 ? mpaymode->currentData().toInt() : 0;
    sale.billNo = txtBillNo->text();
    sale.accountOf = maccountof->currentIndex() >= 0 ? maccountof->currentData().toLongLong() : 0;
    sale.grNo = qint64(leadingNumber(mgrno->text()));
    sale.grDate = grdt->date();
    sale.through = mthrou->text();
    sale.vehNo = txtVehNo->text();
    sale.deliveryAt = txtDelivery->text();
    sale.remarks = txtRemarks->text();
    bool ok = false;
    const double discPer = readAmount(DisPer->text(), &ok);
    sale.discPer = ok ? std::optional<double>(discPer) : std::nullopt;
    sale.discAmt = readAmount(txtDisAmt->text());
    sale.otherExp = readAmount(txtOtherExp->text());
    sale.freight = readAmount(txtFrieght->text());
    sale.labour = readAmount(txtLabour->text());

    Q_UNUSED(isNew);  // the entry knows
    const SaveResult<SaleField> r = entry_.active() ? saveSale(dataFile(), sale, entry_) : saveSale(dataFile(), sale);
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, r.critical ? MsgIcon::Critical : MsgIcon::None,
               r.title.isEmpty() ? kWarning : r.title, this);
        switch (r.focus) {
        case SaleField::Date: mvrdt->setFocus(); break;
        case SaleField::PayMode: mpaymode->setFocus(); break;
        case SaleField::Party: maccountof->setFocus(); break;
        case SaleField::DiscountPercent: txtDisAmt->setFocus(); break;
        default: break;
        }
        return false;
    }
    entry_.finish();
    mVrno->setReadOnly(false);
    txtCost->setText(plainNumber(sale.cost));
    mtottxtamt->setText(plainNumber(sale.taxAmount));
    {
        const QSignalBlocker b(mtotal);
        mtotal->setText(plainNumber(sale.netAmt));
        txtround->setText(plainNumber(sale.roundOff));
    }
    if (!roundOffSlotSetUp(dataFile()))
        msgBox(kRoundOffSlotMissing, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Warning..."), this);
    if (FromLedger) {
        FromLedger = false;
        close();
    }
    return true;
}

bool frmsaleentry::deleteRecord(const QVariant& key) {
    const SaveResult<> r = deleteSale(dataFile(), {key.toLongLong(), SaleType});
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return false;
    }
    return true;
}

void frmsaleentry::btnprn_Click() {
    if (maccountof->currentIndex() < 0) return;
    const BillRef bill = shownBill();
    TextReportFile report(kSaleInvoiceFile);
    const SaveResult<> written = writeSaleInvoice(bill, report);
    if (!written) {
        report.close();
        msgBox(written.message, MsgButtons::Ok, MsgIcon::Critical, kWarning, this);
        return;
    }
    if (!showTextReport(report, this)) return;
    markSalePrinted(dataFile(), bill);
}

void frmsaleentry::abandonNewEntry() { entry_.abandon(); }
void frmsaleentry::abandonEdit() { entry_.abandon(); }

// CANCEL leaves the entry (a new bill's lines removed, an edit's lines put back) and closes.
void frmsaleentry::cancelNew() {
    leaveEntry();
    close();
}

void frmsaleentry::cancelEdit() {
    leaveEntry();
    close();
}

// ---- PopSaleEntry ---------------------------------------------------------------------------

PopSaleEntry::PopSaleEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PopSaleEntry"));
    setWindowTitle(QStringLiteral("Sale"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kButtonGrey);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    CmdVat = button(this, "CmdVat", QStringLiteral("VAT Sale"));
    CmdRetail = button(this, "CmdRetail", QStringLiteral("Retail Sale"));
    cmdExit = button(this, "cmdExit", QStringLiteral("Exit"));
    for (QPushButton* b : {CmdVat, CmdRetail, cmdExit}) {
        layout->addWidget(b);
        noAutoDefault(b);
        useFocusBackColor(b, kWhite);
    }
    connect(CmdVat, &QPushButton::clicked, this, [this] { openScreen(1); });
    connect(CmdRetail, &QPushButton::clicked, this, [this] { openScreen(2); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    pressOnEnter(CmdVat);
    pressOnEnter(CmdRetail);
    CmdVat->setFocus();
}

void PopSaleEntry::openScreen(int saleType) {
    SaleType = saleType;
    frmsaleentry screen(this);
    showModal(screen);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("PopSaleEntry", bahi::PopSaleEntry)
BAHI_REGISTER_SCREEN("frmsaleentry", bahi::frmsaleentry)
