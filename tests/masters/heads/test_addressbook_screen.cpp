// The address book screen: the card of the chosen party, and the card print through the
// stored query Address_Book and addressbook.rpt.
#include "addressbookcards.h"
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

// Gathers the eight card boxes in the screen's order. The mvillage box holds the mobile number, as
// the expected lists below show.
QStringList cardFields(const frmaddressbook& s) {
    return {s.maddress->text(),   s.mvillage->text(), s.mcst->text(),   s.mphoneoff->text(),
            s.mphoneresi->text(), s.mfax->text(),     s.memail->text(), s.mstation->text()};
}

}  // namespace

class TestAddressBookScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

    // Counts the print previews that reached the modal hook, so a test can tell whether a print
    // was shown.
    int previews_ = 0;
    // Records whether the most recent preview was asked to open maximised.
    bool maximised_ = false;

private slots:
    // Runs before each test function. It gives a fresh dialog script, clears both counters and
    // installs the hook, so one test's previews never carry into the next.
    void init() {
        dialogs_.emplace();
        previews_ = 0;
        maximised_ = false;
        // Every modal dialog returns Rejected at once, so nothing waits for a user.
        setModalHook([this](QDialog& d) {
            // Only print previews are counted; other dialogs are simply rejected.
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d)) {
                ++previews_;
                maximised_ = preview->windowState().testFlag(Qt::WindowMaximized);
            }
            return int(QDialog::Rejected);
        });
    }
    void cleanup() { dialogs_.reset(); }

    // The screen lists the parties with no party chosen; choosing a party fills its card, and
    // choosing one without party details empties the card instead of keeping the previous one.
    void screenShowsTheChosenPartysCard() {
        ProgramFolder folder;
        const int ramesh = addHead(QStringLiteral("RAMESH TRADERS"), 7);
        addDetails(ramesh, kFullDetails);
        const int bare = addHead(QStringLiteral("NEW PARTY"), 11);
        // A group 2 head is not a party, so the combo holds just the two heads of groups 7 and 11.
        addHead(QStringLiteral("MANDI TRADERS BANK"), 2);

        QVERIFY(isScreenRegistered(QStringLiteral("frmaddressbook")));
        frmaddressbook screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Address Book"));
        QCOMPARE(screen.mpartyname->count(), 2);
        QCOMPARE(screen.mpartyname->currentIndex(), -1);
        // With no party chosen (index -1), all eight boxes start empty.
        QCOMPARE(cardFields(screen), QStringList(8, QString()));
        for (const QLineEdit* box : screen.findChildren<QLineEdit*>()) QVERIFY(box->isReadOnly());
        // Neither button may be pressed by Enter through autoDefault.
        QVERIFY(!screen.cmdok->autoDefault() && !screen.mprint->autoDefault());

        chooseKey(screen.mpartyname, ramesh);
        QCOMPARE(cardFields(screen),
                 (QStringList{QStringLiteral("MAIN ROAD NEAR BUS STAND"), QStringLiteral("9822012345"),
                              QStringLiteral("TIN-27001 / CST-88"), QStringLiteral("0712-2550011"),
                              QStringLiteral("0712-2550022"), QStringLiteral("0712-2550033"),
                              QStringLiteral("ramesh@example.com"), QStringLiteral("WARDHA")}));
        // The bare party has no details row, so the boxes must clear rather than keep RAMESH's
        // card.
        chooseKey(screen.mpartyname, bare);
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
        // Null address2 and Null CST code give "MAIN ROAD " and "TIN-27001 / " in the expected
        // page.
        d.address2 = QVariant();
        d.cstCode = QVariant();
        addDetails(obrien, d);
        const int ramesh = addHead(QStringLiteral("RAMESH TRADERS"), 7);
        // Only address1 is set, so the second print shows "STATION ROAD " and an empty tax line.
        Details r;
        r.address1 = QStringLiteral("STATION ROAD");
        addDetails(ramesh, r);
        // Dropping the view shows that printing rebuilds Address_Book instead of relying on it
        // being present.
        DataDb->run(QStringLiteral("DROP VIEW Address_Book"));

        frmaddressbook screen;
        chooseKey(screen.mpartyname, obrien);
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 1);
        QVERIFY(maximised_);
        QVERIFY(DialogScript::shown().isEmpty());
        // The rebuilt view holds exactly one row, the chosen party.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM Address_Book")).toInt(), 1);
        QCOMPARE(screen.reportControl.pages().size(), 1);
        // Each label is padded to 17 characters before ": ", so all the values start in the same
        // column. The heading and the rule lines share one width.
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

        // A second print rebuilds the view with RAMESH's card, and the report page is filled again
        // from it.
        chooseKey(screen.mpartyname, ramesh);
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 2);
        const QStringList second = screen.reportControl.pages().first();
        QCOMPARE(second.at(3), QStringLiteral("Party Name       : RAMESH TRADERS"));
        QCOMPARE(second.at(4), QStringLiteral("Address          : STATION ROAD "));
        // With both tax columns empty, only the " / " separator is left after the label.
        QCOMPARE(second.at(6), QStringLiteral("Cst/St No.       :  / "));
    }

    // Print without a chosen party does nothing and says nothing; a party without party
    // details has no card to print, which the user is told.
    void printWithoutACard() {
        ProgramFolder folder;
        const int bare = addHead(QStringLiteral("NEW PARTY"), 7);
        frmaddressbook screen;
        // With no party chosen, pressing Print neither opens a preview nor shows a box.
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 0);
        QVERIFY(DialogScript::shown().isEmpty());

        chooseKey(screen.mpartyname, bare);
        // A chosen party without details gets one warning box instead of an empty preview.
        QTest::mouseClick(screen.mprint, Qt::LeftButton);
        QCOMPARE(previews_, 0);
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QCOMPARE(DialogScript::lastText(), QStringLiteral("There are no records to print."));
    }
};

QTEST_MAIN(TestAddressBookScreen)
#include "test_addressbook_screen.moc"
