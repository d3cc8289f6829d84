/*
 * Supports the sale and sale return screen tests. shownText reads a control by its widget type,
 * and runScreenStep drives a screen through one named step. SaleScreenBooks makes a program folder
 * with edit and delete rights, a party, heads and RICE, begins the dialog script and installs a
 * modal hook. Its destructor removes the hook, ends the script and clears FromLedger. The hook
 * reads picked and passwordGiven when a dialog appears, so a test may change them before the
 * screen asks.
 */
#include "support/salescreens.h"

#include "bills/screens/salelikescreen.h"
#include "common/runstate.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/frmlogin1.h"
#include "support/salebuilders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace bahi::test {

QString shownText(const QWidget* screen, const QString& objectName) {
    const QWidget* w = screen->findChild<QWidget*>(objectName);
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
    // Trimmed so that a box showing no date gives an empty text.
    if (const auto* date = qobject_cast<const QDateEdit*>(w)) return date->text().trimmed();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    // A missing or unhandled control gives a text naming it, so a comparison fails readably.
    return QStringLiteral("(no control %1)").arg(objectName);
}

QStringList shownTexts(const QWidget* screen, const QStringList& objectNames) {
    QStringList texts;
    for (const QString& name : objectNames) texts << shownText(screen, name);
    return texts;
}

void runScreenStep(SaleLikeBillScreen& screen, const QString& step) {
    if (step == QLatin1String("add")) return screen.btnadd->click();
    if (step == QLatin1String("no GR date")) {
        // Bill 2, with its GR date checked, is shown before bill 1. Bill 1 is then loaded right
        // after a bill that had a GR date.
        screen.VRNOUpDown->setValue(2);
        QCOMPARE(screen.grdt->date(), QDate(2007, 4, 20));
    }
    // Every step but "add" ends on bill 1. Only "delete" goes on.
    screen.VRNOUpDown->setValue(1);
    if (step != QLatin1String("delete")) return;
    // The Yes is scripted before the click, since the confirmation is asked during it.
    DialogScript::answer(MsgAnswer::Yes);
    screen.btndel->click();
}

SaleScreenBooks::SaleScreenBooks(double saleRate, double openingQty, double openingWeight)
    : folder(std::make_unique<ProgramFolder>()) {
    grantRights();
    // The user row of the register holds the rights the screens load.
    CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = 1, Pdelete = 1 WHERE id = 1"));
    party = addHead(QStringLiteral("RAM TRADERS"), 7, 0, 1);
    salesHead = addHead(QStringLiteral("SALES 4%"), 18);
    vatHead = addHead(QStringLiteral("VAT OUTPUT 4%"), 5);
    rice = addSaleProduct(QStringLiteral("RICE"), addTaxClass(QStringLiteral("VAT 4%"), 4, salesHead, vatHead),
                          openingQty, openingWeight);
    // There is no WHERE, so every MastProduct row takes the rate.
    DataDb->run(QStringLiteral("UPDATE MastProduct SET salerate = ?"), {saleRate});
    SaleType = 1;
    picked = party;
    DialogScript::begin();
    answerPickerAndPassword();
}

SaleScreenBooks::~SaleScreenBooks() {
    setModalHook({});
    DialogScript::end();
    // FromLedger is cleared here though never set here.
    FromLedger = false;
}

void SaleScreenBooks::answerPickerAndPassword() {
    // Each modal screen is recorded before it is answered. The picker hands back picked. The
    // password sets PasswordOk and accepts or rejects by passwordGiven. Anything else is rejected.
    setModalHook([this](QDialog& dialog) {
        shown << dialog.objectName();
        if (qobject_cast<frmAccountHead*>(&dialog)) {
            PickedHeadCode = picked;
            return int(QDialog::Accepted);
        }
        if (qobject_cast<frmLogin1*>(&dialog)) {
            ++passwordAsked;
            PasswordOk = passwordGiven;
            return int(passwordGiven ? QDialog::Accepted : QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
}

}  // namespace bahi::test
