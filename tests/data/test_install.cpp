#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/install.h"
#include "data/schema.h"
#include "platform/passwords.h"
#include "support/fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void dataFileNames_data() {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("finId");
        QTest::addColumn<QString>("name");
        QTest::newRow("3 in 2007") << 3 << "2007" << "acctsC307.mdb";
        QTest::newRow("12 in 2010") << 12 << "2010" << "acctsC1210.mdb";
        QTest::newRow("1 in 2012") << 1 << "2012" << "acctsC112.mdb";
        QTest::newRow("no company") << 0 << "2007" << "";
        QTest::newRow("negative company") << -3 << "2007" << "";
        QTest::newRow("path in the year") << 1 << "/../x" << "";
        QTest::newRow("two digits") << 1 << "07" << "";
    }
    void dataFileNames() {
        QFETCH(int, company);
        QFETCH(QString, finId);
        QFETCH(QString, name);
        if (name.isEmpty())
            QVERIFY_THROWS_EXCEPTION(DbError, dataFileNameFor(company, finId));
        else
            QCOMPARE(dataFileNameFor(company, finId), name);
    }

    void financialYearOfADate() {
        QCOMPARE(financialYearOf(QDate(2008, 3, 31)), 2007);
        QCOMPARE(financialYearOf(QDate(2008, 4, 1)), 2008);
    }

    void installedFolderHoldsEverything() {
        ProgramFolder folder;
        for (const TableDef& t : dataFileTables()) QVERIFY2(DataDb->tableExists(t.name), qPrintable(t.name));
        for (const ViewDef& v : dataFileViews()) QVERIFY2(DataDb->tableExists(v.name), qPrintable(v.name));
        for (const TableDef& t : registerTables()) QVERIFY2(CompInfoDb->tableExists(t.name), qPrintable(t.name));

        auto count = [](const QString& sql) { return DataDb->scalar(sql).toInt(); };
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AccountGps WHERE GpCode BETWEEN 1 AND 26 "
                                      "AND GpCat IN (1, 2, 3)")),
                 26);
        // The final accounts read group 18 as the trading account, group 17 as the profit and loss
        // account and every other group as the balance sheet; the sections agree with that, and
        // group 20, whose balances are not carried forward, is no balance-sheet group.
        auto codesOf = [](int section) {
            return DataDb->scalar(QStringLiteral("SELECT group_concat(GpCode) FROM (SELECT GpCode FROM AccountGps "
                                                 "WHERE GpCat = ? ORDER BY GpCode)"),
                                  {section})
                .toString();
        };
        QCOMPARE(codesOf(1), QStringLiteral("18"));
        QCOMPARE(codesOf(2), QStringLiteral("17,20"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AccountGps WHERE GpCat = 3")), 23);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadCode IN (1, 6) AND GpCode = 3")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ExpenSetup e JOIN AccountHeads h "
                                      "ON h.HeadCode = e.Expposting WHERE e.Expid BETWEEN 1 AND 8")),
                 8);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM UserSetting WHERE SetId IN (5, 7)")), 2);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM MastBazaar")) > 0);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM salesman")) > 0);
        QVERIFY(QFile::exists(folder.file(QStringLiteral("bahi.ini"))));

        // ADMIN with both rights; the password is kept only as a hash, and compares ignoring case.
        Statement st = CompInfoDb->query(QStringLiteral("SELECT Superuser, Password, Pedit, Pdelete "
                                                        "FROM CompanyProfilePart WHERE id = 1"));
        QVERIFY(st.next());
        QCOMPARE(st.toText(0), QStringLiteral("ADMIN"));
        QVERIFY(!st.toText(1).contains(kAdminPassword, Qt::CaseInsensitive));
        QVERIFY(verifyPassword(kAdminPassword.toLower(), st.toText(1)));
        QVERIFY(!verifyPassword(QStringLiteral("wrong"), st.toText(1)));
        QVERIFY(st.toBool(2) && st.toBool(3));
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT FinYr FROM finyear WHERE Company_id = 1")).toString(),
                 QStringLiteral("2007-2008"));

        // Two users cannot share a name, whatever the case.
        QVERIFY_THROWS_EXCEPTION(DbError, CompInfoDb->run(QStringLiteral(
                                              "INSERT INTO CompanyProfilePart (Superuser) VALUES ('admin')")));
    }

    void installRefusesToOverwrite() {
        QTemporaryDir dir;
        InstallOptions options;
        options.folder = dir.path();
        options.adminPassword = QStringLiteral("x");
        options.finId = 2010;
        installProgramFolder(options);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("acctsC110.mdb"))));
        QVERIFY_THROWS_EXCEPTION(InstallError, installProgramFolder(options));

        setAdminPassword(dir.path(), QStringLiteral("new one"));
        DbPtr reg = Database::open(dir.filePath(QStringLiteral("compinfo.mdb")));
        QVERIFY(verifyPassword(QStringLiteral("NEW ONE"),
                               reg->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = 1")).toString()));

        options.folder = dir.filePath(QStringLiteral("other"));
        options.adminPassword.clear();
        QVERIFY_THROWS_EXCEPTION(InstallError, installProgramFolder(options));
    }

    // The install tool as ./run calls it: the first password on standard input serves ADMIN and
    // OFFICE, the user who reaches the option page's screens; a second run changes nothing.
    void installToolLaysDownAFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("program"));
        auto runTool = [&](const QStringList& args, const QByteArray& input) {
            QProcess tool;
            tool.start(QString::fromUtf8(BAHI_INSTALL_TOOL), args);
            tool.write(input);
            tool.closeWriteChannel();
            tool.waitForFinished(60000);
            return tool.exitCode();
        };
        QCOMPARE(runTool({folder}, " Two words \n"), 0);
        QCOMPARE(runTool({folder}, "other\n"), 1);
        DbPtr reg = Database::open(QDir(folder).filePath(QStringLiteral("compinfo.mdb")));
        Statement st = reg->query(QStringLiteral("SELECT id, Superuser, Password, Pedit, Pdelete "
                                                 "FROM CompanyProfilePart ORDER BY id"));
        QStringList names;
        while (st.next()) {
            names << st.toText(1);
            QVERIFY(verifyPassword(QStringLiteral(" two WORDS "), st.toText(2)));
            QVERIFY(st.toBool(3) && st.toBool(4));
        }
        QCOMPARE(names, (QStringList{"ADMIN", "OFFICE"}));

        QCOMPARE(runTool({QStringLiteral("--admin-password"), folder}, "changed\n"), 0);
        QVERIFY(verifyPassword(QStringLiteral("changed"),
                               reg->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = 1")).toString()));
    }

    void olderFileGainsMissingColumns() {
        QTemporaryDir dir;
        DbPtr db = Database::open(dir.filePath(QStringLiteral("old.mdb")), Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE AccountHeads (HeadCode INTEGER PRIMARY KEY, HeadName TEXT);"
                                      "INSERT INTO AccountHeads VALUES (1, 'KEPT')"));
        ensureDataFileSchema(*db);
        QVERIFY(db->columnExists(QStringLiteral("AccountHeads"), QStringLiteral("OpnBalance")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = 1")).toString(),
                 QStringLiteral("KEPT"));
    }

    void openingFollowsTheRunState() {
        ProgramFolder folder;
        DbPtr first = DataDb;
        Statement rows = DataDb->query(QStringLiteral("SELECT HeadName FROM AccountHeads ORDER BY HeadCode"));
        QVERIFY(rows.next());
        OpenDataFile();
        QVERIFY(DataDb != first);  // a fresh connection; the old one lives while someone holds it
        first.reset();
        QVERIFY(rows.next());  // rows opened before the second opening still read
        QVERIFY(!rows.toText(0).isEmpty());
        DataFileName = QStringLiteral("acctsC199.mdb");
        QVERIFY_THROWS_EXCEPTION(DbError, OpenDataFile());
        QVERIFY(DataDb);  // the handle keeps its previous value
        DataFileName = QStringLiteral("../compinfo.mdb");
        QVERIFY_THROWS_EXCEPTION(DbError, OpenDataFile());
    }
};

QTEST_APPLESS_MAIN(TestInstall)
#include "test_install.moc"
