// The account masters' logic: groups, the head save and delete, party details, the grids'
// texts, the picker's search and the quick creation of a head.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/addressbook.h"
#include "masters/heads/expenseslots.h"
#include "masters/heads/groups.h"
#include "masters/heads/heads.h"
#include "masters/heads/picker.h"
#include "masters/heads/prompts.h"
#include "masters/heads/taxclasses.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Returns the first column of the query's first row as an int, so it suits the count(*) checks on
// the data file.
int countRows(const QString& sql, Params params = {}) { return DataDb->scalar(sql, params).toInt(); }

// Builds a head entry that passes every check saveHead makes unless a test overrides one field:
// group 7, balance "0" of type Dr, VAT type 1 and discount "0".
HeadEntry entry(const QString& name, const QString& balance = QStringLiteral("0"), int type = kBalanceDr,
                int group = 7) {
    HeadEntry e;
    e.group = group;
    e.name = name;
    e.balance = balance;
    e.balanceType = type;
    e.vatType = 1;
    e.discount = QStringLiteral("0");
    return e;
}

}  // namespace

// Each slot opens a new ProgramFolder before it touches the data file, so the counts it checks
// start from that folder's file: 26 groups and 13 heads, as the checks below show.
class TestAccountMasters : public QObject {
    Q_OBJECT

private slots:
    // ---- groups ------------------------------------------------------------------------

    void groupSaveChecksAndActsOnTheCodeItIsGiven() {
        ProgramFolder folder;
        // The name is checked before the section, so a blank name with a valid section 3 is
        // refused on the name and focuses the name field.
        QCOMPARE(saveGroup(dataFile(), 0, QString(), 3).message, QStringLiteral("Please fill Group name "));
        QCOMPARE(saveGroup(dataFile(), 0, QString(), 3).focus, GroupField::Name);
        const GroupSaveResult noSection = saveGroup(dataFile(), 0, QStringLiteral("X"), 0);
        QCOMPARE(noSection.message, QStringLiteral("Please fill Group Type "));
        QCOMPARE(noSection.focus, GroupField::Section);
        // Neither refusal wrote a row, so the table still holds the 26 groups it started with.
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountGps")), 26);

        // Two groups whose names differ only in case: each is reached by its own code.
        const GroupSaveResult lower = saveGroup(dataFile(), 0, QStringLiteral("Agents"), 2);
        // Codes continue after the 26 groups already there (27, then 28). The two names differ
        // only in case, so each group is told apart by its code and not by its name.
        const GroupSaveResult upper = saveGroup(dataFile(), 0, QStringLiteral("AGENTS"), 3);
        QVERIFY(lower.ok() && upper.ok());
        QCOMPARE(int(lower.key), 27);
        QCOMPARE(int(upper.key), 28);
        // Saving with a non-zero code updates that row. The apostrophe in the name is stored as
        // typed and the section moves to 1, while code 27 keeps its own name and section.
        QVERIFY(saveGroup(dataFile(), int(upper.key), QStringLiteral("AGENTS 'B'"), 1).ok());
        QCOMPARE(readGroup(dataFile(), int(lower.key))->name, QStringLiteral("Agents"));
        QCOMPARE(readGroup(dataFile(), int(lower.key))->section, 2);
        QCOMPARE(readGroup(dataFile(), int(upper.key))->name, QStringLiteral("AGENTS 'B'"));
        QCOMPARE(readGroup(dataFile(), int(upper.key))->section, 1);

        // The delete works by code, so only 28 goes and 27, with the same name in another case,
        // stays.
        QVERIFY(deleteGroup(dataFile(), int(upper.key)).ok());
        QVERIFY(readGroup(dataFile(), int(lower.key)));
        QVERIFY(!readGroup(dataFile(), int(upper.key)));

        // A group removed meanwhile is not reported saved.
        QVERIFY(!saveGroup(dataFile(), int(upper.key), QStringLiteral("GONE"), 1).ok());
        QVERIFY(!readGroup(dataFile(), int(upper.key)));
    }

    // Three refusals are checked: codes 26 and 1 from the seeded file, and group b because a head
    // was added to it.
    void groupDeleteGuardsAndNextGroup() {
        ProgramFolder folder;
        const QString refused = QStringLiteral("This group cannot be delete.");
        const int a = int(saveGroup(dataFile(), 0, QStringLiteral("A"), 3).key);
        const int b = int(saveGroup(dataFile(), 0, QStringLiteral("B"), 3).key);
        const int c = int(saveGroup(dataFile(), 0, QStringLiteral("C"), 3).key);
        addHead(QStringLiteral("HELD"), b);

        // All three deletes give the same refusal text, and the groups it checks stay in the
        // table.
        QCOMPARE(deleteGroup(dataFile(), 26).message, refused);
        QCOMPARE(deleteGroup(dataFile(), 1).message, refused);
        QCOMPARE(deleteGroup(dataFile(), b).message, refused);
        QVERIFY(readGroup(dataFile(), 26) && readGroup(dataFile(), b));

        // The key a delete returns is the group to show next. After c goes, it is the largest code
        // below c, here b.
        QCOMPARE(deleteGroup(dataFile(), c).key, b);  // the largest code below
        // The stepping helpers move along codes. The next after the last group (b) is 0, and the
        // first and last are the smallest and largest codes left.
        QCOMPARE(previousGroupCode(dataFile(), b), a);
        QCOMPARE(nextGroupCode(dataFile(), a), b);
        QCOMPARE(nextGroupCode(dataFile(), b), 0);
        QCOMPARE(firstGroupCode(dataFile()), 1);
        QCOMPARE(lastGroupCode(dataFile()), b);

        // With no lower group the smallest one left is shown; none left gives 0.
        DataDb->run(QStringLiteral("DELETE FROM AccountGps WHERE GpCode <> ?"), {a});
        const int d = int(saveGroup(dataFile(), 0, QStringLiteral("D"), 1).key);
        QCOMPARE(deleteGroup(dataFile(), a).key, d);
        QCOMPARE(deleteGroup(dataFile(), d).key, 0);
        QCOMPARE(firstGroupCode(dataFile()), 0);
    }

    void groupSectionAndList() {
        ProgramFolder folder;
        // One row with a NULL section and one with the out-of-range section 4. allGroups lists all
        // 28 by code and reads both odd sections as 0, and section 0 has an empty caption.
        DataDb->run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES ('ODD', NULL), ('FOUR', 4)"));
        const QList<GroupRecord> groups = allGroups(dataFile());
        QCOMPARE(groups.size(), 28);
        QCOMPARE(groups.first().code, 1);
        QCOMPARE(groups.at(26).section, 0);
        QCOMPARE(groups.at(27).section, 0);
        QCOMPARE(groupSectionCaption(2), QStringLiteral("Profit & Loss A/c"));
        QCOMPARE(groupSectionCaption(0), QString());
    }

    // ---- head save -----------------------------------------------------------------------

    void headSaveRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // A name of blanks only counts as empty.
        QTest::newRow("blank name") << "   "
                                    << "0" << kBalanceDr << "0" << 7 << "Invalid Head Name." << int(HeadField::Name);
        QTest::newRow("balance not a number")
            << "A"
            << "12x" << kBalanceDr << "0" << 7 << "Invalid Balance." << int(HeadField::Balance);
        // An empty balance is refused just as a non-number is, and "-5" is refused because the
        // sign comes from the balance type, not from the amount.
        QTest::newRow("empty balance") << "A"
                                       << "" << kBalanceDr << "0" << 7 << "Invalid Balance." << int(HeadField::Balance);
        QTest::newRow("negative amount") << "A"
                                         << "-5" << kBalanceDr << "0" << 7 << "Invalid Balance."
                                         << int(HeadField::Balance);
        QTest::newRow("no balance type") << "A"
                                         << "5" << 0 << "0" << 7 << "Invalid Balance Type."
                                         << int(HeadField::BalanceType);
        QTest::newRow("discount not a number")
            << "A"
            << "5" << kBalanceCr << "5%" << 7 << "Invalid Discount %." << int(HeadField::Discount);
        QTest::newRow("no group") << "A"
                                  << "5" << kBalanceCr << "0" << 0 << "Invalid Group." << int(HeadField::Name);
    }
    // Every refusal is critical, carries the title "Warning...", and leaves the 13 heads of the
    // data file alone.
    void headSaveRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(int, type);
        QFETCH(QString, discount);
        QFETCH(int, group);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ProgramFolder folder;
        HeadEntry e = entry(name, balance, type, group);
        e.discount = discount;
        const HeadSaveResult r = saveHead(dataFile(), e, 0);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QVERIFY(r.critical);
        QCOMPARE(r.title, QStringLiteral("Warning..."));
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountHeads")), 13);
    }

    // The stored value is the amount rounded to two places, half to even, and negated for Cr. For
    // example, "0.125" with Cr gives 0.12 and then -0.12. "2.675" is rounded as the decimal text
    // and gives 2.68, where the binary double just below 2.675 would give 2.67. Blanks around the
    // text are dropped, and both western "1,500" and lakh "1,00,000.50" groupings are read.
    void signedBalance_data() {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("stored");
        QTest::newRow("half to even, credit") << "0.125" << kBalanceCr << -0.12;
        QTest::newRow("half to even, debit") << "0.375" << kBalanceDr << 0.38;
        QTest::newRow("decimal value, not binary") << "2.675" << kBalanceDr << 2.68;
        QTest::newRow("zero credit") << "0" << kBalanceCr << 0.0;
        QTest::newRow("blanks around") << " 1500.5 " << kBalanceCr << -1500.5;
        QTest::newRow("grouped") << "1,500" << kBalanceDr << 1500.0;
        QTest::newRow("lakh grouping") << "1,00,000.50" << kBalanceCr << -100000.5;
    }
    // A new head gets the same signed value in both the opening and current balances.
    void signedBalance() {
        QFETCH(QString, balance);
        QFETCH(int, type);
        QFETCH(double, stored);
        ProgramFolder folder;
        const HeadSaveResult r = saveHead(dataFile(), entry(QStringLiteral("PARTY"), balance, type), 0);
        QVERIFY2(r.ok(), qPrintable(r.message));
        Statement st = DataDb->query(
            QStringLiteral("SELECT OpnBalance, CurBalance FROM AccountHeads WHERE HeadCode = ?"), {r.key});
        QVERIFY(st.next());
        QCOMPARE(st.toDouble(0), stored);
        QCOMPARE(st.toDouble(1), stored);
        // A zero balance of type Cr is still stored as +0.0, since negating zero would otherwise
        // set the sign bit.
        if (stored == 0.0) QVERIFY(!std::signbit(st.toDouble(0)));  // never a negative zero
    }

    // The table is emptied so the first code can be checked: with no heads, the first save gets
    // code 1.
    void headCodesNamesAndUpdate() {
        ProgramFolder folder;
        DataDb->run(QStringLiteral("DELETE FROM AccountHeads"));
        const HeadSaveResult first = saveHead(dataFile(), entry(QStringLiteral("  FIRST  ")), 0);
        QCOMPARE(first.key, 1);
        // On insert the name is trimmed, so "  FIRST  " is stored as "FIRST".
        QCOMPARE(readHead(dataFile(), 1)->name, QStringLiteral("FIRST"));  // an insert trims

        // A row is put in directly at code 40, leaving codes 2 to 39 free.
        DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) VALUES (40, 7, 'HIGH')"));
        const HeadSaveResult next = saveHead(dataFile(), entry(QStringLiteral("O'BRIEN [& SONS]")), 0);
        // The new code is the largest code plus one (40 + 1 = 41). Free codes below it are not
        // reused.
        QCOMPARE(next.key, 41);  // the largest plus one, lower codes free or not
        // The apostrophe, brackets and ampersand reach the row as typed.
        QCOMPARE(readHead(dataFile(), 41)->name, QStringLiteral("O'BRIEN [& SONS]"));

        // An update keeps the name as typed, moves the group, rewrites both balances.
        DataDb->run(QStringLiteral("UPDATE AccountHeads SET CurBalance = 999 WHERE HeadCode = 41"));
        // The update passes code 41 as the key, so saveHead updates that row instead of inserting.
        HeadEntry e = entry(QStringLiteral(" RENAMED "), QStringLiteral("250"), kBalanceCr, 4);
        e.vatType = 2;
        const HeadSaveResult updated = saveHead(dataFile(), e, 41);
        QVERIFY(updated.ok());
        QCOMPARE(updated.key, 41);
        const HeadRecord head = *readHead(dataFile(), 41);
        // Unlike an insert, an update stores the name untrimmed, blanks and all.
        QCOMPARE(head.name, QStringLiteral(" RENAMED "));
        QCOMPARE(head.group, 4);
        // "250" with Cr is stored as -250 in both balances, replacing the 999 put in above.
        QCOMPARE(head.opening, -250.0);
        QCOMPARE(head.vatType.toInt(), 2);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT CurBalance FROM AccountHeads WHERE HeadCode = 41")).toDouble(),
                 -250.0);

        // The largest head deleted gives its number again; an update of a vanished head fails.
        DataDb->run(QStringLiteral("DELETE FROM AccountHeads WHERE HeadCode = 41"));
        QCOMPARE(saveHead(dataFile(), entry(QStringLiteral("AGAIN")), 0).key, 41);
        // An update of code 77, which has no row, fails and does not insert one.
        QVERIFY(!saveHead(dataFile(), entry(QStringLiteral("GONE")), 77).ok());
        QVERIFY(!readHead(dataFile(), 77));
    }

    // The opening amount text is the absolute value in plain form. The balance type is Cr for a
    // negative value and Dr for a positive one. Zero is Dr, except in group 11 where it is Cr.
    void openingAsOpened_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("type");
        QTest::newRow("credit") << -1500.5 << 7 << "1500.5" << kBalanceCr;
        QTest::newRow("debit") << 2000.0 << 7 << "2000" << kBalanceDr;
        QTest::newRow("zero") << 0.0 << 7 << "0" << kBalanceDr;
        QTest::newRow("zero in group 11") << 0.0 << 11 << "0" << kBalanceCr;
    }
    void openingAsOpened() {
        QFETCH(double, opening);
        QFETCH(int, group);
        QFETCH(QString, amount);
        QFETCH(int, type);
        QCOMPARE(openingAmountText(opening), amount);
        QCOMPARE(openingBalanceType(opening, group), type);
    }

    // A new head starts as "V.A.T" in groups 3 and 4, elsewhere as "NONE" (the debtors and the
    // other parties included, though their screens keep party details too).
    void newHeadType_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("type");
        QTest::newRow("cash in hand") << 3 << 1;
        QTest::newRow("sundry creditors") << 4 << 1;
        QTest::newRow("duties and taxes") << 5 << 3;
        QTest::newRow("sundry debtors") << 7 << 3;
        QTest::newRow("other parties") << 11 << 3;
        QTest::newRow("no group") << 0 << 3;
    }
    void newHeadType() {
        QFETCH(int, group);
        QFETCH(int, type);
        QCOMPARE(newHeadVatType(group), type);
    }

    // An opened head shows its stored type, or "V.A.T" for one the type box does not offer.
    void openedHeadType_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("VAT") << QVariant(1) << 1;
        QTest::newRow("TOT") << QVariant(2) << 2;
        QTest::newRow("NONE") << QVariant(3) << 3;
        QTest::newRow("Null") << QVariant() << 1;
        QTest::newRow("zero") << QVariant(0) << 1;
        QTest::newRow("unknown") << QVariant(4) << 1;
    }
    void openedHeadType() {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QCOMPARE(shownVatType(stored), shown);
        bool offered = false;
        // The shown type must be one of the keys headVatTypes offers, so the type box can always
        // select it.
        for (const ListEntry& type : headVatTypes()) offered = offered || type.key == shown;
        QVERIFY(offered);
    }

    // ---- party details ---------------------------------------------------------------------

    void partyDetailsAreReplaced() {
        ProgramFolder folder;
        const int station = addStation(QStringLiteral("NAGPUR"));
        const int head = addHead(QStringLiteral("RAM"), 3);
        PartyEntry p;
        p.address1 = QStringLiteral("SHOP 'A'");
        p.email = QStringLiteral("ram@example.com");
        p.fax = QStringLiteral("98765");
        p.destination = QStringLiteral("DL-1");
        p.eccCode = QStringLiteral("VAT1");
        // cstCode holds text shaped like a date, and it is stored and read back unchanged.
        p.cstCode = QStringLiteral("01/04/2007");
        p.stationId = station;
        QVERIFY(savePartyDetails(dataFile(), head, p));
        p.address1 = QStringLiteral("NEW SHOP");
        QVERIFY(savePartyDetails(dataFile(), head, p));

        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyCode = ?"), {head}), 1);
        const PartyEntry stored = *readPartyDetails(dataFile(), head);
        QCOMPARE(stored.address1, QStringLiteral("NEW SHOP"));
        QCOMPARE(stored.email, QStringLiteral("ram@example.com"));
        QCOMPARE(stored.fax, QStringLiteral("98765"));
        QCOMPARE(stored.destination, QStringLiteral("DL-1"));
        QCOMPARE(stored.cstCode, QStringLiteral("01/04/2007"));
        QCOMPARE(stored.stationId, station);
        // PartyEntry sets no market area here, so the row's Bazaar column reads 0. The quick
        // creation test below shows a given market area being kept instead.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Bazaar FROM PartyDetails WHERE PartyCode = ?"), {head}).toInt(),
                 0);

        // No row for a head that does not exist.
        QVERIFY(!savePartyDetails(dataFile(), 999, p));
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyCode = 999")), 0);
    }

    // ---- delete ------------------------------------------------------------------------------

    void headDeleteGuards() {
        ProgramFolder folder;
        const QString inUse = QStringLiteral("This Account Head cann't be Removed.");
        // Built-in heads are marked: refused before the question, critical, "Warning !...".
        for (const SaveResult<>& r : {headDeleteRefusal(dataFile(), 1), deleteHead(dataFile(), 1)}) {
            QCOMPARE(r.message, QStringLiteral("This Account cannot be Deleted"));
            QVERIFY(r.critical);
            QCOMPARE(r.title, QStringLiteral("Warning !..."));
        }

        const int posted = addHead(QStringLiteral("POSTED"), 7);
        addLedgerRow(posted, 0.0, QDate(2008, 3, 31), 13);
        // The check before the question lets a head with a ledger row through. deleteHead refuses
        // it afterwards with a non-critical message titled "Warning ..." instead of "Warning
        // !...".
        QVERIFY(headDeleteRefusal(dataFile(), posted));
        const SaveResult<> ledger = deleteHead(dataFile(), posted);
        QCOMPARE(ledger.message, inUse);
        QVERIFY(!ledger.critical);
        QCOMPARE(ledger.title, QStringLiteral("Warning ..."));

        // A head that a tax class or an expense slot posts to: the message names them.
        const int taxHead = addHead(QStringLiteral("VAT PAYABLE"), 5);
        // The new tax class posts its purchases to taxHead.
        DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                                   "Outside) VALUES ('VAT 4', 4, 0, 0, ?, 2)"),
                    {taxHead});
        const int slotHead = addHead(QStringLiteral("CARTAGE"), 17);
        // slotHead becomes the posting head of expense slots 1 and 8 and the sales posting of the
        // tax class, while taxHead keeps only the purchase posting.
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = ? WHERE Expid IN (1, 8)"), {slotHead});
        DataDb->run(QStringLiteral("UPDATE TaxSetUp SET SalePosting = ?"), {slotHead});
        // With a single user the message ends "posts to it". With several it lists the tax class
        // first, then the slots, and ends "post to it".
        QCOMPARE(deleteHead(dataFile(), taxHead).message,
                 QStringLiteral("This Account Head cann't be Removed: tax class \"VAT 4\" posts to it."));
        QCOMPARE(deleteHead(dataFile(), slotHead).message,
                 QStringLiteral("This Account Head cann't be Removed: tax class \"VAT 4\", expense slot \"Oct & "
                                "Freight\", expense slot \"Labour A/c\" post to it."));
        for (int code : {posted, taxHead, slotHead}) QVERIFY(readHead(dataFile(), code));

        // One free head has party details and one has none. Both deletes succeed, and the party's
        // detail row goes with its head.
        const int party = addHead(QStringLiteral("FREE PARTY"), 7);
        addParty(party);
        const int plain = addHead(QStringLiteral("NO DETAILS"), 7);
        QVERIFY(deleteHead(dataFile(), party));
        QVERIFY(deleteHead(dataFile(), plain));
        QVERIFY(!readHead(dataFile(), party) && !readHead(dataFile(), plain));
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyCode = ?"), {party}), 0);
    }

    // ---- grids -------------------------------------------------------------------------------

    void gridTexts_data() {
        QTest::addColumn<QVariant>("opening");
        QTest::addColumn<QString>("text");
        QTest::newRow("debit") << QVariant(1500.5) << "1,500.50 Dr";
        QTest::newRow("credit") << QVariant(-1500.5) << "1,500.50 Cr";
        QTest::newRow("lakh grouping") << QVariant(123456.0) << "1,23,456.00 Dr";
        QTest::newRow("zero") << QVariant(0.0) << "Nil";
        QTest::newRow("missing") << QVariant() << "Nil";
    }
    void gridTexts() {
        QFETCH(QVariant, opening);
        QFETCH(QString, text);
        QCOMPARE(headAmountText(opening), text);
    }

    // Four heads are added: three in group 7 and one in group 11. "rams traders" is stored in
    // lower case, has a station and has VAT type 2.
    void gridRows() {
        ProgramFolder folder;
        const int station = addStation(QStringLiteral("Pune"));
        const int rams = addHead(QStringLiteral("rams traders"), 7, -20, 2);
        addParty(rams, station);
        const int rama = addHead(QStringLiteral("RAMA"), 7, 0, 4);
        addHead(QStringLiteral("RAM%"), 7);
        addHead(QStringLiteral("RAMS OTHER GROUP"), 11);

        // The apostrophe is left out and the rest is a literal, case-blind prefix.
        QList<HeadGridRow> rows = headGridRows(dataFile(), 7, QStringLiteral(" RAM'S "));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].code, rams);
        // The grid shows the name in upper case followed by a blank and the station name.
        QCOMPARE(rows[0].name, QStringLiteral("RAMS TRADERS PUNE"));
        QCOMPARE(headTypeText(rows[0].vatType), QStringLiteral("TOT"));
        rows = headGridRows(dataFile(), 7, QStringLiteral("RAM%"));
        QCOMPARE(rows.size(), 1);
        // "%" is matched as a plain character, not a LIKE wildcard, so only "RAM%" is found. A
        // head without a station ends in the bare blank.
        QCOMPARE(rows[0].name, QStringLiteral("RAM% "));
        // An empty filter lists the three group-7 heads, ordered by name.
        rows = headGridRows(dataFile(), 7, QString());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].code, rama);  // by name: "RAM%", "RAMA", "rams traders"
        QCOMPARE(rows[1].name, QStringLiteral("RAMA "));
        QCOMPARE(headTypeText(rows[1].vatType), QStringLiteral("NONE"));

        // Across groups; a head without a station shows "0"; the text is not trimmed.
        const QList<FindAllRow> all = findAllRows(dataFile(), QStringLiteral("RAM"));
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.last().code, rams);
        QCOMPARE(all.last().station, QStringLiteral("Pune"));
        // A head without a station shows "0" here, where the picker shows an empty text.
        QCOMPARE(all.at(2).station, QStringLiteral("0"));
        QCOMPARE(all.at(2).groupName, QStringLiteral("OTHER PARTIES"));
        QCOMPARE(all.at(2).group, 11);
        // A leading blank is kept in the search text, so " RAM" matches no name.
        QCOMPARE(findAllRows(dataFile(), QStringLiteral(" RAM")).size(), 0);
    }

    // ---- picker ------------------------------------------------------------------------------

    // Names stored with an apostrophe or brackets are found by what a find box keeps of the
    // text (the box takes ', [ and ] out): one head each in the picker, the heads screen's grid
    // and "Find All", so the picker never offers to create them again.
    void namesWithApostrophesAreFound_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe typed") << "SHAH'S"
                                          << "SHAH'S STORE";
        QTest::newRow("apostrophe left out") << "shahs st"
                                             << "SHAH'S STORE";
        QTest::newRow("brackets typed") << "O'BRIEN [& S"
                                        << "O'BRIEN [& SONS]";
        QTest::newRow("whole name") << "OBRIEN & SONS"
                                    << "O'BRIEN [& SONS]";
    }
    void namesWithApostrophesAreFound() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        ProgramFolder folder;
        const int shah = addHead(QStringLiteral("SHAH'S STORE"), 7);
        const int obrien = addHead(QStringLiteral("O'BRIEN [& SONS]"), 7);
        addHead(QStringLiteral("SHAHI TRADERS"), 7);
        // The row's expected head is chosen by the first letter of its name.
        const int code = name.startsWith(u'S') ? shah : obrien;
        // "SHAHI TRADERS" is there to fail the match: "SHAH'S" loses its apostrophe and becomes
        // the prefix "SHAHS", which it does not start with. Stored names are compared with the
        // same characters left out, so "OBRIEN & SONS" matches "O'BRIEN [& SONS]".
        const QList<PickerRow> picked = pickerRows(dataFile(), typed, false, 0);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().code, code);
        QCOMPARE(picked.first().name, name);
        const QList<HeadGridRow> grid = headGridRows(dataFile(), 7, typed);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.first().code, code);
        const QList<FindAllRow> all = findAllRows(dataFile(), typed);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().code, code);
    }

    // Four heads start "RAMS": one each of VAT types 1, 2 and 3, and one put in directly at code
    // 50 with a NULL type. Only the type-1 head has a station.
    void pickerSearch() {
        ProgramFolder folder;
        const int station = addStation(QStringLiteral("AKOLA"));
        const int vat = addHead(QStringLiteral("RAMS VAT"), 7, 0, 1);
        addParty(vat, station);
        const int tot = addHead(QStringLiteral("RAMS TOT"), 7, 0, 2);
        addHead(QStringLiteral("RAMS NONE"), 7, 0, 3);
        DataDb->run(
            QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) VALUES (50, 7, 'RAMS NULL')"));

        // Without the VAT filter, "ram's" matches all four, the NULL-typed one included, ordered
        // by name (NONE, NULL, TOT, VAT). A head without a station shows an empty station text.
        QList<PickerRow> rows = pickerRows(dataFile(), QStringLiteral("ram's"), false, 1);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].name, QStringLiteral("RAMS NONE"));
        QCOMPARE(rows[3].code, vat);
        QCOMPARE(rows[3].station, QStringLiteral("AKOLA"));
        QCOMPARE(rows[0].station, QString());

        // With the filter on, only heads whose VAT type equals the sale type are listed: sale type
        // 1 gives the VAT head, and sale type 2 with an empty text gives the TOT head.
        rows = pickerRows(dataFile(), QStringLiteral("RAMS"), true, 1);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].code, vat);
        rows = pickerRows(dataFile(), QString(), true, 2);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].code, tot);
        // "*" is matched as a plain character, so "RAMS*" finds nothing.
        QCOMPARE(pickerRows(dataFile(), QStringLiteral("RAMS*"), false, 1).size(), 0);  // no wildcard

        // Column 2 is headed "PARTY" without the filter and "HeadName" with it.
        QCOMPARE(pickerHeaders(false), (QStringList{QString(), "HeadCode", "PARTY", "STATION"}));
        QCOMPARE(pickerHeaders(true).at(2), QStringLiteral("HeadName"));
    }

    // The picker's balance is the absolute value in its shortest plain form, so 1000 shows as
    // "1000" and 4520.50 as "4520.5", followed by "Cr." or "Dr.". Zero shows as Cr.
    void pickerBalance_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("text");
        QTest::newRow("credit") << -250.75 << "250.75 Cr.";
        QTest::newRow("debit") << 1000.0 << "1000 Dr.";
        QTest::newRow("zero") << 0.0 << "0 Cr.";
        QTest::newRow("plain form") << 4520.50 << "4520.5 Dr.";
    }
    void pickerBalance() {
        QFETCH(double, opening);
        QFETCH(QString, text);
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("PARTY"), 7, opening);
        QCOMPARE(pickerBalanceText(dataFile(), head), text);
    }

    // Set 1 holds all 26 groups except group 3, ordered by code. Set 2 holds all 26, ordered by
    // name. Sets 3 to 5 each hold one group. An unset value (0) or an out-of-range one (9) gives
    // set 1.
    void groupSets_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstCode");
        QTest::newRow("1: all but 3, by code") << 1 << 25 << 1;
        QTest::newRow("2: all, by name") << 2 << 26 << 2;  // "BANK ACCOUNTS" comes first
        QTest::newRow("3: group 11") << 3 << 1 << 11;
        QTest::newRow("4: group 7") << 4 << 1 << 7;
        QTest::newRow("5: group 8") << 5 << 1 << 8;
        QTest::newRow("unset is set 1") << 0 << 25 << 1;
        QTest::newRow("out of range is set 1") << 9 << 25 << 1;
    }
    void groupSets() {
        QFETCH(int, set);
        QFETCH(int, count);
        QFETCH(int, firstCode);
        ProgramFolder folder;
        const QList<KeyedItem> groups = groupsForHeadSet(dataFile(), set);
        QCOMPARE(groups.size(), count);
        QCOMPARE(groups.first().second, firstCode);
        bool hasThree = false;
        for (const KeyedItem& g : groups) hasThree = hasThree || g.second == 3;
        // Group 3 appears in set 2 only.
        QCOMPARE(hasThree, set == 2);
        // Set 2's order is checked pair by pair on the item text.
        if (set == 2)
            for (int i = 1; i < groups.size(); ++i) QVERIFY(groups[i - 1].first <= groups[i].first);
    }

    // The group is checked before the name: a name with no group is refused on the group, and a
    // group with an empty name on the name. Neither writes a head.
    void quickCreation() {
        ProgramFolder folder;
        NewHeadEntry e;
        e.name = QStringLiteral("NEW PARTY");
        QCOMPARE(createHead(dataFile(), e).message, QStringLiteral("Invalid Group."));
        QCOMPARE(createHead(dataFile(), e).focus, NewHeadField::Group);
        e.group = 7;
        e.name.clear();
        QCOMPARE(createHead(dataFile(), e).message, QStringLiteral("Account Head Not Filled."));
        QCOMPARE(createHead(dataFile(), e).focus, NewHeadField::Name);
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountHeads")), 13);

        const int station = addStation(QStringLiteral("WARDHA"));
        // The quick creation keeps the name and both address lines as typed, blanks included, but
        // trims the TIN before storing it in EccCode.
        e.name = QStringLiteral("SHAH'S STORE  ");
        e.address1 = QStringLiteral("main road");
        e.address2 = QStringLiteral(" near gate ");
        e.stationId = station;
        e.bazaarId = 2;
        e.vatType = 1;
        e.tin = QStringLiteral("  TIN-9 ");
        const NewHeadResult r = createHead(dataFile(), e);
        QVERIFY(r.ok());
        // Code 14 follows the 13 heads of the data file.
        QCOMPARE(r.key, 14);
        Statement st = DataDb->query(QStringLiteral("SELECT HeadName, GpCode, VatType, OpnBalance FROM AccountHeads "
                                                    "WHERE HeadCode = ?"),
                                     {r.key});
        QVERIFY(st.next());
        QCOMPARE(st.toText(0), QStringLiteral("SHAH'S STORE  "));
        QCOMPARE(st.toInt(1), 7);
        QCOMPARE(st.toInt(2), 1);
        // No opening balance is written, so OpnBalance stays NULL.
        QVERIFY(st.isNull(3));
        st = DataDb->query(QStringLiteral("SELECT Address1, Address2, StationId, Bazaar, EccCode FROM PartyDetails "
                                          "WHERE PartyCode = ?"),
                           {r.key});
        QVERIFY(st.next());
        QCOMPARE(st.toText(0), QStringLiteral("main road"));
        QCOMPARE(st.toText(1), QStringLiteral(" near gate "));
        QCOMPARE(st.toInt(2), station);
        QCOMPARE(st.toInt(3), 2);
        QCOMPARE(st.toText(4), QStringLiteral("TIN-9"));

        // The debtor's address edited on the heads screen keeps the market area it was given.
        PartyEntry edited = *readPartyDetails(dataFile(), r.key);
        edited.address1 = QStringLiteral("new road");
        QVERIFY(savePartyDetails(dataFile(), r.key, edited));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Bazaar FROM PartyDetails WHERE PartyCode = ?"), {r.key}).toInt(),
                 2);

        // The same name again is another head with the next code; no VAT type stores 0.
        e.vatType = 0;
        // The same name is not refused: it makes a second head with the next code (15), and VAT
        // type 0 is stored as 0 rather than replaced.
        const NewHeadResult again = createHead(dataFile(), e);
        QCOMPARE(again.key, 15);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT VatType FROM AccountHeads WHERE HeadCode = 15")).toInt(), 0);
        // The market-area list has three entries, and the one at index 1 has key 2.
        QCOMPARE(bazaarItems(dataFile()).size(), 3);
        QCOMPARE(bazaarItems(dataFile()).at(1).second, 2);
    }

    // Every list of heads carries a code beyond 32 bits whole: the address book's parties, the
    // heads an expense slot or a tax class may post to; the head created next follows it.
    void headListsCarryCodesBeyond32Bits() {
        ProgramFolder folder;
        // Both codes are above 2^32, so any step that kept only 32 bits would lose them.
        const qint64 party = 5000000001LL, sales = 5000000002LL;
        DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) "
                                   "VALUES (?, 7, 'WIDE TRADERS'), (?, 18, 'WIDE SALES')"),
                    {party, sales});
        // Collects each entry's key as a 64-bit value, so a cut key would show as a missing code
        // in the checks below.
        auto keys = [](const ListEntries& entries) {
            QList<qint64> out;
            for (const ListEntry& e : entries) out << e.key;
            return out;
        };
        QVERIFY(keys(addressBookParties(dataFile())).contains(party));
        QVERIFY(keys(expenseHeadEntries(dataFile())).contains(party));
        QVERIFY(keys(taxPostingHeads(dataFile())).contains(party));
        // The trading posting list is checked with the group-18 head rather than the party.
        QVERIFY(keys(tradingPostingHeads(dataFile())).contains(sales));

        NewHeadEntry e;
        e.name = QStringLiteral("WIDER CO");
        e.group = 7;
        // createHead and saveHead both take the largest code plus one, sales + 1 and then sales +
        // 2.
        QCOMPARE(createHead(dataFile(), e).key, sales + 1);
        QCOMPARE(saveHead(dataFile(), entry(QStringLiteral("WIDEST CO")), 0).key, sales + 2);
    }

    // ---- party address and batch pick ------------------------------------------------------

    void partyAddress() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("PARTY"), 7);
        addParty(head, 0, QStringLiteral("OLD"));
        setPartyAddress(dataFile(), head, QStringLiteral("  gandhi chowk, o'neil lane  "));
        QCOMPARE(readPartyDetails(dataFile(), head)->address1, QStringLiteral("GANDHI CHOWK, O'NEIL LANE"));
        const int bare = addHead(QStringLiteral("BARE"), 7);
        setPartyAddress(dataFile(), bare, QStringLiteral("X"));
        QVERIFY(!readPartyDetails(dataFile(), bare));
    }

    // The choice is the cell's number rounded half to even: 12.75 gives 13, 12.50 gives 12 and
    // 13.5 gives 14. A leading number like "7 kg" gives choice 7, but the number check wants the
    // whole cell to be a number and gives none. Text without a number gives choice 0.
    void batchValues_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("number");  // -1: not a number
        QTest::newRow("rounds up") << "12.75" << 13 << 13;
        QTest::newRow("half to even") << "12.50" << 12 << 12;
        QTest::newRow("odd half") << "13.5" << 14 << 14;
        QTest::newRow("leading number") << "7 kg" << 7 << -1;
        QTest::newRow("no number") << "abc" << 0 << -1;
    }
    void batchValues() {
        QFETCH(QString, cell);
        QFETCH(int, choice);
        QFETCH(int, number);
        QCOMPARE(batchCellChoice(cell), choice);
        QCOMPARE(batchCellNumber(cell).value_or(-1), number);
    }
};

// Only logic is tested here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAccountMasters)
#include "test_accountmasters.moc"
