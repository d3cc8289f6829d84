#include "purchases/screens/purchaselikescreen.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/focussettle.h"
#include "masters/heads/screens/headpicker.h"
#include "masters/products/screens/frmprodmast.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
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
#include <QVBoxLayout>

namespace bahi {

namespace {

// A row of widgets side by side, without margins, as one cell of a grid.
QWidget* rowOf(QWidget* parent, std::initializer_list<std::pair<QWidget*, int>> widgets) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [widget, stretch] : widgets) row->addWidget(widget, stretch);
    return box;
}

}  // namespace

PurchaseLikeBillScreen::PurchaseLikeBillScreen(ScreenFamily screenFamily, const BillFamily& family,
                                               QAnyStringView objectName, const QString& title, const QString& heading,
                                               const QString& notFound, QWidget* parent)
    : BillEntryScreen(screenFamily, family, parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    gridKeepsCursor_ = true;
    lineDeleteNoIsDefault_ = true;
    lineDeleteForgetsOpenedLine_ = true;
    missingBillStatus_ = 1;
    makeControls(heading);
    setFindByNumber(QStringLiteral("Enter a Voucher Pieces "), notFound);
    linkChain();
}

PurchaseLikeBillScreen::~PurchaseLikeBillScreen() = default;

void PurchaseLikeBillScreen::makeControls(const QString& heading) {
    Label32 = makeWidget<QLabel>(this, "Label32", heading);
    Label32->setAlignment(Qt::AlignCenter);
    QFont headFont = Label32->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Label32->setFont(headFont);

    mVrno = makeWidget<QLineEdit>(this, "mVrno");
    VRNOUpDown = makeWidget<QSpinBox>(this, "VRNOUpDown");
    mbillno = makeWidget<QLineEdit>(this, "mbillno");
    mvrdt = makeDateEdit(this, "mvrdt");
    cmbType = makeComboBox(this, "cmbType");
    cmbType->addItem(QStringLiteral("CASH"), 0);
    cmbType->addItem(QStringLiteral("CREDIT"), 1);
    mbilldt = makeDateEdit(this, "mbilldt");
    mseller = makeComboBox(this, "mseller", true);
    mcompname = makeComboBox(this, "mcompname");

    mprodname = makeComboBox(this, "mprodname");
    cmdProduct = makeWidget<QPushButton>(this, "cmdProduct", QStringLiteral("...."));
    txtpack = makeWidget<QLineEdit>(this, "txtpack");
    txtpack->hide();
    mpcs = makeWidget<QLineEdit>(this, "mpcs");
    mqty = makeWidget<QLineEdit>(this, "mqty");
    mrate = makeWidget<QLineEdit>(this, "mrate");
    cboRateType = makeComboBox(this, "cboRateType");
    cboRateType->addItem(QStringLiteral("Quantity"), 1);
    cboRateType->addItem(QStringLiteral("Weight"), 2);
    mDisPer = makeWidget<QLineEdit>(this, "mDisPer");
    mDisAmt = makeWidget<QLineEdit>(this, "mDisAmt");
    mcost = makeWidget<QLineEdit>(this, "mcost");
    // The line's amount is white as every box: a yellow box reads as the focused one.
    mtotvalue = makeWidget<QLineEdit>(this, "mtotvalue");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    widthForText(mprodname, kWidestProduct);
    for (QLineEdit* amount : {mrate, mDisAmt, mcost, mtotvalue}) widthForText(amount, kWidestAmount);
    mstock = makeWidget<QLineEdit>(this, "mstock");
    mweight = makeWidget<QLineEdit>(this, "mweight");
    FlexPurchase = makeWidget<QTableWidget>(this, "FlexPurchase");

    mtotal = makeWidget<QLineEdit>(this, "mtotal");
    txtDisPer = makeWidget<QLineEdit>(this, "txtDisPer");
    txtDisAmt = makeWidget<QLineEdit>(this, "txtDisAmt");
    percentLabel_ = new QLabel(QStringLiteral("%"), this);
    mTax = makeComboBox(this, "mTax");
    mTaxAmt = makeWidget<QLineEdit>(this, "mTaxAmt");
    txtOtherExp = makeWidget<QLineEdit>(this, "txtOtherExp");
    cmbround = makeComboBox(this, "cmbround");
    cmbround->addItem(QStringLiteral("YES"), 0);
    cmbround->addItem(QStringLiteral("No"), 1);
    cmbround->setPlaceholderText(QStringLiteral("ROUND OFF"));
    cmbround->setCurrentIndex(-1);
    txtround = makeWidget<QLineEdit>(this, "txtround");
    txtround->hide();
    mnetamt = makeWidget<QLineEdit>(this, "mnetamt");
    txtRemarks = makeWidget<QLineEdit>(this, "txtRemarks");

    widthForFigures({mVrno, mpcs, mqty, mDisPer, mstock, mweight, mtotal, txtDisPer, txtDisAmt, mTaxAmt, txtOtherExp,
                     mnetamt, txtround});

    btnfirst = makeWidget<QPushButton>(this, "btnfirst", QStringLiteral("|<"));
    btnprev = makeWidget<QPushButton>(this, "btnprev", QStringLiteral("<"));
    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("&Add"));
    btnedit = makeWidget<QPushButton>(this, "btnedit", QStringLiteral("&Edit"));
    btnfind = makeWidget<QPushButton>(this, "btnfind", QStringLiteral("Find"));
    btndel = makeWidget<QPushButton>(this, "btndel", QStringLiteral("Delete"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));
    btnnext = makeWidget<QPushButton>(this, "btnnext", QStringLiteral(">"));
    btnlast = makeWidget<QPushButton>(this, "btnlast", QStringLiteral(">|"));
    for (QPushButton* b : {btnfirst, btnprev, btnadd, btnedit, btnfind, btndel, Btnexit, btnnext, btnlast})
        useFocusBackColor(b, kWhite);
    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Exit, Btnexit);

    setEntryFields({mvrdt,     mbillno,   mbilldt,     cmbType, mseller,     mcompname, mprodname, mpcs,
                    mqty,      mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue, btnok,     mtotal,
                    txtDisPer, txtDisAmt, mTax,        mTaxAmt, txtOtherExp, txtRemarks});
    setComputedFields({mVrno, mnetamt, mcost, mstock, mweight});
    setFirstField(mbillno);

    // The focus colour: white again on leaving.
    useFocusBackColor({mbillno, mseller, mcompname, mprodname, mpcs, mrate, mtotal});
    for (QLineEdit* e :
         {mbillno, mpcs, mqty, mrate, mDisPer, mDisAmt, mtotal, txtDisPer, txtDisAmt, mTaxAmt, txtOtherExp})
        selectAllOnFocus(e);
    upperCaseAsTyped(mseller);
    dropDownOnLetters(*mcompname);
    // Moving to another window (a message box, the product master) is not leaving a field.
    // Pieces left without a number become 0; a number too long to keep stays as typed for the
    // line OK to refuse.
    onFocusLeft(mpcs, [this](Qt::FocusReason reason) {
        if (movesWithinScreen(reason) && !isNumberText(mpcs->text())) mpcs->setText(QStringLiteral("0"));
    });
    onFocusLeft(mrate, [this](Qt::FocusReason reason) {
        if (movesWithinScreen(reason)) leaveRate();
    });
    onFocusLeft(cmdProduct, [this](Qt::FocusReason reason) {
        if (movesWithinScreen(reason)) productButtonLeft();
    });
    // The tax is worked out afresh from the class whenever its field is entered: not when the
    // focus comes back from another window, nor when a refusal of the typed tax puts it there.
    onFocusEntered(mTaxAmt, [this](Qt::FocusReason reason) {
        if (movesWithinScreen(reason) && !showingRefusal_ && entry_.active()) taxFromClass();
    });

    // The line arithmetic: each change runs its steps once, in the order of the cascade.
    figures_ = std::make_unique<WorkedFigures>(
        QList<QLineEdit*>{mqty, mcost, mDisAmt, mtotvalue, mtotal, txtDisAmt, mTaxAmt, mnetamt, txtround});
    connect(mpcs, &QLineEdit::textChanged, this, [this] {
        compute(mpcs, [this] {
            findqty();
            findamt();
        });
    });
    connect(mqty, &QLineEdit::textEdited, this, [this] { weightTyped_ = true; });
    connect(mqty, &QLineEdit::textChanged, this, [this] { compute(mqty, [this] { findamt(); }); });
    connect(mrate, &QLineEdit::textChanged, this, [this] { compute(mrate, [this] { rateChanged(); }); });
    connect(mcompname, &QComboBox::activated, this, [this] {
        runReportingErrors(this, [this] { companyChosen(); });
        compute([this] { findamt(); });
    });
    const auto reporting = [this](void (PurchaseLikeBillScreen::*step)()) {
        return [this, step] { runReportingErrors(this, [this, step] { (this->*step)(); }); };
    };
    connect(cmdProduct, &QPushButton::clicked, this, reporting(&PurchaseLikeBillScreen::cmdProduct_Click));
    connect(mTax, &QComboBox::activated, this, [this] { taxFromClass(); });
    connect(cmbround, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { fillnewamt(); }); });
    for (QLineEdit* e : {txtDisAmt, txtOtherExp})
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { runReportingErrors(this, [this, e] { fillnewamt(e); }); });
    // A tax typed over the class's counts in the net at once.
    connect(mTaxAmt, &QLineEdit::textEdited, this, [this] {
        taxTyped_ = true;
        runReportingErrors(this, [this] { fillnewamt(mTaxAmt); });
    });
    connect(btnok, &QPushButton::clicked, this, reporting(&PurchaseLikeBillScreen::btnok_Click));
    setEntryControls(mVrno, VRNOUpDown, FlexPurchase, 0);
    onKey(FlexPurchase, Qt::Key_Return,
          [this] { runReportingErrors(this, [this] { editLine(FlexPurchase->currentRow()); }); });
}

void PurchaseLikeBillScreen::layOut(const QList<CaptionedFields>& lineRows, const CaptionedFields& stockFields) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label32);

    auto* Frame2 = new QGroupBox(this);
    auto* head = new QGridLayout(Frame2);
    addCaptioned(head, 0, 0, QStringLiteral("Vr No. :"), rowOf(Frame2, {{mVrno, 1}, {VRNOUpDown, 0}}));
    addCaptioned(head, 0, 2, QStringLiteral("Bill  No :"), mbillno);
    addCaptioned(head, 1, 0, QStringLiteral("Vr. Date :"), mvrdt);
    if (hasType_) addCaptioned(head, 1, 2, QStringLiteral("Type :"), cmbType);
    addCaptioned(head, 1, 4, QStringLiteral("Bill Date :"), mbilldt);
    addCaptioned(head, 2, 0, QStringLiteral("Seller :"), mseller);
    addCaptioned(head, 2, 2, QStringLiteral("Company :"), mcompname);
    outer->addWidget(Frame2);

    auto* Frame5 = new QGroupBox(this);
    auto* lines = new QVBoxLayout(Frame5);
    auto* first = new QHBoxLayout;
    auto* product = new QGridLayout;
    product->addWidget(new QLabel(QStringLiteral("Product  :")), 0, 0);
    product->addWidget(rowOf(Frame5, {{mprodname, 1}, {cmdProduct, 0}}), 1, 0);
    first->addLayout(product, 1);
    auto* stockFrame = new QGroupBox(QStringLiteral("Stock"), Frame5);
    auto* stock = new QGridLayout(stockFrame);
    for (int i = 0; i < stockFields.size(); ++i)
        addCaptioned(stock, 0, 2 * i, stockFields[i].first, stockFields[i].second);
    first->addWidget(stockFrame);
    lines->addLayout(first);
    for (const CaptionedFields& fields : lineRows) {
        auto* row = new QGridLayout;
        for (int i = 0; i < fields.size(); ++i) {
            row->addWidget(new QLabel(fields[i].first), 0, i);
            row->addWidget(fields[i].second, 1, i);
        }
        row->setColumnStretch(int(fields.size()), 1);
        lines->addLayout(row);
    }
    outer->addWidget(Frame5);

    outer->addWidget(FlexPurchase, 1);

    auto* Frame3 = new QGroupBox(this);
    auto* totals = new QGridLayout(Frame3);
    addCaptioned(totals, 0, 0, QStringLiteral("Cost :"), mtotal);
    addCaptioned(totals, 1, 0, QStringLiteral("Discount:"),
                 rowOf(Frame3, {{txtDisPer, 0}, {percentLabel_, 0}, {txtDisAmt, 1}}));
    totals->addWidget(mTax, 2, 0);
    totals->addWidget(mTaxAmt, 2, 1);
    addCaptioned(totals, 3, 0, QStringLiteral("Oth Exp :"), txtOtherExp);
    totals->addWidget(cmbround, 0, 3);
    addCaptioned(totals, 1, 2, QStringLiteral("Net Amount:"), mnetamt);
    addCaptioned(totals, 2, 2, QStringLiteral("Remarks :"), txtRemarks);
    outer->addWidget(Frame3);

    auto* Frame4 = new QWidget(this);
    auto* tools = new QHBoxLayout(Frame4);
    for (QPushButton* b : {btnfirst, btnprev, btnadd, btnedit, btnfind, btndel, Btnexit, btnnext, btnlast})
        tools->addWidget(b);
    outer->addWidget(Frame4);
}

void PurchaseLikeBillScreen::linkChain() {
    chain_ =
        new FieldChain(this, {mbillno,   mvrdt,     cmbType,     mbilldt, mseller,     mcompname, mprodname, mpcs,
                              mqty,      mrate,     cboRateType, mDisPer, mDisAmt,     mtotvalue, btnok,     mtotal,
                              txtDisPer, txtDisAmt, mTax,        mTaxAmt, txtOtherExp, cmbround,  txtRemarks});
    // Esc acts in the product box only (and where a family says so): elsewhere it neither moves
    // nor closes the screen, so that no entry is lost by a stray key.
    chain_->setEscOnlyWhereSet();
    chain_->setEscTarget(mprodname, mtotal);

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
        if (mprodname->currentIndex() < 0) return;
        runReportingErrors(this, [this] { productChosen(); });
        mpcs->setFocus();
    });
    chain_->setEnterCheck(mpcs, [this] { return !mpcs->text().trimmed().isEmpty(); });
    chain_->setEnterAction(mtotvalue, {});
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });

    // The totals; the round-off choice rounds the net at Enter, then the remarks.
    chain_->setEnterCheck(mTax, [this] { return mTax->currentIndex() >= 0; });
    chain_->setEnterTarget(mTax, txtOtherExp);
    chain_->setEnterCheck(txtOtherExp, zeroWhenEmpty(txtOtherExp));
    chain_->setEnterTarget(txtOtherExp, txtRemarks);
    chain_->setEnterCheck(mTaxAmt, [this] {
        if (!readsAsNumber(mTaxAmt->text())) {
            mTaxAmt->setText(QStringLiteral("0"));
            taxTyped_ = true;
            runReportingErrors(this, [this] { fillnewamt(); });
        }
        return true;
    });
    chain_->setEnterAction(cmbround, [this] { runReportingErrors(this, [this] { roundOffKey(); }); });
    chain_->setEnterTarget(txtRemarks, btnadd);

    // Esc that reaches the screen closes it (the product master's button, the grid, the spinner):
    // the screen's own Esc. The fields above keep theirs, so that no entry is lost by a stray key.
    closeOnEscReachingScreen(*this);
    // Esc on Update does nothing; on the other toolbar buttons it closes the screen.
    onKey(btnadd, Qt::Key_Escape, [this] {
        if (!isEntering()) close();
    });
}

std::function<bool()> PurchaseLikeBillScreen::zeroWhenEmpty(QLineEdit* field) {
    return [field] {
        if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
        return true;
    };
}

void PurchaseLikeBillScreen::start() {
    runReportingErrors(this, [this] { load(); });
}

void PurchaseLikeBillScreen::load() {
    LoadUserRights(registerFile());
    fillCompanyCombo(*mcompname);
    for (int i = 0; i < mcompname->count(); ++i) mcompname->setItemText(i, mcompname->itemText(i).toUpper());
    fillCombo(*mTax, purchaseTaxComboEntries(dataFile()));
    fillgrid();
    loadOwnLists();
    const RecordKeys keys = loadNumbers();
    blankFields();
    cmbType->setCurrentIndex(1);
    FlexPurchase->setEnabled(false);
    txtStatus(1);
    button_status(ModeAfterLoad);

    const qint64 number = FromLedger ? qint64(leadingNumber(LedgerVrNo.toString())) : firstNumber(keys);
    putNumber(number);
    if (number != 0) show_form(number);
    // Without the edit right a bill opened from a ledger line is shown, not opened for change.
    if (FromLedger && editRightGranted()) startEdit();
}

void PurchaseLikeBillScreen::clearHeader() {
    mvrdt->setDate(QDate::currentDate());
    mbilldt->setDate(QDate::currentDate());
    mbillno->clear();
    mseller->setCurrentIndex(-1);
    mcompname->setCurrentIndex(-1);
    mTax->setCurrentIndex(-1);
    taxTyped_ = false;
    const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
    for (QLineEdit* e : {mtotal, mnetamt, mTaxAmt, txtDisAmt, txtDisPer, txtOtherExp}) e->setText(QStringLiteral("0"));
}

void PurchaseLikeBillScreen::blankFields() {
    clearHeader();
    mseller->clear();
    mprodname->clear();
    txtround->setText(QStringLiteral("0"));
    txtRemarks->clear();
    clearLineFields();
    mstock->clear();
    mweight->clear();
}

// After a stored line (and at Add): no product, pieces "0", weight and rate empty, and the
// family's own line fields emptied. The rate basis, the unit factor and the stock shown stay.
void PurchaseLikeBillScreen::clearLineFields() {
    {
        const QSignalBlocker block(mprodname);
        mprodname->setCurrentIndex(-1);
    }
    computing_ = true;
    mpcs->setText(QStringLiteral("0"));
    for (QLineEdit* e : {mqty, mrate}) e->clear();
    clearOwnLineFields();
    computing_ = false;
    weightTyped_ = false;
}

// ---- one bill on screen ---------------------------------------------------------------------

void PurchaseLikeBillScreen::beginShowing(qint64 number) { mVrno->setText(QString::number(number)); }

// A number without a bill: the header and totals are cleared, the remarks, round-off, type and
// line fields stay.
void PurchaseLikeBillScreen::blankMissing() {
    clearHeader();
    if (missingShowsZero_) mVrno->setText(QStringLiteral("0"));
}

bool PurchaseLikeBillScreen::loadShown(qint64 number) {
    const std::optional<PurchaseBill> found = loadPurchase(dataFile(), entry_.family(), number);
    if (!found) return false;
    const PurchaseBill& b = *found;
    mbillno->setText(b.billNo);
    mvrdt->setDate(b.vrDt.isValid() ? b.vrDt : QDate::currentDate());
    mbilldt->setDate(b.billDt.isValid() ? b.billDt : QDate::currentDate());
    selectByKey(cmbType, b.type);
    setSeller(b.seller);
    const QList<PurchaseGridRow> rows = purchaseGridRows(dataFile(), entry_.family(), number);
    selectByKey(mcompname, shownCompany(b, rows.isEmpty() ? std::nullopt : rows.first().productCompany));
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
    taxTyped_ = b.typedTax.has_value();
    mnetamt->setText(plainNumber(b.netAmt));
    txtround->setText(fixedNumber(b.roundOff, 2));
    showOwnFields(b);
    txtRemarks->setText(b.remarks);
    return true;
}

void PurchaseLikeBillScreen::fillgrid() {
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

QList<QStringList> PurchaseLikeBillScreen::entryRows() const { return gridRows(purchaseGridRows(entry_)); }

QList<QStringList> PurchaseLikeBillScreen::storedRows(const BillRef& bill) const {
    return gridRows(purchaseGridRows(dataFile(), entry_.family(), bill.number));
}

// One row per stored line, its key in the hidden first column.
QList<QStringList> PurchaseLikeBillScreen::gridRows(const QList<PurchaseGridRow>& rows) {
    return gridCells(rows, [](const PurchaseGridRow& r) {
        const PurchaseLine& l = r.line;
        return QStringList{QString::number(l.key),
                           r.company,
                           r.product,
                           r.unit,
                           plainNumber(l.rate),
                           plainNumber(l.quantity),
                           plainNumber(l.weight),
                           plainNumber(l.totalValue)};
    });
}

void PurchaseLikeBillScreen::fillnewamt(QLineEdit* source) {
    if (!entry_.active()) return;
    const WorkedFigures::Step step(*figures_, source);
    // A discount that is no number counts as 0; the other figures that do not read leave the
    // totals as they stand.
    const std::optional<double> discount = runningAmount(txtDisAmt->text());
    const std::optional<double> otherExp = typedAmount(txtOtherExp->text());
    const std::optional<double> typedTax = taxTyped_ ? typedAmount(mTaxAmt->text()) : std::nullopt;
    if (!figures_->read({{txtDisAmt, discount.has_value()},
                         {txtOtherExp, otherExp.has_value()},
                         {mTaxAmt, !taxTyped_ || typedTax.has_value()}}))
        return;
    const bool roundNet = roundsNet();
    const PurchaseTotals t = purchaseTotals(entry_.sums({QStringLiteral("TotalValue")}).value(0), *discount,
                                            taxClassPercent(dataFile(), comboKey(mTax)), *otherExp, roundNet, typedTax);
    mtotal->setText(plainNumber(t.total));
    // A typed tax stays as typed.
    if (!taxTyped_) mTaxAmt->setText(plainNumber(t.taxAmt));
    mnetamt->setText(groupsNet_ ? groupedNumber(t.netAmt) : plainNumber(t.netAmt));
    txtround->setText(purchaseRoundOffText(t, roundNet));
}

// ---- the seller, company and product --------------------------------------------------------

void PurchaseLikeBillScreen::setSeller(qint64 headCode) {
    mseller->clear();
    if (headCode == 0) return;
    mseller->addItem(GetHeadNameStation(dataFile(), headCode), headCode);
    mseller->setCurrentIndex(0);
}

void PurchaseLikeBillScreen::pickSeller() {
    HeadPickRequest request;
    request.searchText = mseller->currentText().trimmed();
    // A picker left without a choice keeps the seller chosen before.
    if (const auto head = pickHead(this, request)) {
        setSeller(*head);
        compute([this] { findamt(); });
    }
    mcompname->setFocus();
}

void PurchaseLikeBillScreen::companyChosen() {
    const QSignalBlocker block(mprodname);
    fillProductCombo(*mprodname, qint32(comboKey(mcompname)));
    for (int i = 0; i < mprodname->count(); ++i) mprodname->setItemText(i, mprodname->itemText(i).toUpper());
    mprodname->setCurrentIndex(-1);
}

void PurchaseLikeBillScreen::productChosen() {
    const qint64 productId = comboKey(mprodname);
    if (productId == 0) return;
    const PurchaseProductInfo info = purchaseProductInfo(dataFile(), productId);
    txtpack->setText(plainNumber(info.pack));
    mrate->setText(plainNumber(info.rate));
    const QPair<double, double> stock = purchaseStockShown(entry_, productId);
    StockQty = stock.first;
    StockWeight = stock.second;
    mstock->setText(plainNumber(stock.first));
    mweight->setText(plainNumber(stock.second));
}

void PurchaseLikeBillScreen::cmdProduct_Click() {
    frmProdmast master(this);
    showModal(master);
}

// ---- the line arithmetic --------------------------------------------------------------------

void PurchaseLikeBillScreen::compute(QLineEdit* source, const std::function<void()>& steps) {
    if (computing_) return;
    computing_ = true;
    const WorkedFigures::Step step(*figures_, source);
    runReportingErrors(this, steps);
    computing_ = false;
}

// Each typed figure is checked as the line OK checks it: kept as its column stores it.
PurchaseLinePlaces PurchaseLikeBillScreen::linePlaces() const {
    return purchaseLinePlaces(entry_.family(), entry_.loadedLine() != 0);
}

// The weight follows quantity x packing as the quantity is typed, until the user types a weight
// of his own; an emptied weight follows again.
void PurchaseLikeBillScreen::findqty() {
    if (mpcs->text().isEmpty()) mpcs->setText(QStringLiteral("0"));
    if (!figures_->read({{mpcs, keptAsStored(mpcs->text(), linePlaces().quantity)}})) return;
    if (const auto weight = weightFromQuantity(mpcs->text(), txtpack->text(), weightTyped_, mqty->text()))
        mqty->setText(*weight);
}

// A cost the books do not keep is not shown, and nothing is worked from it: the line OK refuses
// the rate.
void PurchaseLikeBillScreen::findamt() {
    const int basis = lineRateBasis();
    QLineEdit* by = basis == 1 ? mqty : basis == 2 ? mpcs : nullptr;
    if (!by) return;
    const PurchaseLinePlaces places = linePlaces();
    if (!figures_->read({{by, keptAsStored(by->text(), by == mpcs ? places.quantity : places.weight)},
                         {mrate, keptAsStored(mrate->text(), places.rate)}}))
        return;
    const bool costKept = lineValueStorable(*Decimal::parse(mrate->text()), *Decimal::parse(by->text()));
    if (!figures_->read({{by, costKept}, {mrate, costKept}})) return;
    showLineCost(purchaseLineCost(leadingNumber(mpcs->text()), leadingNumber(mqty->text()),
                                  leadingNumber(mrate->text()), basis));
}

// An item discount that does not read (letters, a number too long to keep) stays as typed and
// the amount is not worked out from it: the line OK refuses it. An empty one is no discount.
void PurchaseLikeBillScreen::findvalue() {
    if (!readsAsNumber(mcost->text())) mcost->setText(QStringLiteral("0"));
    const QString discount = mDisAmt->text().trimmed();
    if (!figures_->read({{mDisAmt, discount.isEmpty() || readsAsNumber(discount)}})) return;
    mtotvalue->setText(plainNumber(purchaseLineAmount(leadingNumber(mcost->text()), leadingNumber(discount))));
}

// A rate left without a number (or, where the family says so, a zero rate) becomes 0 and keeps
// the focus. A number too long to keep stays as typed for the line OK to refuse.
void PurchaseLikeBillScreen::leaveRate() {
    const QString rate = mrate->text();
    const std::optional<Decimal> value = leadingDecimal(rate);
    if (isNumberText(rate) && !(zeroRateRefused_ && value && value->isZero())) return;
    mrate->setText(QStringLiteral("0"));
    whenFocusSettles(mrate, [this] {
        if (mrate->isVisible() && mrate->isEnabled() && isVisible()) mrate->setFocus(Qt::OtherFocusReason);
    });
}

void PurchaseLikeBillScreen::roundOffKey() {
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

// ---- the lines ------------------------------------------------------------------------------

PurchaseLineInput PurchaseLikeBillScreen::lineInput() const {
    return {comboKey(mseller), comboKey(mcompname), comboKey(mprodname),
            mpcs->text(),      mqty->text(),        mrate->text(),
            mcost->text(),     mtotvalue->text(),   int(comboKey(cboRateType)),
            mDisPer->text(),   mDisAmt->text(),     entry_.loadedLine() != 0};
}

FieldWidgets<PurchaseField> PurchaseLikeBillScreen::fieldWidgets() const {
    return {{PurchaseField::VrDate, mvrdt},
            {PurchaseField::BillDate, mbilldt},
            {PurchaseField::Seller, mseller},
            {PurchaseField::Company, mcompname},
            {PurchaseField::Product, mprodname},
            {PurchaseField::Pieces, mpcs},
            {PurchaseField::Weight, mqty},
            {PurchaseField::Rate, mrate},
            {PurchaseField::Tax, mTax},
            {PurchaseField::TaxAmt, mTaxAmt},
            {PurchaseField::DisPer, txtDisPer},
            {PurchaseField::DisAmt, txtDisAmt},
            {PurchaseField::OtherExp, txtOtherExp},
            {PurchaseField::LineDisPer, mDisPer},
            {PurchaseField::LineDisAmt, mDisAmt},
            {PurchaseField::LineAmount, mtotvalue}};
}

bool PurchaseLikeBillScreen::acceptedOrShown(const SaveResult<PurchaseField>& result) {
    showingRefusal_ = true;
    const bool accepted = acceptOrShow(result, this, fieldWidgets(), kBillWarning);
    showingRefusal_ = false;
    return accepted;
}

// Without a class chosen a typed tax stays as typed.
void PurchaseLikeBillScreen::taxFromClass() {
    if (mTax->currentIndex() >= 0) taxTyped_ = false;
    runReportingErrors(this, [this] { fillnewamt(); });
}

void PurchaseLikeBillScreen::btnok_Click() {
    if (!entry_.active()) return;
    if (!acceptedOrShown(checkLine(lineInput()))) return;
    beforeLineTaken();
    const PurchaseLineInput in = lineInput();
    if (entry_.storeLine(lineValues(in, entry_.loadedLine() != 0)) == 0) {
        mprodname->setFocus();
        return;
    }
    // The bill's tax class follows the product's, and is then kept. A product whose class is not
    // found leaves no class chosen, and the box open so that one can be chosen.
    const bool found = selectByKey(mTax, purchaseTaxIdOfProduct(entry_, in.productId));
    mTax->setEnabled(!found);
    // The class chosen works the tax out afresh, a typed one included.
    if (found) taxTyped_ = false;
    button_status(FromLedger ? ModeSaveOnly : ModeEntering);
    showDetails();
    fillnewamt();
    clearLineFields();
    mprodname->setFocus();
}

void PurchaseLikeBillScreen::showOpenedLine(const StoredLine& stored) {
    const PurchaseLine l = purchaseLineFrom(stored);
    openLineProduct(l.productId);
    txtpack->setText(plainNumber(purchaseProductInfo(dataFile(), l.productId).pack));
    computing_ = true;
    mpcs->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    mrate->setText(plainNumber(l.rate));
    showOwnLineFields(l);
    mtotvalue->setText(plainNumber(l.totalValue));
    computing_ = false;
    weightTyped_ = false;  // the opened line's weight follows its quantity as it is typed again
    mprodname->setFocus();
}

bool PurchaseLikeBillScreen::mayDeleteLine(qint64 key) {
    if (key == 0) {
        msgBox(QStringLiteral("Pieces Record Found"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."),
               this);
        return false;
    }
    return entry_.contains(key);
}

// ---- the toolbar ----------------------------------------------------------------------------

void PurchaseLikeBillScreen::blankForNew(qint64 number) {
    blankFields();
    mVrno->setText(QString::number(number));
    mbillno->setText(QStringLiteral("0"));
    mTax->setEnabled(true);
    mbillno->setFocus();
}

void PurchaseLikeBillScreen::editStarted() {
    if (isEntering()) mvrdt->setFocus();
}

bool PurchaseLikeBillScreen::saveShown() {
    // An amount the bill is saved with must read as one (grouping allowed); the tax box counts
    // only when the tax was typed over the class's.
    PurchaseBill bill;
    const std::optional<QString> typedTax = taxTyped_ ? std::optional(mTaxAmt->text()) : std::nullopt;
    if (!acceptedOrShown(
            readPurchaseAmounts({txtDisPer->text(), txtDisAmt->text(), txtOtherExp->text(), typedTax}, bill)))
        return false;
    bill.vrno = shownBill().number;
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
    if (!acceptedOrShown(saveBill(bill, entry_.active() ? &entry_ : nullptr))) return false;
    entry_.finish();
    const QSignalBlocker b1(txtDisAmt), b2(txtOtherExp);
    mtotal->setText(plainNumber(bill.total));
    mTaxAmt->setText(plainNumber(bill.taxAmt));
    mnetamt->setText(groupsNet_ ? groupedNumber(bill.netAmt) : plainNumber(bill.netAmt));
    txtround->setText(purchaseRoundOffText({bill.total, bill.taxAmt, bill.netAmt, bill.roundOff}, bill.roundNet));
    return true;
}

}  // namespace bahi
