/*
 * The sale-like bill screen builds its header, line and totals controls, wires their keys and
 * signals, and supplies the steps BillEntryScreen calls when a bill is shown, a line is opened,
 * written back or deleted, and a bill is added or saved. A line's figures run from the quantity
 * (mno) and rate through findqty and findamt into the weight, cost, tax and total. The computing_
 * flag keeps findamt from running while fields are filled by code, and WorkedFigures leaves an
 * unreadable figure as typed. start runs load, which fills the lists, grid columns and spinner
 * numbers and then shows a first bill.
 */
#include "bills/screens/salelikescreen.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/datebox.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "shell/screens/frmlogin1.h"
#include "shell/users.h"
#include "stock/productstocks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace bahi {

namespace {

// Background of the toolbar buttons and of OK, kept while they hold focus.
const QColor kToolbarBlue(202, 225, 251);

}  // namespace

SaleLikeBillScreen::SaleLikeBillScreen(ScreenFamily screenFamily, const BillFamily& family, QAnyStringView objectName,
                                       QWidget* parent)
    : BillEntryScreen(screenFamily, family, parent) {
    addTakesTypedNumber_ = true;
    setObjectName(objectName);
    makeControls();
}

SaleLikeBillScreen::~SaleLikeBillScreen() = default;

// The last step hands the number box, spinner and grid to setEntryControls; key column 10 is the
// last grid column, where gridRows puts each line's key.
void SaleLikeBillScreen::makeControls() {
    Label55 = makeWidget<QLabel>(this, "Label55", QStringLiteral("SALE ENTRY"));
    Label55->setAlignment(Qt::AlignCenter);

    numberBox_ = new QWidget(this);
    auto* number = new QHBoxLayout(numberBox_);
    number->setContentsMargins(0, 0, 0, 0);
    mVrno = makeWidget<QLineEdit>(numberBox_, "mVrno");
    VRNOUpDown = makeWidget<QSpinBox>(numberBox_, "VRNOUpDown");
    number->addWidget(mVrno);
    number->addWidget(VRNOUpDown);
    mvrdt = makeDateEdit(this, "mvrdt");
    mvrdt->setDate(QDate::currentDate());
    mpaymode = makeComboBox(this, "mpaymode");
    mpaymode->addItem(QStringLiteral("Cash"), 1);
    mpaymode->addItem(QStringLiteral("Credit"), 2);
    maccountof = makeComboBox(this, "maccountof", true);
    mbalance = makeWidget<QLineEdit>(this, "mbalance");
    Label39 = makeWidget<QLabel>(this, "Label39", QStringLiteral("Cst"));
    mgrno = makeWidget<QLineEdit>(this, "mgrno");
    grdt = makeDateEdit(this, "grdt");
    grdt->setDate(QDate::currentDate());
    allowNoDate(grdt);
    txtBillNo = makeWidget<QLineEdit>(this, "txtBillNo", QStringLiteral("0"));

    CboProduct = makeComboBox(this, "CboProduct");
    mno = makeWidget<QLineEdit>(this, "mno");
    mqty = makeWidget<QLineEdit>(this, "mqty");
    msalerate = makeWidget<QLineEdit>(this, "msalerate");
    mcost = makeWidget<QLineEdit>(this, "mcost");
    mtaxper = makeWidget<QLineEdit>(this, "mtaxper");
    mTaxAmt = makeWidget<QLineEdit>(this, "mTaxAmt");
    txtTotal = makeWidget<QLineEdit>(this, "txtTotal");
    txtpack = makeWidget<QLineEdit>(this, "txtpack");
    mstock = makeWidget<QLineEdit>(this, "mstock");
    mweight = makeWidget<QLineEdit>(this, "mweight");
    // The packing box stays hidden; it holds the product's packing, which findqty uses to work the
    // weight from the quantity.
    txtpack->hide();
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Ok"));
    FlexPurchase = makeWidget<QTableWidget>(this, "FlexPurchase");

    DisPer = makeWidget<QLineEdit>(this, "DisPer");
    txtDisAmt = makeWidget<QLineEdit>(this, "txtDisAmt");
    mtottxtamt = makeWidget<QLineEdit>(this, "mtottxtamt");
    txtCost = makeWidget<QLineEdit>(this, "txtCost");
    txtOtherExp = makeWidget<QLineEdit>(this, "txtOtherExp");
    mthrou = makeWidget<QLineEdit>(this, "mthrou");
    mtotal = makeWidget<QLineEdit>(this, "mtotal");

    toolbar_ = new QWidget(this);
    auto* tools = new QHBoxLayout(toolbar_);
    btnadd = makeWidget<QPushButton>(toolbar_, "btnadd", QStringLiteral("&ADD"));
    btnedit = makeWidget<QPushButton>(toolbar_, "btnedit", QStringLiteral("&EDIT"));
    btnfind = makeWidget<QPushButton>(toolbar_, "btnfind", QStringLiteral("&FIND"));
    btndel = makeWidget<QPushButton>(toolbar_, "btndel", QStringLiteral("&DELETE"));
    btnprn = makeWidget<QPushButton>(toolbar_, "btnprn", QStringLiteral("&PRINT"));
    Btnexit = makeWidget<QPushButton>(toolbar_, "Btnexit", QStringLiteral("E&XIT"));
    for (QPushButton* b : {btnadd, btnedit, btnfind, btndel, btnprn, Btnexit}) {
        tools->addWidget(b);
        setBackColor(b, kToolbarBlue);
        useFocusBackColor(b, kToolbarBlue);
    }
    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Print, btnprn);
    addToolbarButton(ToolRole::Exit, Btnexit);
    setFirstField(mvrdt);
    widthForFigures({mVrno, mbalance, mgrno, mno, mqty, msalerate, mcost, mtaxper, mTaxAmt, txtTotal, mstock, mweight,
                     DisPer, txtDisAmt, mtottxtamt, txtCost, txtOtherExp, mtotal});

    useFocusBackColor({mpaymode, maccountof, mgrno, txtBillNo, mthrou, mno, mqty, txtOtherExp});
    useFocusBackColor(btnok, kToolbarBlue);
    for (QLineEdit* e : {mVrno, mgrno, txtBillNo, txtOtherExp}) selectAllOnFocus(e);
    upperCaseAsTyped(maccountof);
    zeroWhenNotNumber(mno);

    // WorkedFigures watches the four boxes filled from typed figures: the weight (mqty), cost, tax
    // amount and total.
    lineFigures_ = std::make_unique<WorkedFigures>(QList<QLineEdit*>{mqty, mcost, mTaxAmt, txtTotal});
    // Typing a quantity works out the weight and then the amounts. An emptied box does nothing, so
    // clearing the line fields after OK does not work the line out again.
    connect(mno, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        lineStep(mno, [this] {
            findqty();
            findamt();
        });
    });
    // Typing a rate works out only the amounts; the weight does not depend on it.
    connect(msalerate, &QLineEdit::textChanged, this, [this] { lineStep(msalerate, [this] { findamt(); }); });
    // activated fires only on a user's choice, not when code sets the index, so filling the list
    // does not run productChosen; false skips the stock check and the focus move.
    connect(CboProduct, &QComboBox::activated, this,
            [this] { runReportingErrors(this, [this] { productChosen(false); }); });
    connect(btnprn, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnprn_Click(); }); });
    connect(btnok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    // Return shows the bill whose number leads the typed text, then moves focus to Add.
    onKey(mVrno, Qt::Key_Return, [this] {
        runReportingErrors(this, [this] {
            if (entry_.active()) return;  // the number of an entry in progress was fixed at Add
            show_form(mVrno->text());
            btnadd->setFocus();
        });
    });
    onKey(mVrno, Qt::Key_Escape, [this] { close(); });
    setEntryControls(mVrno, VRNOUpDown, FlexPurchase, 10);
}

// Builds the Enter chain over the fields the family passes, in their order. An Enter action takes
// the place of the plain move to the next field, a failing Enter check keeps the focus, and Esc is
// set only from the product box, to escFromProduct.
void SaleLikeBillScreen::linkChain(std::initializer_list<QWidget*> fields, QWidget* escFromProduct) {
    chain_ = new FieldChain(this, fields);
    chain_->setEscOnlyWhereSet();
    chain_->setEnterAction(mvrdt, [this] {
        mpaymode->setEnabled(true);
        mpaymode->setFocus();
    });
    // A pay mode must be chosen before Enter moves on; load leaves the box at index -1.
    chain_->setEnterCheck(mpaymode, [this] { return mpaymode->currentIndex() >= 0; });
    // The GR date moves on to the bill number only when it holds a date; blank, the focus stays.
    chain_->setEnterCheck(grdt, [this] { return dateOrNone(grdt).isValid(); });
    chain_->setEnterAction(maccountof, [this] { runReportingErrors(this, [this] { pickParty(); }); });
    chain_->setEnterAction(CboProduct, [this] { runReportingErrors(this, [this] { productChosen(true); }); });
    chain_->setEscTarget(CboProduct, escFromProduct);
    chain_->setEnterAction(mno, [this] {
        // Enter on the quantity does nothing while the box is empty or stockAllows refuses it;
        // otherwise the weight and amounts are worked out and the weight box takes focus.
        if (mno->text().isEmpty() || !stockAllows(mno)) return;
        findqty();
        findamt();
        mqty->setFocus();
    });
    chain_->setEnterAction(mqty, [this] {
        if (!stockAllows(mqty)) return;
        findamt();
        msalerate->setFocus();
    });
    chain_->setEnterAction(msalerate, [this] {
        findamt();
        btnok->setFocus();
    });
    chain_->setEnterAction(btnok, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
}

void SaleLikeBillScreen::start() { runReportingErrors(this, [this] { load(); }); }

// Sets the heading and rights, fills the product list, grid columns and spinner numbers, and
// blanks the header in exit-only mode. It then picks the bill to show: from a ledger line, the
// number leading LedgerVrNo; for SaleType 1 or 2, the next number; for any other type nothing is
// shown and the screen stays blank.
void SaleLikeBillScreen::load() {
    Label55->setText(heading(SaleType));
    setWindowTitle(Label55->text());
    LoadUserRights(registerFile());
    loadOwnLists();
    fillgrid();
    fillprod();
    const RecordKeys keys = loadNumbers();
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
    putNumber(number);
    show_form(number);
    // From a ledger line the bill is opened for change only with the edit right.
    if (FromLedger && !closeOnShow_ && editRightGranted() && keys.exists(number)) startEdit();
}

// A password refused while the screen was hidden set closeOnShow_. The reject is posted with a
// zero timer, so the dialog closes after it has finished showing rather than inside the show
// event.
void SaleLikeBillScreen::showEvent(QShowEvent* event) {
    BillEntryScreen::showEvent(event);
    if (closeOnShow_) QTimer::singleShot(0, this, [this] { reject(); });
}

// Lets the number through when its bill is not printed, or when the screen remembers passwords and
// this same number already passed. Otherwise it opens the login screen and reads PasswordOk after
// it closes. A pass records the number in passedNumber_. A refusal closes the screen: through a
// posted reject when it is visible, else on its first show. E.g. with remembersPassword_ set and
// passedNumber_ 40, bill 40 shows again without asking.
bool SaleLikeBillScreen::passPrintedGate(qint64 number) {
    if ((remembersPassword_ && number == passedNumber_) || !printed(number)) return true;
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

int SaleLikeBillScreen::billType() const { return SaleType; }

// ---- one bill on screen ---------------------------------------------------------------------

void SaleLikeBillScreen::beginShowing(qint64 number) {
    // Moving to another number forgets the password passed, so a return to a printed bill asks
    // again. computing_ holds findamt back while the header is loaded, e.g. the call inside
    // setParty.
    if (number != passedNumber_) passedNumber_ = -1;
    computing_ = true;
}

// A number without a bill keeps the number field as it is (the number typed, stepped to, or of
// the bill just deleted), and the reference, GR date and tax number with it.
void SaleLikeBillScreen::blankMissing() {
    // Pay mode index 0 is Cash; the totals read 0, and the discount and through boxes are left
    // empty.
    mvrdt->setDate(QDate::currentDate());
    mpaymode->setCurrentIndex(0);
    mgrno->setText(QStringLiteral("0"));
    for (QLineEdit* e : {DisPer, txtDisAmt, mthrou}) e->clear();
    for (QLineEdit* e : {txtOtherExp, txtCost, mbalance, mtotal, mtottxtamt}) e->setText(QStringLiteral("0"));
    blankOwnFields();
}

void SaleLikeBillScreen::finishShowing() {
    // computing_ is released only once every field is in place, before the family's afterShown
    // runs.
    computing_ = false;
    afterShown();
}

// An invalid bill date shows today's date, a missing discount percent shows 0, and the GR date may
// show no date. Amounts are grouped with commas; amountIn and holdsNumber strip the commas when
// they read the amounts back.
void SaleLikeBillScreen::showHeader(const SaleLikeHeader& h) {
    mVrno->setText(QString::number(h.vrno));
    mvrdt->setDate(h.vrDt.isValid() ? h.vrDt : QDate::currentDate());
    txtBillNo->setText(h.billNo);
    selectByKey(mpaymode, h.paymode);
    setParty(h.accountOf);
    txtCost->setText(groupedNumber(h.cost));
    DisPer->setText(groupedNumber(h.discPer.value_or(0)));
    txtDisAmt->setText(groupedNumber(h.discAmt));
    txtOtherExp->setText(groupedNumber(h.otherExp));
    mtottxtamt->setText(groupedNumber(h.taxAmount));
    mgrno->setText(QString::number(h.grNo));
    setDateOrNone(grdt, h.grDate);
    mthrou->setText(h.through);
    mtotal->setText(groupedNumber(h.netAmt));
}

// The number comes from the shown bill, not from the number box's text. Cost, tax amount and net
// amount are not written here and keep whatever value h already holds.
void SaleLikeBillScreen::gatherHeader(SaleLikeHeader& h) const {
    h.vrno = shownBill().number;
    h.saleType = SaleType;
    h.vrDt = mvrdt->date();
    h.paymode = int(comboKey(mpaymode));
    h.billNo = txtBillNo->text();
    h.accountOf = comboKey(maccountof);
    h.grNo = qint64(leadingNumber(mgrno->text()));
    h.grDate = dateOrNone(grdt);
    h.through = mthrou->text();
    // Read as every typed amount (an empty box is none): the save refuses what does not read.
    h.discPer = DisPer->text().trimmed().isEmpty() ? std::nullopt : typedAmount(DisPer->text());
}

// Writes the totals ungrouped with computing_ held, then restores its earlier value, so a call
// made during another step does not release the flag early.
void SaleLikeBillScreen::showSavedTotals(const SaleLikeHeader& h) {
    const bool wasComputing = computing_;
    computing_ = true;
    txtCost->setText(plainNumber(h.cost));
    mtottxtamt->setText(plainNumber(h.taxAmount));
    mtotal->setText(plainNumber(h.netAmt));
    computing_ = wasComputing;
}

void SaleLikeBillScreen::fillgrid() {
    // Eleven columns; the first two and the last key column (index 10) have width 0.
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

void SaleLikeBillScreen::fillprod() {
    // Refilled with the box's signals blocked and with no product chosen, so the refill does not
    // act as a choice.
    const QSignalBlocker block(CboProduct);
    CboProduct->clear();
    for (const SaleProductItem& item : saleProductItems(dataFile())) CboProduct->addItem(item.text, item.productId);
    CboProduct->setCurrentIndex(-1);
}

QList<QStringList> SaleLikeBillScreen::entryRows() const {
    // Draft lines are turned back into SaleLines, so draft rows and stored rows are built the same
    // way.
    QList<SaleLine> lines;
    for (const StoredLine& stored : entry_.lines()) lines << saleLineFrom(stored);
    return gridRows(lines);
}

QList<QStringList> SaleLikeBillScreen::storedRows(const BillRef& bill) const {
    return gridRows(saleLikeLines(dataFile(), entry_.family(), bill));
}

// The product as its box lists it, " ! " before its unit; the two first columns stay empty.
QList<QStringList> SaleLikeBillScreen::gridRows(const QList<SaleLine>& lines) const {
    return gridCells(lines, [this](const SaleLine& l) {
        // A product that is not in the list leaves its cell empty. The last space divides the
        // product's text from its unit, e.g. "RICE 25KG PCS" shows as "RICE 25KG ! PCS".
        const int item = indexOfKey(CboProduct, l.productId);
        QString product;
        if (item >= 0) {
            product = CboProduct->itemText(item);
            const int blank = product.lastIndexOf(u' ');
            product = product.left(blank) + QStringLiteral(" ! ") + product.mid(blank + 1);
        }
        return QStringList{QString(),
                           QString(),
                           product,
                           plainNumber(l.quantity),
                           plainNumber(l.weight),
                           plainNumber(l.rate),
                           plainNumber(l.amount),
                           groupedNumber(l.taxPer),
                           groupedNumber(l.taxAmount),
                           groupedNumber(l.total),
                           QString::number(l.key)};
    });
}

// ---- totals ---------------------------------------------------------------------------------

void SaleLikeBillScreen::FillTaxAmt() {
    // Sums the Amount and TaxAmount columns: from the draft while an entry is open, else from the
    // shown bill's stored lines. value() reads 0 for a sum that is not there.
    const QStringList columns{QStringLiteral("Amount"), QStringLiteral("TaxAmount")};
    const QList<double> sums = entry_.active()
        ? entry_.sums(columns)
        : BillLineStore(entry_.family(), dataFile()).sums(shownBill(), columns);
    mtottxtamt->setText(plainNumber(sums.value(1)));
    txtCost->setText(plainNumber(sums.value(0)));
}

namespace {

// A copy of the text without thousands commas, e.g. "1,234.50" becomes "1234.50".
QString ungrouped(const QLineEdit* box) { return QString(box->text()).remove(u','); }

}  // namespace

bool SaleLikeBillScreen::holdsNumber(const QLineEdit* box) {
    // True when the text reads as numeric as typed, or as a number once its commas are removed.
    return isNumericText(box->text()) || isNumberText(ungrouped(box));
}

void SaleLikeBillScreen::zeroWhenNotNumeric(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* e : boxes)
        if (!holdsNumber(e)) e->setText(QStringLiteral("0"));
}

double SaleLikeBillScreen::amountIn(const QLineEdit* box) {
    // A text that does not read as a number counts as 0.
    const QString text = ungrouped(box);
    return isNumberText(text) ? leadingNumber(text) : 0;
}

// ---- the item line --------------------------------------------------------------------------

void SaleLikeBillScreen::lineStep(QLineEdit* source, const std::function<void()>& steps) {
    // The Step lives only while steps runs, so whatever WorkedFigures notes about source lasts for
    // this one change.
    const WorkedFigures::Step step(*lineFigures_, source);
    steps();
}

// The quantity and weight are checked as a line written back stores them, to three places, and
// the rate as the family stores it (saleLineNumberRefused, checkSaleLine). An empty quantity
// counts as 0: a weight emptied with it (the line fields after the line OK) shows "0".
void SaleLikeBillScreen::findqty() {
    const QString quantity = mno->text();
    // A quantity that does not read to three places stops here and leaves the weight untouched,
    // and so does a weight that lineWeightFromQuantity cannot work out.
    if (!lineFigures_->read({{mno, quantity.trimmed().isEmpty() || keptAsStored(quantity, 3)}})) return;
    const auto weight = lineWeightFromQuantity(mno->text(), txtpack->text(), keepsWeight(), mqty->text());
    if (!weight) return;
    // The weight is written with its signals blocked, so no textChanged handler on the weight box
    // runs.
    const QSignalBlocker block(mqty);
    mqty->setText(*weight);
}

void SaleLikeBillScreen::findamt() {
    // Returns at once while computing_ is set, when the family says the line cannot be worked out,
    // or when the quantity does not read to three places. A tax percent that does not read becomes
    // 0.
    if (computing_ || !lineComputable() || !lineFigures_->read({{mno, keptAsStored(mno->text(), 3)}})) return;
    computing_ = true;
    if (!readsAsNumber(mtaxper->text())) mtaxper->setText(QStringLiteral("0"));
    // A weight that does not read (letters, a number too long to keep) stays as typed, and the
    // line is not worked out from it: the line OK refuses it. So too a line whose value (its
    // gross) the books do not keep.
    if (lineFigures_->read(
            {{msalerate, keptAsStored(msalerate->text(), ratePlaces())}, {mqty, keptAsStored(mqty->text(), 3)}})) {
        const SaleLine line = lineFromFields();
        // The line is built from the fields. When its total cannot be stored, the read refuses
        // rate, weight and quantity together, and no amount box is written.
        const bool valueKept = storable(line.total);
        if (!lineFigures_->read({{msalerate, valueKept}, {mqty, valueKept}, {mno, valueKept}})) {
            computing_ = false;
            return;
        }
        mcost->setText(plainNumber(line.amount));
        mTaxAmt->setText(plainNumber(line.taxAmount));
        txtTotal->setText(plainNumber(line.total));
    }
    computing_ = false;
}

void SaleLikeBillScreen::productChosen(bool fromEnter) {
    // Fills the rate, tax and packing from the product and works the line out. The stock shown is
    // the stock held plus the draft's unsaved quantity and weight times stockSign, summed as
    // decimals and rounded half-even to two places. E.g. stock 10, a draft quantity of 3 and a
    // stockSign of -1 show 7. A click ends in productClicked. From Enter, a stock refusal clears
    // the product; otherwise focus goes to the quantity.
    const std::optional<qint64> productId = chosenKey(CboProduct);
    if (!productId) return;
    const SaleProductInfo info = saleProductInfo(dataFile(), *productId);
    msalerate->setText(plainNumber(info.saleRate));
    mtaxper->setText(plainNumber(info.taxPercent));
    txtpack->setText(plainNumber(info.packing));
    findamt();
    productLoaded(*productId);
    const StockOnHand stock = GetProductStock(dataFile(), *productId, RateBasis);
    // The entry's own lines not yet saved count in the stock.
    const QPair<double, double> pending = entry_.pendingQuantities(*productId);
    DecimalTotal quantity, weight;
    quantity.add(stock.quantity);
    quantity.add(stockSign() * pending.first);
    weight.add(stock.weight);
    weight.add(stockSign() * pending.second);
    StockQty = roundHalfEven(quantity.value(), 2);
    StockWeight = roundHalfEven(weight.value(), 2);
    mstock->setText(plainNumber(StockQty));
    mweight->setText(plainNumber(StockWeight));
    if (!fromEnter) return productClicked();
    if (!stockAllows(CboProduct)) {
        CboProduct->setCurrentIndex(-1);
        return;
    }
    mno->setFocus();
}

FieldWidgets<SaleLineField> SaleLikeBillScreen::lineFieldWidgets() const {
    // Which box stands for each line field when a check refuses it.
    return {{SaleLineField::Party, maccountof}, {SaleLineField::Product, CboProduct},
            {SaleLineField::Quantity, mno},     {SaleLineField::Weight, mqty},
            {SaleLineField::Rate, msalerate},   {SaleLineField::OtherExpenses, txtOtherExp}};
}

TypedSaleLine SaleLikeBillScreen::typedLine() const {
    return {comboKey(maccountof), comboKey(CboProduct), mno->text(), mqty->text(), msalerate->text(), mtaxper->text()};
}

void SaleLikeBillScreen::clearLineFields() {
    for (QLineEdit* e : {mno, mqty, msalerate, mtaxper, mTaxAmt, mcost, txtTotal}) e->clear();
}

// Acts only while an entry is open. checkLine fills line; a silent stop only moves focus to its
// box, and any other refusal is shown. The line is stored as a change when a line was opened
// (loadedLine not 0), else as a new one; a result of 0 stores nothing and leaves the fields as
// they are. After that come the totals, the buttons (save-only from a ledger), the grid, the net
// amount, and empty line fields for the next product.
void SaleLikeBillScreen::btnok_Click() {
    if (!entry_.active()) return;
    SaleLine line;
    const SaveResult<SaleLineField> checked = checkLine(line);
    if (QWidget* stop = silentLineStop(checked)) {
        stop->setFocus();
        return;
    }
    if (!acceptOrShow(checked, this, lineFieldWidgets(), kBillWarning)) return;
    if (entry_.storeLine(saleLineValues(line, entry_.loadedLine() != 0)) == 0) return;
    FillTaxAmt();
    button_status(FromLedger ? ModeSaveOnly : ModeEntering);
    showDetails();
    netamt();
    CboProduct->setFocus();
    clearLineFields();
}

// A double-click fills the product list again and shows the stock held, whatever row it is on.
void SaleLikeBillScreen::beforeLineOpened() {
    fillprod();
    // The stock box shows StockQty from the last product chosen until showOpenedLine chooses the
    // line's product.
    mstock->setText(plainNumber(StockQty));
}

void SaleLikeBillScreen::showOpenedLine(const StoredLine& stored) {
    // The stored figures go in before the product is selected. productChosen then resets the rate,
    // tax and packing from the product and works the amounts out again, so the rate box ends with
    // the product's sale rate.
    const SaleLine l = saleLineFrom(stored);
    lineLoaded(l);
    mno->setText(plainNumber(l.quantity));
    mqty->setText(plainNumber(l.weight));
    msalerate->setText(plainNumber(l.rate));
    mcost->setText(plainNumber(l.amount));
    mtaxper->setText(plainNumber(l.taxPer));
    mTaxAmt->setText(plainNumber(l.taxAmount));
    txtTotal->setText(plainNumber(l.total));
    txtpack->setText(plainNumber(saleProductInfo(dataFile(), l.productId).packing));
    if (selectByKey(CboProduct, l.productId)) productChosen(false);
    CboProduct->setFocus();
}

bool SaleLikeBillScreen::mayDeleteLine(qint64 key) {
    // The delete needs the right only when lineDeleteNeedsRight_ is set and the entry is editing a
    // saved bill.
    return acceptOrShow(checkLineDelete(key, lineDeleteNeedsRight_ && entry_.isEdit()), this, {}, kBillWarning);
}

void SaleLikeBillScreen::linesChanged() {
    FillTaxAmt();
    netamt();
}

// ---- the party ------------------------------------------------------------------------------

void SaleLikeBillScreen::setParty(qint64 headCode) {
    // The party box holds only the chosen head. The Cst label shows its tax number, the amounts
    // are worked out again, and the head's balance is shown.
    maccountof->clear();
    maccountof->addItem(GetHeadNameStation(dataFile(), headCode), headCode);
    maccountof->setCurrentIndex(0);
    Label39->setText(partyTin(dataFile(), headCode));
    findamt();
    mbalance->setText(plainNumber(GetHeadBalance(dataFile(), headCode)));
}

void SaleLikeBillScreen::pickParty() {
    // The search starts from the chosen head's name while the box still shows that item's text
    // unchanged, and otherwise from the typed text, trimmed. Focus moves on whether or not a head
    // was picked.
    const std::optional<qint64> chosen = chosenKey(maccountof);
    SearchText = chosen && maccountof->currentText() == maccountof->itemText(maccountof->currentIndex())
        ? GetHeadName(dataFile(), *chosen)
        : maccountof->currentText().trimmed();
    HeadPickRequest request;
    request.searchText = SearchText;
    request.vatFilter = true;
    // A picker left without a choice keeps the party chosen before.
    if (const std::optional<qint64> head = pickHead(this, request)) {
        setParty(*head);
        partyPicked(*head);
    }
    chain_->focusNext(maccountof);
}

// ---- the toolbar ----------------------------------------------------------------------------

void SaleLikeBillScreen::blankForNew(qint64 number) {
    // computing_ holds findamt back while the fields are reset. A new bill starts on Credit (index
    // 1) with today's dates, no party, and every line figure at 0.
    computing_ = true;
    mVrno->setText(QString::number(number));
    for (QLineEdit* e : {mgrno, txtBillNo, DisPer, txtOtherExp, mtottxtamt, txtCost, mbalance})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtDisAmt, mthrou, mtotal}) e->clear();
    mvrdt->setDate(QDate::currentDate());
    grdt->setDate(QDate::currentDate());
    mpaymode->setCurrentIndex(1);
    maccountof->clear();
    clearOwnFieldsForNew();
    for (QLineEdit* e : {mno, mqty, msalerate, mcost, mtaxper, mTaxAmt, txtTotal}) e->setText(QStringLiteral("0"));
    computing_ = false;
}

}  // namespace bahi
