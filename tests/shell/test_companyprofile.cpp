/*
 * Tests the company-profile module against the company register that a scratch ProgramFolder gives
 * CompInfoDb, in which company 1 is DEMO TRADING COMPANY. The cases cover the company box items,
 * the order in which updateCompanyProfile checks the boxes, and what it stores and loads back.
 * filled() builds a profile that passes every check. fieldOf lets a data row change one box by
 * name, and column reads one stored column of company 1 back for comparison.
 */
#include "common/runstate.h"
#include "platform/passwords.h"
#include "shell/companyprofile.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

// Lets ProfileField serve as a QTest data column and be read by QFETCH in checks().
Q_DECLARE_METATYPE(bahi::ProfileField)

namespace {

// A profile that passes every check; the quote in the address, the leading zeros, the empty fax
// and the % and _ in cstno are there to show that each is stored exactly as typed.
CompanyProfileFields filled() {
    CompanyProfileFields f;
    f.address = QStringLiteral("12, O'Neil Road\nSecond floor");
    f.city = QStringLiteral("NAGPUR");
    f.phone = QStringLiteral("0712245678");
    f.fax = QString();
    f.email = QStringLiteral("accounts@demo.in");
    f.webSite = QStringLiteral("www.demo.in");
    f.superuser = QStringLiteral("OWNER");
    // Mixed case on purpose: the stored password is later verified with the lower-case text.
    f.password = QStringLiteral("Owner-Pass");
    f.cstno = QStringLiteral("27AB%1_X");
    f.mobile = QStringLiteral("09822012345");
    f.vrntrn = QStringLiteral("27100200300");
    f.validFrom = QStringLiteral("01/04/2007");
    return f;
}

// Returns a reference, so assigning to the result writes into f; any name not listed, "website"
// included, falls through to webSite.
QString& fieldOf(CompanyProfileFields& f, const QString& name) {
    if (name == "address") return f.address;
    if (name == "city") return f.city;
    if (name == "phone") return f.phone;
    if (name == "fax") return f.fax;
    if (name == "email") return f.email;
    if (name == "superuser") return f.superuser;
    if (name == "password") return f.password;
    if (name == "cstno") return f.cstno;
    if (name == "mobile") return f.mobile;
    if (name == "vrntrn") return f.vrntrn;
    if (name == "validfrom") return f.validFrom;
    return f.webSite;
}

// The name is spliced into the SQL text, so it must be a column name; a NULL column gives a
// QVariant whose toString() is empty.
QVariant column(const QString& name) {
    return CompInfoDb->scalar(QStringLiteral("SELECT %1 FROM CompanyProfile WHERE Company_id = 1").arg(name));
}

}  // namespace

class TestCompanyProfile : public QObject {
    Q_OBJECT

private slots:
    // The company box lists each company as "name - city"; a NULL city leaves nothing after the
    // dash, and ACME (id 2) comes first even though its id is larger.
    void companyBoxItems() {
        ProgramFolder folder;
        // Gives company 1 a city so its item text shows one.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfile SET City = 'NAGPUR' WHERE Company_id = 1"));
        CompInfoDb->run(
            QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName, City) VALUES (2, 'ACME', NULL)"));
        const QList<CompanyItem> items = companyItems(*CompInfoDb);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].id, 2);
        QCOMPARE(items[0].text, QStringLiteral("ACME - "));
        QCOMPARE(items[1].text, QStringLiteral("DEMO TRADING COMPANY - NAGPUR"));
    }

    // One box changed from a profile that passes; the first failing check in the order wins.
    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ProfileField>("focus");
        QTest::newRow("address") << "address"
                                 << ""
                                 << "Company Address not filled." << ProfileField::Address;
        QTest::newRow("city") << "city"
                              << ""
                              << "City not filled." << ProfileField::City;
        QTest::newRow("at sign, no point") << "email"
                                           << "a@b"
                                           << "Invalid Email" << ProfileField::Email;
        QTest::newRow("point, no at sign") << "email"
                                           << "a.b"
                                           << "Invalid Email" << ProfileField::Email;
        // The e-mail check asks only for an at sign and a point somewhere, so a point before the
        // at sign passes.
        QTest::newRow("point before at sign") << "email"
                                              << "a.b@c"
                                              << "" << ProfileField::None;
        QTest::newRow("no e-mail") << "email"
                                   << ""
                                   << "" << ProfileField::None;
        QTest::newRow("valid from") << "validfrom"
                                    << ""
                                    << "Validno not filled." << ProfileField::ValidFrom;
        QTest::newRow("user name") << "superuser"
                                   << ""
                                   << "Username not filled." << ProfileField::Superuser;
        QTest::newRow("password, none stored") << "password"
                                               << ""
                                               << "Password not filled." << ProfileField::Password;
        QTest::newRow("cst") << "cstno"
                             << ""
                             << "cstno. not filled." << ProfileField::Cst;
        QTest::newRow("phone") << "phone"
                               << ""
                               << "phoneno. not filled." << ProfileField::Phone;
        QTest::newRow("mobile empty") << "mobile"
                                      << ""
                                      << "Mobileno. not filled." << ProfileField::Mobile;
        // A mobile or vrntrn of -1 counts as not filled, while 0 passes.
        QTest::newRow("mobile -1") << "mobile"
                                   << "-1"
                                   << "Mobileno. not filled." << ProfileField::Mobile;
        QTest::newRow("mobile 0") << "mobile"
                                  << "0"
                                  << "" << ProfileField::None;
        QTest::newRow("vrntrn empty") << "vrntrn"
                                      << ""
                                      << "Vocherno not filled." << ProfileField::Vrntrn;
        QTest::newRow("vrntrn -1") << "vrntrn"
                                   << "-1"
                                   << "Vocherno not filled." << ProfileField::Vrntrn;
        QTest::newRow("vrntrn 0") << "vrntrn"
                                  << "0"
                                  << "" << ProfileField::None;
        QTest::newRow("fax empty") << "fax"
                                   << ""
                                   << "" << ProfileField::None;
    }
    // Each row starts from filled() and changes one box; an empty message with focus None means
    // the update went through.
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(ProfileField, focus);
        ProgramFolder folder;
        CompanyProfileFields f = filled();
        fieldOf(f, field) = value;
        const ProfileResult result = updateCompanyProfile(*CompInfoDb, 1, f);
        QCOMPARE(result.message, message);
        QCOMPARE(result.focus, focus);
        // The e-mail warning's title has one dot fewer than every other check's title.
        if (!result.ok())
            QCOMPARE(result.title, field == "email" ? QStringLiteral("Warning.....") : QStringLiteral("Warning......"));
        // A refused update writes nothing.
        QCOMPARE(column(QStringLiteral("validfrom")).toString(), result.ok() ? filled().validFrom : QString());
    }

    void orderWithEverythingEmpty() {
        ProgramFolder folder;
        // Default (all empty) fields on company 1: the address is checked first.
        QCOMPARE(updateCompanyProfile(*CompInfoDb, 1, {}).message, QStringLiteral("Company Address not filled."));
        // No company chosen (or one that is not in the register) comes before every box.
        for (int id : {0, 99}) {
            // Id 0 and id 99, which is absent from the register, both fail on the company choice
            // before any box is looked at.
            const ProfileResult none = updateCompanyProfile(*CompInfoDb, id, {});
            QCOMPARE(none.message, QStringLiteral("Company Name Not Selected."));
            QCOMPARE(none.focus, ProfileField::CompanyBox);
        }

        // Every box wrong at once: mending them one at a time walks the checks in their order.
        CompanyProfileFields f;
        // The three boxes that hold a wrong value rather than an empty one; the other boxes start
        // empty, and -5 fails just as -1 does.
        f.email = QStringLiteral("nobody");
        f.mobile = QStringLiteral("-1");
        f.vrntrn = QStringLiteral("-5");
        // Each step gives the message the profile must fail with now and the value that mends that
        // box, so the next check comes forward.
        const struct {
            const char* message;
            const char* field;
            const char* mended;
        } steps[] = {
            {"Company Address not filled.", "address", "MAIN ROAD"},
            {"City not filled.", "city", "NAGPUR"},
            {"Invalid Email", "email", "a@b.in"},
            {"Validno not filled.", "validfrom", "01/04/2007"},
            {"Username not filled.", "superuser", "OWNER"},
            {"Password not filled.", "password", "pw"},
            {"cstno. not filled.", "cstno", "CST-1"},
            {"phoneno. not filled.", "phone", "0712"},
            {"Mobileno. not filled.", "mobile", "0"},
            {"Vocherno not filled.", "vrntrn", "0"},
        };
        // The empty password fails at its step because the fresh folder has no password stored
        // yet.
        for (const auto& step : steps) {
            QCOMPARE(updateCompanyProfile(*CompInfoDb, 1, f).message, QString::fromLatin1(step.message));
            fieldOf(f, QString::fromLatin1(step.field)) = QString::fromLatin1(step.mended);
        }
        // With all ten boxes mended, and the web site and fax still empty, the update passes.
        QVERIFY(updateCompanyProfile(*CompInfoDb, 1, f).ok());
    }

    void updateStoresTextsAsTypedAndHashesThePassword() {
        ProgramFolder folder;
        const CompanyProfileFields f = filled();
        QVERIFY(updateCompanyProfile(*CompInfoDb, 1, f).ok());

        // The name stays; numbers keep their leading zeros; an empty fax and quotes store as typed.
        QCOMPARE(column(QStringLiteral("CompanyName")).toString(), QStringLiteral("DEMO TRADING COMPANY"));
        // Returns an empty optional for a company that is not in the register, as checked at the
        // end.
        const std::optional<CompanyProfileFields> back = loadCompanyProfile(*CompInfoDb, 1);
        QVERIFY(back);
        QCOMPARE(back->address, f.address);
        QCOMPARE(back->phone, QStringLiteral("0712245678"));
        QCOMPARE(back->mobile, QStringLiteral("09822012345"));
        QCOMPARE(back->fax, QString());
        QCOMPARE(back->cstno, f.cstno);
        QCOMPARE(back->superuser, QStringLiteral("OWNER"));

        // The password is never loaded back and never stored as typed.
        QCOMPARE(back->password, QString());
        // The stored text neither contains the typed password in any case nor equals it, yet
        // verifyPassword accepts the lower-case form, so the comparison ignores case.
        const QString stored = column(QStringLiteral("Password")).toString();
        QVERIFY(!stored.contains(QStringLiteral("Owner-Pass"), Qt::CaseInsensitive));
        QVERIFY(verifyPassword(QStringLiteral("owner-pass"), stored));

        // With a password stored, an empty box keeps it; a typed one replaces it.
        CompanyProfileFields again = *back;
        again.city = QStringLiteral("WARDHA");
        QVERIFY(updateCompanyProfile(*CompInfoDb, 1, again).ok());
        QCOMPARE(column(QStringLiteral("Password")).toString(), stored);
        QCOMPARE(column(QStringLiteral("City")).toString(), QStringLiteral("WARDHA"));
        again.password = QStringLiteral("new one");
        QVERIFY(updateCompanyProfile(*CompInfoDb, 1, again).ok());
        // Typed as "new one" and verified as "NEW ONE": case is ignored here too.
        QVERIFY(verifyPassword(QStringLiteral("NEW ONE"), column(QStringLiteral("Password")).toString()));

        QVERIFY(!loadCompanyProfile(*CompInfoDb, 99));
    }
};

// No widget is made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCompanyProfile)
#include "test_companyprofile.moc"
