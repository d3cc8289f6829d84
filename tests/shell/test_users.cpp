/*
 * Tests the user register functions: creating, updating and deleting users, reading them back,
 * loading the logged-in user's rights and checking ADMIN's password. Each test opens a
 * ProgramFolder, after which the register holds one row, ADMIN, with id 1. The helpers query
 * CompanyProfilePart directly rather than through the functions under test, so row counts, ids and
 * stored hashes are checked independently. Names come back trimmed and in capitals, and passwords
 * verify whatever their letter case.
 */
#include "common/rights.h"
#include "common/runstate.h"
#include "platform/passwords.h"
#include "shell/users.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

// Registers RightBox and UserField with the meta-type system so that addColumn and QFETCH can
// carry them as data columns.
Q_DECLARE_METATYPE(bahi::RightBox)
Q_DECLARE_METATYPE(bahi::UserField)

namespace {

// By default the user may edit but not delete, so entry(name, password) reads back as Edit "Yes"
// and Delete "No".
UserEntry entry(const QString& name, const QString& password, RightBox edit = RightBox::Checked,
                RightBox remove = RightBox::Unchecked) {
    return {name, password, edit, remove};
}

int userCount() { return CompInfoDb->scalar(QStringLiteral("SELECT count(*) FROM CompanyProfilePart")).toInt(); }

int idOf(const QString& name) {
    // Matches Superuser exactly, so callers pass the capitalised stored name; a missing name
    // yields a null value, and toInt gives 0.
    return CompInfoDb->scalar(QStringLiteral("SELECT id FROM CompanyProfilePart WHERE Superuser = ?"), {name}).toInt();
}

QString storedPassword(int id) {
    return CompInfoDb->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = ?"), {id}).toString();
}

// Every text of the register's user rows, joined: a password must never be found in it.
QString everyUserText() {
    QString all;
    // SELECT * takes every column, including ones these tests never name, so the search covers the
    // whole row.
    Statement rows = CompInfoDb->query(QStringLiteral("SELECT * FROM CompanyProfilePart"));
    while (rows.next())
        for (int c = 0; c < rows.columnCount(); ++c) all += rows.toText(c) + u'|';
    return all;
}

}  // namespace

class TestUsers : public QObject {
    Q_OBJECT

private slots:
    // Each row is refused before anything is written; the order of the rows follows the order of
    // the checks: name, then password, then rights.
    void createRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<RightBox>("edit");
        QTest::addColumn<RightBox>("remove");
        QTest::addColumn<QString>("message");
        QTest::addColumn<UserField>("focus");
        const auto U = RightBox::Undecided, C = RightBox::Checked;
        // An empty name and a name of only spaces both fail, so the name is trimmed before the
        // check.
        QTest::newRow("no name") << ""
                                 << "pw" << C << C << "Enter user Name." << UserField::Name;
        QTest::newRow("blank name") << "   "
                                    << "pw" << C << C << "Enter user Name." << UserField::Name;
        QTest::newRow("no password") << "CLERK"
                                     << "" << C << C << "Enter user Password." << UserField::Password;
        // With both boxes undecided the focus goes to the Delete box, so that box is checked
        // before Edit.
        QTest::newRow("both undecided: Delete first")
            << "CLERK"
            << "pw" << U << U << "Select User Permission." << UserField::DeleteBox;
        QTest::newRow("edit undecided") << "CLERK"
                                        << "pw" << U << C << "Select User Permission." << UserField::EditBox;
        // " admin " collides with ADMIN once it is trimmed and capitalised.
        QTest::newRow("name taken, small letters") << " admin "
                                                   << "pw" << C << C << "User already exists." << UserField::Name;
    }
    void createRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(RightBox, edit);
        QFETCH(RightBox, remove);
        QFETCH(QString, message);
        QFETCH(UserField, focus);
        ProgramFolder folder;
        const UserResult result = createUser(*CompInfoDb, {name, password, edit, remove});
        QCOMPARE(result.message, message);
        QCOMPARE(result.focus, focus);
        // Only the duplicate-name refusal is marked critical; the others are not.
        QCOMPARE(result.critical, message == kUserExists);
        // A refusal writes nothing: ADMIN is still the only row.
        QCOMPARE(userCount(), 1);
    }

    void createStoresNameRightsAndHashOnly() {
        ProgramFolder folder;
        // The password holds a quote and a percent sign, and the name is stored as "CLERK" after
        // trimming and capitalising.
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral(" clerk "), QStringLiteral("o'Brien%1"))).ok());
        const int id = idOf(QStringLiteral("CLERK"));
        // ADMIN holds id 1, so a new user gets a larger id.
        QVERIFY(id > 1);

        const std::optional<UserRow> row = findUser(*CompInfoDb, id);
        QVERIFY(row);
        QCOMPARE(row->name, QStringLiteral("CLERK"));
        QCOMPARE(userRightText(row->edit), QStringLiteral("Yes"));
        QCOMPARE(userRightText(row->remove), QStringLiteral("No"));
        // A null right, neither granted nor refused, reads as "Grayed".
        QCOMPARE(userRightText(QVariant()), QStringLiteral("Grayed"));

        // The password is nowhere in the register, in any letter case, yet it verifies.
        const QString all = everyUserText();
        QVERIFY(!all.contains(QStringLiteral("o'Brien%1"), Qt::CaseInsensitive));
        // The capitalised password still verifies against the stored hash, because passwords
        // compare ignoring case.
        QVERIFY(verifyPassword(QStringLiteral("O'BRIEN%1"), storedPassword(id)));

        const QList<UserRow> users = listUsers(*CompInfoDb);
        QCOMPARE(users.size(), 2);
        // ADMIN comes first, and the new user follows it.
        QCOMPARE(users[0].name, QStringLiteral("ADMIN"));
        QCOMPARE(users[1].id, id);
    }

    void updateKeepsOrChangesPassword() {
        ProgramFolder folder;
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral("CLERK"), QStringLiteral("first"))).ok());
        const int id = idOf(QStringLiteral("CLERK"));

        // An empty password box keeps the password; name and rights change.
        QVERIFY(updateUser(*CompInfoDb, id,
                           entry(QStringLiteral("cashier"), QString(), RightBox::Unchecked, RightBox::Checked))
                    .ok());
        // The password passed was an empty QString, so the stored hash is unchanged and "first"
        // still verifies.
        QVERIFY(verifyPassword(QStringLiteral("first"), storedPassword(id)));
        const std::optional<UserRow> row = findUser(*CompInfoDb, id);
        // "cashier" is stored capitalised, as on create.
        QCOMPARE(row->name, QStringLiteral("CASHIER"));
        QCOMPARE(userRightText(row->edit), QStringLiteral("No"));
        QCOMPARE(userRightText(row->remove), QStringLiteral("Yes"));

        // A typed password replaces it; the user may keep his own name in other letters.
        QVERIFY(updateUser(*CompInfoDb, id, entry(QStringLiteral("Cashier"), QStringLiteral("second"))).ok());
        QVERIFY(verifyPassword(QStringLiteral("second"), storedPassword(id)));
        // The new hash replaces the old one, so "first" no longer verifies.
        QVERIFY(!verifyPassword(QStringLiteral("first"), storedPassword(id)));
    }

    void updateRefusals() {
        ProgramFolder folder;
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral("CLERK"), QStringLiteral("pw"))).ok());
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral("CASHIER"), QStringLiteral("pw"))).ok());
        const int clerk = idOf(QStringLiteral("CLERK"));

        // A rename onto another user's name, in any letter case, is refused and changes nothing.
        for (const QString& name : {QStringLiteral("cashier"), QStringLiteral(" ADMIN")}) {
            const UserResult taken = updateUser(*CompInfoDb, clerk, entry(name, QString()));
            QCOMPARE(taken.message, kUserExists);
            QCOMPARE(taken.focus, UserField::Name);
        }
        QCOMPARE(findUser(*CompInfoDb, clerk)->name, QStringLiteral("CLERK"));

        // Any update of id 1 is refused, even one that keeps ADMIN's name.
        QCOMPARE(updateUser(*CompInfoDb, 1, entry(QStringLiteral("ADMIN"), QString())).message, kAdminNoEdit);
        // On update too, an undecided Delete right is refused and puts the focus on the Delete
        // box.
        QCOMPARE(updateUser(*CompInfoDb, clerk,
                            entry(QStringLiteral("CLERK"), QString(), RightBox::Checked, RightBox::Undecided))
                     .focus,
                 UserField::DeleteBox);

        // Updating a user deleted meanwhile says so instead of looking like success.
        QVERIFY(deleteUser(*CompInfoDb, clerk).ok());
        QCOMPARE(updateUser(*CompInfoDb, clerk, entry(QStringLiteral("CLERK"), QString())).message, kUserGone);
        // Two rows remain: ADMIN and CASHIER. The refused update did not bring CLERK back.
        QCOMPARE(userCount(), 2);
    }

    void deleteGuards() {
        ProgramFolder folder;
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral("CLERK"), QStringLiteral("pw"))).ok());
        QVERIFY(createUser(*CompInfoDb, entry(QStringLiteral("CASHIER"), QStringLiteral("pw"))).ok());
        // UserId is the logged-in user; making CASHIER that user triggers the logged-in guard
        // below.
        UserId = idOf(QStringLiteral("CASHIER"));

        QCOMPARE(deleteUser(*CompInfoDb, 1).message, kAdminNoDelete);
        // Refusing to delete ADMIN is marked critical.
        QVERIFY(deleteUser(*CompInfoDb, 1).critical);
        QCOMPARE(deleteUser(*CompInfoDb, UserId).message, kLoggedInNoDelete);
        // Neither refusal removed a row: ADMIN, CLERK and CASHIER remain.
        QCOMPARE(userCount(), 3);

        QVERIFY(deleteUser(*CompInfoDb, idOf(QStringLiteral("CLERK"))).ok());
        QVERIFY(deleteUser(*CompInfoDb, 999).ok());  // a row that is gone deletes nothing
        QCOMPARE(userCount(), 2);
    }

    // LoadUserRights reads the row of UserId into EditRight and DeleteRight; editRightGranted and
    // deleteRightGranted report them.
    void loadUserRights() {
        ProgramFolder folder;
        QVERIFY(createUser(*CompInfoDb,
                           entry(QStringLiteral("CLERK"), QStringLiteral("pw"), RightBox::Unchecked, RightBox::Checked))
                    .ok());
        UserId = idOf(QStringLiteral("CLERK"));
        LoadUserRights(*CompInfoDb);
        QVERIFY(!EditRight.toBool());
        QVERIFY(DeleteRight);

        // ADMIN, id 1, is granted both rights.
        UserId = 1;
        LoadUserRights(*CompInfoDb);
        QVERIFY(editRightGranted());
        QVERIFY(deleteRightGranted());

        // A user with no rights row has none: nothing of the user before stays.
        UserId = 999;
        // With no row for 999, both rights are cleared, not left over from ADMIN's load.
        LoadUserRights(*CompInfoDb);
        QVERIFY(!editRightGranted());
        QVERIFY(!deleteRightGranted());
    }

    void adminPassword() {
        ProgramFolder folder;
        QVERIFY(adminPasswordOk(*CompInfoDb, kAdminPassword));
        // kAdminPassword in small letters is accepted as well.
        QVERIFY(adminPasswordOk(*CompInfoDb, kAdminPassword.toLower()));  // passwords compare ignoring case
        QVERIFY(!adminPasswordOk(*CompInfoDb, QString()));
        // A string of quotes and OR is refused like any other wrong password.
        QVERIFY(!adminPasswordOk(*CompInfoDb, QStringLiteral("x' OR '1'='1")));
    }
};

// Runs the tests under a core application without widgets.
QTEST_GUILESS_MAIN(TestUsers)
#include "test_users.moc"
