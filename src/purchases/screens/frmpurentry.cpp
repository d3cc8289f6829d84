#include "purchases/screens/frmpurentry.h"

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

void showRefusal(QWidget* parent, const QString& message, const QString& title, bool critical) {
    msgBox(message, MsgButtons::Ok, critical ? MsgIcon::Critical : MsgIcon::None, title.isEmpty() ? kWarning : title,
           parent);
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
    const QString caption = return_ ? QStringLiteral("PURCHASE RETURN  ENTRY") : QStringLiteral("PURCHASE ENTRY");
    setWindowTitle(return_ ? QStringLiteral("Purchase Return") : QString());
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
    cmdProduct = namedButton(Frame5, "cmdProduct", QStringLiteral("...."));
    auto* productBox = new QWidget(Frame5);
    auto* productRow = new QHBoxLayout(productBox);
    productRow->setContentsMargins(0, 0, 0, 0);
    productRow->addWidget(mprodname, 1);
    productRow->addWidget(cmdProduct);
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
    QList<QPair<QString, QWidget*>> lineFields{{QStringLiteral("Product  :"), productBox},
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
    txtDisAmt = namedLineEdit(Frame3, "txtDisAmt");
    auto* percentLabel = new QLabel(QStringLiteral("%"), Frame3);
    auto* discountBox = new QWidget(Frame3);
    auto* discountRow = new QHBoxLayout(discountBox);
    discountRow->setContentsMargins(0, 0, 0, 0);
    discountRow->addWidget(txtDisPer);
    discountRow->addWidget(percentLabel);
    discountRow->addWidget(txtDisAmt, 1);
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
    addCaptioned(totals, 1, 0, QStringLiteral("Discount:"), discountBox);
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
    if (return_) {
        // The return's line OK follows the toolbar's modes; its "...." is always enabled.
        addToolbarButton(ToolRole::LineOk, btnok);
        // The return shows its browse buttons; the bill keeps them hidden and has the spinner.
        setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
        for (QWidget* w :
             {static_cast<QWidget*>(VRNOUpDown), static_cast<QWidget*>(cmbType), static_cast<QWidget*>(cmbround),
              static_cast<QWidget*>(cboRateType), static_cast<QWidget*>(mDisPer), static_cast<QWidget*>(mDisAmt),
              static_cast<QWidget*>(mcost)})
            w->hide();
    } else {
        // The bill's "...." is opened with the fields and shut by the toolbar's browsing modes.
        addToolbarButton(ToolRole::Product, cmdProduct);
        setFieldGroup({cmdProduct}, Switch::On, Switch::Keep);
        for (QWidget* w :
             {static_cast<QWidget*>(btnfirst), static_cast<QWidget*>(btnprev), static_cast<QWidget*>(btnnext),
              static_cast<QWidget*>(btnlast), static_cast<QWidget*>(txtDisPer), static_cast<QWidget*>(percentLabel)})
            w->hide();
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
    for (QWidget* w : {static_cast<QWidget*>(mpcs), static_cast<QWidget*>(mrate), static_cast<QWidget*>(cmdProduct),
                       static_cast<QWidget*>(mTaxAmt)})
        w->installEventFilter(this);

    // The line arithmetic: each change runs its steps once, in the order of the cascade.
    auto cascade = [this](auto steps) {
        return [this, steps] {
            if (computing_) return;
            computing_ = true;
            runReportingErrors(this, steps);
            computing_ = false;
        };
    };
    connect(mpcs, &QLineEdit::textChanged, this, cascade([this] {
                findqty();
                findamt();
            }));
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
        connect(mprodname, &QComboBox::activated, this,
                [this] { runReportingErrors(this, [this] { productChosen(); }); });
    } else {
        // The return's percent gives its discount amount.
        connect(txtDisPer, &QLineEdit::textChanged, this, [this] {
            if (!readsAsNumber(txtDisPer->text()) || !isNumericText(mtotal->text())) return;
            txtDisAmt->setText(
                plainNumber(roundHalfEven(leadingNumber(txtDisPer->text()) / 100 * readAmount(mtotal->text()), 2)));
        });
    }
    const auto companyCascade = cascade([this] { findamt(); });
    connect(mcompname, &QComboBox::activated, this, [this, companyCascade] {
        runReportingErrors(this, [this] { companyChosen(); });
        companyCascade();
    });
    connect(cmdProduct, &QPushButton::clicked, this,
            [this] { runReportingErrors(this, [this] { cmdProduct_Click(); }); });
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
    chain_ =
        new FieldChain(this, {mbillno,   mvrdt,     cmbType,     mbilldt, mseller,     mcompname, mprodname, mpcs,
                              mqty,      mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue, btnok,     mtotal,
                              txtDisPer, txtDisAmt, mTax,        mTaxAmt, txtOtherExp, txtRemarks});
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

    // The totals.
    chain_->setEnterCheck(mTax, [this] { return mTax->currentIndex() >= 0; });
    chain_->setEnterTarget(mTax, txtOtherExp);
    const auto zeroWhenEmpty = [](QLineEdit* field) {
        return [field] {
            if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
            return true;
        };
    };
    chain_->setEnterCheck(txtOtherExp, zeroWhenEmpty(txtOtherExp));
    chain_->setEnterCheck(mTaxAmt, [this] {
        if (!readsAsNumber(mTaxAmt->text())) mTaxAmt->setText(QStringLiteral("0"));
        return true;
    });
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
        // The round-off choice rounds the net at Enter, then the remarks.
        onKey(cmbround, Qt::Key_Return, [this] { runReportingErrors(this, [this] { roundOffKey(); }); });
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
}

void frmpurentry::show_form(const QVariant& key) {
    const qint64 number = qint64(leadingNumber(key.toString()));
    mVrno->setText(QString::number(number));
    const std::optional<PurchaseBill> found = loadPurchase(dataFile(), family(), number);
    const QList<PurchaseLine> lines = purchaseLines(dataFile(), family(), number);
    if (!found) {
        // A number without a bill: the bill screen keeps the number asked for, the return shows 0.
        blankFields();
        mVrno->setText(return_ ? QStringLiteral("0") : QString::number(number));
        txtStatus(1);
        button_status(ModeEmpty);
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
    FlexPurchase->setRowCount(0);
    FlexPurchase->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const PurchaseLine& l = lines[r];
        QString company, product, unit;
        if (const auto p = loadProduct(qint32(l.productId))) {
            product = p->ProductName;
            if (const auto c = loadProductCompany(p->compid)) company = c->CompName;
            if (const auto u = loadUnit(p->UnitType)) unit = u->unitname;
        }
        setGridText(FlexPurchase, r, 0, QString::number(l.key));
        setGridText(FlexPurchase, r, 1, company);
        setGridText(FlexPurchase, r, 2, product);
        setGridText(FlexPurchase, r, 3, unit);
        setGridText(FlexPurchase, r, 4, plainNumber(l.rate));
        setGridText(FlexPurchase, r, 5, plainNumber(l.quantity));
        setGridText(FlexPurchase, r, 6, plainNumber(l.weight));
        setGridText(FlexPurchase, r, 7, plainNumber(l.totalValue));
    }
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
                       taxClassPercent(dataFile(), chosen(mTax)), readAmount(txtOtherExp->text()), roundNet);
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
    if (const auto head = pickHead(this, request)) {
        setSeller(*head);
        if (!computing_) {
            computing_ = true;
            findamt();
            computing_ = false;
        }
    }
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
    mrate->setText(plainNumber(info.rate));
    // The stock by the product's own basis, whatever basis the run holds (the return sets none).
    const int runBasis = RateBasis;
    RateBasis = info.rateBasis;
    GetProductStock(productId);
    RateBasis = runBasis;
    // The entry's own lines not yet saved count: a purchase adds them, a return takes them out.
    const QPair<double, double> pending = entry_.pendingQuantities(productId);
    const double sign = return_ ? -1 : 1;
    StockQty = roundHalfEven(StockQty + sign * pending.first, 2);
    StockWeight = roundHalfEven(StockWeight + sign * pending.second, 2);
    mstock->setText(plainNumber(StockQty));
    mweight->setText(plainNumber(StockWeight));
}

int frmpurentry::lineRateBasis() const {
    if (!return_) return cboRateType->currentIndex() >= 0 ? cboRateType->currentData().toInt() : 0;
    // A return line is priced by its product's own rate basis.
    const qint64 productId = chosen(mprodname);
    if (productId == 0) return 0;
    const auto product = loadProduct(qint32(productId));
    return product ? productRateBasis(*product) : 0;
}

void frmpurentry::findqty() {
    if (mpcs->text().isEmpty()) mpcs->setText(QStringLiteral("0"));
    if (readsAsNumber(mpcs->text()))
        mqty->setText(plainNumber(leadingNumber(txtpack->text()) * leadingNumber(mpcs->text())));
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
    mtotvalue->setText(plainNumber(roundHalfEven(leadingNumber(mcost->text()) - leadingNumber(mDisAmt->text()), 2)));
}

void frmpurentry::leaveLineField(QLineEdit* field) {
    if (field == mpcs) {
        // Pieces left without a number become 0.
        if (!readsAsNumber(mpcs->text())) mpcs->setText(QStringLiteral("0"));
        return;
    }
    // A rate left without a number (on the return also a zero rate) becomes 0 and keeps the focus.
    const bool refused = !readsAsNumber(mrate->text()) || (return_ && leadingNumber(mrate->text()) == 0);
    if (!refused) return;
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
        if (leaves && (watched == mpcs || watched == mrate)) leaveLineField(static_cast<QLineEdit*>(watched));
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
    fillnewamt();
    txtRemarks->setFocus();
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
    // The line as its fields say it (the checks have read each of them as a plain number); the
    // amount may have been typed over.
    PurchaseLine line;
    line.productId = in.productId;
    line.quantity = leadingNumber(mpcs->text());
    line.weight = leadingNumber(mqty->text());
    line.rate = leadingNumber(mrate->text());
    line.totalValue = leadingNumber(mtotvalue->text());
    if (return_) {
        line.onId = lineRateBasis();
    } else {
        line.onId = in.rateType;
        line.disPer = leadingNumber(mDisPer->text());
        line.disAmt = readsAsNumber(mDisAmt->text()) ? leadingNumber(mDisAmt->text()) : 0;
        line.cost = leadingNumber(mcost->text());
    }
    const LineValues values = return_ ? purchaseReturnLineValues(line, updating) : purchaseLineValues(line, updating);
    if (entry_.storeLine(values) == 0) {
        mprodname->setFocus();
        return;
    }
    // The bill's tax class follows the product's.
    if (const qint64 taxId = purchaseTaxIdOfProduct(dataFile(), family(), in.productId); taxId != 0) {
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
    const std::optional<StoredLine> stored = entry_.line(key);
    if (!stored) return;
    const PurchaseLine l = purchaseLineFrom(*stored);
    if (return_) {
        // A return line carries no company: its product's company is chosen first.
        if (const auto product = loadProduct(qint32(l.productId))) {
            mcompname->setCurrentIndex(mcompname->findData(product->compid));
            companyChosen();
        }
        const QSignalBlocker block(mprodname);
        mprodname->setCurrentIndex(mprodname->findData(l.productId));
    } else {
        // The bill's product is picked again: its rate, unit factor and stock.
        mprodname->setCurrentIndex(mprodname->findData(l.productId));
        productChosen();
    }
    txtpack->setText(plainNumber(purchaseProductInfo(l.productId).pack));
    computing_ = true;
    mpcs->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    mrate->setText(plainNumber(l.rate));
    if (!return_) {
        cboRateType->setCurrentIndex(cboRateType->findData(l.onId));
        if (l.onId == 1 || l.onId == 2) RateBasis = l.onId;
        mDisPer->setText(plainNumber(l.disPer));
        mDisAmt->setText(plainNumber(l.disAmt));
        mcost->setText(plainNumber(l.cost));
    }
    mtotvalue->setText(plainNumber(l.totalValue));
    computing_ = false;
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
    const SaveResult<> r = entry_.beginEdit({shownNumber(), 0});
    if (!r) {
        msgBox(r.message, MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    showDetails();  // the grid lists the entry's own copy of the lines
    RecordScreen::startEdit();
    if (isEntering()) mvrdt->setFocus();
}

bool frmpurentry::saveRecord(bool isNew) {
    FlexPurchase->setEnabled(false);
    // An amount the bill is saved with must read as one (grouping allowed): nothing is saved
    // from a field whose text is no number.
    for (QLineEdit* amount : {txtDisPer, txtDisAmt, txtOtherExp}) {
        if (amount->text().trimmed().isEmpty() || isNumericText(amount->text())) continue;
        showRefusal(this, QStringLiteral("Invalid Entry"), kWarning, false);
        amount->setFocus();
        return false;
    }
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
    const SaveResult<PurchaseField> r = !entry_.active()
        ? (return_ ? savePurchaseReturn(dataFile(), bill) : savePurchase(dataFile(), bill))
        : return_ ? savePurchaseReturn(dataFile(), bill, entry_)
                  : savePurchase(dataFile(), bill, entry_);
    Q_UNUSED(isNew);  // the entry knows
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
    const SaveResult<> r = deletePurchase(dataFile(), family(), key.toLongLong());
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
