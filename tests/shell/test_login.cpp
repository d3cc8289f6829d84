/*
 * Tests the login screen (frmLogin) and the password re-confirmation (frmLogin1). Each test
 * function gets a fresh run with scripted message boxes, and each test makes its own ProgramFolder
 * before adding users or building a screen. The screen reads the user list when it is built, which
 * opensWithUsersAndAnEmptyPassword relies on, so users are added first. addUser stores a user with
 * a hashed password, and tryLogin fills the form and presses OK. Outcomes are read from run-state
 * globals (UserId, UserCaption, LoginOk, FailCount, PasswordOk, WelcomeCount) and from the texts,
 * titles and icons that DialogScript recorded.
 */
#include "common/runstate.h"
#include "newrun.h"
#include "platform/passwords.h"
#include "platform/screens/dialogs.h"
#include "shell/login.h"
#include "shell/screens/frmlogin.h"
#include "shell/screens/frmlogin1.h"
#include "shell/startup.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Fills in only the name and the hashed password, so the table assigns the id. The tests expect
// the first user added after the admin to get UserId 2.
void addUser(const QString& name, const QString& password) {
    CompInfoDb->run(QStringLiteral("INSERT INTO CompanyProfilePart (Superuser, Password) VALUES (?, ?)"),
                    {name, hashPassword(password)});
}

// Picks the name (empty: none), types the password and presses OK.
void tryLogin(frmLogin& login, const QString& name, const QString& password) {
    // findText gives -1 for a name that is not listed, which leaves the same "no name picked"
    // state as an empty name.
    login.txtUserName->setCurrentIndex(name.isEmpty() ? -1 : login.txtUserName->findText(name));
    login.txtPassword->setText(password);
    login.cmdOK->click();
}

}  // namespace

class TestLogin : public QObject {
    Q_OBJECT

    std::optional<NewRun> run_;  // a new run with scripted boxes, one per test function

private slots:
    // A new run for every test function, so counters such as FailCount start over.
    // thirdRefusalOfTheRunEndsIt depends on its count starting at zero.
    void init() { run_.emplace(); }
    void cleanup() { run_.reset(); }

    void opensWithUsersAndAnEmptyPassword() {
        ProgramFolder folder;
        addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        frmLogin login;
        // The built-in ADMIN and the one user added. Names are listed in capitals whatever case
        // they were stored in ("clerk" shows as "CLERK").
        QCOMPARE(login.txtUserName->count(), 2);
        QCOMPARE(login.txtUserName->itemText(0), QStringLiteral("ADMIN"));
        QCOMPARE(login.txtUserName->itemText(1), QStringLiteral("CLERK"));
        // No name is picked at the start, so the user must choose one.
        QCOMPARE(login.txtUserName->currentIndex(), -1);
        QVERIFY(login.txtPassword->text().isEmpty());
        QCOMPARE(login.txtPassword->echoMode(), QLineEdit::Password);
        // The login shows a bullet for each character typed, the re-confirmation a "*".
        login.txtPassword->setText(QStringLiteral("abc"));
        QCOMPARE(login.txtPassword->displayText(), QString(3, QChar(0x25CF)));
        frmLogin1 again;
        again.txtPassword->setText(QStringLiteral("abc"));
        QCOMPARE(again.txtPassword->displayText(), QStringLiteral("***"));
    }

    void login_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // A nonzero value is the id UserId must hold after the login.
        QTest::addColumn<int>("userId");  // 0: refused
        QTest::newRow("admin") << "ADMIN" << kAdminPassword << 1;
        // The login accepts the password in any letter case; "second user" checks the same for a
        // stored "clerk pass" typed as "Clerk Pass".
        QTest::newRow("other letter case") << "ADMIN" << kAdminPassword.toUpper() << 1;
        QTest::newRow("second user") << "CLERK"
                                     << "Clerk Pass" << 2;
        QTest::newRow("another user's password") << "CLERK" << kAdminPassword << 0;
        // Unlike the re-confirmation, which ignores blanks around the password, the login refuses
        // one with a trailing blank.
        QTest::newRow("blanks are part of the password") << "ADMIN" << kAdminPassword + " " << 0;
        // A password shaped to change a query's condition must still be refused like any wrong
        // one.
        QTest::newRow("quote trick") << "ADMIN"
                                     << "x' or 'a'='a" << 0;
        QTest::newRow("no name picked") << "" << kAdminPassword << 0;
        QTest::newRow("empty password") << "ADMIN"
                                        << "" << 0;
    }
    void login() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, userId);
        ProgramFolder folder;
        // Stored as "Clerk", it is listed and picked as "CLERK", as the data rows name it.
        addUser(QStringLiteral("Clerk"), QStringLiteral("clerk pass"));
        // Cleared because a refused row checks that UserId stays 0 and nothing is left over from
        // earlier rows.
        UserId = 0;
        UserCaption.clear();
        frmLogin login;
        QSignalSpy finished(&login, &QDialog::finished);
        tryLogin(login, name, password);
        if (userId == 0) {
            // A refusal shows exactly one critical message titled "Login" and counts one failure.
            QCOMPARE(shownTexts(), QStringList{kInvalidPasswordMessage});
            QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Login"));
            QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Critical);
            QCOMPARE(FailCount, 1);
            QVERIFY(!LoginOk);
            QCOMPARE(UserId, 0);
            // The screen stays open, also once its timers had their time: a good login on a
            // second screen closes that one after the same interval, started later, so a timer
            // the refusal started would have fired by then.
            frmLogin second;
            QSignalSpy secondFinished(&second, &QDialog::finished);
            tryLogin(second, QStringLiteral("ADMIN"), kAdminPassword);
            QVERIFY(secondFinished.wait(kEventDeadlineMs));
            // Lets deferred events run before checking that the refused screen never finished.
            QVERIFY(postedEventsHandled());
            QVERIFY(finished.isEmpty());
            QVERIFY(login.cmdOK->isVisibleTo(&login));
            QVERIFY(login.txtPassword->isVisibleTo(&login));
            // lblabel3 is the welcome line; it stays hidden while the form is still shown.
            QVERIFY(!login.lblabel3->isVisibleTo(&login));
            return;
        }
        QVERIFY(shownTexts().isEmpty());
        QCOMPARE(UserId, userId);
        // The caption is the picked name in brackets after five blanks, as the re-confirmation
        // screen shows it too.
        QCOMPARE(UserCaption, QStringLiteral("     [%1]").arg(name));
        QVERIFY(LoginOk);
        QCOMPARE(FailCount, 0);
        // The welcome line replaces the form, and the screen closes by itself.
        QVERIFY(login.lblabel3->isVisibleTo(&login));
        QVERIFY(!login.txtUserName->isVisibleTo(&login));
        QVERIFY(!login.cmdOK->isVisibleTo(&login));
        QVERIFY(login.lblabel3->text().startsWith(QStringLiteral(" Welcome ") + name));
        // A good login closes the screen after a delay, so the test waits for finished and checks
        // it carries Accepted.
        QVERIFY(finished.wait(kEventDeadlineMs));
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QVERIFY(!runEnded());
    }

    // FailCount counts refusals across every login screen of the run. Trace: two refusals on the
    // first screen make 2, the good login keeps 2, and the third refusal ends the run. Each screen
    // in braces is destroyed before the next one is built.
    void thirdRefusalOfTheRunEndsIt() {
        ProgramFolder folder;
        {
            frmLogin first;
            tryLogin(first, QStringLiteral("ADMIN"), QStringLiteral("wrong"));
            tryLogin(first, QStringLiteral("ADMIN"), QStringLiteral("wrong again"));
        }
        {
            // A good login in between does not clear the count.
            frmLogin second;
            QSignalSpy finished(&second, &QDialog::finished);
            tryLogin(second, QStringLiteral("ADMIN"), kAdminPassword);
            QVERIFY(finished.wait(kEventDeadlineMs));
        }
        QCOMPARE(FailCount, 2);
        QVERIFY(!runEnded());
        DialogScript::clearShown();
        frmLogin third;
        tryLogin(third, QStringLiteral("ADMIN"), QStringLiteral("wrong"));
        // The third refusal shows the invalid-password message and then the not-valid-user
        // message, the last one with no icon. The screen is rejected.
        QCOMPARE(shownTexts(), (QStringList{kInvalidPasswordMessage, kNotValidUserMessage}));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Login"));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::None);
        QVERIFY(runEnded());
        QCOMPARE(third.result(), int(QDialog::Rejected));
    }

    void cancelEndsTheRun_data() {
        QTest::addColumn<bool>("changeMode");
        QTest::newRow("start of the run") << false;
        QTest::newRow("change of company") << true;
    }
    void cancelEndsTheRun() {
        QFETCH(bool, changeMode);
        ProgramFolder folder;
        ChangeCompanyMode = changeMode;
        frmLogin login;
        // Esc in the password box says goodbye and ends the run, both at start-up and when
        // changing company.
        QTest::keyClick(login.txtPassword, Qt::Key_Escape);
        QCOMPARE(shownTexts(), QStringList{kByeMessage});
        QVERIFY(runEnded());
    }

    void enterKeys() {
        ProgramFolder folder;
        frmLogin login;
        // Enter in the user list with no name picked.
        QTest::keyClick(login.txtUserName, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{kInvalidUserMessage});
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QCOMPARE(FailCount, 0);
        // With a name picked: no message. Enter in an empty password box does nothing.
        DialogScript::clearShown();
        login.txtUserName->setCurrentIndex(0);
        QTest::keyClick(login.txtUserName, Qt::Key_Return);
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        QVERIFY(shownTexts().isEmpty());
        // Enter with a password is OK.
        QTest::keyClicks(login.txtPassword, QStringLiteral("nope"));
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{kInvalidPasswordMessage});
        // The wrong password stays in the box, selected, so typing again replaces it.
        QCOMPARE(login.txtPassword->selectedText(), QStringLiteral("nope"));
    }

    // A letter typed in the user list opens it; another key does not.
    void aLetterOpensTheUserList() {
        ProgramFolder folder;
        frmLogin login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login, kEventDeadlineMs));
        // A digit is not a letter, so the list stays closed.
        QTest::keyClick(login.txtUserName, Qt::Key_1);
        QVERIFY(!login.txtUserName->view()->isVisible());
        QTest::keyClick(login.txtUserName, Qt::Key_A);
        QVERIFY(login.txtUserName->view()->isVisible());
        // Closes the list that the letter opened before the screen is destroyed.
        login.txtUserName->hidePopup();
    }

    // The login by keyboard alone: the name typed key by key into the name box (its list opens
    // on the first letter and the typing goes on), Tab or Enter on to the password, the password,
    // Enter.
    void loginByKeyboard_data() {
        QTest::addColumn<int>("toPassword");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void loginByKeyboard() {
        QFETCH(int, toPassword);
        ProgramFolder folder;
        addUser(QStringLiteral("abel"), QStringLiteral("pw"));
        addUser(QStringLiteral("clerk"), QStringLiteral("Clerk Pass"));
        frmLogin login;
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login, kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("txtUserName"));
        // The list finds a name by the letters typed so far only while each comes within the
        // keyboard's input interval of the one before; the name is typed in one go, however long
        // a loaded machine takes between two keys.
        const int inputInterval = QApplication::keyboardInputInterval();
        // The scope guard puts the interval back however the function leaves, even through a
        // failed QVERIFY's early return.
        QApplication::setKeyboardInputInterval(kEventDeadlineMs);
        const auto intervalBack =
            qScopeGuard([inputInterval] { QApplication::setKeyboardInputInterval(inputInterval); });
        // Keys as the user types them: the window hands each to the focused box or the open list.
        const auto type = [&](const QString& keys) {
            for (const QChar c : keys) {
                QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
                // Each key is handled before the next is sent, so the list's search sees the keys
                // in order.
                QCoreApplication::processEvents();
            }
        };
        const auto press = [&](int key) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
            QCoreApplication::processEvents();
        };
        type(QStringLiteral("a"));
        QVERIFY(login.txtUserName->view()->isVisible());
        // "a" alone picks ADMIN, the first listed name starting with A; "bel" then narrows the
        // search to "ABEL".
        QCOMPARE(login.txtUserName->currentText(), QStringLiteral("ADMIN"));
        type(QStringLiteral("bel"));
        QCOMPARE(login.txtUserName->currentText(), QStringLiteral("ABEL"));
        press(toPassword);
        QVERIFY(!login.txtUserName->view()->isVisible());
        QCOMPARE(login.txtUserName->currentText(), QStringLiteral("ABEL"));
        QCOMPARE(focusName(), QStringLiteral("txtPassword"));
        type(QStringLiteral("pw"));
        QCOMPARE(login.txtPassword->text(), QStringLiteral("pw"));
        press(Qt::Key_Return);
        QVERIFY(LoginOk);
        // ABEL was added first after the admin, so it has id 2.
        QCOMPARE(UserId, 2);
        QVERIFY(shownTexts().isEmpty());
        // The screen closes after a delay, so this polls until it is accepted.
        QTRY_COMPARE_WITH_TIMEOUT(login.result(), int(QDialog::Accepted), kEventDeadlineMs);
    }

    void welcomeDotsCarryOver() {
        ProgramFolder folder;
        {
            frmLogin login;
            // pro() on a screen with no login shows the bare welcome with no dots.
            login.pro();
            QCOMPARE(login.lblabel3->text(), QStringLiteral(" Welcome "));
        }
        // Resets the run's counters so the first login below starts with no dots.
        resetLoginCounters();
        frmLogin first;
        QSignalSpy closed(&first, &QDialog::finished);
        tryLogin(first, QStringLiteral("ADMIN"), kAdminPassword);
        QCOMPARE(first.lblabel3->text(), QStringLiteral(" Welcome ADMIN"));
        QVERIFY(closed.wait(kEventDeadlineMs));
        // The next login of the run goes on from where the count stands.
        const int next = WelcomeCount;
        QVERIFY(next >= 1);
        frmLogin second;
        tryLogin(second, QStringLiteral("ADMIN"), kAdminPassword);
        QCOMPARE(second.lblabel3->text(), QStringLiteral(" Welcome ADMIN") + QString(next, u'.'));
        second.pro();
        QCOMPARE(second.lblabel3->text(), QStringLiteral(" Welcome ADMIN") + QString(next + 1, u'.'));
    }

    void reconfirm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("as stored") << "Secret"
                                   << "Secret" << true;
        QTest::newRow("other letter case") << "Secret"
                                           << "sECRET" << true;
        QTest::newRow("blanks around") << "Secret"
                                       << "  Secret " << true;
        QTest::newRow("stored with blanks") << " Secret "
                                            << " Secret " << true;
        QTest::newRow("wrong") << "Secret"
                               << "Secrets" << false;
        QTest::newRow("empty") << "Secret"
                               << "" << false;
    }
    // The re-confirmation ignores letter case and blanks around the password on both sides. Trace:
    // stored " Secret " and typed "  Secret " both match "Secret".
    void reconfirm() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, confirmed);
        ProgramFolder folder;
        // Row id 1 holds the admin's password, the one the re-confirmation checks here.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET Password = ? WHERE id = 1"),
                        {hashPassword(stored)});
        // Set to the opposite of the expected result, so the check below proves the screen wrote
        // it.
        PasswordOk = !confirmed;  // whatever an earlier showing left
        frmLogin1 screen;
        // The name box shows the logged-in caption (five blanks and the name in brackets) and is
        // not a user list.
        QCOMPARE(screen.txtUserName->text(), QStringLiteral("     [ADMIN]"));
        QVERIFY(screen.txtPassword->text().isEmpty());
        screen.txtPassword->setText(typed);
        screen.cmdOK->click();
        if (confirmed) {
            QVERIFY(PasswordOk);
            QCOMPARE(screen.result(), int(QDialog::Accepted));
            QVERIFY(shownTexts().isEmpty());
        } else {
            // Refused: the box is emptied and the screen stays open for another try.
            QCOMPARE(shownTexts(), QStringList{kInvalidPasswordMessage});
            QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Login"));
            QVERIFY(screen.txtPassword->text().isEmpty());
            // After a refusal, the right password on the same screen still confirms.
            screen.txtPassword->setText(stored);
            screen.cmdOK->click();
            QVERIFY(PasswordOk);
        }
    }

    void reconfirmLeftWithoutAPassword_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void reconfirmLeftWithoutAPassword() {
        QFETCH(int, how);
        ProgramFolder folder;
        // Set beforehand so the check proves that leaving without a password clears it.
        PasswordOk = true;  // an earlier confirmation of the run
        frmLogin1 screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen, kEventDeadlineMs));
        // how 0 presses Cancel, 1 types Esc, 2 closes the window.
        if (how == 0)
            screen.cmdCancel->click();
        else if (how == 1)
            QTest::keyClick(screen.txtPassword, Qt::Key_Escape);
        else
            screen.close();
        QVERIFY(!PasswordOk);
        QVERIFY(!screen.isVisible());
    }

    void reconfirmWithoutTheUser() {
        ProgramFolder folder;
        // No user has id 42, so even the admin password is refused. Unlike an ordinary refusal,
        // the typed text is left in the box.
        UserId = 42;
        frmLogin1 screen;
        screen.txtPassword->setText(kAdminPassword);
        screen.cmdOK->click();
        QCOMPARE(shownTexts(), QStringList{kInvalidPasswordMessage});
        QVERIFY(!PasswordOk);
        QCOMPARE(screen.txtPassword->text(), kAdminPassword);
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
