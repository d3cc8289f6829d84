// Every screen a user needs is within reach. The walk presses every visible button of the main
// menu's pages, as user 1 and as any other user, and then every button of the screens' own
// menus it reached: every visible button opens something, and every registered screen is opened
// by some button (those that only a caller's hand-over opens are named with their way in).

#include "common/runstate.h"
#include "newrun.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/menu.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Screens that are menus of their own: the walk presses their buttons too.
const QStringList kOwnMenus = {QStringLiteral("DayBook"),   QStringLiteral("frmtypetrail"),
                               QStringLiteral("StockBook"), QStringLiteral("FinalAccounts"),
                               QStringLiteral("TrialBal"),  QStringLiteral("selsaletype")};

// Registered screens that no button opens by itself, with the way a user reaches them.
const QMap<QString, QString> kReachedOtherwise = {
    {QStringLiteral("frmsaleentry"), QStringLiteral("the sale menu's VAT and retail buttons")},
    {QStringLiteral("frmShowClosing"), QStringLiteral("the ledger menu's \"&Individual Group\"")},
    {QStringLiteral("frmMonthlyBal"), QStringLiteral("a head chosen in the ledger list or a trial balance")},
    {QStringLiteral("TrialBalance"), QStringLiteral("Enter on a group of the group-wise trial balance")},
    {QStringLiteral("frmDispDiff"), QStringLiteral("the detailed trial balance's difference button")},
    {QStringLiteral("frmBatch"), QStringLiteral("the batch pick of the bill screens")},
    {QStringLiteral("frmTmpProcess"), QStringLiteral("F4 on the main menu")},
    // Built, but a user has no need of them:
    {QStringLiteral("frmselpurreport"), QStringLiteral("opens only the purchase register, as \"Purchase Book\" does")},
    {QStringLiteral("frmcategory"), QStringLiteral("the sub-categories, which no screen reads")},
    {QStringLiteral("frmCate"), QStringLiteral("the older form of the category list that \"Category\" keeps")},
    {QStringLiteral("InstFyrSelection"), QStringLiteral("\"C&hange Company\" chooses the year with the company")},
};

// Visible buttons that do nothing, as the menu was drawn.
const QStringList kDoNothing = {QStringLiteral("&USER SETTINGS")};

// The name a shown screen is known by: its object name, else its class without the namespace.
QString shownName(const QDialog& d) {
    if (qobject_cast<const QPrintPreviewDialog*>(&d)) return QStringLiteral("preview");
    if (!d.objectName().isEmpty()) return d.objectName();
    return QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
}

struct Walk {
    const ScriptedDialogs dialogs;
    QStringList shown;
    QSet<QString> reached;
    QStringList problems;

    // Every screen shown is recorded and closed at once; ADMIN's password, which the users
    // screen asks of another user, is given.
    Walk() {
        setModalHook([this](QDialog& d) {
            shown << shownName(d);
            if (d.objectName() == QLatin1String("AdminPassword")) {
                if (auto* password = d.findChild<QLineEdit*>()) password->setText(kAdminPassword);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    ~Walk() { setModalHook({}); }

    // Presses the button; what it opened ("" for a box alone).
    QStringList press(QPushButton* button) {
        const qsizetype screens = shown.size();
        const qsizetype boxes = DialogScript::shown().size();
        button->click();
        QStringList opened = shown.mid(screens);
        opened.removeAll(QStringLiteral("AdminPassword"));
        if (opened.isEmpty() && DialogScript::shown().size() > boxes) opened << QString();
        for (const QString& name : opened)
            if (!name.isEmpty()) reached.insert(name);
        return opened;
    }

    void mainMenu(int user) {
        UserId = user;
        Main main;
        main.ActivateCount = 1;
        for (int page = InstallMenu; page <= OptionMenu; ++page) {
            main.Command1[page]->click();
            for (int i = 0; i < kSubButtons; ++i) {
                QPushButton* b = main.Command2[i];
                if (b->isHidden()) continue;
                const QString where = QStringLiteral("user %1, page %2, \"%3\"").arg(user).arg(page).arg(b->text());
                if (b->text().isEmpty()) problems << where + QStringLiteral(": a button without a caption");
                const QStringList opened = press(b);
                if (opened.isEmpty() && !kDoNothing.contains(b->text()))
                    problems << where + QStringLiteral(": opens nothing");
            }
        }
    }

    void ownMenus() {
        QStringList queue;
        QSet<QString> walked;
        for (const QString& name : kOwnMenus)
            if (reached.contains(name)) queue << name;
        while (!queue.isEmpty()) {
            const QString name = queue.takeFirst();
            if (walked.contains(name)) continue;
            walked.insert(name);
            std::unique_ptr<QDialog> menu = createScreen(name);
            if (!menu) {
                problems << name + QStringLiteral(": not registered");
                continue;
            }
            menu->show();
            for (QPushButton* b : menu->findChildren<QPushButton*>()) {
                const QString where = QStringLiteral("%1, \"%2\"").arg(name, b->text());
                if (!b->isVisibleTo(menu.get()) || !b->isEnabled()) {
                    problems << where + QStringLiteral(": hidden or disabled");
                    continue;
                }
                if (!menu->rect().contains(b->geometry())) problems << where + QStringLiteral(": outside the menu");
                const QStringList opened = press(b);
                if (!menu->isVisible()) {  // the menu's way out
                    menu->show();
                    continue;
                }
                if (opened.isEmpty()) problems << where + QStringLiteral(": opens nothing");
                for (const QString& o : opened)
                    if (kOwnMenus.contains(o)) queue << o;
            }
        }
    }
};

}  // namespace

class TestMenuWalk : public QObject {
    Q_OBJECT

private slots:
    void init() { clearModalClosedListeners(); }

    void everyScreenWithinReach() {
        const NewRun run;
        ProgramFolder folder;
        buildSmallBook();
        Walk walk;
        walk.mainMenu(1);
        walk.mainMenu(2);
        walk.ownMenus();
        for (const QString& name : registeredScreens()) {
            if (!walk.reached.contains(name) && !kReachedOtherwise.contains(name))
                walk.problems << name + QStringLiteral(": no visible button opens it");
        }
        for (const QString& name : kReachedOtherwise.keys())
            if (!isScreenRegistered(name)) walk.problems << name + QStringLiteral(": listed, but not registered");
        QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QLatin1Char('\n'))));
    }

    // The stock menu opens each report in the mode it needs.
    void stockMenuModes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("mode");  // StockReportMode as the screen opens; 7: left as it was
        QTest::newRow("company wise") << "cmdCompStatement"
                                      << "StockItemWisedetail" << 1;
        QTest::newRow("product wise") << "cmdProductDateWise"
                                      << "StockItemWise" << 2;
        QTest::newRow("stock valuation") << "CmdStock"
                                         << "StockItemWise" << 3;
        QTest::newRow("stock detail") << "cmdstockdetail"
                                      << "StockItemWise" << 7;
        QTest::newRow("product register") << "cmdProductRegister"
                                          << "StockItemWisedetail" << 3;
        QTest::newRow("stock summary") << "cmdStockSummary"
                                       << "StockGroupWise" << 7;
        QTest::newRow("closing-stock valuation") << "cmdCloseStock"
                                                 << "CloseStock" << 7;
    }
    void stockMenuModes() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(int, mode);
        const NewRun run;
        ProgramFolder folder;
        ScriptedScreens scripted;
        int seenMode = 0;
        scripted.onShow = [&](QDialog&) { seenMode = StockReportMode; };
        std::unique_ptr<QDialog> menu = createScreen(QStringLiteral("StockBook"));
        QVERIFY(menu);
        StockReportMode = 7;
        auto* b = menu->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(scripted.shown, QStringList{screen});
        QCOMPARE(seenMode, mode);
    }
};

QTEST_MAIN(TestMenuWalk)
#include "test_menuwalk.moc"
