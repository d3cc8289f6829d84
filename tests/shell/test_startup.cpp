#include "common/databasefiles.h"
#include "common/runstate.h"
#include "newrun.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/duesticker.h"
#include "shell/login.h"
#include "shell/menu.h"
#include "shell/screens/compseledialog.h"
#include "shell/screens/frmlogin.h"
#include "shell/screens/instfyrselection.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Works the company dialog, the login and the change of year as they open, one step at a time:
//   "OK", "Cancel"            the company dialog's buttons
//   "pick:NAME"               chooses a company in the company dialog
//   "year:N"                  chooses the N-th year (from 0) in the company or year dialog
//   "login:NAME:PASSWORD"     a try at the login
//   "loginCancel"             the login's Cancel
//   "ok", "cancel"            the year dialog's buttons
// A screen takes steps until it has closed; what it has not used goes to the next screen.
// With realLoops, each screen runs its own modal loop (exec) and takes its steps from inside it.
class StepScript {
public:
    explicit StepScript(QStringList steps, bool realLoops = false) : steps_(std::move(steps)), realLoops_(realLoops) {
        setModalHook([this](QDialog& d) { return work(d); });
    }
    ~StepScript() { setModalHook({}); }
    QStringList shown;  // the screens shown, in order
    QStringList left() const { return steps_; }

private:
    int work(QDialog& d) {
        shown << d.objectName();
        auto closed = std::make_shared<bool>(false);
        QObject::connect(&d, &QDialog::finished, &d, [closed] { *closed = true; });
        auto takeSteps = [this, &d, closed] {
            while (!*closed && !runEnded() && !steps_.isEmpty()) step(d, steps_.takeFirst(), *closed);
        };
        if (!realLoops_) {
            takeSteps();
            return d.result();
        }
        QTimer::singleShot(0, &d, takeSteps);
        return d.exec();
    }

    static void step(QDialog& d, const QString& step, const bool& closed) {
        const QStringList parts = step.split(u':');
        if (auto* c = qobject_cast<Comp_Sele_Dialog*>(&d)) {
            if (parts[0] == u"OK")
                c->cmdOK->click();
            else if (parts[0] == u"Cancel")
                c->cmdCancel->click();
            else if (parts[0] == u"pick")
                clickRow(c->List1, c->List1->row(c->List1->findItems(parts[1], Qt::MatchExactly).value(0)));
            else if (parts[0] == u"year")
                c->ListBox->setCurrentRow(parts[1].toInt());
            else
                QFAIL(qPrintable(QStringLiteral("no step %1 in the company dialog").arg(step)));
        } else if (auto* l = qobject_cast<frmLogin*>(&d)) {
            if (parts[0] == u"login") {
                l->txtUserName->setCurrentIndex(l->txtUserName->findText(parts[1]));
                l->txtPassword->setText(parts[2]);
                l->cmdOK->click();
                if (LoginOk) QVERIFY(QTest::qWaitFor([&closed] { return closed; }, kEventDeadlineMs));
            } else if (parts[0] == u"loginCancel") {
                l->cmdCancel->click();
            } else {
                QFAIL(qPrintable(QStringLiteral("no step %1 in the login").arg(step)));
            }
        } else if (auto* y = qobject_cast<InstFyrSelection*>(&d)) {
            if (parts[0] == u"ok")
                y->btnok->click();
            else if (parts[0] == u"cancel")
                y->btncancel->click();
            else if (parts[0] == u"year")
                y->ListBox->setCurrentRow(parts[1].toInt());
            else
                QFAIL(qPrintable(QStringLiteral("no step %1 in the year dialog").arg(step)));
        } else {
            d.reject();
        }
    }

    QStringList steps_;
    bool realLoops_;
};

const QString kLogin = QStringLiteral("login:ADMIN:") + kAdminPassword;

// A second company (2, "SECOND CO") with the year 2008 and, when asked for, its data file.
void addSecondCompany(bool withDataFile) {
    CompInfoDb->run(QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName) VALUES (2, 'SECOND CO')"));
    CompInfoDb->run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (2, '2008', '2008-2009')"));
    if (withDataFile)
        QVERIFY(
            QFile::copy(programFile(QStringLiteral("acctsC107.mdb")), programFile(QStringLiteral("acctsC208.mdb"))));
}

// The state of a program that has just started: the register and the data file are not open.
void asAtStart() {
    resetRunState();
    forgetCheckedFiles();
    resetRunEnd();
    resetLoginCounters();
}

QString openDataFile() { return DataDb ? QFileInfo(DataDb->path()).fileName() : QString(); }

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

    std::optional<NewRun> run_;  // a new run with scripted boxes, one per test function

private slots:
    void init() { run_.emplace(); }
    void cleanup() { run_.reset(); }

    void startUp_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("realLoops");
        QTest::newRow("a good login opens the data file")
            << "" << QStringList{"OK", kLogin} << QList<MsgAnswer>{} << QStringList{} << false << false;
        QTest::newRow("missing data file, then farewell")
            << "missing file" << QStringList{"OK", "Cancel"} << QList<MsgAnswer>{}
            << QStringList{missingDataFileMessage("2007-2008", "acctsC107.mdb"), "Thank you, Good Bye....."} << true
            << false;
        QTest::newRow("farewell refused, then accepted")
            << "" << QStringList{"Cancel", "Cancel"} << QList<MsgAnswer>{MsgAnswer::Cancel, MsgAnswer::Ok}
            << QStringList{"Thank you, Good Bye.....", "Thank you, Good Bye....."} << true << false;
        QTest::newRow("farewell refused, then a login")
            << "" << QStringList{"Cancel", "OK", kLogin} << QList<MsgAnswer>{MsgAnswer::Cancel}
            << QStringList{"Thank you, Good Bye....."} << false << false;
        QTest::newRow("three refused passwords")
            << "" << QStringList{"OK", "login:ADMIN:a", "login:ADMIN:b", "login:ADMIN:c", kLogin} << QList<MsgAnswer>{}
            << QStringList{kInvalidPasswordMessage, kInvalidPasswordMessage, kInvalidPasswordMessage,
                           kNotValidUserMessage}
            << true << false;
        QTest::newRow("login cancelled") << "" << QStringList{"OK", "loginCancel"} << QList<MsgAnswer>{}
                                         << QStringList{kByeMessage} << true << false;
        QTest::newRow("register without a company")
            << "no company" << QStringList{} << QList<MsgAnswer>{} << QStringList{noCompanyMessage()} << true << false;
        QTest::newRow("damaged data file") << "damaged file" << QStringList{"OK", kLogin} << QList<MsgAnswer>{}
                                           << QStringList{"could not be opened"} << true << false;
        QTest::newRow("no register") << "no register" << QStringList{} << QList<MsgAnswer>{}
                                     << QStringList{"compinfo.mdb"} << true << false;
        // Files that are not ours, not whole or not writable are named at start; the run ends.
        QTest::newRow("empty data file") << "empty file" << QStringList{"OK", kLogin} << QList<MsgAnswer>{}
                                         << QStringList{"The file acctsC107.mdb is empty"} << true << false;
        QTest::newRow("data file of another program")
            << "foreign file" << QStringList{"OK", kLogin} << QList<MsgAnswer>{}
            << QStringList{"The file acctsC107.mdb is not a data file of this program"} << true << false;
        QTest::newRow("read-only data file") << "read-only file" << QStringList{"OK", kLogin} << QList<MsgAnswer>{}
                                             << QStringList{"is read-only"} << true << false;
        QTest::newRow("damaged register") << "damaged register" << QStringList{} << QList<MsgAnswer>{}
                                          << QStringList{"The file compinfo.mdb is damaged"} << true << false;
        QTest::newRow("read-only program folder") << "read-only register" << QStringList{} << QList<MsgAnswer>{}
                                                  << QStringList{"The program folder"} << true << false;
        // The same through the screens' own modal loops.
        QTest::newRow("a good login, modal loops")
            << "" << QStringList{"OK", kLogin} << QList<MsgAnswer>{} << QStringList{} << false << true;
        QTest::newRow("farewell, modal loops") << "" << QStringList{"Cancel"} << QList<MsgAnswer>{}
                                               << QStringList{"Thank you, Good Bye....."} << true << true;
        QTest::newRow("login cancelled, modal loops")
            << "" << QStringList{"OK", "loginCancel"} << QList<MsgAnswer>{} << QStringList{kByeMessage} << true << true;
    }

    void startUp() {
        QFETCH(QString, setup);
        QFETCH(QStringList, steps);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, ended);
        QFETCH(bool, realLoops);
        ProgramFolder folder;
        if (setup == u"missing file") QVERIFY(QFile::remove(folder.file(QStringLiteral("acctsC107.mdb"))));
        if (setup == u"no company") CompInfoDb->run(QStringLiteral("DELETE FROM CompanyProfile"));
        asAtStart();
        if (setup == u"damaged file") {
            QFile file(folder.file(QStringLiteral("acctsC107.mdb")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        if (setup == u"no register") QVERIFY(QFile::remove(folder.file(QStringLiteral("compinfo.mdb"))));
        const QString data = folder.file(QStringLiteral("acctsC107.mdb"));
        if (setup == u"empty file") QVERIFY(QFile::resize(data, 0));
        if (setup == u"foreign file") {
            QVERIFY(QFile::remove(data));
            Database::open(data, Database::Mode::Create)->execScript(QStringLiteral("CREATE TABLE notes (body TEXT)"));
        }
        if (setup == u"read-only file") QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner));
        if (setup == u"damaged register") {
            QVERIFY(overwriteTablePage(folder.file(QStringLiteral("compinfo.mdb")), QStringLiteral("CompanyProfile"),
                                       '\x5a'));
        }
        if (setup == u"read-only register")
            QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        for (MsgAnswer a : answers) DialogScript::answer(a);

        StepScript script(steps, realLoops);
        Main main;
        QSignalSpy finished(&main, &Main::runFinished);
        QCOMPARE(main.windowTitle(), QString());
        if (!runEnded()) main.activateForm();

        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QStringList shown = shownTexts();
        QCOMPARE(shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(shown.at(i).contains(messages.at(i)), qPrintable(shown.at(i)));
        QCOMPARE(runEnded(), ended);
        QVERIFY(script.left().isEmpty() || ended);
        if (ended) {
            // Without a register the form ends the run while it loads, before the spy listens.
            QCOMPARE(finished.size(), setup.contains(u"register") ? 0 : 1);
            QVERIFY(!main.Timer1->isActive());
            return;
        }
        // The run has its company, year, user and data file, and the ticker runs.
        QCOMPARE(Company_id, 1);
        QCOMPARE(CompanyName, QStringLiteral("DEMO TRADING COMPANY"));
        QCOMPARE(FinID, QStringLiteral("2007"));
        QCOMPARE(FinYr, QStringLiteral("2007-2008"));
        QCOMPARE(FinYearSlno.toInt(), 1);
        QCOMPARE(DataFileName, QStringLiteral("acctsC107.mdb"));
        QCOMPARE(openDataFile(), QStringLiteral("acctsC107.mdb"));
        QCOMPARE(UserId, 1);
        QVERIFY(main.Timer1->isActive());
        QCOMPARE(main.Timer1->interval(), 160);
        QVERIFY(finished.isEmpty());
        // The dialog and the login each made the form active again, which wrote the caption.
        QVERIFY(main.ActivateCount >= 2);
        QVERIFY2(main.windowTitle().startsWith(QStringLiteral("DEMO TRADING COMPANY (2007-2008)     [ADMIN]")
                                               + QString(20, u' ') + QStringLiteral("Login on ")),
                 qPrintable(main.windowTitle()));
        QCOMPARE(main.lblconame->text(), QStringLiteral("DEMO TRADING COMPANY (2007-2008)"));
    }

    void companyDialogLists() {
        ProgramFolder folder;
        // Company 2 has three years, company 3 none.
        CompInfoDb->run(
            QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName) VALUES (2, 'B CO'), (3, 'C CO')"));
        CompInfoDb->run(
            QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES "
                           "(2, '2009', '2009-2010'), (2, '2007', '2007-2008'), (2, '2010', '2010-2011')"));
        Comp_Sele_Dialog dialog;
        QCOMPARE(dialog.List1->count(), 3);
        QCOMPARE(dialog.List1->currentRow(), 0);
        QCOMPARE(dialog.List1->item(1)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(dialog.ListBox->count(), 1);
        QCOMPARE(dialog.ListBox->currentRow(), 0);

        clickRow(dialog.List1, 2);
        QCOMPARE(dialog.ListBox->count(), 0);
        QVERIFY(dialog.NoYearFlag);
        dialog.cmdOK->click();
        QCOMPARE(shownTexts(), QStringList{kNoYearMessage});

        QTest::keyClick(dialog.List1, Qt::Key_Up);  // a move of the keyboard chooses as a click does
        QStringList years;
        for (int i = 0; i < dialog.ListBox->count(); ++i) years << dialog.ListBox->item(i)->text();
        QCOMPARE(years, (QStringList{"2009-2010", "2007-2008", "2010-2011"}));
        QCOMPARE(dialog.ListBox->currentRow(), 0);
        QCOMPARE(dialog.YearSlnos.size(), 3);

        // Merely choosing another company, or a refused OK, leaves the run's company.
        DialogScript::clearShown();
        dialog.cmdOK->click();  // company 2 has no data file for 2009
        QCOMPARE(shownTexts(), QStringList{missingDataFileMessage("2009-2010", "acctsC209.mdb")});
        QCOMPARE(Company_id, 1);
        QCOMPARE(CompanyName, QStringLiteral("DEMO TRADING COMPANY"));
        QCOMPARE(DataFileName, QStringLiteral("acctsC107.mdb"));
        QCOMPARE(FinID, QStringLiteral("2007"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // Company 2's year 2007 has no file either; its name follows the company and the year.
        QCOMPARE(dataFileNameFor(12, QStringLiteral("2010")), QStringLiteral("acctsC1210.mdb"));
    }

    void doubleClickChoosesTheCompany() {
        ProgramFolder folder;
        // A second year without its data file, selected before the double-click: the
        // double-click lists the company's years again and goes on with the first.
        CompInfoDb->run(
            QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (1, '2008', '2008-2009')"));
        asAtStart();
        OpenCompInfo();
        StepScript script({kLogin});
        Comp_Sele_Dialog dialog;
        dialog.ListBox->setCurrentRow(1);
        emit dialog.List1->itemDoubleClicked(dialog.List1->item(0));
        QVERIFY(shownTexts().isEmpty());
        QCOMPARE(script.shown, QStringList{"frmLogin"});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Company_id, 1);
        QCOMPARE(DataFileName, QStringLiteral("acctsC107.mdb"));
        QCOMPARE(FinYr, QStringLiteral("2007-2008"));
        QCOMPARE(UserId, 1);
    }

    void changeOfCompany_data() {
        QTest::addColumn<bool>("secondFile");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("ended");
        QTest::newRow("Cancel keeps the company")
            << true << QStringList{"pick:SECOND CO", "Cancel"} << QStringList{} << 1 << false;
        QTest::newRow("refused choice, then Cancel")
            << false << QStringList{"pick:SECOND CO", "OK", "Cancel"}
            << QStringList{missingDataFileMessage("2008-2009", "acctsC208.mdb")} << 1 << false;
        QTest::newRow("accepted") << true << QStringList{"pick:SECOND CO", "OK", kLogin} << QStringList{} << 2 << false;
        QTest::newRow("login cancelled ends the run")
            << true << QStringList{"pick:SECOND CO", "OK", "loginCancel"} << QStringList{kByeMessage} << 2 << true;
    }
    void changeOfCompany() {
        QFETCH(bool, secondFile);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(int, company);
        QFETCH(bool, ended);
        ProgramFolder folder;
        addSecondCompany(secondFile);
        Main main;
        main.ActivateCount = 1;  // started already
        QSignalSpy finished(&main, &Main::runFinished);
        main.Command1[OptionMenu]->click();
        QCOMPARE(main.Command2[2]->text(), QStringLiteral("C&HANGE COMPANY"));
        main.frame2->setTitle(QStringLiteral("before"));
        StepScript script(steps);
        main.Command2[2]->click();

        QCOMPARE(shownTexts(), messages);  // in change mode Cancel asks nothing
        QVERIFY(ChangeCompanyMode);
        QCOMPARE(main.frame2->title(), QStringLiteral("before"));
        QCOMPARE(runEnded(), ended);
        QCOMPARE(finished.size(), ended ? 1 : 0);
        QCOMPARE(Company_id, company);
        if (ended) return;
        const bool changed = company == 2;
        QCOMPARE(CompanyName, changed ? QStringLiteral("SECOND CO") : QStringLiteral("DEMO TRADING COMPANY"));
        QCOMPARE(FinID, changed ? QStringLiteral("2008") : QStringLiteral("2007"));
        QCOMPARE(FinYr, changed ? QStringLiteral("2008-2009") : QStringLiteral("2007-2008"));
        QCOMPARE(DataFileName, changed ? QStringLiteral("acctsC208.mdb") : QStringLiteral("acctsC107.mdb"));
        // The new company's data file is the one the next screen works on.
        QCOMPARE(openDataFile(), DataFileName);
        QVERIFY(main.windowTitle().startsWith(CompanyName + QStringLiteral(" (") + FinYr + u')'));
    }

    void changeOfCompanyToADamagedFile() {
        ProgramFolder folder;
        addSecondCompany(true);
        {
            QFile file(folder.file(QStringLiteral("acctsC208.mdb")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        Main main;
        main.ActivateCount = 1;
        main.Command1[OptionMenu]->click();
        StepScript script({"pick:SECOND CO", "OK", kLogin});
        main.Command2[2]->click();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first().contains(QStringLiteral("acctsC208.mdb")));
        QVERIFY(!runEnded());
        QCOMPARE(Company_id, 1);
        QCOMPARE(DataFileName, QStringLiteral("acctsC107.mdb"));
        QCOMPARE(openDataFile(), QStringLiteral("acctsC107.mdb"));
        QVERIFY(main.windowTitle().startsWith(QStringLiteral("DEMO TRADING COMPANY (2007-2008)")));
    }

    void changeOfYear_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("finYr");
        QTest::newRow("to the next year") << true << QStringList{"year:1", "ok"} << QStringList{} << "2008-2009";
        QTest::newRow("file missing") << false << QStringList{"year:1", "ok", "cancel"}
                                      << QStringList{missingDataFileMessage("2008-2009", "acctsC108.mdb")}
                                      << "2007-2008";
        QTest::newRow("Cancel") << true << QStringList{"year:1", "cancel"} << QStringList{} << "2007-2008";
    }
    void changeOfYear() {
        QFETCH(bool, withFile);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, finYr);
        ProgramFolder folder;
        CompInfoDb->run(
            QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (1, '2008', '2008-2009')"));
        if (withFile)
            QVERIFY(QFile::copy(folder.file(QStringLiteral("acctsC107.mdb")),
                                folder.file(QStringLiteral("acctsC108.mdb"))));
        StepScript script(steps);
        // No menu path opens the change of year: it is a registered screen of its own.
        QVERIFY(openScreen(QStringLiteral("InstFyrSelection")));
        QCOMPARE(script.shown, QStringList{"InstFyrSelection"});
        QCOMPARE(shownTexts(), messages);
        QCOMPARE(FinYr, finYr);
        const bool changed = finYr != u"2007-2008";
        QCOMPARE(FinID, changed ? QStringLiteral("2008") : QStringLiteral("2007"));
        QCOMPARE(FinYearSlno.toInt(), changed ? 2 : 1);
        QCOMPARE(DataFileName, changed ? QStringLiteral("acctsC108.mdb") : QStringLiteral("acctsC107.mdb"));
        QCOMPARE(openDataFile(), DataFileName);
        QCOMPARE(Company_id, 1);
    }

    void duesTicker() {
        ProgramFolder folder;
        DataDb->run(
            QStringLiteral("INSERT INTO PaymentDue (partyname, f3) VALUES ('RAM & CO', 1500.5), "
                           "('NIL DUE', 0), ('', 20), (NULL, 7)"));
        Main main;
        main.ActivateCount = 1;
        const QString full = QStringLiteral(" ( RAM & CO Rs/- 1500.5 ) (  Rs/- 20 ) (  Rs/- 7 )");
        main.tickTicker();
        QCOMPARE(main.Label11->text(), full.mid(1) + full.left(1));
        main.tickTicker();
        QCOMPARE(main.Label11->text(), full.mid(2) + full.left(2));
        // Built once: later changes of the table do not reach the ticker.
        DataDb->run(QStringLiteral("DELETE FROM PaymentDue"));
        for (int i = 2; i < full.size(); ++i) main.tickTicker();
        QCOMPARE(main.Label11->text(), full);

        // Holding a mouse button on the ticker stops it; letting go starts it again.
        main.Timer1->start();
        QTest::mousePress(main.Label11, Qt::LeftButton);
        QVERIFY(!main.Timer1->isActive());
        QTest::mouseRelease(main.Label11, Qt::LeftButton);
        QVERIFY(main.Timer1->isActive());
    }

    void tickerWithoutDues_data() {
        QTest::addColumn<bool>("dataFile");
        QTest::newRow("no dues") << true;
        QTest::newRow("no data file open") << false;
    }
    void tickerWithoutDues() {
        QFETCH(bool, dataFile);
        ProgramFolder folder;
        if (!dataFile) DataDb.reset();
        Main main;
        main.ActivateCount = 1;
        QElapsedTimer sinceFirstTick;
        sinceFirstTick.start();
        main.tickTicker();
        QCOMPARE(main.Label11->text(), QString());
        auto* dues = main.findChild<DuesTicker*>();
        QVERIFY(dues);
        QCOMPARE(dues->reads(), 1);
        if (dataFile) {
            // An empty ticker does not read at every tick, only once its pause of ten seconds is
            // over. Ticks that a loaded machine spread over longer than that cannot show it, and
            // are passed over; the ticker's label is emptied for the reread below, as such ticks
            // may have read the dues already.
            constexpr int kPauseMs = 10000;
            DataDb->run(QStringLiteral("INSERT INTO PaymentDue (partyname, f3) VALUES ('A', 1)"));
            for (int i = 0; i < 5; ++i) main.tickTicker();
            if (sinceFirstTick.elapsed() < kPauseMs) {
                QCOMPARE(main.Label11->text(), QString());
                QCOMPARE(dues->reads(), 1);
            }
            main.Label11->clear();
            const int readsBefore = dues->reads();
            dues->setRereadAfter(0);
            main.tickTicker();
            QCOMPARE(main.Label11->text(), QStringLiteral("( A Rs/- 1 ) "));
            QCOMPARE(dues->reads(), readsBefore + 1);
        }
        QVERIFY(shownTexts().isEmpty());
    }

    // While another copy holds the data file, the ticker's read gives up at once (the window
    // does not wait out the busy timeout) and tries again after the pause.
    void tickerNeverWaitsOnALock() {
        ProgramFolder folder;
        // In write-ahead logging a writer never keeps readers out; in the rollback journal it does.
        // The mode changes before the row is saved: a save into the log starts the connection's
        // worker, whose own connection would keep the file in that mode.
        DataDb->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        DataDb->run(QStringLiteral("INSERT INTO PaymentDue (partyname, f3) VALUES ('A', 1)"));
        DataDb->setBusyTimeout(600000);  // a wait would hold the test for ten minutes
        const DbPtr other = Database::open(DataDb->path());
        other->run(QStringLiteral("BEGIN EXCLUSIVE"));
        Main main;
        main.ActivateCount = 1;
        main.tickTicker();
        QCOMPARE(main.Label11->text(), QString());
        QCOMPARE(DataDb->busyTimeout(), 600000);
        other->run(QStringLiteral("ROLLBACK"));
        auto* dues = main.findChild<DuesTicker*>();
        dues->setRereadAfter(0);
        main.tickTicker();
        QCOMPARE(main.Label11->text(), QStringLiteral("( A Rs/- 1 ) "));
        QVERIFY(shownTexts().isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
