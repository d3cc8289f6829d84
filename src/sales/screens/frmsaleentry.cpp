/*
 * Builds the sale entry screen on top of SaleLikeBillScreen: it adds the vehicle, delivery,
 * charges and rate-basis fields and lays them out in captioned bands around the product frame and
 * the lines grid. The base class drives the entry, and this class answers its hooks for loading,
 * blanking and saving the bill's own fields, checking a line and the stock, and printing the
 * invoice. netFrom works out the net again whenever a charge changes; it runs inside a
 * WorkedFigures step over the computed boxes, and a computing_ flag stops it from running again
 * during its own writes. PopSaleEntry asks for VAT or retail, sets SaleType and opens the screen
 * modally.
 */
#include "sales/screens/frmsaleentry.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "sales/salebills.h"
#include "sales/saleinvoice.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

frmsaleentry::frmsaleentry(QWidget* parent)
    : SaleLikeBillScreen(ScreenFamily::SaleBill, saleBillFamily(), "frmsaleentry", parent) {
    setWindowTitle(QStringLiteral("Sale Entry"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(98, 138, 198));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont headFont = Label55->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Label55->setFont(headFont);

    txtVehNo = makeWidget<QLineEdit>(this, "txtVehNo");
    txtDelivery = makeWidget<QLineEdit>(this, "txtDelivery");
    mSaleman = makeComboBox(this, "mSaleman");
    comtax = makeComboBox(this, "comtax");
    cboRateType = makeComboBox(this, "cboRateType");
    cboRateType->addItem(QStringLiteral("Quantity"), 1);
    cboRateType->addItem(QStringLiteral("Weight"), 2);
    txtRemarks = makeWidget<QLineEdit>(this, "txtRemarks");
    txtLabour = makeWidget<QLineEdit>(this, "txtLabour");
    txtFrieght = makeWidget<QLineEdit>(this, "txtFrieght");
    txtround = makeWidget<QLineEdit>(this, "txtround");
    widthForFigures({txtLabour, txtFrieght, txtround});
    // The salesman, tax class and discount percent controls are built but hidden; the salesman and
    // tax class still stand in the entry field list below.
    for (QWidget* hidden : {static_cast<QWidget*>(mSaleman), static_cast<QWidget*>(comtax),
                            static_cast<QWidget*>(DisPer)})
        hidden->hide();
    // Balance, line cost, tax rate and tax amount are shown but never typed.
    for (QLineEdit* e : {mbalance, mcost, mtaxper, mTaxAmt}) e->setEnabled(false);
    txtTotal->setReadOnly(true);
    QPalette red = mtotal->palette();
    red.setColor(QPalette::Text, Qt::red);
    mtotal->setPalette(red);
    layOut();

    addToolbarButton(ToolRole::LineOk, btnok);
    setEntryFields({mVrno,       mvrdt,      grdt,      mpaymode,    maccountof,  mSaleman, comtax,
                    mgrno,       txtBillNo,  txtVehNo,  txtDelivery, mthrou,      DisPer,   txtDisAmt,
                    txtOtherExp, txtFrieght, txtLabour, CboProduct,  cboRateType, mno,      mqty,
                    msalerate,   txtTotal,   mweight,   mstock});
    // The round-off follows from the totals; typing it would post a row that no longer balances.
    setComputedFields({txtCost, mtottxtamt, mbalance, mtotal, txtround});
    setFindByNumber(QStringLiteral("Enter a Voucher No "), QStringLiteral(" Record Not found ..."));
    useFocusBackColor({txtRemarks, txtLabour, txtFrieght});
    // Typing over a box's text replaces it: 10 typed into a quantity of "0" is 10.
    for (QLineEdit* e : {txtDisAmt, DisPer, txtLabour, txtFrieght, txtRemarks, mno, mqty, msalerate, mstock})
        selectAllOnFocus(e);

    // mqty is the "Weight" box and mno the "Qty" box; a hand edit of the weight marks it as typed.
    connect(mqty, &QLineEdit::textEdited, this, [this] { weightTyped_ = true; });
    // The weight's own change refills it from the quantity only when it was emptied: a weight is
    // typed key by key ("0.5", "-5"), and a first key that reads 0 must not be replaced.
    connect(mqty, &QLineEdit::textChanged, this, [this] {
        lineStep(mqty, [this] {
            // findqty runs only when the box has been emptied, while findamt runs on every change.
            if (mqty->text().trimmed().isEmpty()) findqty();
            findamt();
        });
    });
    connect(cboRateType, &QComboBox::activated, this, [this](int index) {
        // Combo index 1 ("Weight") gives RateBasis 2, and any other index gives 1, which matches
        // the items' data keys.
        RateBasis = index == 1 ? 2 : 1;
        findamt();
    });
    // These are the computed boxes netFrom may rewrite: cost, VAT, net and round-off.
    figures_ = std::make_unique<WorkedFigures>(QList<QLineEdit*>{txtCost, mtottxtamt, mtotal, txtround});
    for (QLineEdit* e : {txtDisAmt, txtLabour, txtFrieght, txtOtherExp, mthrou})
        connect(e, &QLineEdit::textChanged, this, [this, e] { netFrom(e); });

    // The Enter order runs through the header, the line fields and the line OK, then on to the
    // charges, transporter and remarks.
    linkChain({mvrdt, mpaymode, maccountof, txtVehNo, txtDelivery, mgrno, grdt, txtBillNo, CboProduct, mno, mqty,
               msalerate, btnok, txtDisAmt, txtLabour, txtFrieght, txtOtherExp, mthrou, txtRemarks},
              txtDisAmt);
    chain()->setEnterAction(mvrdt, [this] {
        // Enter on the bill date copies it into the Gr. date and then enables the pay mode and
        // moves the focus there.
        grdt->setDate(mvrdt->date());
        mpaymode->setEnabled(true);
        mpaymode->setFocus();
    });
    // Esc goes back along the charges to the discount, and from the remarks to the transporter.
    chain()->setEscTarget(txtLabour, txtDisAmt);
    chain()->setEscTarget(txtFrieght, txtLabour);
    chain()->setEscTarget(txtOtherExp, txtFrieght);
    chain()->setEscTarget(txtRemarks, mthrou);
    // Enter on a discount that is no number (an empty box too) makes it "0" and keeps the focus;
    // a number the books do not keep is refused with its message and stays as typed.
    chain()->setEnterCheck(txtDisAmt, [this] {
        if (!holdsNumber(txtDisAmt)) {
            txtDisAmt->setText(QStringLiteral("0"));
            return false;
        }
        // When the number is refused, the message shows under kBillWarning and the focus stays on
        // the discount.
        return acceptOrShow(checkSaleAmount(SaleField::DiscountAmount, txtDisAmt->text()), this, txtDisAmt,
                            kBillWarning);
    });
    chain()->setEnterAction(txtOtherExp, [this] {
        // An empty box leaves the net as it stands; any text works it out again before the focus
        // moves to the transporter.
        if (!txtOtherExp->text().isEmpty()) netamt();
        mthrou->setFocus();
    });
    // Enter on the remarks goes to the add button instead of back to the first field.
    chain()->setEnterTarget(txtRemarks, btnadd);
    // The base is started last, after every field, hook and chain target above exists.
    start();
}

void frmsaleentry::layOut() {
    // Stacks the heading, the header band, the product frame, the lines grid (the only part that
    // takes spare height), the totals band and the toolbar.
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label55);
    outer->addWidget(captionedBand(this, {},
                                   {{0, 0, QStringLiteral("Vr.No. :"), numberBox()},
                                    {0, 2, QStringLiteral("Date :"), mvrdt},
                                    {0, 4, QStringLiteral("Type :"), mpaymode},
                                    {1, 0, QStringLiteral("Party :"), maccountof},
                                    {1, 2, QStringLiteral("Bal :"), mbalance},
                                    {1, 4, QStringLiteral("Tin :"), Label39},
                                    {2, 0, QStringLiteral("Gr. No. :"), mgrno},
                                    {2, 2, QStringLiteral("Gr. Date :"), grdt},
                                    {2, 4, QStringLiteral("Bill No.:"), txtBillNo},
                                    {3, 0, QStringLiteral("Veh No. :"), txtVehNo},
                                    {3, 2, QStringLiteral("Delivery At :"), txtDelivery}}));

    auto* productFrame = new QGroupBox(QStringLiteral("Product Details"), this);
    auto* items = new QGridLayout(productFrame);
    const QList<QPair<QString, QWidget*>> lineFields = {
        {QStringLiteral("Product"), CboProduct}, {QStringLiteral("Rate On"), cboRateType},
        {QStringLiteral("Qty"), mno},            {QStringLiteral("Weight"), mqty},
        {QStringLiteral("Rate"), msalerate},     {QStringLiteral("Cost"), mcost},
        {QStringLiteral("Tax"), mtaxper},        {QStringLiteral("Tax Value"), mTaxAmt},
        {QStringLiteral("Total "), txtTotal}};
    addUnderCaptions(items, 0, lineFields);
    items->setColumnStretch(0, 3);
    // The line OK sits in the column after the last caption, on the field row, and the stock band
    // spans both rows in the column after that.
    items->addWidget(btnok, 1, int(lineFields.size()));
    items->addWidget(captionedBand(productFrame, QStringLiteral("Stock"),
                                   {{0, 0, QStringLiteral("Weight"), mweight}, {0, 2, QStringLiteral("Qty"), mstock}}),
                     0, int(lineFields.size()) + 1, 2, 1);
    outer->addWidget(productFrame);
    outer->addWidget(FlexPurchase, 1);
    outer->addWidget(captionedBand(this, {},
                                   {{0, 0, QStringLiteral("Cost :"), txtCost},
                                    {0, 2, QStringLiteral("Disc :"), txtDisAmt},
                                    {0, 4, QStringLiteral("Labour :"), txtLabour},
                                    {0, 6, QStringLiteral("Freight :"), txtFrieght},
                                    {1, 0, QStringLiteral("V.A.T :"), mtottxtamt},
                                    {1, 2, QStringLiteral("Oth Exp. :"), txtOtherExp},
                                    {1, 4, QStringLiteral("R.Off :"), txtround},
                                    {1, 6, QStringLiteral("Net Amount :"), mtotal},
                                    {2, 0, QStringLiteral("Throuht :"), mthrou},
                                    {2, 2, QString(), txtRemarks, 5}}));
    outer->addWidget(toolbar());
}

// Chooses the heading by sale type: 1 gives VAT, 2 gives retail, and any other value gives the
// plain title.
QString frmsaleentry::heading(int saleType) const {
    if (saleType == 1) return QStringLiteral("V.A.T. SALE ENTRY");
    if (saleType == 2) return QStringLiteral("RETAIL SALE ENTRY");
    return QStringLiteral("SALE ENTRY");
}

// Only 1 (quantity) and 2 (weight) count as a set rate basis.
bool frmsaleentry::rateBasisSet() { return RateBasis == 1 || RateBasis == 2; }

// Asks the data file whether this number of the current sale type has been printed.
bool frmsaleentry::printed(qint64 number) { return salePrinted(dataFile(), {number, SaleType}); }

void frmsaleentry::loadOwnLists() {
    fillTaxCombo(*comtax);
    cboRateType->setCurrentIndex(0);
    // The combo index 0 and RateBasis 1 are reset together, so they agree on quantity.
    RateBasis = 1;
}

bool frmsaleentry::loadShown(qint64 number) {
    // When no bill of this number and sale type exists, it returns false before any field is
    // touched; otherwise the base header is filled first, then the sale's own fields.
    const std::optional<Sale> found = loadSaleAsShown(dataFile(), {number, SaleType});
    if (!found) return false;
    const Sale& s = *found;
    mSaleman->clear();
    showHeader(s);
    txtFrieght->setText(plainNumber(s.freight));
    txtLabour->setText(plainNumber(s.labour));
    txtVehNo->setText(s.vehNo);
    txtDelivery->setText(s.deliveryAt);
    txtRemarks->setText(s.remarks);
    return true;
}

void frmsaleentry::blankOwnFields() {
    mSaleman->clear();
    // Labour and freight start at "0", while the text fields start empty.
    for (QLineEdit* e : {txtLabour, txtFrieght}) e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtRemarks, txtVehNo, txtDelivery}) e->clear();
}

// ADD: the net is left empty until the totals are worked out again.
void frmsaleentry::clearOwnFieldsForNew() {
    // Drops any kept line figures and the typed-weight mark along with the other fields.
    keptRate_ = keptAmount_ = keptTax_ = 0;
    for (QLineEdit* e : {txtLabour, txtFrieght}) e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtRemarks, txtVehNo, txtDelivery}) e->clear();
    mSaleman->clear();
    CboProduct->setCurrentIndex(-1);
    weightTyped_ = false;
}

frmsaleentry::~frmsaleentry() = default;

// netamt is netFrom with no edited box given.
void frmsaleentry::netamt() { netFrom(nullptr); }

void frmsaleentry::netFrom(QLineEdit* source) {
    // computing_ is set while the totals are written, so a netFrom reached from those writes
    // returns at once.
    if (computing_) return;
    // The step object lasts until the function returns, so it covers the early return below as
    // well.
    const WorkedFigures::Step step(*figures_, source);
    // Each charge is read as the running amount of its box; a box that does not read as a number
    // gives an empty optional.
    const std::optional<double> discount = runningAmount(txtDisAmt->text()),
                                otherExp = runningAmount(txtOtherExp->text()),
                                freight = runningAmount(txtFrieght->text()), labour = runningAmount(txtLabour->text());
    // When read returns false, nothing is worked out again and the net keeps its old text.
    if (!figures_->read({{txtDisAmt, discount.has_value()},
                         {txtOtherExp, otherExp.has_value()},
                         {txtFrieght, freight.has_value()},
                         {txtLabour, labour.has_value()}}))
        return;
    computing_ = true;
    // Cost and VAT boxes that hold no number are set to zero before they are read.
    zeroWhenNotNumeric({mtottxtamt, txtCost});
    const SaleTotals t = saleTotals(amountIn(txtCost), amountIn(mtottxtamt), *discount, *otherExp, *freight, *labour);
    mtotal->setText(plainNumber(t.netAmt));
    // The round-off text comes from the same totals as the net, so the two always belong together.
    txtround->setText(saleRoundOffText(t));
    computing_ = false;
}

SaleLine frmsaleentry::lineFromFields() const {
    // Builds the line from the typed quantity, weight, rate and tax rate under the current rate
    // basis.
    return computeSaleLine(0, leadingNumber(mno->text()), leadingNumber(mqty->text()),
                           leadingNumber(msalerate->text()), leadingNumber(mtaxper->text()), RateBasis);
}

SaveResult<SaleLineField> frmsaleentry::checkLine(SaleLine& line) const {
    // The check reads the typed line, the cost box's text and the rate basis, and it writes the
    // checked line back into line.
    SaleLineInput in{typedLine(), mcost->text(), RateBasis};
    return checkSaleLine(in, line);
}

// The line OK's third check, after the product and the party: an empty other-expenses box takes
// the focus, with no message.
QWidget* frmsaleentry::silentLineStop(const SaveResult<SaleLineField>& checked) const {
    // A product or party refusal returns no silent stop, so that refusal's own message shows;
    // otherwise an empty other-expenses box takes the focus.
    if (!checked && (checked.focus == SaleLineField::Product || checked.focus == SaleLineField::Party)) return nullptr;
    return txtOtherExp->text().isEmpty() ? txtOtherExp : nullptr;
}

// A refused quantity or weight is emptied; a refused product is left unchosen.
bool frmsaleentry::stockAllows(QWidget* field) {
    SaveResult<SaleLineField> r;
    // The product and the weight are checked against the stock weight, and the quantity against
    // the stock quantity.
    if (field == CboProduct) r = checkProductStock(StockWeight);
    if (field == mno) r = checkQuantityStock(mno->text(), StockQty);
    if (field == mqty) r = checkWeightStock(mqty->text(), StockWeight);
    if (acceptOrShow(r, this, lineFieldWidgets())) return true;
    // The product combo is not a QLineEdit, so the cast leaves it as it is and only a quantity or
    // weight box is emptied.
    if (auto* box = qobject_cast<QLineEdit*>(field)) box->clear();
    return false;
}

// A product clicked while a stored line is edited keeps the line's rate, value and VAT.
void frmsaleentry::productClicked() {
    // An entry that is new has no kept figures to put back.
    if (entry_.isNew()) return;
    msalerate->setText(plainNumber(keptRate_));
    mcost->setText(plainNumber(keptAmount_));
    mTaxAmt->setText(plainNumber(keptTax_));
}

void frmsaleentry::lineLoaded(const SaleLine& line) {
    weightTyped_ = true;  // a stored line's weight is the user's own
    // These are kept so that productClicked can put them back when a product is clicked during the
    // edit.
    keptRate_ = line.rate;
    keptAmount_ = line.amount;
    keptTax_ = line.taxAmount;
}

void frmsaleentry::clearLineFields() {
    // The product is unchosen before the base clears the line, and the typed-weight mark is reset
    // after it.
    CboProduct->setCurrentIndex(-1);
    SaleLikeBillScreen::clearLineFields();
    weightTyped_ = false;
}

bool frmsaleentry::saveShown() {
    // Discount percent and discount amount both map to the discount box, so a refusal of either
    // puts the focus there.
    const FieldWidgets<SaleField> widgets{{SaleField::Date, mvrdt},
                                          {SaleField::PayMode, mpaymode},
                                          {SaleField::Party, maccountof},
                                          {SaleField::DiscountPercent, txtDisAmt},
                                          {SaleField::DiscountAmount, txtDisAmt},
                                          {SaleField::OtherExpenses, txtOtherExp},
                                          {SaleField::Freight, txtFrieght},
                                          {SaleField::Labour, txtLabour}};
    Sale sale;
    gatherHeader(sale);
    sale.vehNo = txtVehNo->text();
    sale.deliveryAt = txtDelivery->text();
    sale.remarks = txtRemarks->text();
    // The charges are read into the sale before saving; a refused amount focuses its box and
    // nothing is stored.
    if (!acceptOrShow(
            readSaleAmounts({txtDisAmt->text(), txtOtherExp->text(), txtFrieght->text(), txtLabour->text()}, sale),
            this, widgets, kBillWarning))
        return false;
    // An active entry saves over the bill being edited; otherwise the sale is stored as a new
    // bill.
    const SaveResult<SaleField> r = entry_.active() ? saveSale(dataFile(), sale, entry_) : saveSale(dataFile(), sale);
    if (!acceptOrShow(r, this, widgets, kBillWarning)) return false;
    showSavedTotals(sale);
    {
        // The blocker stops this write from emitting textChanged from the round-off box.
        const QSignalBlocker block(txtround);
        txtround->setText(plainNumber(sale.roundOff));
    }
    // The save stands even when the round-off slot is not set up; the message only informs.
    if (!roundOffSlotSetUp(dataFile()))
        msgBox(kRoundOffSlotMissing, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Warning..."), this);
    return true;
}

void frmsaleentry::startEdit() {
    keptRate_ = keptAmount_ = keptTax_ = 0;
    SaleLikeBillScreen::startEdit();
}

void frmsaleentry::btnprn_Click() {
    // With no party chosen there is no bill to print, and nothing happens.
    if (maccountof->currentIndex() < 0) return;
    const BillRef bill = shownBill();
    TextReportFile report(kSaleInvoiceFile);
    const SaveResult<> written = writeSaleInvoice(dataFile(), bill, report);
    // A failed write closes the report before its message shows.
    if (!written) report.close();
    if (!acceptOrShow(written, this, {}, kBillWarning)) return;
    if (!showTextReport(report, this)) return;
    // The bill is marked printed only when the report window returns true.
    markSalePrinted(dataFile(), bill);
}

// CANCEL leaves the entry (a new bill's lines removed, an edit's lines put back) and closes.
void frmsaleentry::cancelNew() {
    // Both cancel paths leave the entry in the same way and then close the screen.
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
    // The three buttons are stacked one above another; Enter presses either sale-type button, and
    // the VAT button has the focus first.
    auto* layout = new QVBoxLayout(this);
    CmdVat = makeWidget<QPushButton>(this, "CmdVat", QStringLiteral("VAT Sale"));
    CmdRetail = makeWidget<QPushButton>(this, "CmdRetail", QStringLiteral("Retail Sale"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("Exit"));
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
    // Esc on either sale-type button closes the chooser (and on Exit, which closes it anyway).
    closeOnEsc(*this);
    CmdVat->setFocus();
}

void PopSaleEntry::openScreen(int saleType) {
    // The screen's loads and print checks use SaleType, so it is set before the screen is built.
    SaleType = saleType;
    // The screen lives on the stack and is destroyed when showModal returns, and the chooser then
    // stays open for another choice.
    frmsaleentry screen(this);
    showModal(screen);
}

}  // namespace bahi

// Both the chooser and the entry screen are registered under their names.
BAHI_REGISTER_SCREEN("PopSaleEntry", bahi::PopSaleEntry)
BAHI_REGISTER_SCREEN("frmsaleentry", bahi::frmsaleentry)
