// The address book: the parties it lists, the card of a party with and without party details,
// and the card print through the stored query Address_Book and addressbook.rpt.
#include "common/runstate.h"
#include "masters/heads/addressbook.h"
#include "masters/heads/screens/frmaddressbook.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// A party details row; an invalid QVariant stores Null.
struct Details {
    QVariant address1, address2, telOff, telRes, fax, email, destination, eccCode, cstCode, range;
};

void addDetails(int headCode, const Details& d) {
    DataDb->run(
        QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, Tel_Off, Tel_Res, Fax, Email, "
                       "Destination, EccCode, CstCode, Range, Bazaar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {headCode, d.address1, d.address2, d.telOff, d.telRes, d.fax, d.email, d.destination, d.eccCode, d.cstCode,
         d.range});
}

const Details kFullDetails = {QStringLiteral("MAIN ROAD"),    QStringLiteral("NEAR BUS STAND"),
                              QStringLiteral("0712-2550011"), QStringLiteral("0712-2550022"),
                              QStringLiteral("0712-2550033"), QStringLiteral("ramesh@example.com"),
                              QStringLiteral("WARDHA"),       QStringLiteral("TIN-27001"),
                              QStringLiteral("CST-88"),       QStringLiteral("9822012345")};

QStringList cardFields(const frmaddressbook& s) {
    return {s.maddress->text(),   s.mvillage->text(), s.mcst->text(),   s.mphoneoff->text(),
            s.mphoneresi->text(), s.mfax->text(),     s.memail->text(), s.mstation->text()};
}

void choose(QComboBox* combo, int headCode) {
    const int index = combo->findData(headCode);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

}  // namespace

class TestAddressBook : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

    int previews_ = 0;
    bool maximised_ = false;

private slots:
    void init() {
        dialogs_.emplace();
        previews_ = 0;
        maximised_ = false;
        setModalHook([this](QDialog& d) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d)) {
                ++previews_;
                maximised_ = preview->windowState().testFlag(Qt::WindowMaximized);
            }
            return int(QDialog::Rejected);
        });
    }
    void cleanup() { dialogs_.reset(); }

    // Only the heads of groups 7 and 11 are parties, in the order of their codes.
    void partiesOfGroupsSevenAndEleven() {
        ProgramFolder folder;
        const int zeta = addHead(QStringLiteral("ZETA AGENCIES"), 11);
        addHead(QStringLiteral("CASH IN HAND"), 3);
        const int alpha = addHead(QStringLiteral("ALPHA STORES"), 7);
        addHead(QStringLiteral("SALARY"), 17);
        const ListEntries parties = addressBookParties();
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
        Details d = kFullDetails;
        d.address2 = address2;
        d.eccCode = eccCode;
        d.cstCode = cstCode;
        if (hasDetails) addDetails(code, d);

        const AddressCard c = addressCard(code);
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

    // The screen lists the parties with no party chosen; choosing a party fills its card, and
    // choosing one without party details empties the card instead of keeping the previous one.
    void screenShowsTheChosenPartysCard() {
        ProgramFolder folder;
        const int ramesh = addHead(QStringLiteral("RAMESH TRADERS"), 7);
        addDetails(ramesh, kFullDetails);
        const int bare = addHead(QStringLiteral("NEW PARTY"), 11);
        addHead(QStringLiteral("BANK OF INDIA"), 2);

        QVERIFY(isScreenRegistered(QStringLiteral("frmaddressbook")));
        frmaddressbook screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Address Book"));
        QCOMPARE(screen.mpartyname->count(), 2);
        QCOMPARE(screen.mpartyname->currentIndex(), -1);
        QCOMPARE(cardFields(screen), QStringList(8, QString()));
        for (const QLineEdit* box : screen.findChildren<QLineEdit*>()) QVERIFY(box->isReadOnly());
        QVERIFY(!screen.cmdok->autoDefault() && !screen.mprint->autoDefault());

        choose(screen.mpartyname, ramesh);
        QCOMPARE(cardFields(screen),
                 (QStringList{QStringLiteral("MAIN ROAD NEAR BUS STAND"), QStringLiteral("9822012345"),
                              QStringLiteral("TIN-27001 / CST-88"), QStringLiteral("0712-2550011"),
                              QStringLiteral("0712-2550022"), QStringLiteral("0712-2550033"),
                              QStringLiteral("ramesh@example.com"), QStringLiteral("WARDHA")}));
        choose(screen.mpartyname, bare);
        QCOMPARE(cardFields(screen), QStringList(8, QString()));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // The print creates Address_Book again with the chosen party's card, even when the data
    // file has lost the view, and fills addressbook.rpt from it; a second print shows the
    // second party. Names keep their quotes.
    void printCard() {
        ProgramFolder folder;
        CompanyName = QStringLiteral("SHAH & SON'S {page}");
        const int obrien = addHead(QStringLiteral("O'BRIEN & SONS"), 11);
        Details d = kFullDetails;
        d.address2 = QVariant();
        d.cstCode = QVariant();
        addDetails(obrien, d);
        const int ramesh = addHead(QStringLiteral("RAMESH TRADERS"), 7);
        Details r;
        r.address1 = QStringLiteral("STATION ROAD");
        addDetails(ramesh, r);
        DataDb->run(QStringLiteral("DROP VIEW Address_Book"));

        frmaddressbook screen;
        choose(screen.mpartyname, obrien);
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 1);
        QVERIFY(maximised_);
        QVERIFY(DialogScript::shown().isEmpty());
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM Address_Book")).toInt(), 1);
        QCOMPARE(screen.reportControl.pages().size(), 1);
        const QStringList expected = {
            QStringLiteral("                      SHAH & SON'S {page}                       "),
            QStringLiteral("                          ADDRESS BOOK"),
            QStringLiteral("----------------------------------------------------------------"),
            QStringLiteral("Party Name       : O'BRIEN & SONS"),
            QStringLiteral("Address          : MAIN ROAD "),
            QStringLiteral("Mobile           : 9822012345"),
            QStringLiteral("Cst/St No.       : TIN-27001 / "),
            QStringLiteral("Phone(O)         : 0712-2550011"),
            QStringLiteral("Phone(R)         : 0712-2550022"),
            QStringLiteral("Fax              : 0712-2550033"),
            QStringLiteral("Email            : ramesh@example.com"),
            QStringLiteral("Station / Dist.  : WARDHA"),
            QStringLiteral("----------------------------------------------------------------"),
        };
        QCOMPARE(screen.reportControl.pages().first(), expected);

        choose(screen.mpartyname, ramesh);
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 2);
        const QStringList second = screen.reportControl.pages().first();
        QCOMPARE(second.at(3), QStringLiteral("Party Name       : RAMESH TRADERS"));
        QCOMPARE(second.at(4), QStringLiteral("Address          : STATION ROAD "));
        QCOMPARE(second.at(6), QStringLiteral("Cst/St No.       :  / "));
    }

    // Print without a chosen party does nothing and says nothing; a party without party
    // details has no card to print, which the user is told.
    void printWithoutACard() {
        ProgramFolder folder;
        const int bare = addHead(QStringLiteral("NEW PARTY"), 7);
        frmaddressbook screen;
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 0);
        QVERIFY(DialogScript::shown().isEmpty());

        choose(screen.mpartyname, bare);
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 0);
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QCOMPARE(DialogScript::lastText(), QStringLiteral("There are no records to print."));
    }
};

QTEST_MAIN(TestAddressBook)
#include "test_addressbook.moc"
