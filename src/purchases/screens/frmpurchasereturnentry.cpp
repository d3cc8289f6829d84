#include "purchases/screens/frmpurchasereturnentry.h"

#include "bills/billtotals.h"
#include "bills/screens/workedfigures.h"
#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productrecords.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace bahi {

frmpurchasereturnentry::frmpurchasereturnentry(QWidget* parent)
    : PurchaseLikeBillScreen(ScreenFamily::PurchaseReturn, purchaseReturnFamily(), "frmpurchasereturnentry",
                             QStringLiteral("Purchase Return"), QStringLiteral("PURCHASE RETURN  ENTRY"),
                             QStringLiteral(" Record Not found ..."), parent) {
    zeroRateRefused_ = true;
    missingShowsZero_ = true;
    hasType_ = false;
    layOut({{{QStringLiteral("Qty :"), mpcs},
             {QStringLiteral("Weight :"), mqty},
             {QStringLiteral("Rate :"), mrate},
             {QStringLiteral("Amount :"), mtotvalue},
             {QString(), btnok}}},
           {{QStringLiteral("Qty :"), mstock}, {QStringLiteral("Wt. :"), mweight}});
    // The line OK follows the toolbar's modes; "...." is always enabled.
    addToolbarButton(ToolRole::LineOk, btnok);
    setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
    for (QWidget* w : QList<QWidget*>{VRNOUpDown, cmbType, cmbround, cboRateType, mDisPer, mDisAmt, mcost}) w->hide();

    // The percent gives the discount amount; a percent that does not read, or gives more than a
    // column keeps, gives none.
    connect(txtDisPer, &QLineEdit::textChanged, this, [this] {
        const WorkedFigures::Step step(*figures_, txtDisPer);
        const QString percent = txtDisPer->text();
        const auto discount = discountFromTypedPercent(percent, mtotal->text());
        const bool nothingTyped = percent.trimmed().isEmpty() || mtotal->text().trimmed().isEmpty();
        if (!figures_->read({{txtDisPer, discount || nothingTyped}}) || !discount) return;
        txtDisAmt->setText(plainNumber(*discount));
    });

    chain()->setEnterTarget(mvrdt, mbillno);
    chain()->setEnterTarget(mbillno, mbilldt);
    // The product box goes on to the quantity, a product chosen or not; only Enter loads it.
    chain()->setEnterAction(mprodname, [this] {
        if (mprodname->currentIndex() >= 0) runReportingErrors(this, [this] { productChosen(); });
        mpcs->setFocus();
    });
    chain()->setEnterTarget(mrate, btnok);
    chain()->setEscAction(btnok, [this] { close(); });
    chain()->setEnterCheck(txtDisPer, zeroWhenEmpty(txtDisPer));
    chain()->setEnterTarget(txtDisPer, mTax);
    chain()->setEnterAction(txtDisAmt, {});
    start();
}

// The last return, 0 when there is none.
qint64 frmpurchasereturnentry::firstNumber(const RecordKeys& keys) const {
    return keys.last().isValid() ? keys.last().toLongLong() : 0;
}

// A return carries no company of its own: its first line's product's is chosen.
qint64 frmpurchasereturnentry::shownCompany(const PurchaseBill& bill, std::optional<qint64> firstLineCompany) const {
    return firstLineCompany.value_or(bill.comp);
}

void frmpurchasereturnentry::clearOwnLineFields() { mtotvalue->clear(); }

// A line is priced by its product's own rate basis.
int frmpurchasereturnentry::lineRateBasis() const { return purchaseReturnRateBasis(dataFile(), comboKey(mprodname)); }

void frmpurchasereturnentry::showLineCost(double cost) { mtotvalue->setText(plainNumber(cost)); }

SaveResult<PurchaseField> frmpurchasereturnentry::checkLine(const PurchaseLineInput& in) const {
    return checkPurchaseReturnLine(dataFile(), in);
}

LineValues frmpurchasereturnentry::lineValues(const PurchaseLineInput& in, bool update) const {
    return purchaseReturnLineValues(purchaseLineOf(dataFile(), in, true), update);
}

// A return line carries no company: its product's company is chosen first.
void frmpurchasereturnentry::openLineProduct(qint64 productId) {
    if (const auto product = loadProduct(dataFile(), productId)) {
        selectByKey(mcompname, product->compid);
        companyChosen();
    }
    const QSignalBlocker block(mprodname);
    selectByKey(mprodname, productId);
}

SaveResult<PurchaseField> frmpurchasereturnentry::saveBill(PurchaseBill& bill, BillEntry* entry) {
    return entry ? savePurchaseReturn(dataFile(), bill, *entry) : savePurchaseReturn(dataFile(), bill);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurchasereturnentry", bahi::frmpurchasereturnentry)
