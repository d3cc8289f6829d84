/*
 * Drives the user management screen, frmcreatuser, through its buttons, line edits, check boxes
 * and grid, and checks what the register and the message boxes show. The screen has three modes:
 * Idle, Creating and Editing. Create and Edit fill the entry frame, Frame3, and OK or Cancel
 * return to Idle. Message boxes are captured by a ScriptedDialogs object made fresh for each test;
 * DialogScript reports the boxes shown and supplies scripted answers. The grid keeps a hidden
 * column 0, and columns 1 to 3 hold a user's name and the texts of the Edit and Delete rights,
 * which the helpers read to find and compare rows.
 */
#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "platform/passwords.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/frmcreatuser.h"
#include "shell/screens/registerscreens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Looks for an exact match on the name text in column 1 and returns -1 when no row has it.
int rowOf(const frmcreatuser& screen, const QString& name) {
    for (int row = 0; row < screen.Flexuser->rowCount(); ++row)
        if (screen.Flexuser->item(row, 1)->text() == name) return row;
    return -1;
}

// An empty list for a missing user makes the comparison with the expected row fail visibly.
QStringList gridRow(const frmcreatuser& screen, const QString& name) {
    const int row = rowOf(screen, name);
    if (row < 0) return {};
    return {screen.Flexuser->item(row, 1)->text(), screen.Flexuser->item(row, 2)->text(),
            screen.Flexuser->item(row, 3)->text()};
}

// Makes the user's row current through its name cell, as a click on the grid would.
void choose(frmcreatuser& screen, const QString& name) { screen.Flexuser->setCurrentCell(rowOf(screen, name), 1); }

// Sets the widgets directly, with no key or mouse events, so no validation runs until OK is
// clicked.
void typeUser(frmcreatuser& screen, const QString& name, const QString& password, Qt::CheckState edit,
              Qt::CheckState remove) {
    screen.mcreateuser->setText(name);
    screen.mpassword->setText(password);
    screen.Checedit->setCheckState(edit);
    screen.ChecDelete->setCheckState(remove);
}

// CLERK and CASHIER made through the screen, each with the password "pw" and no rights.
void addClerkAndCashier(frmcreatuser& screen) {
    // Each pass relies on OK returning the screen to Idle, so the next Create click starts a new
    // user.
    for (const QString& name : {QStringLiteral("CLERK"), QStringLiteral("CASHIER")}) {
        screen.btncreatuser->click();
        typeUser(screen, name, QStringLiteral("pw"), Qt::Unchecked, Qt::Unchecked);
        screen.cmdok->click();
    }
}

int idOf(const QString& name) {
    return CompInfoDb->scalar(QStringLiteral("SELECT id FROM CompanyProfilePart WHERE Superuser = ?"), {name}).toInt();
}

}  // namespace

class TestUsersScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private slots:
    // Qt Test calls init before each test function and cleanup after it, so scripted answers and
    // recorded boxes never carry over between tests.
    void init() { dialogs_.emplace(); }
    void cleanup() { dialogs_.reset(); }

    void createEditAndNeverShowThePassword() {
        ProgramFolder folder;
        frmcreatuser screen;
        // The screen has four columns, and the first one is hidden.
        QCOMPARE(screen.Flexuser->columnCount(), 4);
        QVERIFY(screen.Flexuser->isColumnHidden(0));
        // The entry frame stays disabled until Create or Edit is clicked.
        QVERIFY(!screen.Frame3->isEnabled());
        QCOMPARE(gridRow(screen, QStringLiteral("ADMIN")), (QStringList{"ADMIN", "Yes", "Yes"}));

        screen.btncreatuser->click();
        QVERIFY(screen.Frame3->isEnabled());
        // A new user starts with both rights undecided.
        QCOMPARE(screen.Checedit->checkState(), Qt::PartiallyChecked);
        QCOMPARE(screen.ChecDelete->checkState(), Qt::PartiallyChecked);

        // Undecided rights are refused, the Delete box first.
        typeUser(screen, QStringLiteral("clerk"), QStringLiteral("Secret1"), Qt::PartiallyChecked,
                 Qt::PartiallyChecked);
        screen.cmdok->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Select User Permission."));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning ..."));
        // The refusal keeps the screen in Creating, with the typed values, so they can be
        // corrected.
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Creating);

        screen.Checedit->setCheckState(Qt::Checked);
        screen.ChecDelete->setCheckState(Qt::Unchecked);
        screen.cmdok->click();
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Idle);
        QVERIFY(!screen.Frame3->isEnabled());
        // OK saves the user, disables the frame again and shows the name capitalised.
        QCOMPARE(gridRow(screen, QStringLiteral("CLERK")), (QStringList{"CLERK", "Yes", "No"}));

        // Edit loads the name and rights; the password box stays empty.
        choose(screen, QStringLiteral("CLERK"));
        screen.btnedituser->click();
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Editing);
        QCOMPARE(screen.mcreateuser->text(), QStringLiteral("CLERK"));
        // The stored password is never loaded; the box is empty and masked.
        QCOMPARE(screen.mpassword->text(), QString());
        QCOMPARE(screen.mpassword->echoMode(), QLineEdit::Password);
        QCOMPARE(screen.Checedit->checkState(), Qt::Checked);
        QCOMPARE(screen.ChecDelete->checkState(), Qt::Unchecked);

        // OK with the password box left empty keeps the password.
        screen.ChecDelete->setCheckState(Qt::Checked);
        screen.cmdok->click();
        QCOMPARE(gridRow(screen, QStringLiteral("CLERK")), (QStringList{"CLERK", "Yes", "Yes"}));
        const QString hash =
            CompInfoDb->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE Superuser = 'CLERK'"))
                .toString();
        // "Secret1" was typed at creation; the small-letter form verifies because passwords
        // compare ignoring case.
        QVERIFY(verifyPassword(QStringLiteral("secret1"), hash));
    }

    void renameOntoAnotherUserIsRefused() {
        ProgramFolder folder;
        frmcreatuser screen;
        addClerkAndCashier(screen);
        choose(screen, QStringLiteral("CLERK"));
        screen.btnedituser->click();
        screen.mcreateuser->setText(QStringLiteral("cashier"));
        // Renaming CLERK to "cashier" is refused as a duplicate after capitalising.
        screen.cmdok->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("User already exists."));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        // After the refusal the screen stays in Editing with the typed name, CLERK is not renamed,
        // and no second CASHIER appears.
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Editing);
        QCOMPARE(screen.mcreateuser->text(), QStringLiteral("cashier"));
        QVERIFY(rowOf(screen, QStringLiteral("CLERK")) >= 0);
        QCOMPARE(
            CompInfoDb->scalar(QStringLiteral("SELECT count(*) FROM CompanyProfilePart WHERE Superuser = 'CASHIER'"))
                .toInt(),
            1);
    }

    // A refused Edit of ADMIN in the middle of a new user changes nothing; OK creates the user.
    // Choosing another row before OK still updates the user loaded for editing.
    void modeSurvivesRefusalsAndRowChanges() {
        ProgramFolder folder;
        frmcreatuser screen;
        screen.btncreatuser->click();
        typeUser(screen, QStringLiteral("CLERK"), QStringLiteral("pw"), Qt::Checked, Qt::Checked);
        choose(screen, QStringLiteral("ADMIN"));
        // Edit on ADMIN is refused while the screen is Creating; the mode and the typed fields
        // survive, so OK below still creates CLERK.
        screen.btnedituser->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("ADMIN user cannot be edit."));
        screen.cmdok->click();
        QCOMPARE(gridRow(screen, QStringLiteral("CLERK")), (QStringList{"CLERK", "Yes", "Yes"}));
        QCOMPARE(gridRow(screen, QStringLiteral("ADMIN")), (QStringList{"ADMIN", "Yes", "Yes"}));

        choose(screen, QStringLiteral("CLERK"));
        screen.btnedituser->click();
        // Choosing the ADMIN row after Edit does not change the target: OK renames CLERK to CLERK2
        // and ADMIN stays.
        choose(screen, QStringLiteral("ADMIN"));
        screen.mcreateuser->setText(QStringLiteral("CLERK2"));
        screen.cmdok->click();
        QVERIFY(rowOf(screen, QStringLiteral("CLERK2")) >= 0);
        QVERIFY(rowOf(screen, QStringLiteral("ADMIN")) >= 0);
    }

    void deleteAsksAndGuards() {
        ProgramFolder folder;
        frmcreatuser screen;
        addClerkAndCashier(screen);
        // Marks CASHIER as the logged-in user.
        UserId = idOf(QStringLiteral("CASHIER"));

        choose(screen, QStringLiteral("ADMIN"));
        screen.btndeluser->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("ADMIN user cannot be delete."));
        // Choosing ADMIN and clicking Delete leaves SelectedId at ADMIN's id, 1.
        QCOMPARE(SelectedId, 1);

        // No is preselected and keeps the user; Yes deletes it.
        choose(screen, QStringLiteral("CLERK"));
        // No answer is scripted yet, so the question gets the default No and CLERK stays; the
        // second click, answered Yes, deletes it.
        screen.btndeluser->click();
        const ShownBox question = DialogScript::shown().last();
        QCOMPARE(question.text, QStringLiteral("Do you want delete?"));
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.icon, MsgIcon::Warning);
        QVERIFY(rowOf(screen, QStringLiteral("CLERK")) >= 0);
        DialogScript::answer(MsgAnswer::Yes);
        screen.btndeluser->click();
        QCOMPARE(rowOf(screen, QStringLiteral("CLERK")), -1);

        // The user who is logged in is not deleted; he is refused before any question.
        choose(screen, QStringLiteral("CASHIER"));
        DialogScript::answer(MsgAnswer::Yes);
        const qsizetype boxesBefore = DialogScript::shown().size();
        screen.btndeluser->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("The user who is logged in cannot be deleted."));
        // Even with Yes scripted, exactly one box is added, and it is the refusal, so no question
        // was asked.
        QCOMPARE(DialogScript::shown().size(), boxesBefore + 1);
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        QVERIFY(rowOf(screen, QStringLiteral("CASHIER")) >= 0);
    }

    // A click checks or unchecks a right; only the program makes it undecided (a new user).
    void clicksNeverMakeARightUndecided() {
        ProgramFolder folder;
        frmcreatuser screen;
        screen.btncreatuser->click();
        QCOMPARE(screen.ChecDelete->checkState(), Qt::PartiallyChecked);
        // Starting from undecided, clicks alternate between Checked and Unchecked and never return
        // to PartiallyChecked.
        const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
        for (Qt::CheckState state : expected) {
            screen.ChecDelete->click();
            QCOMPARE(screen.ChecDelete->checkState(), state);
        }

        // Editing a user without the Edit right: one click gives it to him.
        typeUser(screen, QStringLiteral("CLERK"), QStringLiteral("pw"), Qt::Unchecked, Qt::Unchecked);
        // CLERK is saved with neither right, so Edit loads an unchecked Edit box.
        screen.cmdok->click();
        choose(screen, QStringLiteral("CLERK"));
        screen.btnedituser->click();
        QCOMPARE(screen.Checedit->checkState(), Qt::Unchecked);
        screen.Checedit->click();
        screen.cmdok->click();
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Idle);
        // One click changed Edit from No to Yes; Delete stays No.
        QCOMPARE(gridRow(screen, QStringLiteral("CLERK")), (QStringList{"CLERK", "Yes", "No"}));
    }

    // A register that fails under a button is reported; nothing escapes the screen.
    void registerErrorsAreReported() {
        ProgramFolder folder;
        frmcreatuser screen;
        screen.btncreatuser->click();
        typeUser(screen, QStringLiteral("CASHIER"), QStringLiteral("pw"), Qt::Checked, Qt::Checked);
        screen.cmdok->click();
        screen.btncreatuser->click();
        typeUser(screen, QStringLiteral("CLERK"), QStringLiteral("pw"), Qt::Checked, Qt::Checked);
        choose(screen, QStringLiteral("CASHIER"));
        // Dropping the table with a new user half typed and CASHIER chosen makes every later
        // register call fail.
        CompInfoDb->run(QStringLiteral("DROP TABLE CompanyProfilePart"));
        for (QPushButton* button : {screen.cmdok, screen.btnedituser, screen.btndeluser}) {
            // Clearing the shown boxes before each button shows that each click reports exactly
            // one critical box.
            DialogScript::clearShown();
            button->click();
            QCOMPARE(DialogScript::shown().size(), 1);
            QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        }
        // None of the failures left Creating or cleared the typed name.
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Creating);
        QCOMPARE(screen.mcreateuser->text(), QStringLiteral("CLERK"));
    }

    // Opened by a user other than ADMIN, the screen first asks for ADMIN's password.
    void adminPasswordGatesTheScreen_data() {
        // user is the id put in UserId, opens is what openScreen should return, and asked is how
        // many password boxes should appear.
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("typed");  // null: the password box is cancelled
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("asked");
        QTest::newRow("ADMIN himself") << 1 << QString() << true << 0;
        // The right password is typed in small letters; it is accepted because case is ignored.
        QTest::newRow("right password") << 2 << kAdminPassword.toLower() << true << 1;
        QTest::newRow("own password") << 2 << QStringLiteral("clerkpw") << false << 1;
        QTest::newRow("empty") << 2 << QStringLiteral("") << false << 1;
        QTest::newRow("cancelled") << 2 << QString() << false << 1;
    }
    void adminPasswordGatesTheScreen() {
        QFETCH(int, user);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(int, asked);
        ProgramFolder folder;
        // Registers the screens that openScreen looks up by name.
        registerAdministrationScreens();
        // Adds CLERK as id 2 with the password "clerkpw", so the "own password" row types a real
        // password that is not ADMIN's.
        CompInfoDb->run(QStringLiteral("INSERT INTO CompanyProfilePart (id, Superuser, Password, Pedit, Pdelete) "
                                       "VALUES (2, 'CLERK', ?, 1, 1)"),
                        {hashPassword(QStringLiteral("clerkpw"))});
        UserId = user;

        int passwordBoxes = 0;
        bool screenShown = false;
        bool masked = true;
        // Intercepts each modal dialog: the screen itself, known by its object name, is noted and
        // rejected; any other dialog counts as a password box, which is filled with the typed text
        // and accepted, or rejected when typed is null.
        setModalHook([&](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("frmcreatuser")) {
                screenShown = true;
                return int(QDialog::Rejected);
            }
            ++passwordBoxes;
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            if (!box || typed.isNull()) return int(QDialog::Rejected);
            // masked stays true only if every password box hides what is typed.
            masked = masked && box->echoMode() == QLineEdit::Password;
            box->setText(typed);
            return int(QDialog::Accepted);
        });
        QCOMPARE(openScreen(QStringLiteral("frmcreatuser")), opens);
        QCOMPARE(screenShown, opens);
        QCOMPARE(passwordBoxes, asked);
        QVERIFY(masked);
        // Only a wrong or empty password typed by a user other than ADMIN shows the refusal; a
        // cancel and ADMIN himself show no box, so lastText is empty.
        const bool refused = asked == 1 && !opens && !typed.isNull();
        QCOMPARE(DialogScript::lastText(), refused ? QStringLiteral("Invalid Password, try again!") : QString());
    }

    // After OK the saved user is the row shown; Enter on Edit opens it, Cancel keeps it shown, and
    // Delete asks for it (No keeps it shown); with no row shown Edit and Delete do nothing.
    void editAndDeleteActOnTheUserShown() {
        ProgramFolder folder;
        frmcreatuser screen;
        // The window must be shown and active before Return can reach a button and the grid can
        // draw its highlight.
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        addClerkAndCashier(screen);
        const int cashier = rowOf(screen, QStringLiteral("CASHIER"));
        // After OK the saved user, CASHIER, is the row shown, and it is drawn highlighted.
        QCOMPARE(shownRow(screen.Flexuser), cashier);
        QVERIFY(rowDrawnHighlighted(screen.Flexuser, cashier));

        screen.btnedituser->setFocus(Qt::TabFocusReason);
        // Return on the focused Edit button opens CASHIER for editing, as a click would.
        QTest::keyClick(screen.btnedituser, Qt::Key_Return);
        QCOMPARE(screen.mode(), frmcreatuser::Mode::Editing);
        QCOMPARE(screen.mcreateuser->text(), QStringLiteral("CASHIER"));
        screen.cmdCancel->click();
        // Cancel leaves CASHIER as the row shown.
        QCOMPARE(shownRow(screen.Flexuser), cashier);

        DialogScript::answer(MsgAnswer::No);
        screen.btndeluser->click();
        // With No scripted, the question is the only box shown, and CASHIER stays shown and
        // highlighted.
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Do you want delete?")});
        QCOMPARE(shownRow(screen.Flexuser), cashier);
        QVERIFY(rowDrawnHighlighted(screen.Flexuser, cashier));

        // With no row selected, Delete adds no box (the count stays 1), and Edit loads no name.
        screen.Flexuser->clearSelection();
        screen.btndeluser->click();
        QCOMPARE(shownTexts().size(), 1);
        screen.mcreateuser->clear();
        screen.btnedituser->click();
        QCOMPARE(screen.mcreateuser->text(), QString());
    }
};

// Starts a full application, which the widgets need.
QTEST_MAIN(TestUsersScreen)
#include "test_users_screen.moc"
