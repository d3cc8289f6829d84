// The address book: the parties it lists, and the card of a party with and without party
// details.
#include "addressbookcards.h"
#include "common/databasefiles.h"
#include "masters/heads/addressbook.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

// Each private slot runs as its own test function, and the card test runs once for each row that
// card_data() adds.
class TestAddressBook : public QObject {
    Q_OBJECT

private slots:
    // Only the heads of groups 7 and 11 are parties, in the order of their codes.
    void partiesOfGroupsSevenAndEleven() {
        // The folder object lives for the whole function, so the heads added below and the data
        // file read from it all stay within its scope.
        ProgramFolder folder;
        const int zeta = addHead(QStringLiteral("ZETA AGENCIES"), 11);
        addHead(QStringLiteral("CASH IN HAND"), 3);
        const int alpha = addHead(QStringLiteral("ALPHA STORES"), 7);
        addHead(QStringLiteral("SALARY"), 17);
        // The heads of groups 3 and 17 must not appear. ZETA was added before ALPHA, so it comes
        // first, which shows the list follows the codes and not the names.
        const ListEntries parties = addressBookParties(dataFile());
        QCOMPARE(parties.size(), 2);
        QCOMPARE(parties.at(0).text, QStringLiteral("ZETA AGENCIES"));
        QCOMPARE(parties.at(0).key, zeta);
        QCOMPARE(parties.at(1).text, QStringLiteral("ALPHA STORES"));
        QCOMPARE(parties.at(1).key, alpha);
    }

    // The card of a party: Null columns read as empty text, also inside the joined fields;
    // without party details the card is empty.
    void card_data() {
        QTest::addColumn<bool>("hasDetails");
        QTest::addColumn<QVariant>("address2");
        QTest::addColumn<QVariant>("eccCode");
        QTest::addColumn<QVariant>("cstCode");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cst");
        QTest::newRow("full") << true << QVariant(QStringLiteral("NEAR BUS STAND"))
                              << QVariant(QStringLiteral("TIN-27001")) << QVariant(QStringLiteral("CST-88"))
                              << QStringLiteral("MAIN ROAD NEAR BUS STAND") << QStringLiteral("TIN-27001 / CST-88");
        QTest::newRow("no second line") << true << QVariant() << QVariant(QStringLiteral("TIN-27001"))
                                        << QVariant(QStringLiteral("CST-88")) << QStringLiteral("MAIN ROAD ")
                                        << QStringLiteral("TIN-27001 / CST-88");
        QTest::newRow("TIN without CST") << true << QVariant(QStringLiteral("NEAR BUS STAND"))
                                         << QVariant(QStringLiteral("TIN-27001")) << QVariant()
                                         << QStringLiteral("MAIN ROAD NEAR BUS STAND")
                                         << QStringLiteral("TIN-27001 / ");
        QTest::newRow("no tax numbers") << true << QVariant(QStringLiteral("NEAR BUS STAND")) << QVariant()
                                        << QVariant() << QStringLiteral("MAIN ROAD NEAR BUS STAND")
                                        << QStringLiteral(" / ");
        // With no details row, every expected field is an empty QString. The card() function then
        // checks the whole card against a default AddressCard instead of checking single fields.
        QTest::newRow("no party details") << false << QVariant() << QVariant() << QVariant() << QString() << QString();
    }
    void card() {
        QFETCH(bool, hasDetails);
        QFETCH(QVariant, address2);
        QFETCH(QVariant, eccCode);
        QFETCH(QVariant, cstCode);
        QFETCH(QString, address);
        QFETCH(QString, cst);
        ProgramFolder folder;
        const int code = addHead(QStringLiteral("RAMESH TRADERS"), 7);
        // Only the three columns under test are changed from kFullDetails, so the other fields
        // keep the full values checked below.
        Details d = kFullDetails;
        d.address2 = address2;
        d.eccCode = eccCode;
        d.cstCode = cstCode;
        // Skipping addDetails leaves the head with no party details at all, which is different
        // from a details row whose columns are Null.
        if (hasDetails) addDetails(code, d);

        const AddressCard c = addressCard(dataFile(), code);
        QCOMPARE(c.address, address);
        QCOMPARE(c.cst, cst);
        if (hasDetails) {
            QCOMPARE(c.mobile, QStringLiteral("9822012345"));  // Range, under "Mobile :"
            QCOMPARE(c.phoneOff, QStringLiteral("0712-2550011"));
            QCOMPARE(c.phoneRes, QStringLiteral("0712-2550022"));
            QCOMPARE(c.fax, QStringLiteral("0712-2550033"));
            QCOMPARE(c.email, QStringLiteral("ramesh@example.com"));
            QCOMPARE(c.station, QStringLiteral("WARDHA"));
        } else {
            QCOMPARE(c, AddressCard{});
        }
    }
};

QTEST_MAIN(TestAddressBook)
#include "test_addressbook.moc"
