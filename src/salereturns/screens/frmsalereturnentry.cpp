/*
 * Builds the sale return screen on top of SaleLikeBillScreen. It lays out the header, line and
 * totals bands, links typed figures to the running totals, and supplies the hooks the base calls
 * for loading, the printed check, line pricing and checks, the party pick, saving and printing.
 * Changes to the weight, percent, discount, other expenses or narration boxes recompute the net
 * with saleReturnTotals, the formula the save uses, so the screen shows the figures that will be
 * stored. Saving reads the Gr. No. and the amounts first, then saves through the active entry, or
 * saves the stored return again with its saved lines.
 */
#include "salereturns/screens/frmsalereturnentry.h"

#include "bills/billtotals.h"
#include "bills/screens/billwidgets.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/heads/screens/frmaddress.h"
#include "platform/numbers.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "salereturns/salereturns.h"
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

frmSaleReturnEntry::frmSaleReturnEntry(QWidget* parent)
    : SaleLikeBillScreen(ScreenFamily::SaleReturn, saleReturnFamily(), "frmSaleReturnEntry", parent) {
    // Works with letThrough after a print, so a printed return let through once is not asked for
    // the password again while it stays on screen.
    remembersPassword_ = true;
    lineDeleteNeedsRight_ = true;
    // These boxes only show figures worked out from the line, so they take no typing.
    for (QLineEdit* e : {mcost, mtaxper, mTaxAmt, txtTotal, mstock, mweight}) e->setEnabled(false);
    layOut();

    // The line's fields and its OK open and shut with the header's, as on the sale bill: shut, they
    // take no line that nothing would store.
    setEntryFields({mVrno, mvrdt, maccountof, mthrou, mgrno, grdt, txtOtherExp, txtBillNo, mpaymode, DisPer, txtDisAmt,
                    CboProduct, mno, mqty, msalerate, btnok});
    setComputedFields({txtCost, mtottxtamt, mbalance, mtotal});
    setFindByNumber(QStringLiteral("Enter a Voucher No "), QStringLiteral("Record Not found ..."));
    // The whole text is selected on focus, so typing replaces the old figure instead of adding to
    // it.
    for (QLineEdit* e : {mno, mqty, DisPer}) selectAllOnFocus(e);

    // mqty sits under the Weight caption; each change recomputes the line amount with findamt
    // through lineStep.
    connect(mqty, &QLineEdit::textChanged, this, [this] { lineStep(mqty, [this] { findamt(); }); });
    // figures_ tracks the boxes worked out from typed figures; each change opens a
    // WorkedFigures::Step naming the box that set it off.
    figures_ = std::make_unique<WorkedFigures>(QList<QLineEdit*>{txtDisAmt, txtCost, mtottxtamt, mtotal});
    connect(DisPer, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { discountChanged(); }); });
    // Each box passes itself as the source, so figures_ knows which typed box caused the new net.
    for (QLineEdit* e : {txtDisAmt, txtOtherExp, mthrou})
        connect(e, &QLineEdit::textChanged, this, [this, e] { netFrom(e); });

    linkChain({mvrdt, mpaymode, maccountof, mgrno, grdt, txtBillNo, CboProduct, mno, mqty, msalerate, btnok, DisPer,
               txtDisAmt, txtOtherExp, mthrou},
              DisPer);
    // Pressing Enter in the percent box works the discount out first, so the amount box already
    // holds it when focus arrives there.
    chain()->setEnterAction(DisPer, [this] {
        discountChanged();
        txtDisAmt->setFocus();
    });
    chain()->setEnterAction(txtOtherExp, [this] {
        if (!isNumericText(txtOtherExp->text())) netamt();
        mthrou->setFocus();
    });
    // Pressing Enter in the narration box ends the chain on the add button.
    chain()->setEnterTarget(mthrou, btnadd);
    start();
}

void frmSaleReturnEntry::layOut() {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label55);
    outer->addWidget(captionedBand(this, {},
                                   {{0, 0, QStringLiteral("Vr. No. :"), numberBox()},
                                    {0, 2, QStringLiteral("Date :"), mvrdt},
                                    {0, 4, QStringLiteral("Type:"), mpaymode},
                                    {1, 0, QStringLiteral("Party:"), maccountof},
                                    {1, 2, QStringLiteral("Bal:"), mbalance},
                                    {1, 4, QStringLiteral("Tin:"), Label39},
                                    {2, 0, QStringLiteral("Gr. No. :"), mgrno},
                                    {2, 2, QStringLiteral("Gr. Date :"), grdt},
                                    {2, 4, QStringLiteral("Bill No.:"), txtBillNo}}));
    QGroupBox* lineFrame = captionedBand(this, QStringLiteral("Product Details"),
                                         {{0, 0, QStringLiteral("Product :"), CboProduct, 3},
                                          {0, 4, QStringLiteral("Stock Qty"), mstock},
                                          {0, 6, QStringLiteral("Weight"), mweight}});
    // The cast assumes captionedBand gave the band a QGridLayout. The captions go in row 1 under
    // the product row, and OK goes in row 2, column 7.
    auto* items = static_cast<QGridLayout*>(lineFrame->layout());
    addUnderCaptions(items, 1,
                     {{QStringLiteral("Qty"), mno},
                      {QStringLiteral("Weight"), mqty},
                      {QStringLiteral("Rate"), msalerate},
                      {QStringLiteral("Cost"), mcost},
                      {QStringLiteral("Tax"), mtaxper},
                      {QStringLiteral("Tax Value"), mTaxAmt},
                      {QStringLiteral("Total "), txtTotal}});
    items->addWidget(btnok, 2, 7);
    outer->addWidget(lineFrame);
    // The line grid gets stretch 1 and takes any spare height.
    outer->addWidget(FlexPurchase, 1);
    outer->addWidget(captionedBand(this, {},
                                   {{0, 0, QStringLiteral("Discount :"), DisPer},
                                    {0, 2, QStringLiteral("%"), txtDisAmt},
                                    {0, 4, QStringLiteral("Vat Amt. :"), mtottxtamt},
                                    {0, 6, QStringLiteral("Cost :"), txtCost},
                                    {1, 0, QStringLiteral("Other Exp. :"), txtOtherExp},
                                    {1, 2, QStringLiteral("Thought :"), mthrou, 3},
                                    {1, 6, QStringLiteral("Net Amount :"), mtotal}}));
    outer->addWidget(toolbar());
}

QString frmSaleReturnEntry::heading(int saleType) const {
    if (saleType == 1) return QStringLiteral("V.A.T. SALERETURN ENTRY");
    if (saleType == 2) return QStringLiteral("RETAIL SALERETURN ENTRY");
    // Any sale type other than 1 or 2 falls back to the sale heading.
    return QStringLiteral("SALE ENTRY");
}

// Returns are numbered per sale type, so the check is keyed by the number and the screen's current
// SaleType.
bool frmSaleReturnEntry::printed(qint64 number) { return saleReturnPrinted(dataFile(), {number, SaleType}); }

// The stored figures stay shown, the net included.
bool frmSaleReturnEntry::loadShown(qint64 number) {
    const std::optional<SaleReturn> found = loadSaleReturn(dataFile(), {number, SaleType});
    // The header is shown only for a stored return; otherwise false tells the caller that no such
    // number exists for this sale type.
    if (found) showHeader(*found);
    return found.has_value();
}

// Label39 shows the party's Tin; a new return resets it to the "Cst" caption.
void frmSaleReturnEntry::clearOwnFieldsForNew() { Label39->setText(QStringLiteral("Cst")); }

// ---- totals: worked out as the save will work them out from the lines -----------------------

frmSaleReturnEntry::~frmSaleReturnEntry() = default;

// Passes no source, so no typed box counts as the one that changed.
void frmSaleReturnEntry::netamt() { netFrom(nullptr); }

void frmSaleReturnEntry::netFrom(QLineEdit* source) {
    // computing_ stops the writes below from starting another round of the same work.
    if (computing_) return;
    const WorkedFigures::Step step(*figures_, source);
    const std::optional<double> discount = runningAmount(txtDisAmt->text());
    const std::optional<double> otherExp = runningAmount(txtOtherExp->text());
    if (!figures_->read({{txtDisAmt, discount.has_value()}, {txtOtherExp, otherExp.has_value()}})) return;
    computing_ = true;
    // Blank or non-numeric VAT and cost boxes are shown as 0 before they are read.
    zeroWhenNotNumeric({mtottxtamt, txtCost});
    // Example: cost 1000, VAT 50, discount 20 and other expenses 10 give a net of 1000 - 20 + 10 +
    // 50 = 1040.
    mtotal->setText(
        plainNumber(saleReturnTotals(amountIn(txtCost), amountIn(mtottxtamt), *discount, *otherExp).netAmt));
    computing_ = false;
}

// A percent that does not read, or gives more than a column keeps, gives no discount, and the
// boxes worked from it keep what they showed.
void frmSaleReturnEntry::discountChanged() {
    if (computing_) return;
    const WorkedFigures::Step step(*figures_, DisPer);
    const QString percent = DisPer->text();
    const auto discount = discountFromTypedPercent(percent, txtCost->text());
    // An empty percent or an empty cost is not counted as a bad figure, so figures_ does not
    // refuse it.
    const bool nothingTyped = percent.trimmed().isEmpty() || txtCost->text().trimmed().isEmpty();
    if (!figures_->read({{DisPer, discount || nothingTyped}})) return;
    // Only a discount that was worked out replaces the amount. Setting the amount box also fires
    // its own netFrom through its textChanged link.
    if (discount) txtDisAmt->setText(plainNumber(*discount));
    if (txtCost->text().isEmpty()) txtCost->setText(QStringLiteral("0"));
    // The VAT is refreshed before the net because netFrom reads mtottxtamt.
    FillTaxAmt();
    netamt();
}

// ---- the item line ----------------------------------------------------------------------

SaleLine frmSaleReturnEntry::lineFromFields() const {
    // The mno box holds the quantity and mqty the weight. Example: at rate basis 2, a weight of
    // 12.5 at rate 40 gives a gross value of 500.00, whatever the quantity.
    return computeSaleReturnLine(dataFile(), comboKey(CboProduct), leadingNumber(mno->text()),
                                 leadingNumber(mqty->text()), leadingNumber(msalerate->text()),
                                 leadingNumber(mtaxper->text()));
}

SaveResult<SaleLineField> frmSaleReturnEntry::checkLine(SaleLine& line) const {
    // When the check passes, line holds the line worked out from the typed fields.
    return checkSaleReturnLine(dataFile(), typedLine(), line);
}

// The rate basis loaded here drives the line pricing; a missing product gives 2, per weight.
void frmSaleReturnEntry::productLoaded(qint64 productId) { RateBasis = saleReturnRateBasis(dataFile(), productId); }

// A party whose details hold no address is asked for it.
void frmSaleReturnEntry::partyPicked(qint64 headCode) {
    // Heads without a details row are never asked for an address.
    if (!partyAddressMissing(dataFile(), headCode)) return;
    PickedHeadCode = headCode;
    frmAddress address(this);
    showModal(address);
}

// ---- the toolbar ------------------------------------------------------------------------

bool frmSaleReturnEntry::saveShown() {
    SaleReturn ret;
    // The widgets map below links each refusal's field to the box that gets the warning and the
    // focus.
    gatherHeader(ret);
    const FieldWidgets<SaleReturnField> widgets{{SaleReturnField::Date, mvrdt},
                                                {SaleReturnField::PayMode, mpaymode},
                                                {SaleReturnField::Party, maccountof},
                                                {SaleReturnField::DiscountPercent, DisPer},
                                                {SaleReturnField::DiscountAmount, txtDisAmt},
                                                {SaleReturnField::OtherExpenses, txtOtherExp},
                                                {SaleReturnField::GrNo, mgrno}};
    // The Gr. No. and the amounts are read before saving, and the first one that does not read
    // stops the save with nothing written.
    if (!acceptOrShow(readSaleReturnGrNo(mgrno->text(), ret.grNo), this, widgets, kBillWarning)) return false;
    if (!acceptOrShow(readSaleReturnAmounts(txtDisAmt->text(), txtOtherExp->text(), ret), this, widgets, kBillWarning))
        return false;
    // An active entry hands over its draft lines; otherwise the lines already stored are saved
    // again.
    const SaveResult<SaleReturnField> r =
        entry_.active() ? saveSaleReturn(dataFile(), ret, entry_) : saveSaleReturn(dataFile(), ret);
    if (!acceptOrShow(r, this, widgets, kBillWarning)) return false;
    // ret now holds the totals the save worked out from the lines, so the screen matches what was
    // stored.
    showSavedTotals(ret);
    return true;
}

void frmSaleReturnEntry::btnprn_Click() {
    // The print file is emptied first, so that no older bill is left there to be printed.
    TextReportFile report(kSaleReturnPrintFile);
    const qint64 party = comboKey(maccountof);
    if (party == 0) return;
    const BillRef ret = shownBill();
    report.write(saleReturnBillText(dataFile(), ret, party));
    // The return is marked printed and let through only when showTextReport returns true.
    if (!showTextReport(report, this)) return;
    markSaleReturnPrinted(dataFile(), ret);
    letThrough(ret.number);
}

}  // namespace bahi

// The registry name matches the one passed to the base constructor.
BAHI_REGISTER_SCREEN("frmSaleReturnEntry", bahi::frmSaleReturnEntry)
