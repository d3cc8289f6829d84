// Closing a year: the difference list, the new financial year with its carried balances (also
// after any of its syncs failed and the program was killed, and on a disk that fills), and the
// balance and stock transfers into the next year's file.
#include "bookdigest.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/writecause.h"
#include "copies.h"
#include "data/filecheck.h"
#include "finals/statements.h"
#include "platform/diskfiles.h"
#include "platform/enginesyncs.h"
#include "platform/programfolder.h"
#include "shell/companychoice.h"
#include "smalldisk.h"
#include "stock/itemregister.h"
#include "stock/productstocks.h"
#include "stock/stockstatement.h"
#include "stock/valuation.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/fixturerun.h"
#include "support/productbuilders.h"
#include "support/stockbuilders.h"
#include "support/yearendbuilders.h"
#include "yearend/carryforward.h"
#include "yearend/ledgerdifferences.h"
#include "yearend/newyear.h"
#include "yearend/yearendlock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kApril5(2007, 4, 5);

int registeredYears() {
    return CompInfoDb->scalar(QStringLiteral("SELECT COUNT(*) FROM finyear WHERE Company_id = ?"), {Company_id})
        .toInt();
}

// What the new year 2008-2009 says when the disk of the program folder is full.
QString diskFullMessage(const QString& folder) {
    return QStringLiteral(
               "The financial year 2008-2009 could not be created in the folder %1: the disk is full.\n"
               "Nothing was created; you can try again.")
        .arg(QDir::toNativeSeparators(folder));
}

// What attempts at the year 2008 left beside its file.
QStringList workingFilesOf2008() {
    return QDir(programFolder()).entryList({QStringLiteral(".acctsC108*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Whether another connection can start writing the file without waiting.
bool writableAtOnce(Database& db) {
    try {
        const BusyTimeout atOnce(db, 0);
        Transaction tx(db);
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

double opening(Database& db, int head) {
    return db.scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {head}).toDouble();
}

// The run goes on in the year beginning in finId, as the company and year choice puts it there.
bool switchToYear(const QString& finId) {
    const QList<YearRow> years = companyYears(Company_id);
    const auto year = std::find_if(years.begin(), years.end(), [&](const YearRow& y) { return y.finId == finId; });
    if (year == years.end()) return false;
    const ChoiceCheck choice = checkChoice({CompanyName, Company_id}, &*year);
    return choice.accepted() && switchToChoice(choice.choice).isEmpty();
}

// The trading account's closing-stock rows and its gross result as on the date, as "particular amount".
QStringList tradingClosingAndGross(const QDate& asOn) {
    buildTradingAccount(*DataDb, asOn);
    QStringList out;
    for (const StatementRow& r : tradeActRows(*DataDb))
        if (r.particular.startsWith(QStringLiteral("Closing Stock")) || r.particular.contains(QStringLiteral("Gross")))
            out << r.particular.trimmed() + QStringLiteral(" ") + QString::number(r.amount, 'f', 2);
    return out;
}

// The books of the program folder copied to books (a small disk of the test's own) and opened
// there, the rights granted; false where a file could not be copied.
bool openBooksCopiedTo(const ProgramFolder& folder, const QString& books) {
    for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(file.filePath(), QDir(books).filePath(file.fileName()))) return false;
    openFixtureRun(books);
    grantRights();
    return true;
}

}  // namespace

class TestYearClose : public QObject {
    Q_OBJECT

private slots:
    // Pairs of date and type apart, exact sums, paisa rounding, and the cell texts.
    void differenceListsUnbalancedPairs() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7);
        const int other = addHead(QStringLiteral("OTHER"), 7);
        addLedgerRow(party, 10, kApril5, 5);   // a one-sided sale row
        addLedgerRow(other, -10, kApril5, 1);  // a one-sided cash row the same day
        for (double amount : {0.1, 0.2, -0.3}) addLedgerRow(party, amount, QDate(2007, 4, 6), 3);  // balances exactly
        addLedgerRow(party, 1250, QDate(2007, 4, 7), 3);
        addLedgerRow(other, -0.01, QDate(2007, 4, 8), 4);
        addLedgerRow(other, 0.004, QDate(2007, 4, 9), 4);  // below the paisa
        const QList<LedgerDifference> rows = ledgerDifferences(*DataDb);
        QList<QStringList> cells;
        for (const LedgerDifference& d : rows) cells.append(differenceCells(d, int(cells.size()) + 1));
        QCOMPARE(cells,
                 (QList<QStringList>{{"1", "05/04/2007", "10 Cr.", "Cash"},
                                     {"2", "05/04/2007", "10 Dr.", "Sale"},
                                     {"3", "07/04/2007", "1250 Dr.", "Journal"},
                                     {"4", "08/04/2007", "0.01 Cr.", "Purchase"}}));
        QCOMPARE(differenceAmountText(-150.5), QStringLiteral("150.5 Cr."));
    }

    void yearListsRunToNextYear() {
        const QStringList years = financialYearChoices(2026);
        QCOMPARE(years.first(), QStringLiteral("2000"));
        QCOMPARE(years.last(), QStringLiteral("2027"));
        QCOMPARE(years.size(), 28);
    }

    // Every head opens the new year with its closing balance (its own group's rows), group 20 at
    // 0; the year's bills, returns, entries in progress, vouchers and Ledger are empty; the year
    // is registered once the file is whole.
    void newYearCarriesClosingBalances() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100.1);
        const int sales = addHead(QStringLiteral("SALES"), 18, -0.2);
        const int nominal = addHead(QStringLiteral("NOMINAL"), 20, 50);
        addLedgerRow(party, 0.2, kApril5, 5);
        addLedgerRow(sales, -0.1, kApril5, 5);
        addLedgerRow(nominal, 40, kApril5, 3);
        addLedgerRow(party, 999, kApril5, 3);
        DataDb->run(QStringLiteral("UPDATE Ledger SET GpCode = 9 WHERE Amount = 999"));  // another group: not carried
        for (const char* row :
             {"INSERT INTO Sale (Vrno, saletype, NetAmt) VALUES (1, 1, 10)",
              "INSERT INTO SaleReturn (Vrno, saletype, NetAmt) VALUES (1, 1, 10)",
              "INSERT INTO SaleReturnPart (Vrno, saletype, ProductId, Quantity) VALUES (1, 1, 1, 2)",
              "INSERT INTO PURCHASERETURN (Vrno, NetAmt) VALUES (1, 10)",
              "INSERT INTO PURCHASERETURNPart (Vrno, ProductId, Quantity) VALUES (1, 1, 10)",
              "INSERT INTO BillEntries (Family, BillType, Number, IsEdit, Owner) VALUES ('Sale', 1, 2, 0, 'x')",
              "INSERT INTO SalePartDraft (EntryId, Vrno, saletype, ProductId) VALUES (1, 2, 1, 1)"})
            DataDb->run(QLatin1String(row));
        const int before = registeredYears();

        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT FinYr FROM finyear WHERE FinID = '2008'")).toString(),
                 QStringLiteral("2008-2009"));
        const DbPtr next = openYearFile(2008);
        QCOMPARE(opening(*next, party), 100.3);
        QCOMPARE(opening(*next, sales), -0.3);
        QCOMPARE(opening(*next, nominal), 0.0);
        for (const char* table : {"Ledger", "Sale", "Journal", "Cash_Vouchers", "SaleReturn", "SaleReturnPart",
                                  "PURCHASERETURN", "PURCHASERETURNPart", "BillEntries", "SalePartDraft"})
            QVERIFY2(next->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() == 0,
                     table);
        QCOMPARE(next->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        const SaveResult<> again = createFinancialYear(*CompInfoDb, 2008);
        QCOMPARE(again.message, kYearAlreadyCreated);
        QCOMPARE(createFinancialYear(*CompInfoDb, 2000).message, kEarlierDatabaseMissing);
        DeleteRight = false;
        QVERIFY(!createFinancialYear(*CompInfoDb, 2009).ok());
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("acctsC109.mdb"))));
    }

    // A failed creation leaves no registered year and no file; the retry works. The balances come
    // from the year being closed (the file copied), not from the run's year.
    void failedCreationCanBeRetried() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7);
        addLedgerRow(party, 70, kApril5, 3);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        openYearFile(2008)->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrDate, Amount, GpCode, HeadCode, VrType) "
                                               "VALUES (1, '2008-05-01', 5, 7, ?, 3)"),
                                {party});
        const int before = registeredYears();
        const QString earlier = programFile(QStringLiteral("acctsC108.mdb"));
        const QByteArray earlierBytes = readFile(earlier);
        QVERIFY(writeFile(earlier, QByteArray(8192, 'x')));  // the earlier year cannot be read
        const SaveResult<> failed = createFinancialYear(*CompInfoDb, 2009);
        QCOMPARE(failed.message, unreadableFileMessage(earlier, BookFile::DataFile)
                                     + QStringLiteral("\nThe financial year 2009-2010 was not created."));
        QCOMPARE(registeredYears(), before);
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("acctsC109.mdb"))));
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral(".acctsC109*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(writeFile(earlier, earlierBytes));

        QVERIFY(createFinancialYear(*CompInfoDb, 2009).ok());
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(opening(*openYearFile(2009), party), 75.0);  // 2008's opening 70 and its row 5
    }

    // The new year stopped between its steps (a kill leaves the files as they were at that
    // moment): a half-made working file with its journal, a whole file not yet registered, a
    // registered year whose file has not taken its name. The retry completes the year once and
    // leaves no working file behind.
    void newYearStoppedBetweenStepsIsRetried_data() {
        QTest::addColumn<bool>("wholeFile");
        QTest::addColumn<bool>("registered");
        QTest::newRow("while the file was made") << false << false;
        QTest::newRow("before the registration") << true << false;
        QTest::newRow("before the file took its name") << true << true;
    }
    void newYearStoppedBetweenStepsIsRetried() {
        QFETCH(bool, wholeFile);
        QFETCH(bool, registered);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        const int before = registeredYears();
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        const QString working = programFile(QStringLiteral(".acctsC108.mdb-stopped.new"));
        if (wholeFile) {
            QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
            QVERIFY(QFile::rename(target, working));
            if (!registered) CompInfoDb->run(QStringLiteral("DELETE FROM finyear WHERE FinID = '2008'"));
        } else {
            for (const QString& path : {working, working + QStringLiteral("-journal")}) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(4096, 'x'));
            }
        }
        QCOMPARE(registeredYears(), before + (registered ? 1 : 0));
        QVERIFY(newYearRefusal(*CompInfoDb, 2008).ok());

        const SaveResult<> retry = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(retry.ok(), qPrintable(retry.message));
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(opening(*openYearFile(2008), party), 12.5);
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral(".acctsC108*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        QCOMPARE(createFinancialYear(*CompInfoDb, 2008).message, kYearAlreadyCreated);
    }

    // A registered year's working file that carries the year's mark but has a damaged page (made
    // whole, then hurt on the disk) is no year: the step throws it away and makes the year again,
    // registered once, equal to the file a lone run makes, and the year opens.
    void damagedMarkedWorkingFileIsMadeAgain() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        addLedgerRow(party, 1.25, kApril5, 3);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const int before = registeredYears();
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        const QStringList lone = bookDigest(*Database::open(target, Database::Mode::ReadOnly));
        const QString working = programFile(QStringLiteral(".acctsC108.mdb.new"));
        QVERIFY(QFile::rename(target, working));
        QVERIFY(overwriteTablePage(working, QStringLiteral("AccountHeads"), '\0'));
        QVERIFY(Database::open(working, Database::Mode::ReadOnly)->tableExists(QStringLiteral("YearMade")));

        const SaveResult<> again = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(again.ok(), qPrintable(again.message));
        QCOMPARE(registeredYears(), before);
        QCOMPARE(workingFilesOf2008(), QStringList());
        QVERIFY(switchToYear(QStringLiteral("2008")));
        QCOMPARE(bookDigest(*DataDb), lone);
        QCOMPARE(opening(*DataDb, party), 13.75);
    }

    // A previous year's book with a page damaged that the step does not rewrite (a master's): the
    // step refuses in the words an opening of that book uses, before anything is made or
    // registered; with the book whole again it makes the year a lone run makes.
    void damagedPreviousBookIsRefused() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        addLedgerRow(party, 1.25, kApril5, 3);
        const int before = registeredYears();
        const QString book = programFile(QStringLiteral("acctsC107.mdb"));
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QStringList lone = bookDigest(*Database::open(target, Database::Mode::ReadOnly));
        CompInfoDb->run(QStringLiteral("DELETE FROM finyear WHERE FinID = '2008'"));
        QVERIFY(QFile::remove(target));
        DataDb->checkpoint();
        const QByteArray whole = readFile(book);
        QVERIFY(overwriteTablePage(book, QStringLiteral("category"), '\0'));
        QString openingWords;
        forgetCheckedFiles();
        try {
            OpenDataFile();
        } catch (const DbError& e) {
            openingWords = e.message();
        }
        QVERIFY2(openingWords.startsWith(QStringLiteral("The file acctsC107.mdb is damaged (")), qPrintable(openingWords));

        const SaveResult<> refused = createFinancialYear(*CompInfoDb, 2008);
        QCOMPARE(refused.message, openingWords + QStringLiteral("\nThe financial year 2008-2009 was not created."));
        QCOMPARE(registeredYears(), before);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(workingFilesOf2008(), QStringList());

        QVERIFY(writeFile(book, whole));
        const SaveResult<> made = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(made.ok(), qPrintable(made.message));
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(bookDigest(*Database::open(target, Database::Mode::ReadOnly)), lone);
    }

    // Several complete files wait for a registered year's name (an older release gave each
    // attempt a name of its own): the newest, the last written, is put in place, whatever the
    // names; the others are cleared.
    void newestWaitingFileIsTaken_data() {
        QTest::addColumn<bool>("firstNameNewer");
        QTest::newRow("the first name newer") << true;
        QTest::newRow("the second name newer") << false;
    }
    void newestWaitingFileIsTaken() {
        QFETCH(bool, firstNameNewer);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        const QString first = programFile(QStringLiteral(".acctsC108.mdb-a.new"));
        const QString second = programFile(QStringLiteral(".acctsC108.mdb-b.new"));
        QVERIFY(QFile::rename(target, first));
        QVERIFY(QFile::copy(first, second));
        const QString newer = firstNameNewer ? first : second;
        const QString older = firstNameNewer ? second : first;
        Database::open(newer)->run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = 99 WHERE HeadCode = ?"),
                                   {party});
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto& [file, time] : {std::pair{newer, now}, std::pair{older, now.addSecs(-3600)}}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
        }

        const SaveResult<> placed = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(placed.ok(), qPrintable(placed.message));
        QCOMPARE(opening(*openYearFile(2008), party), 99.0);
        QCOMPARE(workingFilesOf2008(), QStringList());
    }

    // The year's file takes its name and its folder is synced once before the step says the
    // year is made, whether made now or put in place from an attempt stopped after the
    // registration. Where the folder's sync fails the year is not told made: a year made now
    // leaves nothing, a waiting file stays under its working name; the next step makes the year.
    void folderIsSyncedBeforeTheYearIsMade_data() {
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<int>("error");
        QTest::newRow("made now") << false << 0;
        QTest::newRow("put in place") << true << 0;
        QTest::newRow("made now, the sync failing") << false << EIO;
        QTest::newRow("put in place, the sync failing") << true << EIO;
    }
    void folderIsSyncedBeforeTheYearIsMade() {
        QFETCH(bool, waiting);
        QFETCH(int, error);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        const QString working = programFile(QStringLiteral(".acctsC108.mdb.new"));
        if (waiting) {
            QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
            QVERIFY(QFile::rename(target, working));
        }
        const int before = registeredYears();
        QStringList synced;  // at each sync of a folder, whether the year's name and the working name were taken
        replaceDiskSyncForTests([&](int fd) {
            struct stat st = {};
            if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
            synced << QStringLiteral("%1 %2").arg(nameTaken(target)).arg(nameTaken(working));
            return error;
        });
        const auto syncBack = qScopeGuard([] { replaceDiskSyncForTests({}); });
        const SaveResult<> outcome = createFinancialYear(*CompInfoDb, 2008);
        QCOMPARE(synced, QStringList{QStringLiteral("1 0")});
        QCOMPARE(registeredYears(), before + (!waiting && error == 0 ? 1 : 0));
        if (error == 0) {
            QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        } else {
            const QString cause = writeCause(error);
            QCOMPARE(outcome.message,
                     waiting ? QStringLiteral("The data file acctsC108.mdb could not take its name (%1).").arg(cause)
                             : QStringLiteral("The financial year 2008-2009 could not be created: the file could not "
                                              "take its name (%1).\nNothing was created; you can try again.")
                                   .arg(cause));
            QVERIFY(!nameTaken(target));
            QCOMPARE(workingFilesOf2008(), waiting ? QStringList{QFileInfo(working).fileName()} : QStringList());
            replaceDiskSyncForTests({});
            const SaveResult<> again = createFinancialYear(*CompInfoDb, 2008);
            QVERIFY2(again.ok(), qPrintable(again.message));
        }
        QCOMPARE(opening(*openYearFile(2008), party), 12.5);
        QCOMPARE(workingFilesOf2008(), QStringList());
    }

    // The step's working file removed by another program at each write and sync of the step on
    // it (or its journal) in turn: each run is told that its working file went away and leaves
    // nothing, or, the removal coming after the step's last, makes the year whole.
    void workingFileGoingAwayIsTold() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        const QString working = programFile(QStringLiteral(".acctsC108.mdb.new"));
        const QString wentAway = QStringLiteral(
                                     "The financial year 2008-2009 could not be created: its working file %1 went "
                                     "away while the year was being made.\nNothing was created; you can try again.")
                                     .arg(QDir::toNativeSeparators(working));
        const int before = registeredYears();
        std::atomic<int> events{0};
        int removedAt = 0;
        auto event = [&](const QString& file) {
            if (!QFileInfo(file).fileName().startsWith(QStringLiteral(".acctsC108.mdb.new"))) return;
            if (++events == removedAt) QFile::remove(working);
        };
        const EngineSyncs engine(
            [&](const QString& file) {
                event(file);
                return 0;
            },
            event);
        for (removedAt = 1;; ++removedAt) {
            events = 0;
            const SaveResult<> outcome = createFinancialYear(*CompInfoDb, 2008);
            const QByteArray name =
                QStringLiteral("removed at %1 of %2: %3").arg(removedAt).arg(events).arg(outcome.message).toLocal8Bit();
            if (removedAt > events) {
                QVERIFY2(outcome.ok(), name.constData());
                break;
            }
            QVERIFY2(outcome.message == wentAway, name.constData());
            QVERIFY2(registeredYears() == before, name.constData());
            QVERIFY2(!nameTaken(target), name.constData());
            QVERIFY2(workingFilesOf2008().isEmpty(), name.constData());
        }
        QVERIFY(removedAt > 3);
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(opening(*openYearFile(2008), party), 12.5);
    }

    // A year registered without its data file (its file gone) is made again, registered once, and
    // its opening says its file is missing; a year with anything at its file's name, a folder or
    // a link leading nowhere too, stays created.
    void registeredYearWithoutItsFile_data() {
        QTest::addColumn<QString>("atTheName");
        QTest::newRow("nothing") << "";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link leading nowhere") << "link";
    }
    void registeredYearWithoutItsFile() {
        QFETCH(QString, atTheName);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        QVERIFY(QFile::remove(target));
        if (atTheName == u"folder") QVERIFY(QDir().mkdir(target));
        if (atTheName == u"link") QVERIFY(QFile::link(programFile(QStringLiteral("nowhere.mdb")), target));
        const int before = registeredYears();
        if (!atTheName.isEmpty()) {
            QCOMPARE(newYearRefusal(*CompInfoDb, 2008).message, kYearAlreadyCreated);
            QCOMPARE(createFinancialYear(*CompInfoDb, 2008).message, kYearAlreadyCreated);
            QCOMPARE(registeredYears(), before);
            return;
        }
        const QList<YearRow> years = companyYears(Company_id);
        QCOMPARE(checkChoice({CompanyName, Company_id}, &years.last()).message,
                 missingDataFileMessage(QStringLiteral("2008-2009"), QStringLiteral("acctsC108.mdb")));
        QVERIFY(newYearRefusal(*CompInfoDb, 2008).ok());
        const SaveResult<> again = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(again.ok(), qPrintable(again.message));
        QCOMPARE(registeredYears(), before);
        QCOMPARE(opening(*openYearFile(2008), party), 12.5);
        QCOMPARE(workingFilesOf2008(), QStringList());
        QVERIFY(switchToYear(QStringLiteral("2008")));
        QCOMPARE(createFinancialYear(*CompInfoDb, 2008).message, kYearAlreadyCreated);
    }

    // Each sync of the new year's step failing in turn, the program killed right after its
    // message with its files as they are: the step says it failed (a full disk as full, naming
    // the folder) and leaves no file, or it made the year. After the crash a registered year has
    // its whole file or is made whole by the step run again, and a year not registered has no
    // file. A failed sync of the register's commit leaves that commit in the register's log,
    // which the next opening brings back: such a year is registered without its file.
    void eachSyncFailingThenKilled_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("the disk fails") << EIO;
        QTest::newRow("the disk is full") << ENOSPC;
    }
    void eachSyncFailingThenKilled() {
        QFETCH(int, error);
        int registeredWithoutFile = 0;
        int failing = 1;
        for (;; ++failing) {
            ProgramFolder folder;
            grantRights();
            const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
            const int before = registeredYears();
            resetRunState();  // the copy killed is the one program on the books
            const auto copy = startCopy(
                folder.path(), 0, {QStringLiteral("newyear-killed"), QString::number(failing), QString::number(error)});
            QVERIFY(copy->waitForFinished(60000));
            QCOMPARE(copy->exitStatus(), QProcess::CrashExit);
            QStringList printed = QString::fromLocal8Bit(copy->readAllStandardOutput()).trimmed().split(u'\n');
            const int syncs = printed.takeFirst().toInt();
            const QString told = printed.join(u'\n');
            const QByteArray name = QStringLiteral("sync %1 of %2: %3").arg(failing).arg(syncs).arg(told).toLocal8Bit();

            openFixtureRun(folder.path());  // the next opening, which reads the register's log
            grantRights();
            const QString target = programFile(QStringLiteral("acctsC108.mdb"));
            const int registered = registeredYears() - before;
            if (failing > syncs) {
                QVERIFY2(told == u"ok", name.constData());
            } else {
                QVERIFY2(told.endsWith(QStringLiteral("\nNothing was created; you can try again.")), name.constData());
                if (error == ENOSPC) QVERIFY2(told == diskFullMessage(folder.path()), name.constData());
                QVERIFY2(!QFileInfo::exists(target), name.constData());
            }
            QVERIFY2(registered == 0 || registered == 1, name.constData());
            if (registered == 0) QVERIFY2(!QFileInfo::exists(target), name.constData());
            if (!QFileInfo::exists(target)) {
                if (registered == 1) ++registeredWithoutFile;
                const SaveResult<> retry = createFinancialYear(*CompInfoDb, 2008);
                QVERIFY2(retry.ok(), qPrintable(name + ", the retry: " + retry.message));
            }
            QVERIFY2(registeredYears() == before + 1, name.constData());
            const DbPtr made = openYearFile(2008);
            QVERIFY2(made->scalar(QStringLiteral("PRAGMA integrity_check")).toString() == u"ok", name.constData());
            QVERIFY2(opening(*made, party) == 12.5, name.constData());
            QVERIFY2(workingFilesOf2008().isEmpty(), name.constData());
            if (failing > syncs) break;
        }
        QVERIFY2(failing > 10, qPrintable(QString::number(failing)));
        QVERIFY(registeredWithoutFile > 0);
    }

    // The new year on a disk that fills at each point of the step in turn, out of room or out of
    // names for files (its lock file's too): each refusal says the disk is full, naming the
    // program folder, and leaves nothing; with room enough the year is made whole.
    void fullDiskIsToldAsFull_data() {
        QTest::addColumn<bool>("names");  // else bytes
        QTest::newRow("out of room") << false;
        QTest::newRow("out of names") << true;
    }
    void fullDiskIsToldAsFull() {
        QFETCH(bool, names);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        resetRunState();
        const QString books = folder.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(books));
        SmallDisk disk(books, 16 * 1024, 64);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(QStringLiteral("No file system of its own could be mounted (%1).").arg(disk.problem())));
        QVERIFY(openBooksCopiedTo(folder, books));
        auto closeBooks = qScopeGuard([] { resetRunState(); });  // before the disk goes
        if (names) {
            // No name left for the step's lock file.
            const QStringList all = SmallDisk::takeNames(books, 0);
            const QString told = createFinancialYear(*CompInfoDb, 2008).message;
            QVERIFY2(told.contains(QStringLiteral("%1 could not be made in the program folder (the disk is full)")
                                       .arg(stepLockFile(YearEndStep::NewYear, Company_id))),
                     qPrintable(told));
            for (const QString& name : all) QFile::remove(QDir(books).filePath(name));
        }
        {
            const YearEndLock lock(YearEndStep::NewYear);  // its file is made while there is room
            QVERIFY(lock.held());
        }
        const int before = registeredYears();
        const qint64 step = QFileInfo(programFile(QStringLiteral("acctsC107.mdb"))).size() / 16;
        const QString filler = QDir(books).filePath(QStringLiteral("filler"));
        QStringList taken;
        int refusals = 0;
        for (int room = 0;; ++room) {
            QFile::remove(filler);
            for (const QString& name : std::as_const(taken)) QFile::remove(QDir(books).filePath(name));
            if (names)
                taken = SmallDisk::takeNames(books, room);
            else
                SmallDisk::fill(filler, room * step);
            const SaveResult<> made = createFinancialYear(*CompInfoDb, 2008);
            if (made.ok()) break;
            ++refusals;
            const QByteArray name = QStringLiteral("room %1: %2").arg(room).arg(made.message).toLocal8Bit();
            QVERIFY2(made.message == diskFullMessage(books), name.constData());
            QVERIFY2(registeredYears() == before, name.constData());
            QVERIFY2(!QFileInfo::exists(programFile(QStringLiteral("acctsC108.mdb"))), name.constData());
            QVERIFY2(workingFilesOf2008().isEmpty(), name.constData());
            QVERIFY2(refusals < 100, name.constData());
        }
        QVERIFY(refusals > 0);
        QCOMPARE(registeredYears(), before + 1);
        QCOMPARE(opening(*openYearFile(2008), party), 12.5);
    }

    // A disk full when a year's book is opened, or when the balances or the stock are carried
    // into it: each says the disk is full, naming the program folder, says nothing of an invalid
    // year, and leaves nothing behind; with room again each is done.
    void fullDiskAtOpeningAndCarryForward_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("the opening") << "opening";
        QTest::newRow("the balance carry-forward") << "balances";
        QTest::newRow("the stock carry-forward") << "stock";
    }
    void fullDiskAtOpeningAndCarryForward() {
        QFETCH(QString, step);
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 12.5);
        addStockProduct({.name = "RICE", .quantity = 100, .weight = 1000});
        resetRunState();
        const QString books = folder.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(books));
        SmallDisk disk(books, 16 * 1024);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(QStringLiteral("No file system of its own could be mounted (%1).").arg(disk.problem())));
        QVERIFY(openBooksCopiedTo(folder, books));
        auto closeBooks = qScopeGuard([] { resetRunState(); });  // before the disk goes
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        // The next year's book as the program leaves it once opened: in write-ahead logging.
        Database::open(programFile(QStringLiteral("acctsC108.mdb")))->useWriteAheadLog();
        forgetCheckedFiles();
        addLedgerRow(party, 7.5, kApril5, 3);
        DataDb->checkpoint();

        for (const YearEndStep lockOf : {YearEndStep::BalanceCarryForward, YearEndStep::StockCarryForward})
            QVERIFY(YearEndLock(lockOf).held());  // the steps' lock files are made while there is room
        const QString filler = QDir(books).filePath(QStringLiteral("filler"));
        const QStringList before = QDir(books).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        auto run = [&]() -> QString {
            if (step == u"balances") return transferBalances(*DataDb).message;
            if (step == u"stock") return transferStock(*DataDb).message;
            const QList<YearRow> years = companyYears(Company_id);
            const ChoiceCheck choice = checkChoice({CompanyName, Company_id}, &years.last());
            return choice.accepted() ? switchToChoice(choice.choice) : choice.message;
        };
        SmallDisk::fill(filler);
        const QString told = run();
        QVERIFY2(
            told.contains(QStringLiteral("in the folder %1: the disk is full").arg(QDir::toNativeSeparators(books))),
            qPrintable(told));
        QVERIFY2(!told.contains(kInvalidYear), qPrintable(told));
        QVERIFY(QFile::remove(filler));
        QCOMPARE(QDir(books).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

        const QString done = run();
        QVERIFY2(done.isEmpty(), qPrintable(done));
        if (step == u"opening") QCOMPARE(FinID, QStringLiteral("2008"));
        if (step == u"balances") QCOMPARE(opening(*openYearFile(2008), party), 20.0);
        if (step == u"stock")
            QCOMPARE(openYearFile(2008)->scalar(QStringLiteral("SELECT opqty FROM MastProduct")).toDouble(), 100.0);
    }

    // Balance-sheet heads carry their closing balance (all rows by code), others open at 0; a
    // missing balance-sheet head is created, its quoted name intact; a changed name is reported.
    void balanceTransferSetsNextYearOpenings() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 10);
        const int sales = addHead(QStringLiteral("SALES"), 18);
        addLedgerRow(sales, -30, kApril5, 5);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const int quoted = addHead(QStringLiteral("O'BRIEN [TRADERS]"), 4);
        addLedgerRow(party, 20.5, kApril5, 5);
        addLedgerRow(quoted, -20.5, kApril5, 5);
        DataDb->run(QStringLiteral("UPDATE Ledger SET GpCode = 9 WHERE HeadCode = ? AND Amount = 20.5"), {party});
        DataDb->run(QStringLiteral("UPDATE AccountHeads SET HeadName = 'PARTY NEW' WHERE HeadCode = ?"), {party});

        QStringList mismatches;
        int steps = 0, maximum = 0;
        TransferProgress progress;
        progress.start = [&](int m) { maximum = m; };
        progress.step = [&] { ++steps; };
        bool heldUpNoOne = true;
        progress.nameMismatch = [&](const QString& a, const QString& b) {
            mismatches << a + QLatin1Char('/') + b;
            // Told once the transfer is over: another copy could write the next year at once.
            heldUpNoOne = heldUpNoOne && writableAtOnce(*openYearFile(2008))
                && YearEndLock(YearEndStep::BalanceCarryForward).held();
        };
        QVERIFY(transferBalances(*DataDb, progress).ok());
        QCOMPARE(mismatches, QStringList{QStringLiteral("PARTY NEW/PARTY")});
        QVERIFY(heldUpNoOne);
        QCOMPARE(maximum, steps + 1);
        const DbPtr next = openYearFile(2008);
        QCOMPARE(opening(*next, party), 30.5);
        QCOMPARE(opening(*next, sales), 0.0);
        QCOMPARE(
            next->scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {quoted}).toString(),
            QStringLiteral("O'BRIEN [TRADERS]"));
        QCOMPARE(opening(*next, quoted), -20.5);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT CurBalance FROM AccountHeads WHERE HeadCode = ?"), {party})
                     .toDouble(),
                 30.5);
        QVERIFY(transferBalances(*DataDb).ok());  // twice gives the same file
        QCOMPARE(openingBalances(*openYearFile(2008)), openingBalances(*next));
    }

    void transfersWithoutNextYear() {
        ProgramFolder folder;
        grantRights();
        StockCarried carried;
        carried.products = 1;
        QVERIFY(transferStock(*DataDb, {}, &carried).ok());  // no product and no batch: nothing to carry
        QVERIFY(!carried.anything());
        addHead(QStringLiteral("PARTY"), 7, 10);
        const SaveResult<> balances = transferBalances(*DataDb);
        QCOMPARE(balances.message, kNextYearMissing);
        QVERIFY(balances.critical);
        addProduct(QStringLiteral("RICE"));
        QVERIFY(transferStock(*DataDb).message.endsWith(QStringLiteral("\rInvalid Year.")));
        DeleteRight = false;
        QCOMPARE(transferBalances(*DataDb).message, kNoBalanceTransferRight);
        QCOMPARE(transferStock(*DataDb).message, kNoStockTransferRight);
    }

    // A year's opening stock, purchases, sales and both returns carried into the next year: each
    // product opens it at its closing quantity and weight, its only batch too, and the next
    // year's stock look-up, closing stock, statement and item register start from there without
    // counting last year's returns again. A product the next year lacks is passed over.
    void stockOpensTheNextYearAtItsClosing() {
        ProgramFolder folder;
        grantRights();
        const int kg = addUnit(QStringLiteral("KG"));
        const int co = addProductCompany(QStringLiteral("GUPTA"));
        const int rice = addStockProduct({.name = "RICE", .company = co, .unit = kg, .quantity = 100, .weight = 1000});
        const int dal =
            addStockProduct({.name = "DAL", .company = co, .unit = kg, .quantity = 30, .weight = 300.5, .packing = 12});
        const qint64 dalBatch = addBatch(dal, 12, 30);
        addStockBill(StockBill::Purchase, QDate(2007, 5, 2), {{rice, 50, 500}, {dal, 11, 110.25}});
        addStockBill(StockBill::Sale, QDate(2007, 6, 1), {{rice, 15, 150}});
        addStockBill(StockBill::SaleReturn, QDate(2007, 6, 10), {{rice, 2, 20}});
        addStockBill(StockBill::PurchaseReturn, QDate(2007, 7, 1), {{rice, 10, 100}});
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        addStockProduct({.name = "OIL", .company = co, .unit = kg, .quantity = 5, .weight = 5});

        StockCarried carried;
        QVERIFY(transferStock(*DataDb, {}, &carried).ok());
        QCOMPARE(carried.products, 2);
        QCOMPARE(carried.batches, 1);
        QVERIFY(carried.batchesLeft.isEmpty());
        QVERIFY(transferStock(*DataDb, {}, &carried).ok());  // twice gives the same file

        QVERIFY(switchToYear(QStringLiteral("2008")));

        auto closings = [](const QDate& asOn) {
            QStringList out;
            for (const ProductClosing& p : closingStockAsOn(*DataDb, asOn))
                out << QStringLiteral("%1 %2 %3").arg(p.name).arg(p.quantity).arg(p.weight);
            return out;
        };
        const QStringList carriedClosings{"RICE 127 1270", "DAL 41 410.75"};
        QCOMPARE(closings(QDate(2008, 4, 1)), carriedClosings);
        QCOMPARE(closings(QDate(2009, 3, 31)), carriedClosings);
        RateBasis = 2;
        QCOMPARE(GetProductStock(*DataDb, rice, RateBasis).quantity, 127.0);
        QCOMPARE(GetProductStock(*DataDb, rice, RateBasis).weight, 1270.0);

        QCOMPARE(buildStockStatement(*DataDb, co, 0, StockMeasure::Weight, QDate(2009, 3, 31)), 2);
        QStringList statement;
        Statement rows =
            DataDb->query(QStringLiteral("SELECT ProudctName, Opening, Closing FROM TmpStkDetails ORDER BY rowid"));
        while (rows.next())
            statement << QStringLiteral("%1 %2 %3").arg(rows.toText(0)).arg(rows.toDouble(1)).arg(rows.toDouble(2));
        QCOMPARE(statement, (QStringList{"DAL 410.75 410.75", "RICE 1270 1270"}));

        buildItemRegister(*DataDb, rice, QDate(2008, 4, 1), QDate(2009, 3, 31), StockMeasure::Quantity);
        Statement first = DataDb->query(QStringLiteral("SELECT opstk, clstk FROM stkitemdetail_result ORDER BY vrdt"));
        QVERIFY(first.next());
        QCOMPARE(first.toDouble(0), 127.0);
        QCOMPARE(first.toDouble(1), 127.0);

        Statement batch = DataDb->query(
            QStringLiteral("SELECT Cases, Pieces, opnqty FROM MastProductDetails WHERE BatchId = ?"), {dalBatch});
        QVERIFY(batch.next());
        QCOMPARE((QList<double>{batch.toDouble(0), batch.toDouble(1), batch.toDouble(2)}), (QList<double>{3, 5, 41}));
    }

    // The new year starts without the closing-stock lines and valuation of the year before (the
    // rates remembered per item name stay): its trading account shows no closing stock until the
    // new year is valued, and its opening stock is the quantity the old year valued, returns in.
    void newYearStartsUnvalued() {
        ProgramFolder folder;
        grantRights();
        const int rice = addStockProduct({.name = "RICE", .quantity = 100});
        const int oil = addStockProduct({.name = "OIL", .quantity = 20});
        addStockBill(StockBill::PurchaseReturn, QDate(2008, 2, 10), {{rice, 1, 0}});
        addStockBill(StockBill::SaleReturn, QDate(2008, 3, 1), {{oil, 8, 0}});
        const QList<ValuationRow> valued = runValuation(*DataDb);
        QVERIFY(saveValuationRate(*DataDb, QStringLiteral("RICE"), 40, 3960).ok());
        QVERIFY(saveValuationRate(*DataDb, QStringLiteral("OIL"), 80, 2240).ok());
        const QStringList oldYear{"Closing Stock ( RICE ) -3960.00", "Closing Stock ( OIL ) -2240.00",
                                  "Gross Profit 6200.00"};
        QCOMPARE(tradingClosingAndGross(QDate(2008, 3, 31)), oldYear);
        DataDb->run(QStringLiteral("INSERT INTO tmpProcess (particulars, balance) VALUES ('RICE', 99)"));
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        QVERIFY(transferStock(*DataDb).ok());
        QCOMPARE(tradingClosingAndGross(QDate(2008, 3, 31)), oldYear);  // the old year keeps its own

        QVERIFY(switchToYear(QStringLiteral("2008")));
        QCOMPARE(tradingClosingAndGross(QDate(2009, 3, 31)), QStringList{"Gross Profit 0.00"});
        for (const char* table : {"ClosingStock", "StockValuation", "tmpProcess"})
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) == 0, table);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RateType")), 2);
        for (const ValuationRow& row : valued)
            QCOMPARE(
                DataDb->scalar(QStringLiteral("SELECT opqty FROM MastProduct WHERE ProductName = ?"), {row.particulars})
                    .toDouble(),
                row.weight);

        // Valued in the new year, its own lines are the closing stock (OIL at its remembered amount).
        runValuation(*DataDb);
        QCOMPARE(tradingClosingAndGross(QDate(2009, 3, 31)), QStringList{"Gross Profit 0.00"});
        QVERIFY(saveValuationRate(*DataDb, QStringLiteral("RICE"), 40, 3960).ok());
        QCOMPARE(tradingClosingAndGross(QDate(2009, 3, 31)), oldYear);
    }

    // A product's only batch carries the product's closing stock in cases and pieces; batches
    // that share a product are left as they were, as is every other column.
    void stockTransferCarriesBatches() {
        ProgramFolder folder;
        grantRights();
        const int rice = addProduct(QStringLiteral("RICE"), 41);
        const int dal = addProduct(QStringLiteral("DAL"), 7);
        const int oil = addProduct(QStringLiteral("OIL"), 9);
        const qint64 riceBatch = addBatch(rice, 12, 1);
        const qint64 dalBatch = addBatch(dal, 0, 1);
        const qint64 oilA = addBatch(oil, 6, 2);
        addBatch(oil, 6, 3);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const DbPtr next = openYearFile(2008);
        next->run(QStringLiteral("UPDATE MastProductDetails SET salerate = 4.5"));

        StockCarried carried;
        QVERIFY(transferStock(*DataDb, {}, &carried).ok());
        QCOMPARE(carried.batchesLeft.size(), 2);
        auto batch = [&](qint64 id) {
            Statement q = next->query(
                QStringLiteral("SELECT Cases, Pieces, opnqty, salerate FROM MastProductDetails WHERE BatchId = ?"),
                {id});
            q.next();
            return QList<double>{q.toDouble(0), q.toDouble(1), q.toDouble(2), q.toDouble(3)};
        };
        QCOMPARE(batch(riceBatch), (QList<double>{3, 5, 41, 4.5}));
        QCOMPARE(batch(dalBatch), (QList<double>{0, 7, 7, 4.5}));
        QCOMPARE(batch(oilA), (QList<double>{0, 0, 2, 4.5}));
    }
};

QTEST_MAIN(TestYearClose)
#include "test_yearclose.moc"
