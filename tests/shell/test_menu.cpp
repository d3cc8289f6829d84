/*
 * Tests Main, the menu window. Each of its five Command1 buttons builds a page of up to 13
 * Command2 sub-buttons, and a sub-button opens the screen registered under a name, setting the
 * status title (frame2) and the hand-over globals MasterTable, ListMode and SaleType first.
 * FakeScreens swaps real screens for plain named dialogs and a modal hook that records what each
 * screen saw and gives a chosen answer. Every test builds a page with a Command1 click before
 * clicking a sub-button. Quitting runs scripted answers through the backup question. A FakeScreens
 * must be declared after the Main it watches, so it is destroyed first and unhooks.
 */
#include "common/runstate.h"
#include "newrun.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "platform/settings.h"
#include "shell/login.h"
#include "shell/menu.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

// Needed so QList<MsgAnswer> can be a QTest data column in quit_data.
Q_DECLARE_METATYPE(QList<bahi::MsgAnswer>)

namespace {

// What a screen saw when it was shown: its name, the status text and the hand-over values.
struct Opened {
    QString screen;
    QString status;
    // Copies of the globals at the moment the screen was shown, so later changes do not alter the
    // record.
    QString masterTable;
    int listMode = 0;
    int saleType = 0;
};

// Registers a plain screen under each name, and records every screen shown.
class FakeScreens {
public:
    // Each factory builds an empty dialog whose object name is the registered name, which is how
    // the hook tells which screen opened.
    FakeScreens(Main& main, const QStringList& names) : names_(names) {
        for (const QString& name : names)
            registerScreen(name, [name](QWidget* parent) {
                auto screen = std::make_unique<QDialog>(parent);
                screen->setObjectName(name);
                return screen;
            });
        // The hook holds main by reference, so this object must not outlive main. Its return value
        // stands as what the screen answered.
        setModalHook([this, &main](QDialog& d) {
            opened << Opened{d.objectName(), main.frame2->title(), MasterTable, ListMode, SaleType};
            return result;
        });
    }
    // Unhooks and unregisters only the names given, so screens registered elsewhere stay. An empty
    // list registers nothing, as in quit's "without a backup screen" rows.
    ~FakeScreens() {
        setModalHook({});
        for (const QString& name : names_) unregisterScreen(name);
    }
    QList<Opened> opened;
    // Rejected by default. quit sets Accepted to mean a backup was written.
    int result = QDialog::Rejected;  // what every screen shown answers

private:
    QStringList names_;
};

// The menu shown and active, as after its first activation; false when it does not become active.
bool showActive(Main& main) {
    // Marks the first activation as done before showing, so the activation count starts where the
    // sub-button tests expect it.
    main.ActivateCount = 1;
    main.show();
    return QTest::qWaitForWindowActive(&main, kEventDeadlineMs);
}

// Hidden buttons are skipped, so the list's length is the number of buttons the current page uses.
QStringList visibleCaptions(const Main& main) {
    QStringList captions;
    for (QPushButton* b : main.Command2)
        if (!b->isHidden()) captions << b->text();
    return captions;
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT

    std::optional<NewRun> run_;  // a new run with scripted boxes, one per test function

private slots:
    void init() { run_.emplace(); }
    void cleanup() { run_.reset(); }

    void atLoad() {
        ProgramFolder folder;
        Main main;
        QCOMPARE(main.Frame1->title(), QStringLiteral("Module"));
        QCOMPARE(main.frame2->title(), QString());
        QCOMPARE(main.MenuNo, 0);
        QCOMPARE(visibleCaptions(main), QStringList{});
        QStringList captions;
        for (QPushButton* b : main.Command1) captions << b->text();
        QCOMPARE(captions, (QStringList{"&INSTALL", "&ENTRY", "&REPORT", "&OPTION", "&QUIT"}));
        // There are always 13 sub-buttons; pages only show, hide and relabel them, and at load
        // none is shown.
        QCOMPARE(main.Command2.size(), 13);
        // Covers main and sub-buttons alike; none may be auto-default, so Enter reaches the
        // focused button, as enterPressesTheFocusedButton checks.
        for (QPushButton* b : main.findChildren<QPushButton*>()) QVERIFY(!b->autoDefault());
    }

    void pages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        // The "Tag" property that dispatch reads to choose a screen.
        QTest::addColumn<QStringList>("tags");
        // The pages' specified buttons keep their places and captions; the added ones follow, in
        // capitals with an access key, and carry no tag.
        QTest::newRow("install") << int(InstallMenu) << 1 << "Install"
                                 << QStringList{"&COMPANY SETUP", "&LEDGER GROUP",     "&A/C HEADS",
                                                "COMPANY",        "CATEGORY",          "&PRODUCT",
                                                "EXPENSE &SETUP", "&TAX INSTALLATION", "UNIT INSTALLATION",
                                                "STATION",        "&HEAD INDEX",       "&DISTRICT",
                                                "SALES&MAN"}
                                 << QStringList{"InstCompanyProfile",
                                                "accountgroup",
                                                "FormAccounts",
                                                "CompInstall",
                                                "CateInstall",
                                                "Prouduct",
                                                "ProductWiseInstallation",
                                                "InstTax",
                                                "UnitInstall",
                                                "Station",
                                                "",
                                                "",
                                                ""};
        QTest::newRow("entry") << int(EntryMenu) << 1 << "Entry"
                               << QStringList{"&CASH",        "&JOURNAL",         "&PURCHASE", "&SALE",
                                              "S&ALE RETURN", "P&URCHASE RETURN", "RECEIP&T",  "I&NVOICE PRINT"}
                               << QStringList{"EntCash", "frmJournal", "EntPur", "EntSale", "", "", "", ""};
        const QStringList reportTags{"RepDayBook",
                                     "PurchaseBook",
                                     "SaleBook",
                                     "LedgerReport",
                                     "VATReport",
                                     "TrialBalance",
                                     "FinalAccounts",
                                     "Annex",
                                     "StkBk",
                                     "",
                                     "",
                                     "",
                                     ""};
        QTest::newRow("report") << int(ReportMenu) << 1 << "Report"
                                << QStringList{"BOOK",           "PURCHASE BOOK",   "SALE BOOK",
                                               "LEDGER",         "TRIAL BALANCE",   "&VAT REPORT",
                                               "STOCK BOOK",     "I&NTEREST",       "&BILL RANGE PRINT",
                                               "&PERIOD LEDGER", "&FINAL ACCOUNTS", "&ANNEXURE",
                                               "PAYMENTS &DUE"}
                                << reportTags;
        // The option page writes no tags: its buttons keep those of the pages built before.
        QTest::newRow("options of user 1")
            << int(OptionMenu) << 1 << "Options" << QStringList{"&CALCULATOR", "&NOTEPAD", "C&HANGE COMPANY"}
            << reportTags.mid(0, 3);
        // Only user 1 gets the short three-button option page; any other user gets all 13.
        QTest::newRow("options of another user")
            << int(OptionMenu) << 2 << "Options" << QStringList{"&CALCULATOR",
                                                                "&NOTEPAD",
                                                                "C&HANGE COMPANY",
                                                                "&STOCK TRANSFER",
                                                                "&USER SETTINGS",
                                                                "ADDRESS BOOK",
                                                                "BACKUP",
                                                                "&DATA BACKUP",
                                                                "&REPOSTING",
                                                                "LEDGER RE&POSTING",
                                                                "NEW FINANCIAL &YEAR",
                                                                "&BALANCE TRANSFER",
                                                                "C&LOSING STOCK"}
            << reportTags;
    }
    // Builds Install (13 buttons) and then Report before the page under test. Leftover buttons
    // must be hidden, and tags the option page does not write stay from Report. Trace: the options
    // of user 1 show 3 buttons carrying reportTags[0..2].
    void pages() {
        QFETCH(int, page);
        QFETCH(int, user);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, tags);
        ProgramFolder folder;
        UserId = user;
        Main main;
        // Set so clicks behave as after the first activation, without showing the window.
        main.ActivateCount = 1;
        main.Command1[InstallMenu]->click();  // a longer page first: its extra buttons must go
        main.Command1[ReportMenu]->click();
        main.Command1[page]->click();
        QCOMPARE(main.MenuNo, page);
        QCOMPARE(main.Frame1->title(), title);
        QCOMPARE(visibleCaptions(main), captions);
        QStringList carried;
        for (int i = 0; i < captions.size(); ++i) carried << main.Command2[i]->property("Tag").toString();
        QCOMPARE(carried, tags);
    }

    void pageFocusAndHighlight() {
        ProgramFolder folder;
        Main main;
        QVERIFY(showActive(main));
        main.Command1[InstallMenu]->click();
        main.Command1[EntryMenu]->setFocus();
        // The highlight (pale yellow, bold) follows the focus change, so this polls for it.
        QTRY_COMPARE_WITH_TIMEOUT(main.Command1[EntryMenu]->palette().color(QPalette::Button), QColor(250, 240, 190),
                                  kEventDeadlineMs);
        QVERIFY(main.Command1[EntryMenu]->font().bold());
        main.Command1[EntryMenu]->click();
        // The first sub-button has the focus, highlighted; the main button is back to normal.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), main.Command2[0], kEventDeadlineMs);
        QCOMPARE(main.Command2[0]->text(), QStringLiteral("&CASH"));
        QCOMPARE(main.Command2[0]->palette().color(QPalette::Button), QColor(250, 240, 190));
        QVERIFY(main.Command2[0]->font().bold());
        QCOMPARE(main.Command1[EntryMenu]->palette().color(QPalette::Button), QColor(224, 224, 224));
        QVERIFY(!main.Command1[EntryMenu]->font().bold());
        // The entry page uses 8 buttons; indexes 8 to 12 stay hidden.
        for (int i = 8; i < 13; ++i) QVERIFY(main.Command2[i]->isHidden());
        // Moving to the next sub-button moves the highlight.
        main.Command2[1]->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(main.Command2[1]->palette().color(QPalette::Button), QColor(250, 240, 190),
                                  kEventDeadlineMs);
        QCOMPARE(main.Command2[0]->palette().color(QPalette::Button), QColor(224, 224, 224));
        // Esc on a sub-button goes back to "&INSTALL".
        QTest::keyClick(main.Command2[1], Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), main.Command1[InstallMenu], kEventDeadlineMs);
    }

    void dispatch_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("screen");
        // masterTable, listMode and saleType are the globals a screen must see when shown.
        // Stations and categories open the same screen with different MasterTable values.
        QTest::addColumn<QString>("status");  // "before": left as it was
        QTest::addColumn<QString>("masterTable");
        QTest::addColumn<int>("listMode");
        QTest::addColumn<int>("saleType");
        QTest::newRow("company setup") << int(InstallMenu) << 0 << "EditCompanyprofile"
                                       << "Company Setup"
                                       << "" << 0 << 0;
        QTest::newRow("account heads") << int(InstallMenu) << 2 << "frmdisplist"
                                       << "Account Heads"
                                       << "" << 4 << 0;
        QTest::newRow("product companies") << int(InstallMenu) << 3 << "frmCompInstall"
                                           << "Company/Category"
                                           << "" << 0 << 0;
        QTest::newRow("categories") << int(InstallMenu) << 4 << "frmMaincategory"
                                    << "Category"
                                    << "category" << 0 << 0;
        QTest::newRow("products") << int(InstallMenu) << 5 << "frmProdmast"
                                  << "Product Installation Setup"
                                  << "" << 1 << 0;
        QTest::newRow("tax classes") << int(InstallMenu) << 7 << "TaxSetup"
                                     << "Tax Installation"
                                     << "" << 0 << 0;
        QTest::newRow("stations") << int(InstallMenu) << 9 << "frmMaincategory"
                                  << "before"
                                  << "MastStation" << 0 << 0;
        QTest::newRow("sale") << int(EntryMenu) << 3 << "PopSaleEntry"
                              << "Sale"
                              << "" << 0 << 0;
        QTest::newRow("sale return") << int(EntryMenu) << 4 << "frmSaleReturnEntry"
                                     << "Sale Return"
                                     << "" << 0 << 1;
        QTest::newRow("receipts") << int(EntryMenu) << 6 << "frmReceipts"
                                  << ""
                                  << "" << 0 << 0;
        QTest::newRow("book") << int(ReportMenu) << 0 << "DayBook"
                              << "before"
                              << "" << 0 << 0;
        QTest::newRow("purchase book") << int(ReportMenu) << 1 << "frmpurchaserepor"
                                       << "Purchase Book"
                                       << "" << 0 << 0;
        QTest::newRow("trial balance") << int(ReportMenu) << 4 << "frmTrialGroupWise"
                                       << "VAT REPORT"
                                       << "" << 0 << 0;
        QTest::newRow("VAT report") << int(ReportMenu) << 5 << "VAT1Reports"
                                    << "Trial Balance"
                                    << "" << 0 << 0;
        QTest::newRow("stock book") << int(ReportMenu) << 6 << "StockBook"
                                    << "Final Accounts"
                                    << "" << 0 << 0;
        QTest::newRow("range print") << int(ReportMenu) << 8 << "frmPrintRange"
                                     << "before"
                                     << "" << 0 << 0;
        QTest::newRow("address book") << int(OptionMenu) << 5 << "frmaddressbook"
                                      << "Address Book"
                                      << "" << 0 << 0;
        QTest::newRow("'BackUp' opens the users") << int(OptionMenu) << 6 << "frmcreatuser"
                                                  << "Create New User"
                                                  << "" << 0 << 0;
        QTest::newRow("the blank one the backup") << int(OptionMenu) << 7 << "frmBackUp"
                                                  << "BackUp"
                                                  << "" << 0 << 0;
        QTest::newRow("'&Reposting'") << int(OptionMenu) << 8 << "frmBalTranf"
                                      << "before"
                                      << "" << 0 << 0;
        QTest::newRow("new year") << int(OptionMenu) << 10 << "InstFyrCreate"
                                  << "before"
                                  << "" << 0 << 0;
        QTest::newRow("head index") << int(InstallMenu) << 10 << "AcHdIndex"
                                    << "Head Index"
                                    << "" << 0 << 0;
        QTest::newRow("districts") << int(InstallMenu) << 11 << "frmDistt"
                                   << "District"
                                   << "" << 0 << 0;
        QTest::newRow("salesmen") << int(InstallMenu) << 12 << "frmsaleman"
                                  << "Salesman"
                                  << "" << 0 << 0;
        QTest::newRow("invoices") << int(EntryMenu) << 7 << "invoice"
                                  << "Invoice Print"
                                  << "" << 0 << 0;
        QTest::newRow("interest") << int(ReportMenu) << 7 << "Interest"
                                  << "before"
                                  << "" << 0 << 0;
        QTest::newRow("period ledger") << int(ReportMenu) << 9 << "LedgerReport"
                                       << "before"
                                       << "" << 0 << 0;
        QTest::newRow("final accounts") << int(ReportMenu) << 10 << "FinalAccounts"
                                        << "Final Accounts"
                                        << "" << 0 << 0;
        QTest::newRow("annexure") << int(ReportMenu) << 11 << "Annexture"
                                  << "Annexure"
                                  << "" << 0 << 0;
        QTest::newRow("payments due") << int(ReportMenu) << 12 << "PaymentDue1"
                                      << "Payments Due"
                                      << "" << 0 << 0;
        QTest::newRow("stock transfer") << int(OptionMenu) << 3 << "frmStockTranf"
                                        << "before"
                                        << "" << 0 << 0;
        QTest::newRow("ledger reposting") << int(OptionMenu) << 9 << "frmReposting"
                                          << "before"
                                          << "" << 0 << 0;
        QTest::newRow("balance transfer") << int(OptionMenu) << 11 << "frmBalTranf"
                                          << "before"
                                          << "" << 0 << 0;
        QTest::newRow("closing-stock processing") << int(OptionMenu) << 12 << "FinalProcessing"
                                                  << "before"
                                                  << "" << 0 << 0;
    }
    // The test runs the same click twice. The first time the screen is unregistered and nothing
    // changes at all. The second time a fake is registered, and the hand-over values and the
    // status are checked as the screen saw them.
    void dispatch() {
        QFETCH(int, page);
        QFETCH(int, button);
        QFETCH(QString, screen);
        QFETCH(QString, status);
        QFETCH(QString, masterTable);
        QFETCH(int, listMode);
        QFETCH(int, saleType);
        ProgramFolder folder;
        // A user other than 1, so the option page shows all its buttons.
        UserId = 2;
        Main main;
        main.ActivateCount = 1;
        main.Command1[page]->click();
        // A known status text, so "before" rows can show that the click left it alone.
        main.frame2->setTitle(QStringLiteral("before"));

        // Not built yet: the button does nothing at all.
        unregisterScreen(screen);
        main.Command2[button]->click();
        QCOMPARE(main.frame2->title(), QStringLiteral("before"));
        // Without a registered screen, even the globals are left untouched.
        QVERIFY(MasterTable.isEmpty() && ListMode == 0 && SaleType == 0);

        FakeScreens screens(main, {screen});
        // Set to a wrong caption so the check below proves that showing a screen rewrites it.
        main.setWindowTitle(QStringLiteral("stale"));
        main.Command2[button]->click();
        QCOMPARE(screens.opened.size(), 1);
        const Opened& seen = screens.opened.first();
        QCOMPARE(seen.screen, screen);
        QCOMPARE(seen.status, status);
        QCOMPARE(seen.masterTable, masterTable);
        QCOMPARE(seen.listMode, listMode);
        QCOMPARE(seen.saleType, saleType);
        // The status text stays after the screen has closed, and the caption was written anew.
        QCOMPARE(main.frame2->title(), status);
        // Goes from 1 to 2 over the shown screen.
        QCOMPARE(main.ActivateCount, 2);
        // The caption starts with the company, its year and the user in brackets.
        QVERIFY(main.windowTitle().startsWith(QStringLiteral("DEMO TRADING COMPANY (2007-2008)     [ADMIN]")));
    }

    // USER SETTINGS opens nothing even with frmcreatuser and frmStockTranf registered. A hidden
    // button with no row opens nothing and leaves the status as it was.
    void buttonsThatOpenNothing() {
        ProgramFolder folder;
        UserId = 2;
        Main main;
        main.ActivateCount = 1;
        FakeScreens screens(main, {QStringLiteral("frmStockTranf"), QStringLiteral("frmcreatuser")});
        main.Command1[OptionMenu]->click();
        main.frame2->setTitle(QStringLiteral("before"));
        main.Command2[4]->click();  // "&USER SETTINGS"
        main.Command1[EntryMenu]->click();
        main.Command2[8]->click();  // hidden, and no row in the table
        QVERIFY(screens.opened.isEmpty());
        QCOMPARE(main.frame2->title(), QStringLiteral("before"));
        // The report page's "Purchase Book" opens only while its button carries the tag PurchaseBook.
        FakeScreens purchaseBook(main, {QStringLiteral("frmpurchaserepor")});
        main.Command1[ReportMenu]->click();
        // With another tag, Purchase Book opens nothing, although frmpurchaserepor is registered.
        main.Command2[1]->setProperty("Tag", QStringLiteral("other"));
        main.Command2[1]->click();
        QVERIFY(purchaseBook.opened.isEmpty());
    }

    void screenThatCannotLoad() {
        ProgramFolder folder;
        Main main;
        main.ActivateCount = 1;
        // A factory that throws a database error while the screen loads.
        registerScreen(QStringLiteral("DayBook"), [](QWidget*) -> std::unique_ptr<QDialog> {
            throw DbError(QStringLiteral("no such table: TmpDayBook"));
        });
        main.Command1[ReportMenu]->click();
        main.Command2[0]->click();
        unregisterScreen(QStringLiteral("DayBook"));
        // Only the error's text is shown, and the run goes on.
        QCOMPARE(shownTexts(), QStringList{"no such table: TmpDayBook"});
        QVERIFY(!runEnded());
    }

    // "&QUIT" and the close box: the run ends after a backup that was written; a backup screen
    // that wrote nothing (or none at all) is said, and the user chooses.
    void quit_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("backupBuilt");
        QTest::addColumn<int>("backupResult");
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<QStringList>("opened");
        // The number of message boxes shown; 2 means the follow-up "quit without a backup"
        // question was asked.
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ended");
        const QList<MsgAnswer> yes{MsgAnswer::Yes};
        const QList<MsgAnswer> yesYes{MsgAnswer::Yes, MsgAnswer::Yes};
        const QList<MsgAnswer> yesNo{MsgAnswer::Yes, MsgAnswer::No};
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        const QStringList backup{"frmBackUp"};
        QTest::newRow("Yes: backup written, then the end") << false << true << accepted << yes << backup << 1 << true;
        QTest::newRow("Yes: no backup, quit all the same")
            << false << true << rejected << yesYes << backup << 2 << true;
        QTest::newRow("Yes: no backup, stay") << false << true << rejected << yesNo << backup << 2 << false;
        QTest::newRow("Yes without a backup screen")
            << false << false << accepted << yesNo << QStringList{} << 2 << false;
        QTest::newRow("No") << false << true << accepted << QList<MsgAnswer>{MsgAnswer::No} << QStringList{} << 1
                            << true;
        QTest::newRow("Cancel") << false << true << accepted << QList<MsgAnswer>{MsgAnswer::Cancel} << QStringList{}
                                << 1 << false;
        QTest::newRow("close box, Yes: backup written") << true << true << accepted << yes << backup << 1 << true;
        QTest::newRow("close box, Yes: no backup, stay") << true << true << rejected << yesNo << backup << 2 << false;
        QTest::newRow("close box, Cancel")
            << true << true << accepted << QList<MsgAnswer>{MsgAnswer::Cancel} << QStringList{} << 1 << false;
    }
    // Answers are queued before quitting and used in order. Trace for "Yes: no backup, stay": Yes
    // opens the backup screen, which rejects, so the second question comes and No keeps the run.
    void quit() {
        QFETCH(bool, closeBox);
        QFETCH(bool, backupBuilt);
        QFETCH(int, backupResult);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(QStringList, opened);
        QFETCH(int, questions);
        QFETCH(bool, ended);
        ProgramFolder folder;
        Main main;
        main.ActivateCount = 1;
        QSignalSpy finished(&main, &Main::runFinished);
        FakeScreens screens(main, backupBuilt ? QStringList{"frmBackUp"} : QStringList{});
        screens.result = backupResult;
        // A page is built first; MenuNo must still name it afterwards, so quitting does not change
        // the page.
        main.Command1[ReportMenu]->click();
        for (MsgAnswer a : answers) DialogScript::answer(a);
        if (closeBox) {
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main, kEventDeadlineMs));
            main.close();
            // Closing by the close box leaves the window shown only when the run did not end.
            QCOMPARE(main.isVisible(), !ended);
        } else {
            // Command1[4] is "&QUIT".
            main.Command1[4]->click();
        }
        QCOMPARE(DialogScript::shown().size(), questions);
        QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Do you want to backup?"));
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Warning);
        QCOMPARE(DialogScript::shown().first().buttons, MsgButtons::YesNoCancel);
        if (questions == 2) {
            QCOMPARE(DialogScript::shown().at(1).text,
                     QStringLiteral("No backup was made. Do you want to quit without a backup?"));
            QCOMPARE(DialogScript::shown().at(1).buttons, MsgButtons::YesNo);
        }
        QStringList seen;
        for (const Opened& o : screens.opened) seen << o.screen;
        QCOMPARE(seen, opened);
        QCOMPARE(runEnded(), ended);
        // runFinished is emitted once, and only when the run ends.
        QCOMPARE(finished.size(), ended ? 1 : 0);
        QCOMPARE(main.MenuNo, int(ReportMenu));
    }

    // Enter on a focused main button builds its page; on a focused sub-button opens its screen.
    void enterPressesTheFocusedButton() {
        ProgramFolder folder;
        Main main;
        QVERIFY(showActive(main));
        FakeScreens screens(main, {QStringLiteral("frmJournal1")});
        main.Command1[EntryMenu]->setFocus();
        QTest::keyClick(main.Command1[EntryMenu], Qt::Key_Return);
        QCOMPARE(main.MenuNo, int(EntryMenu));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), main.Command2[0], kEventDeadlineMs);
        main.Command2[1]->setFocus();
        // Key_Enter, the keypad key, opens the screen like Return does. On the entry page button 1
        // opens frmJournal1 with the status "Journal Entry Form".
        QTest::keyClick(main.Command2[1], Qt::Key_Enter);
        QCOMPARE(screens.opened.size(), 1);
        QCOMPARE(screens.opened.first().screen, QStringLiteral("frmJournal1"));
        QCOMPARE(screens.opened.first().status, QStringLiteral("Journal Entry Form"));
    }

    void outsidePrograms_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("program");
        // A message text is checked by containment, so only a telling part of it is given.
        QTest::addColumn<QString>("message");  // empty: started
        // /bin/true exists on Unix systems and ends at once, so the start succeeds.
        QTest::newRow("calculator") << 0 << "/bin/true"
                                    << "";
        QTest::newRow("notepad") << 1 << "/bin/true"
                                 << "";
        QTest::newRow("not set up") << 0 << ""
                                    << "No calculator program is set up";
        QTest::newRow("missing") << 1 << "/no/such/editor"
                                 << "/no/such/editor was not found";
        // A bare program name is refused with a message asking for a full path.
        QTest::newRow("bare name") << 0 << "true"
                                   << "full path";
    }
    void outsidePrograms() {
        QFETCH(int, button);
        QFETCH(QString, program);
        QFETCH(QString, message);
        ProgramFolder folder;
        // Button 0 (calculator) and 1 (notepad) read their program from different settings.
        setSetting(button == 0 ? keys::calculator : keys::notepad, program);
        Main main;
        main.ActivateCount = 1;
        main.Command1[OptionMenu]->click();
        main.Command2[button]->click();
        // The status is set whether or not the program starts.
        QCOMPARE(main.frame2->title(), button == 0 ? QStringLiteral("Calculator") : QStringLiteral("Notepad"));
        if (message.isEmpty()) {
            QVERIFY(shownTexts().isEmpty());
        } else {
            QCOMPARE(shownTexts().size(), 1);
            QVERIFY2(shownTexts().first().contains(message), qPrintable(shownTexts().first()));
        }
    }

    void f4OpensTheBatchCorrections() {
        ProgramFolder folder;
        Main main;
        QVERIFY(showActive(main));
        main.Command1[EntryMenu]->click();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), main.Command2[0], kEventDeadlineMs);
        FakeScreens screens(main, {QStringLiteral("frmTmpProcess")});
        // F4 on a sub-button opens frmTmpProcess.
        QTest::keyClick(main.Command2[0], Qt::Key_F4);
        QCOMPARE(screens.opened.size(), 1);
        QCOMPARE(screens.opened.first().screen, QStringLiteral("frmTmpProcess"));
        // With no control focused the form itself receives the key.
        main.Command2[0]->clearFocus();
        QTest::keyClick(&main, Qt::Key_F4);
        QCOMPARE(screens.opened.size(), 2);
    }
};

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
