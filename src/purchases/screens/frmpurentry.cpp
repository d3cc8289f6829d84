#include "purchases/screens/frmpurentry.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "masters/heads/screens/headpicker.h"
#include "masters/products/productcompanies.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/frmprodmast.h"
#include "masters/products/units.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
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

// A row of widgets side by side, without margins, as one cell of a grid.
QWidget* rowOf(QWidget* parent, std::initializer_list<std::pair<QWidget*, int>> widgets) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [widget, stretch] : widgets) row->addWidget(widget, stretch);
    return box;
}

}  // namespace

frmpurentry::frmpurentry(bool purchaseReturn, QWidget* parent)
    : RecordScreen(purchaseReturn ? ScreenFamily::PurchaseReturn : ScreenFamily::PurchaseBill, parent),
      return_(purchaseReturn),
      entry_(purchaseReturn ? purchaseReturnFamily() : purchaseBillFamily(), DataDb) {
    setObjectName(purchaseReturn ? QStringLiteral("frmpurchasereturnentry") : QStringLiteral("frmpurentry"));
    buildControls();
    buildChain();
    runReportingErrors(this, [this] { load(); });
}

frmpurentry::~frmpurentry() = default;

const BillFamily& frmpurentry::family() const { return return_ ? purchaseReturnFamily() : purchaseBillFamily(); }

void frmpurentry::buildControls() {
    setWindowTitle(return_ ? QStringLiteral("Purchase Return") : QStringLiteral("PURCHASE ENTRY"));
    auto* outer = new QVBoxLayout(this);
    Label32 = makeWidget<QLabel>(this, "Label32",
                                 return_ ? QStringLiteral("PURCHASE RETURN  ENTRY") : QStringLiteral("PURCHASE ENTRY"));
    Label32->setAlignment(Qt::AlignCenter);
    QFont headFont = Label32->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Label32->setFont(headFont);
    outer->addWidget(Label32);

    // Header.
    auto* Frame2 = new QGroupBox(this);
    auto* head = new QGridLayout(Frame2);
    mVrno = makeWidget<QLineEdit>(Frame2, "mVrno");
    VRNOUpDown = makeWidget<QSpinBox>(Frame2, "VRNOUpDown");
    mbillno = makeWidget<QLineEdit>(Frame2, "mbillno");
    mvrdt = makeDateEdit(Frame2, "mvrdt");
    cmbType = makeComboBox(Frame2, "cmbType");
    cmbType->addItem(QStringLiteral("CASH"), 0);
    cmbType->addItem(QStringLiteral("CREDIT"), 1);
    mbilldt = makeDateEdit(Frame2, "mbilldt");
    mseller = makeComboBox(Frame2, "mseller", true);
    mcompname = makeComboBox(Frame2, "mcompname");
    addCaptioned(head, 0, 0, QStringLiteral("Vr No. :"), rowOf(Frame2, {{mVrno, 1}, {VRNOUpDown, 0}}));
    addCaptioned(head, 0, 2, QStringLiteral("Bill  No :"), mbillno);
    addCaptioned(head, 1, 0, QStringLiteral("Vr. Date :"), mvrdt);
    addCaptioned(head, 1, 2, QStringLiteral("Type :"), cmbType);
    addCaptioned(head, 1, 4, QStringLiteral("Bill Date :"), mbilldt);
    addCaptioned(head, 2, 0, QStringLiteral("Seller :"), mseller);
    addCaptioned(head, 2, 2, QStringLiteral("Company :"), mcompname);
    outer->addWidget(Frame2);

    // Line fields.
    auto* Frame5 = new QGroupBox(this);
    auto* items = new QGridLayout(Frame5);
    mprodname = makeComboBox(Frame5, "mprodname");
    cmdProduct = makeWidget<QPushButton>(Frame5, "cmdProduct", QStringLiteral("...."));
    txtpack = makeWidget<QLineEdit>(Frame5, "txtpack");
    txtpack->hide();
    mpcs = makeWidget<QLineEdit>(Frame5, "mpcs");
    mqty = makeWidget<QLineEdit>(Frame5, "mqty");
    mrate = makeWidget<QLineEdit>(Frame5, "mrate");
    cboRateType = makeComboBox(Frame5, "cboRateType");
    cboRateType->addItem(QStringLiteral("Quantity"), 1);
    cboRateType->addItem(QStringLiteral("Weight"), 2);
    mDisPer = makeWidget<QLineEdit>(Frame5, "mDisPer");
    mDisAmt = makeWidget<QLineEdit>(Frame5, "mDisAmt");
    mcost = makeWidget<QLineEdit>(Frame5, "mcost");
    mtotvalue = makeWidget<QLineEdit>(Frame5, "mtotvalue");
    setBackColor(mtotvalue, QColor(255, 255, 192));
    btnok = makeWidget<QPushButton>(Frame5, "btnok", QStringLiteral("Ok"));
    widthForText(mprodname, kWidestProduct);
    for (QLineEdit* amount : {mrate, mDisAmt, mcost, mtotvalue}) widthForText(amount, kWidestAmount);
    QList<std::pair<QString, QWidget*>> lineFields{
        {QStringLiteral("Product  :"), rowOf(Frame5, {{mprodname, 1}, {cmdProduct, 0}})},
        {QStringLiteral("Qty :"), mpcs},
        {QStringLiteral("Weight :"), mqty},
        {QStringLiteral("Rate :"), mrate}};
    if (!return_)
        lineFields += {{QString(), cboRateType},
                       {QStringLiteral("Dis% :"), mDisPer},
                       {QStringLiteral("Disc. Amt :"), mDisAmt},
                       {QStringLiteral("Cost :"), mcost}};
    lineFields += {{QStringLiteral("Amount :"), mtotvalue}, {QString(), btnok}};
    for (int i = 0; i < lineFields.size(); ++i) {
        items->addWidget(new QLabel(lineFields[i].first), 0, i);
        items->addWidget(lineFields[i].second, 1, i);
    }
    items->setColumnStretch(0, 3);
    auto* stockFrame = new QGroupBox(QStringLiteral("Stock"), Frame5);
    auto* stock = new QGridLayout(stockFrame);
    mstock = makeWidget<QLineEdit>(stockFrame, "mstock");
    mweight = makeWidget<QLineEdit>(stockFrame, "mweight");
    addCaptioned(stock, 0, 0, QStringLiteral("Qty :"), mstock);
    addCaptioned(stock, 0, 2, QStringLiteral("Wt. :"), mweight);
    items->addWidget(stockFrame, 0, int(lineFields.size()), 2, 1);
    outer->addWidget(Frame5);

    FlexPurchase = makeWidget<QTableWidget>(this, "FlexPurchase");
    outer->addWidget(FlexPurchase, 1);

    // Totals.
    auto* Frame3 = new QGroupBox(this);
    auto* totals = new QGridLayout(Frame3);
    mtotal = makeWidget<QLineEdit>(Frame3, "mtotal");
    txtDisPer = makeWidget<QLineEdit>(Frame3, "txtDisPer");
    txtDisAmt = makeWidget<QLineEdit>(Frame3, "txtDisAmt");
    auto* percentLabel = new QLabel(QStringLiteral("%"), Frame3);
    mTax = makeComboBox(Frame3, "mTax");
    mTaxAmt = makeWidget<QLineEdit>(Frame3, "mTaxAmt");
    txtOtherExp = makeWidget<QLineEdit>(Frame3, "txtOtherExp");
    cmbround = makeComboBox(Frame3, "cmbround");
    cmbround->addItem(QStringLiteral("YES"), 0);
    cmbround->addItem(QStringLiteral("No"), 1);
    cmbround->setPlaceholderText(QStringLiteral("ROUND OFF"));
    cmbround->setCurrentIndex(-1);
    txtround = makeWidget<QLineEdit>(Frame3, "txtround");
    txtround->hide();
    mnetamt = makeWidget<QLineEdit>(Frame3, "mnetamt");
    txtRemarks = makeWidget<QLineEdit>(Frame3, "txtRemarks");
    addCaptioned(totals, 0, 0, QStringLiteral("Cost :"), mtotal);
    addCaptioned(totals, 1, 0, QStringLiteral("Discount:"),
                 rowOf(Frame3, {{txtDisPer, 0}, {percentLabel, 0}, {txtDisAmt, 1}}));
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
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = makeWidget<QPushButton>(Frame4, name, caption);
        tools->addWidget(b);
        useFocusBackColor(b, kWhite);
        return b;
    };
    btnfirst = button("btnfirst", QStringLiteral("|<"));
    btnprev = button("btnprev", QStringLiteral("<"));
    btnadd = button("btnadd", QStringLiteral("&Add"));
    btnedit = button("btnedit", QStringLiteral("&Edit"));
    btnfind = button("btnfind", QStringLiteral("Find"));
    btndel = button("btndel", QStringLiteral("Delete"));
    Btnexit = button("Btnexit", QStringLiteral("Exit"));
    btnnext = button("btnnext", QStringLiteral(">"));
    btnlast = button("btnlast", QStringLiteral(">|"));
    outer->addWidget(Frame4);

    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Exit, Btnexit);
    if (return_) {
        // The return's line OK follows the toolbar's modes; its "...." is always enabled. It
        // shows its browse buttons; the bill keeps them hidden and has the spinner.
        addToolbarButton(ToolRole::LineOk, btnok);
        setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
        for (QWidget* w : QList<QWidget*>{VRNOUpDown, cmbType, cmbround, cboRateType, mDisPer, mDisAmt, mcost})
            w->hide();
    } else {
        // The bill's "...." is opened with the fields and shut by the toolbar's browsing modes.
        addToolbarButton(ToolRole::Product, cmdProduct);
        setFieldGroup({cmdProduct}, Switch::On, Switch::Keep);
        for (QWidget* w : QList<QWidget*>{btnfirst, btnprev, btnnext, btnlast, txtDisPer, percentLabel}) w->hide();
    }
    setEntryFields({mvrdt,     mbillno,   mbilldt,     cmbType, mseller,     mcompname, mprodname, mpcs,
                    mqty,      mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue, btnok,     mtotal,
                    txtDisPer, txtDisAmt, mTax,        mTaxAmt, txtOtherExp, txtRemarks});
    setComputedFields({mVrno, mnetamt, mcost, mstock, mweight});
    setItemGrid(FlexPurchase);
    setFirstField(mbillno);
    setFindByNumber(QStringLiteral("Enter a Voucher Pieces "),
                    return_ ? QStringLiteral(" Record Not found ...") : QStringLiteral("Record Not found ..."));

    // The focus colour: white again on leaving, except the bill's discount fields, which keep it.
    useFocusBackColor({mbillno, mseller, mcompname, mprodname, mpcs, mrate, mtotal});
    if (!return_) {
        useFocusBackColor({mDisPer, mDisAmt}, kFocusBackColor);
        useFocusBackColor(txtDisAmt);
    }
    for (QLineEdit* e :
         {mbillno, mpcs, mqty, mrate, mDisPer, mDisAmt, mtotal, txtDisPer, txtDisAmt, mTaxAmt, txtOtherExp})
        selectAllOnFocus(e);
    upperCaseAsTyped(mseller);
    dropDownOnLetters(*mcompname);
    for (QWidget* w : QList<QWidget*>{mpcs, mrate, cmdProduct, mTaxAmt}) w->installEventFilter(this);

    // The line arithmetic: each change runs its steps once, in the order of the cascade.
    const auto cascade = [this](auto steps) { return [this, steps] { compute(steps); }; };
    const auto reporting = [this](void (frmpurentry::*step)()) {
        return [this, step] { runReportingErrors(this, [this, step] { (this->*step)(); }); };
    };
    connect(mpcs, &QLineEdit::textChanged, this, cascade([this] {
                findqty();
                findamt();
            }));
    connect(mqty, &QLineEdit::textEdited, this, [this] { weightTyped_ = true; });
    connect(mqty, &QLineEdit::textChanged, this, cascade([this] { findamt(); }));
    connect(mrate, &QLineEdit::textChanged, this, cascade([this] {
                findamt();
                if (!return_) findvalue();
            }));
    if (!return_) {
        connect(mDisPer, &QLineEdit::textChanged, this, cascade([this] { finddisamt(); }));
        connect(mDisAmt, &QLineEdit::textChanged, this, cascade([this] { findvalue(); }));
        connect(cboRateType, &QComboBox::activated, this, cascade([this] {
                    RateBasis = lineRateBasis();
                    findamt();
                }));
        // On the bill a product chosen with the mouse loads its rate and stock; on the return only Enter does.
        connect(mprodname, &QComboBox::activated, this, reporting(&frmpurentry::productChosen));
    } else {
        // The return's percent gives its discount amount.
        connect(txtDisPer, &QLineEdit::textChanged, this, [this] {
            if (!readsAsNumber(txtDisPer->text()) || !isNumericText(mtotal->text())) return;
            txtDisAmt->setText(
                plainNumber(discountFromPercent(leadingNumber(txtDisPer->text()), readAmount(mtotal->text()))));
        });
    }
    connect(mcompname, &QComboBox::activated, this, [this] {
        runReportingErrors(this, [this] { companyChosen(); });
        compute([this] { findamt(); });
    });
    connect(cmdProduct, &QPushButton::clicked, this, reporting(&frmpurentry::cmdProduct_Click));
    connect(mTax, &QComboBox::activated, this, reporting(&frmpurentry::fillnewamt));
    connect(cmbround, &QComboBox::activated, this, reporting(&frmpurentry::fillnewamt));
    for (QLineEdit* e : {txtDisAmt, txtOtherExp})
        connect(e, &QLineEdit::textChanged, this, reporting(&frmpurentry::fillnewamt));
    connect(btnok, &QPushButton::clicked, this, reporting(&frmpurentry::btnok_Click));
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
    chain_ =
        new FieldChain(this, {mbillno,   mvrdt,     cmbType,     mbilldt, mseller,     mcompname, mprodname, mpcs,
                              mqty,      mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue, btnok,     mtotal,
                              txtDisPer, txtDisAmt, mTax,        mTaxAmt, txtOtherExp, cmbround,  txtRemarks});
    // Esc acts in the product box only (and, on the return, on its OK button): elsewhere it
    // neither moves nor closes the screen, so that no entry is lost by a stray key.
    for (QWidget* field : chain_->fields()) chain_->setEscAction(field, {});
    chain_->setEscAction(mprodname, [this] { chain_->focusField(mtotal); });

    // The header.
    chain_->setEnterCheck(mbillno, [this] {
        if (mbillno->text().isEmpty()) return false;
        mvrdt->setDate(QDate::currentDate());
        return true;
    });
    chain_->setEnterCheck(cmbType, [this] { return cmbType->currentIndex() >= 0; });
    chain_->setEnterAction(mseller, [this] { runReportingErrors(this, [this] { pickSeller(); }); });
    chain_->setEnterCheck(mcompname, [this] { return mcompname->currentIndex() >= 0; });

    // The line.
    chain_->setEnterAction(mprodname, [this] {
        if (mprodname->currentIndex() >= 0) runReportingErrors(this, [this] { productChosen(); });
        // The bill waits for a product; the return goes on to the quantity in any case.
        if (mprodname->currentIndex() >= 0 || return_) mpcs->setFocus();
    });
    chain_->setEnterCheck(mpcs, [this] { return !mpcs->text().trimmed().isEmpty(); });
    chain_->setEnterAction(mtotvalue, {});
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });

    // The totals; the round-off choice rounds the net at Enter, then the remarks.
    chain_->setEnterCheck(mTax, [this] { return mTax->currentIndex() >= 0; });
    chain_->setEnterTarget(mTax, txtOtherExp);
    const auto zeroWhenEmpty = [](QLineEdit* field) {
        return [field] {
            if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
            return true;
        };
    };
    chain_->setEnterCheck(txtOtherExp, zeroWhenEmpty(txtOtherExp));
    chain_->setEnterTarget(txtOtherExp, txtRemarks);
    chain_->setEnterCheck(mTaxAmt, [this] {
        if (!readsAsNumber(mTaxAmt->text())) mTaxAmt->setText(QStringLiteral("0"));
        return true;
    });
    chain_->setEnterAction(cmbround, [this] { runReportingErrors(this, [this] { roundOffKey(); }); });
    chain_->setEnterTarget(txtRemarks, btnadd);

    if (return_) {
        chain_->setEnterTarget(mvrdt, mbillno);
        chain_->setEnterTarget(mbillno, mbilldt);
        chain_->setEnterTarget(mrate, btnok);
        chain_->setEscAction(btnok, [this] { close(); });
        chain_->setEnterCheck(txtDisPer, zeroWhenEmpty(txtDisPer));
        chain_->setEnterTarget(txtDisPer, mTax);
        chain_->setEnterAction(txtDisAmt, {});
    } else {
        chain_->setEnterCheck(mqty, [this] { return readsAsNumber(mqty->text()) && leadingNumber(mqty->text()) != 0; });
        chain_->setEnterCheck(cboRateType, [this] { return cboRateType->currentIndex() >= 0; });
        chain_->setEnterTarget(mDisAmt, btnok);
        chain_->setEnterCheck(txtDisAmt, zeroWhenEmpty(txtDisAmt));
    }
    // Esc on Update does nothing; on the other toolbar buttons it closes the screen.
    onKey(btnadd, Qt::Key_Escape, [this] {
        if (!isEntering()) close();
    });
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

qint64 frmpurentry::shownNumber() const {
    if (entry_.active()) return entry_.bill().number;
    return qint64(leadingNumber(mVrno->text()));
}

QVariant frmpurentry::shownKey() const { return QVariant(shownNumber()); }

void frmpurentry::clearHeader() {
    mvrdt->setDate(QDate::currentDate());
    mbilldt->setDate(QDate::currentDate());
    mbillno->clear();
    mseller->setCurrentIndex(-1);
    mcompname->setCurrentIndex(-1);
    mTax->setCurrentIndex(-1);
    const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
    for (QLineEdit* e : {mtotal, mnetamt, mTaxAmt, txtDisAmt, txtDisPer, txtOtherExp}) e->setText(QStringLiteral("0"));
}

void frmpurentry::blankFields() {
    clearHeader();
    mseller->clear();
    mprodname->clear();
    txtround->setText(QStringLiteral("0"));
    txtRemarks->clear();
    clearLineFields();
    mstock->clear();
    mweight->clear();
}

// After a stored line (and at Add): no product, pieces "0", weight and rate empty; on the bill
// cost, discount and amount "0" too. The rate basis, the unit factor and the stock shown stay.
void frmpurentry::clearLineFields() {
    {
        const QSignalBlocker block(mprodname);
        mprodname->setCurrentIndex(-1);
    }
    computing_ = true;
    mpcs->setText(QStringLiteral("0"));
    for (QLineEdit* e : {mqty, mrate}) e->clear();
    if (return_) {
        mtotvalue->clear();
    } else {
        for (QLineEdit* e : {mtotvalue, mcost, mDisAmt, mDisPer}) e->setText(QStringLiteral("0"));
    }
    computing_ = false;
    weightTyped_ = false;
}

void frmpurentry::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    mVrno->setText(QString::number(number));
    entry_.noteShown({number, 0});
    const std::optional<PurchaseBill> found = loadPurchase(dataFile(), family(), number);
    const QList<PurchaseLine> lines = purchaseLines(dataFile(), family(), number);
    if (!found) {
        // A number without a bill: the header and totals are cleared, the remarks, round-off,
        // type and line fields stay. The bill screen keeps the number asked for, the return shows 0.
        clearHeader();
        if (return_) mVrno->setText(QStringLiteral("0"));
        txtStatus(1);
        button_status(ModeEmpty);
        showDetails();
        return;
    }
    const PurchaseBill& b = *found;
    mbillno->setText(b.billNo);
    mvrdt->setDate(b.vrDt.isValid() ? b.vrDt : QDate::currentDate());
    mbilldt->setDate(b.billDt.isValid() ? b.billDt : QDate::currentDate());
    selectByKey(cmbType, b.type);
    setSeller(b.seller);
    qint64 comp = b.comp;
    if (return_ && !lines.isEmpty()) {
        if (const auto p = loadProduct(dataFile(), lines.first().productId)) comp = p->compid;
    }
    selectByKey(mcompname, comp);
    companyChosen();
    selectByKey(mTax, b.taxId);
    {
        const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
        txtDisPer->setText(plainNumber(b.disPer));
        txtDisAmt->setText(plainNumber(b.disAmt));
        txtOtherExp->setText(plainNumber(b.otherExp));
    }
    // The figures as stored, without grouping.
    mtotal->setText(plainNumber(b.total));
    mTaxAmt->setText(plainNumber(b.taxAmt));
    mnetamt->setText(plainNumber(b.netAmt));
    txtround->setText(fixedNumber(b.roundOff, 2));
    // The round-off choice is the bill's own: a re-save keeps its net and round-off.
    if (!return_) cmbround->setCurrentIndex(b.roundNet ? 0 : 1);
    txtRemarks->setText(b.remarks);
    txtStatus(1);
    button_status(ModeBrowsing);
    showDetails();
}

void frmpurentry::fillgrid() {
    setGridColumns(FlexPurchase,
                   {{QString(), 0},
                    {QStringLiteral("Company"), 0},
                    {QStringLiteral("Product"), 3500},
                    {QStringLiteral("Unit"), 1500},
                    {QStringLiteral("PurRate"), 1500},
                    {QStringLiteral("Qty."), 1500},
                    {QStringLiteral("Weight"), 1500},
                    {QStringLiteral("Amount"), 1500},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0}});
}

// One row per stored line, its key in the hidden first column. Every stored line is listed,
// also one whose product, company or unit is gone, since each counts in the bill's total.
void frmpurentry::showDetails() {
    QList<PurchaseLine> lines;
    if (entry_.active())
        for (const StoredLine& stored : entry_.lines()) lines << purchaseLineFrom(stored);
    else
        lines = purchaseLines(dataFile(), family(), shownNumber());
    const int cursor = FlexPurchase->currentRow();
    fillGrid(FlexPurchase, lines, [](const PurchaseLine& l) {
        QString company, product, unit;
        if (const auto p = loadProduct(dataFile(), l.productId)) {
            product = p->ProductName;
            if (const auto c = loadProductCompany(dataFile(), p->compid)) company = c->CompName;
            if (const auto u = loadUnit(dataFile(), p->UnitType)) unit = u->unitname;
        }
        return QStringList{QString::number(l.key),
                           company,
                           product,
                           unit,
                           plainNumber(l.rate),
                           plainNumber(l.quantity),
                           plainNumber(l.weight),
                           plainNumber(l.totalValue)};
    });
    // The cursor stays on its row (or the last one) when the grid is filled again.
    if (cursor >= 0 && !lines.isEmpty()) FlexPurchase->setCurrentCell(std::min(cursor, int(lines.size()) - 1), 2);
}

void frmpurentry::fillnewamt() {
    if (!entry_.active()) return;
    for (QLineEdit* e : {txtDisAmt, txtOtherExp})
        if (!e->text().isEmpty() && !isNumericText(e->text())) return;
    const bool roundNet = !return_ && cmbround->currentIndex() == 0;
    const PurchaseTotals t =
        purchaseTotals(entry_.sums({QStringLiteral("TotalValue")}).value(0), readAmount(txtDisAmt->text()),
                       taxClassPercent(dataFile(), comboKey(mTax)), readAmount(txtOtherExp->text()), roundNet);
    mtotal->setText(plainNumber(t.total));
    mTaxAmt->setText(plainNumber(t.taxAmt));
    mnetamt->setText(return_ ? plainNumber(t.netAmt) : groupedNumber(t.netAmt));
    txtround->setText(purchaseRoundOffText(t, roundNet));
}

void frmpurentry::setSeller(qint64 headCode) {
    mseller->clear();
    if (headCode == 0) return;
    mseller->addItem(GetHeadNameStation(dataFile(), headCode), headCode);
    mseller->setCurrentIndex(0);
}

void frmpurentry::pickSeller() {
    HeadPickRequest request;
    request.searchText = mseller->currentText().trimmed();
    // A picker left without a choice keeps the seller chosen before.
    if (const auto head = pickHead(this, request)) {
        setSeller(*head);
        compute([this] { findamt(); });
    }
    mcompname->setFocus();
}

void frmpurentry::companyChosen() {
    const QSignalBlocker block(mprodname);
    fillProductCombo(*mprodname, qint32(comboKey(mcompname)));
    for (int i = 0; i < mprodname->count(); ++i) mprodname->setItemText(i, mprodname->itemText(i).toUpper());
    mprodname->setCurrentIndex(-1);
}

void frmpurentry::productChosen() {
    const qint64 productId = comboKey(mprodname);
    if (productId == 0) return;
    const PurchaseProductInfo info = purchaseProductInfo(productId);
    txtpack->setText(plainNumber(info.pack));
    mrate->setText(plainNumber(info.rate));
    const QPair<double, double> stock = purchaseStockShown(entry_, productId);
    StockQty = stock.first;
    StockWeight = stock.second;
    mstock->setText(plainNumber(stock.first));
    mweight->setText(plainNumber(stock.second));
}

int frmpurentry::lineRateBasis() const {
    // A return line is priced by its product's own rate basis.
    return return_ ? purchaseReturnRateBasis(comboKey(mprodname)) : int(comboKey(cboRateType));
}

// Runs steps of the line arithmetic unless some are running: the fields they write set off no
// other step.
void frmpurentry::compute(const std::function<void()>& steps) {
    if (computing_) return;
    computing_ = true;
    runReportingErrors(this, steps);
    computing_ = false;
}

// The weight follows quantity x packing as the quantity is typed, until the user types a weight
// of his own; an emptied weight follows again.
void frmpurentry::findqty() {
    if (mpcs->text().isEmpty()) mpcs->setText(QStringLiteral("0"));
    if (const auto weight = weightFromQuantity(mpcs->text(), txtpack->text(), weightTyped_, mqty->text()))
        mqty->setText(*weight);
}

void frmpurentry::findamt() {
    const int basis = lineRateBasis();
    QLineEdit* by = basis == 1 ? mqty : basis == 2 ? mpcs : nullptr;
    if (!by || !readsAsNumber(by->text()) || !readsAsNumber(mrate->text())) return;
    const double amount =
        purchaseLineCost(leadingNumber(mpcs->text()), leadingNumber(mqty->text()), leadingNumber(mrate->text()), basis);
    if (return_) {
        mtotvalue->setText(plainNumber(amount));
        return;
    }
    mcost->setText(plainNumber(amount));
    findvalue();
}

void frmpurentry::finddisamt() {
    if (!readsAsNumber(mcost->text())) return;
    if (!readsAsNumber(mDisPer->text())) mDisPer->setText(QStringLiteral("0"));
    mDisAmt->setText(plainNumber(discountFromPercent(leadingNumber(mDisPer->text()), leadingNumber(mcost->text()))));
    findvalue();
}

void frmpurentry::findvalue() {
    if (!readsAsNumber(mcost->text())) mcost->setText(QStringLiteral("0"));
    if (!readsAsNumber(mDisAmt->text())) mDisAmt->setText(QStringLiteral("0"));
    mtotvalue->setText(plainNumber(purchaseLineAmount(leadingNumber(mcost->text()), leadingNumber(mDisAmt->text()))));
}

// A rate left without a number (on the return also a zero rate) becomes 0 and keeps the focus.
void frmpurentry::leaveRate() {
    if (readsAsNumber(mrate->text()) && !(return_ && leadingNumber(mrate->text()) == 0)) return;
    mrate->setText(QStringLiteral("0"));
    // Once the focus has settled where it was going.
    QTimer::singleShot(0, mrate, [this] {
        if (mrate->isVisible() && mrate->isEnabled() && isVisible()) mrate->setFocus(Qt::OtherFocusReason);
    });
}

bool frmpurentry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Moving to another window (a message box, the product master) is not leaving the field.
        const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Pieces left without a plain number become 0.
        if (leaves && watched == mpcs && !readsAsNumber(mpcs->text())) mpcs->setText(QStringLiteral("0"));
        if (leaves && watched == mrate) leaveRate();
        // The bill's product list takes in what the product master added once "...." is left.
        if (leaves && watched == cmdProduct && !return_ && mcompname->currentIndex() >= 0)
            runReportingErrors(this, [this] { companyChosen(); });
    } else if (event->type() == QEvent::FocusIn && watched == mTaxAmt) {
        // The tax is worked out afresh whenever its field is entered.
        runReportingErrors(this, [this] { fillnewamt(); });
    }
    return RecordScreen::eventFilter(watched, event);
}

void frmpurentry::cmdProduct_Click() {
    frmProdmast master(this);
    showModal(master);
}

void frmpurentry::roundOffKey() {
    if (cmbround->currentIndex() < 0) return;
    if (entry_.active()) {
        fillnewamt();
    } else {
        // A bill only viewed: its shown net follows the choice; nothing is saved.
        const bool roundNet = cmbround->currentIndex() == 0;
        const PurchaseTotals t = purchaseNetOf(readAmount(mtotal->text()), readAmount(txtDisAmt->text()),
                                               readAmount(mTaxAmt->text()), readAmount(txtOtherExp->text()), roundNet);
        mnetamt->setText(groupedNumber(t.netAmt));
        txtround->setText(purchaseRoundOffText(t, roundNet));
    }
    txtRemarks->setFocus();
}

PurchaseLineInput frmpurentry::lineInput() const {
    return {comboKey(mseller), comboKey(mcompname), comboKey(mprodname),
            mpcs->text(),      mqty->text(),        mrate->text(),
            mcost->text(),     mtotvalue->text(),   int(comboKey(cboRateType)),
            mDisPer->text(),   mDisAmt->text()};
}

FieldWidgets<PurchaseField> frmpurentry::fieldWidgets() const {
    return {{PurchaseField::VrDate, mvrdt},      {PurchaseField::BillDate, mbilldt},
            {PurchaseField::Seller, mseller},    {PurchaseField::Company, mcompname},
            {PurchaseField::Product, mprodname}, {PurchaseField::Pieces, mpcs},
            {PurchaseField::Weight, mqty},       {PurchaseField::Rate, mrate},
            {PurchaseField::Tax, mTax},          {PurchaseField::DisPer, txtDisPer},
            {PurchaseField::DisAmt, txtDisAmt},  {PurchaseField::OtherExp, txtOtherExp}};
}

void frmpurentry::btnok_Click() {
    if (!entry_.active()) return;
    if (!acceptOrShow(return_ ? checkPurchaseReturnLine(lineInput()) : checkPurchaseLine(lineInput()), this,
                      fieldWidgets(), kWarning))
        return;
    if (!return_ && !readsAsNumber(mDisPer->text())) mDisPer->setText(QStringLiteral("0"));
    const PurchaseLineInput in = lineInput();
    const bool updating = entry_.loadedLine() != 0;
    const PurchaseLine line = purchaseLineOf(in, return_);
    if (entry_.storeLine(return_ ? purchaseReturnLineValues(line, updating) : purchaseLineValues(line, updating))
        == 0) {
        mprodname->setFocus();
        return;
    }
    // The bill's tax class follows the product's, and is then kept. A product whose class is not
    // found leaves no class chosen, and the box open so that one can be chosen.
    const bool found = selectByKey(mTax, purchaseTaxIdOfProduct(entry_, in.productId));
    mTax->setEnabled(!found);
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
    const std::optional<StoredLine> stored = entry_.line(key);
    if (!stored) return;
    const PurchaseLine l = purchaseLineFrom(*stored);
    if (return_) {
        // A return line carries no company: its product's company is chosen first.
        if (const auto product = loadProduct(dataFile(), l.productId)) {
            selectByKey(mcompname, product->compid);
            companyChosen();
        }
        const QSignalBlocker block(mprodname);
        selectByKey(mprodname, l.productId);
    } else {
        // The bill's product is picked again: its rate, unit factor and stock.
        selectByKey(mprodname, l.productId);
        productChosen();
    }
    txtpack->setText(plainNumber(purchaseProductInfo(l.productId).pack));
    computing_ = true;
    mpcs->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    mrate->setText(plainNumber(l.rate));
    if (!return_) {
        selectByKey(cboRateType, l.onId);
        if (l.onId == 1 || l.onId == 2) RateBasis = l.onId;
        mDisPer->setText(plainNumber(l.disPer));
        mDisAmt->setText(plainNumber(l.disAmt));
        mcost->setText(plainNumber(l.cost));
    }
    mtotvalue->setText(plainNumber(l.totalValue));
    computing_ = false;
    weightTyped_ = false;  // the opened line's weight follows its quantity as it is typed again
    mprodname->setFocus();
}

void frmpurentry::deleteLine(int row) {
    // Nothing to delete while the bill has no stored line.
    if (entry_.count() == 0) return;
    const qint64 key = row >= 0 ? gridText(FlexPurchase, row, 0).toLongLong() : 0;
    if (key == 0) {
        msgBox(QStringLiteral("Pieces Record Found"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."),
               this);
        return;
    }
    if (!entry_.contains(key)) return;
    if (askConfirm({}, MsgIcon::None, true, this)) entry_.deleteLine(key);
    // Yes or No, the next OK adds a line.
    entry_.forgetLoadedLine();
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
    mbillno->setText(QStringLiteral("0"));
    mTax->setEnabled(true);
    showDetails();
    mbillno->setFocus();
}

void frmpurentry::startEdit() {
    if (!acceptOrShow(entry_.beginEdit({shownNumber(), 0}), this, {}, kWarning)) return;
    showDetails();  // the grid lists the entry's own copy of the lines
    RecordScreen::startEdit();
    if (isEntering()) mvrdt->setFocus();
}

bool frmpurentry::saveRecord(bool) {
    FlexPurchase->setEnabled(false);
    // An amount the bill is saved with must read as one (grouping allowed).
    PurchaseBill bill;
    if (!acceptOrShow(readPurchaseAmounts({txtDisPer->text(), txtDisAmt->text(), txtOtherExp->text()}, bill), this,
                      fieldWidgets(), kWarning))
        return false;
    bill.vrno = shownNumber();
    bill.billNo = mbillno->text();
    bill.vrDt = mvrdt->date();
    bill.billDt = mbilldt->date();
    bill.seller = comboKey(mseller);
    bill.comp = comboKey(mcompname);
    bill.taxId = comboKey(mTax);
    bill.type = int(chosenKey(cmbType).value_or(PurchaseCredit));
    bill.roundNet = cmbround->currentIndex() == 0;
    bill.remarks = txtRemarks->text();
    // The entry knows whether the bill is new.
    const SaveResult<PurchaseField> r = !entry_.active()
        ? (return_ ? savePurchaseReturn(dataFile(), bill) : savePurchase(dataFile(), bill))
        : return_ ? savePurchaseReturn(dataFile(), bill, entry_)
                  : savePurchase(dataFile(), bill, entry_);
    if (!acceptOrShow(r, this, fieldWidgets(), kWarning)) return false;
    entry_.finish();
    {
        const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
        mtotal->setText(plainNumber(bill.total));
        mTaxAmt->setText(plainNumber(bill.taxAmt));
        mnetamt->setText(return_ ? plainNumber(bill.netAmt) : groupedNumber(bill.netAmt));
        txtround->setText(purchaseRoundOffText({bill.total, bill.taxAmt, bill.netAmt, bill.roundOff}, bill.roundNet));
    }
    if (FromLedger) {
        FromLedger = false;
        close();
    }
    return true;
}

bool frmpurentry::deleteRecord(const QVariant& key) {
    return acceptOrShow(
        deletePurchase(dataFile(), family(), key.toLongLong(), entry_.shownRevision({key.toLongLong(), 0})), this, {},
        kWarning);
}

void frmpurentry::abandonNewEntry() { entry_.abandon(); }
void frmpurentry::abandonEdit() { entry_.abandon(); }

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurentry", bahi::frmpurentry)
BAHI_REGISTER_SCREEN("frmpurchasereturnentry", bahi::frmpurchasereturnentry)
