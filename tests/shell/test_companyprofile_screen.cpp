/*
 * Tests the company-profile screen against a program folder's company register. The combo box
 * lists each company with its city, and choosing one fills the boxes read-only and enables Edit.
 * Edit turns into Update and opens the boxes. Update checks the fields in order, warns on the
 * first bad one, and otherwise stores them and puts the screen back as it opened. A fresh
 * ScriptedDialogs is created before each test function and dropped after it, and the tests read
 * back the message boxes shown through DialogScript.
 */
#include "common/runstate.h"
#include "platform/passwords.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/editcompanyprofile.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// QComboBox emits activated only on a user's choice, not on setCurrentIndex, so it is emitted here
// by hand to make the screen load the company as a user's pick would.
void choose(EditCompanyprofile& screen, int index) {
    screen.txtCompanyName->setCurrentIndex(index);
    emit screen.txtCompanyName->activated(index);
}

// Valid values for every box, with the fax left empty. The update test later verifies the password
// as "OWNER-PASS", so the mixed case typed here is not what is compared.
void fillAll(EditCompanyprofile& screen) {
    screen.txtAddress->setPlainText(QStringLiteral("MAIN ROAD"));
    screen.txtCity->setText(QStringLiteral("NAGPUR"));
    screen.txtPhone->setText(QStringLiteral("0712245678"));
    screen.txtFax->clear();
    screen.txtEmail->setText(QStringLiteral("a@b.in"));
    screen.txtvalidfrom->setText(QStringLiteral("01/04/2007"));
    screen.txtSuperuser->setText(QStringLiteral("OWNER"));
    screen.txtPassword->setText(QStringLiteral("Owner-Pass"));
    screen.txtcst->setText(QStringLiteral("CST-1"));
    screen.txtMobile->setText(QStringLiteral("09822012345"));
    screen.txtvrntrn->setText(QStringLiteral("0"));
}

// Walks up from the field through every ancestor, because the field may sit in a nested form
// layout. Returns the first QLabel any form layout pairs with it, or an empty string when none
// does.
QString labelOf(QWidget* field) {
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        for (QFormLayout* form : w->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(field))) return label->text();
    return {};
}

}  // namespace

class TestCompanyProfileScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private slots:
    // Each test function gets a script of its own, so boxes shown by one test do not carry into
    // the next.
    void init() { dialogs_.emplace(); }
    void cleanup() { dialogs_.reset(); }

    void loadChooseEditAndUpdate() {
        ProgramFolder folder;
        // The city is set so the combo item reads name, " - ", city, and a known hash is stored so
        // the later check proves Update replaced it.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfile SET City = 'NAGPUR', Password = ? WHERE Company_id = 1"),
                        {hashPassword(QStringLiteral("old"))});
        EditCompanyprofile screen;
        QCOMPARE(screen.txtCompanyName->count(), 1);
        QCOMPARE(screen.txtCompanyName->itemText(0), QStringLiteral("DEMO TRADING COMPANY - NAGPUR"));
        // Nothing is chosen as the screen opens, which is why Edit starts disabled.
        QCOMPARE(screen.txtCompanyName->currentIndex(), -1);
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Edit"));
        QVERIFY(!screen.btnadd->isEnabled());
        QVERIFY(screen.Btnexit->isEnabled());
        QCOMPARE(labelOf(screen.txtMobile), QStringLiteral("Ward :"));
        QCOMPARE(labelOf(screen.txtCity), QStringLiteral("District          :"));

        choose(screen, 0);
        QVERIFY(screen.btnadd->isEnabled());
        QVERIFY(!screen.txtCity->isEnabled());
        QVERIFY(screen.txtCompanyName->isEnabled());
        QCOMPARE(screen.txtCity->text(), QStringLiteral("NAGPUR"));
        QCOMPARE(screen.txtPassword->text(), QString());  // the stored password is never shown
        QCOMPARE(screen.txtPassword->echoMode(), QLineEdit::Password);

        screen.btnadd->click();
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Update"));
        QVERIFY(screen.txtCity->isEnabled());

        // All boxes empty: the address is asked for first, and the screen stays in editing.
        for (QLineEdit* box : screen.findChildren<QLineEdit*>()) box->clear();
        screen.txtAddress->clear();
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Company Address not filled."));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning......"));
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Update"));

        fillAll(screen);
        // "a@b" is refused, yet "b.in@a" below is accepted. The check therefore does not require a
        // dot after the "@".
        screen.txtEmail->setText(QStringLiteral("a@b"));
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Email"));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning....."));

        screen.txtEmail->setText(QStringLiteral("b.in@a"));
        const int boxesBefore = int(DialogScript::shown().size());
        screen.btnadd->click();
        // A successful update shows no box at all; the only sign of it is the reset screen and the
        // stored values.
        QCOMPARE(DialogScript::shown().size(), boxesBefore);  // no message confirms the update
        QCOMPARE(screen.txtCompanyName->currentIndex(), -1);
        QCOMPARE(screen.txtCity->text(), QString());
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Edit"));
        QVERIFY(!screen.btnadd->isEnabled());
        QVERIFY(!screen.txtCity->isEnabled());

        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT Phone FROM CompanyProfile WHERE Company_id = 1")).toString(),
                 QStringLiteral("0712245678"));
        // The combo shows "DEMO TRADING COMPANY - NAGPUR", but the stored name stays without the
        // city suffix.
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT CompanyName FROM CompanyProfile WHERE Company_id = 1"))
                     .toString(),
                 QStringLiteral("DEMO TRADING COMPANY"));
        QVERIFY(verifyPassword(QStringLiteral("OWNER-PASS"),
                               CompInfoDb->scalar(QStringLiteral("SELECT Password FROM CompanyProfile")).toString()));
    }

    void choosingWhileEditingDiscardsTheEdit() {
        ProgramFolder folder;
        CompInfoDb->run(
            QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName, City) VALUES (2, 'ACME', 'WARDHA')"));
        EditCompanyprofile screen;
        // The list is ordered by name, so ACME is index 0 and the demo company moves to index 1.
        choose(screen, 1);  // DEMO TRADING COMPANY, after ACME
        screen.btnadd->click();
        screen.txtCity->setText(QStringLiteral("TYPED"));
        choose(screen, 0);
        QCOMPARE(screen.txtCity->text(), QStringLiteral("WARDHA"));
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Edit"));
        QVERIFY(!screen.txtCity->isEnabled());
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT count(*) FROM CompanyProfile WHERE City = 'TYPED'")).toInt(),
                 0);
    }

    // A register that cannot be read when a company is chosen is reported; nothing escapes.
    void registerErrorOnChoosingIsReported() {
        ProgramFolder folder;
        EditCompanyprofile screen;
        // The table is renamed after the screen has loaded its list, so only the read on choosing
        // fails.
        CompInfoDb->run(QStringLiteral("ALTER TABLE CompanyProfile RENAME TO Gone"));
        choose(screen, 0);
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        QVERIFY(!screen.btnadd->isEnabled());
    }
};

QTEST_MAIN(TestCompanyProfileScreen)
#include "test_companyprofile_screen.moc"
