#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/filecheck.h"
#include "data/filenames.h"
#include "data/install.h"
#include "data/schema.h"
#include "platform/diskfiles.h"
#include "platform/passwords.h"
#include "platform/programfolder.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bahi;
using namespace bahi::test;

Q_DECLARE_METATYPE(bahi::InstallStep)

namespace {

InstallOptions optionsFor(const QString& folder) {
    InstallOptions options;
    options.folder = folder;
    options.adminPassword = QStringLiteral("x");
    options.finId = 2010;
    options.templatesFolder = QString::fromUtf8(BAHI_REPORTS_DIR);
    return options;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The folder holds a complete install: the register and the data file open through every
// check, with the company, ADMIN and the built-in rows, and nothing is left aside.
void verifyComplete(const QString& folder) {
    resetRunState();
    forgetCheckedFiles();
    setProgramFolder(folder);
    OpenCompInfo();
    QVERIFY(CompInfoDb->scalar(QStringLiteral("SELECT 1 FROM CompanyProfile WHERE Company_id = 1")).isValid());
    DataFileName = QStringLiteral("acctsC110.mdb");
    OpenDataFile();
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("bahi.ini"))));
    QVERIFY(!QDir(folder).entryList({QStringLiteral("*.rpt")}).isEmpty());
    QCOMPARE(QDir(folder).entryList({QStringLiteral(".*.install*")}, QDir::Files | QDir::Hidden), QStringList());
    resetRunState();
}

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void dataFileNames_data() {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("finId");
        QTest::addColumn<QString>("name");
        QTest::newRow("3 in 2007") << 3 << "2007"
                                   << "acctsC307.mdb";
        QTest::newRow("12 in 2010") << 12 << "2010"
                                    << "acctsC1210.mdb";
        QTest::newRow("1 in 2012") << 1 << "2012"
                                   << "acctsC112.mdb";
        QTest::newRow("no company") << 0 << "2007"
                                    << "";
        QTest::newRow("negative company") << -3 << "2007"
                                          << "";
        QTest::newRow("path in the year") << 1 << "/../x"
                                          << "";
        QTest::newRow("two digits") << 1 << "07"
                                    << "";
    }
    void dataFileNames() {
        QFETCH(int, company);
        QFETCH(QString, finId);
        QFETCH(QString, name);
        if (name.isEmpty())
            QVERIFY_THROWS_EXCEPTION(DbError, dataFileNameFor(company, finId));
        else {
            QCOMPARE(dataFileNameFor(company, finId), name);
            // The name read back gives its company and the year's last two digits.
            const std::optional<DataFileParts> parts = parseDataFileName(name);
            QVERIFY(parts);
            QCOMPARE(parts->company, company);
            QCOMPARE(parts->year, finId.right(2));
        }
    }

    // Names of any other form are no data file's.
    void otherNamesAreNoDataFiles() {
        for (const char* name : {"compinfo.mdb", "acctsC007.mdb", "acctsC17.mdb", "acctsC107.mdb.new", ".acctsC107.mdb",
                                 "acctsC1.mdb"})
            QVERIFY2(!parseDataFileName(QString::fromLatin1(name)), name);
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
            return DataDb
                ->scalar(QStringLiteral("SELECT group_concat(GpCode) FROM (SELECT GpCode FROM AccountGps "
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
        Statement st =
            CompInfoDb->query(QStringLiteral("SELECT Superuser, Password, Pedit, Pdelete "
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
        QVERIFY_THROWS_EXCEPTION(
            DbError, CompInfoDb->run(QStringLiteral("INSERT INTO CompanyProfilePart (Superuser) VALUES ('admin')")));
    }

    // An install killed at any step leaves no register, and running it again completes the
    // folder; once complete, a further install changes nothing.
    void killedInstallIsRepeated_data() {
        QTest::addColumn<InstallStep>("killedAfter");
        QTest::newRow("after the settings") << InstallStep::Settings;
        QTest::newRow("after the templates") << InstallStep::Templates;
        QTest::newRow("while the data file is aside") << InstallStep::DataFileBuilt;
        QTest::newRow("after the data file") << InstallStep::DataFileInPlace;
        QTest::newRow("while the register is aside") << InstallStep::RegisterBuilt;
    }
    void killedInstallIsRepeated() {
        QFETCH(InstallStep, killedAfter);
        QTemporaryDir dir;
        const pid_t child = ::fork();
        if (child == 0) {
            InstallOptions options = optionsFor(dir.path());
            options.afterStep = [killedAfter](InstallStep step) {
                if (step == killedAfter) ::kill(::getpid(), SIGKILL);
            };
            try {
                installProgramFolder(options);
            } catch (...) {}
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("compinfo.mdb"))));

        installProgramFolder(optionsFor(dir.path()));
        verifyComplete(dir.path());
        const QByteArray registerBytes = fileDigest(dir.filePath(QStringLiteral("compinfo.mdb")));
        QVERIFY_THROWS_EXCEPTION(InstallError, installProgramFolder(optionsFor(dir.path())));
        QCOMPARE(fileDigest(dir.filePath(QStringLiteral("compinfo.mdb"))), registerBytes);
    }

    // What an older release's killed install left, a register without its company, is built
    // anew; a register of another program, or a file in the data file's place that is not a
    // whole data file of ours, stops the install before it writes anything.
    void leftoversAreFinishedOrRefused_data() {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("finished");
        QTest::newRow("empty register") << "empty register" << true;
        QTest::newRow("register without a company") << "register without company" << true;
        QTest::newRow("register of another program") << "foreign register" << false;
        QTest::newRow("empty data file") << "empty data file" << false;
        QTest::newRow("data file of another program") << "foreign data file" << false;
    }
    void leftoversAreFinishedOrRefused() {
        QFETCH(QString, leftover);
        QFETCH(bool, finished);
        QTemporaryDir dir;
        const QString reg = dir.filePath(QStringLiteral("compinfo.mdb"));
        const QString data = dir.filePath(QStringLiteral("acctsC110.mdb"));
        const QString file = leftover.endsWith(u"register") ? reg : data;
        if (leftover.startsWith(u"empty")) {
            QVERIFY(writeFile(file, {}));
        } else if (leftover == u"register without company") {
            DbPtr db = Database::open(reg, Database::Mode::Create);
            db->execScript(
                QStringLiteral("CREATE TABLE CompanyProfile (Company_id INTEGER PRIMARY KEY, CompanyName TEXT);"
                               "CREATE TABLE finyear (slno INTEGER PRIMARY KEY, Company_id INTEGER)"));
        } else {
            DbPtr db = Database::open(file, Database::Mode::Create);
            db->execScript(QStringLiteral("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')"));
        }
        const QByteArray before = fileDigest(file);
        if (finished) {
            installProgramFolder(optionsFor(dir.path()));
            verifyComplete(dir.path());
        } else {
            QVERIFY_THROWS_EXCEPTION(InstallError, installProgramFolder(optionsFor(dir.path())));
            QCOMPARE(fileDigest(file), before);
            QCOMPARE(QFile::exists(reg), file == reg);
        }
    }

    // Each file is on the disk before it takes its name in the folder, and each name is on the
    // disk before the next file is placed, the register's last. A name that cannot be put on the
    // disk stops the install, its file not in place and nothing left aside; the install run again
    // completes the folder.
    void placedFilesAreOnTheDisk_data() {
        QTest::addColumn<QString>("failingName");  // the name whose folder sync fails; empty for none
        QTest::newRow("every name on the disk") << QString();
        QTest::newRow("the settings") << "bahi.ini";
        QTest::newRow("a template")
            << QDir(QString::fromUtf8(BAHI_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}).last();
        QTest::newRow("the data file") << "acctsC110.mdb";
        QTest::newRow("the register") << "compinfo.mdb";
    }
    void placedFilesAreOnTheDisk() {
        QFETCH(QString, failingName);
        QTemporaryDir dir;
        QStringList filesSynced;         // the names the files had when they were synced
        QList<QStringList> folderSyncs;  // the names in the folder at each of its syncs
        QStringList namedUnsynced;       // names a file took before it was synced
        replaceDiskSyncForTests([&](int fd) {
            struct stat st = {};
            if (::fstat(fd, &st) != 0) return errno;
            if (!S_ISDIR(st.st_mode)) {
                filesSynced << QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))).fileName();
                return 0;
            }
            const QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
            for (const QString& name : names)
                if ((folderSyncs.isEmpty() || !folderSyncs.last().contains(name))
                    && !filesSynced.contains(QStringLiteral(".%1.install").arg(name)))
                    namedUnsynced << name;
            const bool fails = names.contains(failingName)
                               && (folderSyncs.isEmpty() || !folderSyncs.last().contains(failingName));
            folderSyncs << names;
            return fails ? EIO : 0;
        });
        const auto syncBack = qScopeGuard([] { replaceDiskSyncForTests({}); });
        if (failingName.isEmpty()) {
            installProgramFolder(optionsFor(dir.path()));
        } else {
            try {
                installProgramFolder(optionsFor(dir.path()));
                QFAIL("the install went on past a name that was not on the disk");
            } catch (const InstallError& e) {
                QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Could not move %1 into place: %2")
                                          .arg(dir.filePath(failingName), QString::fromLocal8Bit(std::strerror(EIO))));
            }
            QVERIFY(!QFile::exists(dir.filePath(failingName)));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("compinfo.mdb"))));
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".*.install*")}, QDir::Files | QDir::Hidden),
                     QStringList());
            replaceDiskSyncForTests({});
            installProgramFolder(optionsFor(dir.path()));
            verifyComplete(dir.path());
            return;
        }
        // Each sync of the folder finds one name more than the one before, its file synced
        // under its name aside before; the last finds the whole folder, the register last.
        QCOMPARE(namedUnsynced, QStringList());
        const QStringList placed = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(folderSyncs.size(), placed.size());
        for (qsizetype i = 0; i < folderSyncs.size(); ++i) QCOMPARE(folderSyncs[i].size(), i + 1);
        QCOMPARE(folderSyncs.last(), placed);
        QVERIFY(!folderSyncs[folderSyncs.size() - 2].contains(QStringLiteral("compinfo.mdb")));
        verifyComplete(dir.path());
    }

    // The register (users' password hashes), the data file and the settings are readable by
    // their owner only.
    void installedFilesArePrivate() {
        QTemporaryDir dir;
        installProgramFolder(optionsFor(dir.path()));
        for (const char* name : {"compinfo.mdb", "acctsC110.mdb", "bahi.ini"})
            QCOMPARE(modeOf(dir.filePath(QLatin1String(name))), mode_t(0600));
        DbPtr data = Database::open(dir.filePath(QStringLiteral("acctsC110.mdb")));
        QCOMPARE(data->scalar(QStringLiteral("PRAGMA application_id")).toInt(), kDataFileApplicationId);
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
        QVERIFY(verifyPassword(
            QStringLiteral("NEW ONE"),
            reg->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = 1")).toString()));

        // An empty password or one of blanks only is refused, first or new, and nothing is laid down.
        options.folder = dir.filePath(QStringLiteral("other"));
        for (const QString& password : {QString(), QStringLiteral("   "), QStringLiteral("\t ")}) {
            options.adminPassword = password;
            QVERIFY_THROWS_EXCEPTION(InstallError, installProgramFolder(options));
            QVERIFY_THROWS_EXCEPTION(InstallError, setAdminPassword(dir.path(), password));
        }
        QVERIFY(!QFile::exists(options.folder));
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
            if (!tool.waitForFinished(60000)) {
                tool.kill();
                tool.waitForFinished(60000);
                return -1;  // did not end
            }
            return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        };
        QCOMPARE(runTool({folder}, " Two words \n"), 0);
        QCOMPARE(runTool({folder}, "other\n"), 1);
        DbPtr reg = Database::open(QDir(folder).filePath(QStringLiteral("compinfo.mdb")));
        Statement st =
            reg->query(QStringLiteral("SELECT id, Superuser, Password, Pedit, Pdelete "
                                      "FROM CompanyProfilePart ORDER BY id"));
        QStringList names;
        while (st.next()) {
            names << st.toText(1);
            QVERIFY(verifyPassword(QStringLiteral(" two WORDS "), st.toText(2)));
            QVERIFY(st.toBool(3) && st.toBool(4));
        }
        QCOMPARE(names, (QStringList{"ADMIN", "OFFICE"}));

        QCOMPARE(runTool({QStringLiteral("--admin-password"), folder}, "changed\n"), 0);
        QVERIFY(verifyPassword(
            QStringLiteral("changed"),
            reg->scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = 1")).toString()));
    }

    void olderFileGainsMissingColumns() {
        QTemporaryDir dir;
        DbPtr db = Database::open(dir.filePath(QStringLiteral("old.mdb")), Database::Mode::Create);
        db->execScript(
            QStringLiteral("CREATE TABLE AccountHeads (HeadCode INTEGER PRIMARY KEY, HeadName TEXT);"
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
