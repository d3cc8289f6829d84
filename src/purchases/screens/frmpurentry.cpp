#include "purchases/screens/frmpurentry.h"

#include "bills/billtotals.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

frmpurentry::frmpurentry(QWidget* parent)
    : PurchaseLikeBillScreen(ScreenFamily::PurchaseBill, purchaseBillFamily(), "frmpurentry",
                             QStringLiteral("PURCHASE ENTRY"), QStringLiteral("PURCHASE ENTRY"),
                             QStringLiteral("Record Not found ..."), parent) {
    groupsNet_ = true;
    layOut({{{QStringLiteral("Qty :"), mpcs},
             {QStringLiteral("Weight :"), mqty},
             {QStringLiteral("Rate :"), mrate},
             {QString(), cboRateType}},
            {{QStringLiteral("Dis% :"), mDisPer},
             {QStringLiteral("Disc. Amt :"), mDisAmt},
             {QStringLiteral("Cost :"), mcost},
             {QStringLiteral("Amount :"), mtotvalue},
             {QString(), btnok}}},
           {{QStringLiteral("Wt. :"), mweight}, {QStringLiteral("Qty :"), mstock}});
    // The bill's "...." is opened with the fields and shut by the toolbar's browsing modes. It
    // keeps its browse buttons hidden and has the spinner.
    addToolbarButton(ToolRole::Product, cmdProduct);
    setFieldGroup({cmdProduct}, Switch::On, Switch::Keep);
    for (QWidget* w : QList<QWidget*>{btnfirst, btnprev, btnnext, btnlast, txtDisPer, percentLabel()}) w->hide();
    // The line's discount boxes keep the focus colour once entered; the bill's discount is white
    // again on leaving.
    useFocusBackColor({mDisPer, mDisAmt}, kFocusBackColor);
    useFocusBackColor(txtDisAmt);

    connect(mDisPer, &QLineEdit::textChanged, this, [this] { compute(mDisPer, [this] { finddisamt(); }); });
    connect(mDisAmt, &QLineEdit::textChanged, this, [this] { compute(mDisAmt, [this] { findvalue(); }); });
    connect(cboRateType, &QComboBox::activated, this, [this] {
        compute([this] {
            RateBasis = lineRateBasis();
            findamt();
        });
    });
    // A product chosen with the mouse loads its rate and stock.
    connect(mprodname, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { productChosen(); }); });

    chain()->setEnterCheck(mqty, [this] { return readsAsNumber(mqty->text()) && leadingNumber(mqty->text()) != 0; });
    chain()->setEnterCheck(cboRateType, [this] { return cboRateType->currentIndex() >= 0; });
    chain()->setEnterTarget(mDisAmt, btnok);
    chain()->setEnterCheck(txtDisAmt, zeroWhenEmpty(txtDisAmt));
    start();
}

void frmpurentry::loadOwnLists() {
    cboRateType->setCurrentIndex(0);
    RateBasis = 1;
}

// The round-off choice is the bill's own: a re-save keeps its net and round-off.
void frmpurentry::showOwnFields(const PurchaseBill& bill) { cmbround->setCurrentIndex(bill.roundNet ? 0 : 1); }

void frmpurentry::clearOwnLineFields() {
    for (QLineEdit* e : {mtotvalue, mcost, mDisAmt, mDisPer}) e->setText(QStringLiteral("0"));
}

int frmpurentry::lineRateBasis() const { return int(comboKey(cboRateType)); }

void frmpurentry::showLineCost(double cost) {
    mcost->setText(plainNumber(cost));
    findvalue();
}

void frmpurentry::rateChanged() {
    findamt();
    findvalue();
}

bool frmpurentry::roundsNet() const { return cmbround->currentIndex() == 0; }

// A percent that does not read (or gives more than a column keeps) stays as typed and the discount
// is not worked out from it: the line OK refuses it. An empty one is no discount.
void frmpurentry::finddisamt() {
    if (!readsAsNumber(mcost->text())) return;
    const QString percent = mDisPer->text().trimmed();
    const auto discount = discountFromTypedPercent(percent.isEmpty() ? QStringLiteral("0") : percent, mcost->text());
    if (!figures_->read({{mDisPer, discount.has_value()}})) return;
    mDisAmt->setText(plainNumber(*discount));
    findvalue();
}

SaveResult<PurchaseField> frmpurentry::checkLine(const PurchaseLineInput& in) const { return checkPurchaseLine(in); }

void frmpurentry::beforeLineTaken() {
    if (!readsAsNumber(mDisPer->text())) mDisPer->setText(QStringLiteral("0"));
}

LineValues frmpurentry::lineValues(const PurchaseLineInput& in, bool update) const {
    return purchaseLineValues(purchaseLineOf(dataFile(), in, false), update);
}

// The product is picked again: its rate, unit factor and stock.
void frmpurentry::openLineProduct(qint64 productId) {
    selectByKey(mprodname, productId);
    productChosen();
}

void frmpurentry::showOwnLineFields(const PurchaseLine& l) {
    selectByKey(cboRateType, l.onId);
    if (l.onId == 1 || l.onId == 2) RateBasis = l.onId;
    mDisPer->setText(plainNumber(l.disPer));
    mDisAmt->setText(plainNumber(l.disAmt));
    mcost->setText(plainNumber(l.cost));
}

// The product list takes in what the product master added once "...." is left.
void frmpurentry::productButtonLeft() {
    if (mcompname->currentIndex() >= 0) runReportingErrors(this, [this] { companyChosen(); });
}

SaveResult<PurchaseField> frmpurentry::saveBill(PurchaseBill& bill, BillEntry* entry) {
    return entry ? savePurchase(dataFile(), bill, *entry) : savePurchase(dataFile(), bill);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurentry", bahi::frmpurentry)
