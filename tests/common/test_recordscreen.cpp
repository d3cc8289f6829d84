/*
 * Tests RecordScreen, the shared toolbar and entry logic of record screens, through DocScreen, a
 * small subclass over a Doc(Vrno, Name) table in a database opened once in a temporary folder.
 * DocScreen registers its fields, grid, toolbar buttons and record keys with the base and
 * overrides the hooks: show_form, saveRecord and deleteRecord touch Doc, and the abandon and
 * showFound hooks record the keys the base hands them. The tests drive the base by button_status,
 * txtStatus, clicks and key presses, then read the enabled states, captions, stored rows and
 * recorded keys. Message and input boxes are scripted per test function, and init resets the
 * rights, FromLedger and the rows 2, 5 and 9 before each test.
 */
#include "common/runstate.h"
#include "common/screens/recordscreen.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "support/screentest.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Maps each role to a short token that serves as the button's object name and first caption and as
// the key of the expected strings in buttonModes_data. Iteration follows the map's key order.
const std::map<ToolRole, QString> kRoleTokens = {
    {ToolRole::Add, "add"},      {ToolRole::Edit, "edit"}, {ToolRole::Delete, "del"},    {ToolRole::Find, "find"},
    {ToolRole::Exit, "exit"},    {ToolRole::Print, "prn"}, {ToolRole::Browse, "browse"}, {ToolRole::LineOk, "ok"},
    {ToolRole::Product, "prod"}, {ToolRole::View, "view"},
};

// The roles a family's table switches somewhere.
QList<ToolRole> rolesOf(const ModeTable& table) {
    // A role is listed once, as soon as any row of the family's table sets it to something other
    // than Keep in either look or otherwise. The break stops the scan of the rows for that role.
    QList<ToolRole> roles;
    for (const auto& [role, token] : kRoleTokens)
        for (const ModeRow& row : table.rows)
            if (row.look.at(role) != Switch::Keep || row.otherwise.at(role) != Switch::Keep) {
                roles << role;
                break;
            }
    return roles;
}

// A small record screen over the table Doc(Vrno, Name): a number box, a name box (opened and
// shut by txtStatus), a total box (computed) and one toolbar button per role of the family.
class DocScreen : public RecordScreen {
public:
    // Table and key default to Doc and Vrno. DayScreen passes Day and VrDate, so Find and browsing
    // search that table instead.
    explicit DocScreen(ScreenFamily family, const QString& table = QStringLiteral("Doc"),
                       const QString& key = QStringLiteral("Vrno"))
        : RecordScreen(family) {
        auto* row = new QHBoxLayout(this);
        number = new QLineEdit(this);
        name = new QLineEdit(this);
        total = new QLineEdit(this);
        grid = new QTableWidget(this);
        row->addWidget(number);
        row->addWidget(name);
        row->addWidget(total);
        row->addWidget(grid);
        // Only the roles the family's table switches get a widget, so button(role) is null on
        // families that lack a role. The four Browse buttons are, in order, first, previous, next
        // and last (see browse_data).
        for (ToolRole role : rolesOf(modes())) {
            if (role == ToolRole::Browse) {
                QPushButton* b[4];
                for (int i = 0; i < 4; ++i) {
                    b[i] = new QPushButton(QStringLiteral("b%1").arg(i), this);
                    row->addWidget(b[i]);
                }
                // Browse buttons go in through setBrowseButtons rather than addToolbarButton. The
                // tests still reach them as toolbarWidgets(ToolRole::Browse).
                setBrowseButtons(b[0], b[1], b[2], b[3]);
                continue;
            }
            // The token is both the caption and the object name. button_status later replaces the
            // captions of Add and Edit.
            auto* button = new QPushButton(kRoleTokens.at(role), this);
            button->setObjectName(kRoleTokens.at(role));
            row->addWidget(button);
            addToolbarButton(role, button);
        }
        // Name is the only entry field, so it is the one txtStatus opens and shuts. Total is
        // computed and stays disabled (see fieldModes).
        setEntryFields({name});
        setComputedFields({total});
        setItemGrid(grid);
        setFirstField(name);
        // The table and key column let the base find neighbours and the next free number: with 2,
        // 5 and 9 stored, Add proposes 10.
        setRecordKeys(RecordKeys(table, key));
        // These prompt and not-found texts are the ones find() expects in its boxes.
        setFindByNumber(QStringLiteral("Enter a Voucher Pieces "), QStringLiteral("Record Not found ..."));
    }

    // Returns the first widget of the role, or null when the family has no such button, because
    // value(0) on an empty list gives a null pointer.
    QPushButton* button(ToolRole role) const { return qobject_cast<QPushButton*>(toolbarWidgets(role).value(0)); }

    // Records the key, shows the stored name or an empty box, and sets the field state with
    // txtStatus(1), which shuts the fields on bill families and opens them on vouchers. The
    // toolbar then goes to browsing when the row exists and to empty otherwise.
    void show_form(const QVariant& key) override {
        shown = key;
        number->setText(key.toString());
        Statement st = DataDb->query(QStringLiteral("SELECT Name FROM Doc WHERE Vrno = ?"), {key});
        const bool stored = st.next();
        name->setText(stored ? st.toText(0) : QString());
        txtStatus(1);
        button_status(stored ? ModeBrowsing : ModeEmpty);
    }
    // Reads the key back from the number box. Empty or non-numeric text gives 0.
    QVariant shownKey() const override { return number->text().toLongLong(); }
    // When conditionAnswer is set, it answers every mode condition in place of the base's own
    // check, so buttonModes can force both outcomes.
    bool modeCondition(ModeCondition c) override {
        if (conditionAnswer) return *conditionAnswer;
        return RecordScreen::modeCondition(c);
    }
    // Receives the number the base chose for the new record, such as 10 after a highest key of 9
    // or 1 on an empty table.
    void prepareNew(qint64 n) override {
        number->setText(QString::number(n));
        name->clear();
    }
    // An empty name is refused with a warning and focus back on the box; the base then stays in
    // the entry (see addAndSave). isNew decides between INSERT and UPDATE of the shown key.
    bool saveRecord(bool isNew) override {
        if (name->text().isEmpty()) {
            msgBox(QStringLiteral("Invalid Name."), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning ..."));
            name->setFocus();
            return false;
        }
        if (isNew)
            DataDb->run(QStringLiteral("INSERT INTO Doc(Vrno, Name) VALUES(?, ?)"), {shownKey(), name->text()});
        else
            DataDb->run(QStringLiteral("UPDATE Doc SET Name = ? WHERE Vrno = ?"), {name->text(), shownKey()});
        return true;
    }
    // Reports success only when a row was actually deleted.
    bool deleteRecord(const QVariant& key) override {
        return DataDb->run(QStringLiteral("DELETE FROM Doc WHERE Vrno = ?"), {key}) > 0;
    }
    // Both hooks append the shown key, so a test can see how many times and for which record the
    // base called them.
    void abandonNewEntry() override { abandonedNew << shownKey(); }
    void abandonEdit() override { abandonedEdit << shownKey(); }
    // Records the key the base found, then lets the base show it.
    void showFound(const QVariant& key) override {
        found = key;
        RecordScreen::showFound(key);
    }

    QLineEdit* number;
    QLineEdit* name;
    QLineEdit* total;
    QTableWidget* grid;
    QVariant shown;
    QVariant found;
    // Empty means the base answers mode conditions itself.
    std::optional<bool> conditionAnswer;
    QVariantList abandonedNew;
    QVariantList abandonedEdit;
};

// A screen over dates: the journal's Find asks for a day.
class DayScreen : public DocScreen {
public:
    // The Day table holds dates, and show_form only keeps the key instead of querying Doc by
    // number.
    DayScreen() : DocScreen(ScreenFamily::CashVoucher, QStringLiteral("Day"), QStringLiteral("VrDate")) {}
    void show_form(const QVariant& key) override { shown = key; }
    // The key is whatever show_form last received, which is a date for this screen.
    QVariant shownKey() const override { return shown; }
    using RecordScreen::setFindByDate;
};

}  // namespace

// Each test function gets a fresh dialog script and the same three Doc rows. Only the database
// survives from one test to the next.
class TestRecordScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private:
    // Holds the database file for the whole run and removes it when the test object goes.
    QTemporaryDir dir_;

    // Replaces all Doc rows with the given numbers, each named "DOC n".
    void fillDocs(const QList<int>& numbers) {
        DataDb->run(QStringLiteral("DELETE FROM Doc"));
        for (int n : numbers)
            DataDb->run(QStringLiteral("INSERT INTO Doc(Vrno, Name) VALUES(?, ?)"),
                        {n, QStringLiteral("DOC %1").arg(n)});
    }

private slots:
    // Day gets a single row, 10/05/2007, the only day findByDate can find.
    void initTestCase() {
        DataDb = Database::open(dir_.filePath("data.db"), Database::Mode::Create);
        DataDb->execScript(
            QStringLiteral("CREATE TABLE Doc(Vrno INTEGER, Name TEXT);"
                           "CREATE TABLE Day(VrDate TEXT);"));
        DataDb->run(QStringLiteral("INSERT INTO Day(VrDate) VALUES(?)"), {QDate(2007, 5, 10)});
    }
    // Rights are on and FromLedger is off unless a test changes them. The rows 2, 5 and 9 leave 6
    // as a free number that the browse and delete tests rely on.
    void init() {
        dialogs_.emplace();
        EditRight = true;
        DeleteRight = true;
        FromLedger = false;
        fillDocs({2, 5, 9});
    }
    void cleanup() { dialogs_.reset(); }

    // Each row applies one mode twice, once from a toolbar all on and once from one all off:
    // "+" on, "-" off, "=" as it was. Captions: "=" kept.
    void buttonModes_data() {
        QTest::addColumn<ScreenFamily>("family");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("rights");
        // A value of -1 leaves conditionAnswer empty, so the base answers the condition itself.
        QTest::addColumn<int>("condition");  // -1 none asked, 0 false, 1 true
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("fieldsShut");

        using F = ScreenFamily;
        // On a sale bill, mode 1 renames Add and Edit to UPDATE and CANCEL, and the toolbar allows
        // only those and the line OK while the entry is open.
        QTest::newRow("sale 1 entering") << F::SaleBill << 1 << true << -1 << "UPDATE|CANCEL"
                                         << "add+ edit+ del- find- exit- prn- ok+" << false;
        QTest::newRow("sale 2 browsing") << F::SaleBill << 2 << true << -1 << "&ADD|&EDIT"
                                         << "add+ edit+ del+ find+ exit+ prn+ ok-" << false;
        QTest::newRow("sale 2 without rights") << F::SaleBill << 2 << false << -1 << "&ADD|&EDIT"
                                               << "add+ edit- del- find+ exit+ prn+ ok-" << false;
        QTest::newRow("sale 3 empty") << F::SaleBill << 3 << true << -1 << "&ADD|="
                                      << "add+ edit- del- find- exit+ prn- ok-" << false;
        QTest::newRow("sale 6 stored") << F::SaleBill << 6 << false << 1 << "&ADD|&EDIT"
                                       << "add+ edit- del- find+ exit+ prn+ ok=" << true;
        QTest::newRow("sale 6 not stored") << F::SaleBill << 6 << true << 0 << "&ADD|&EDIT"
                                           << "add+ edit- del- find- exit+ prn- ok=" << true;
        QTest::newRow("sale 7 save only") << F::SaleBill << 7 << true << -1 << "UPDATE|="
                                          << "add+ edit- del- find- exit- prn- ok=" << false;
        QTest::newRow("sale 8 exit only") << F::SaleBill << 8 << true << -1 << "=|="
                                          << "add- edit- del- find- exit+ prn- ok=" << false;
        // Mode 4 is absent from the sale table, so every button and caption keeps its previous
        // state.
        QTest::newRow("sale 4 is no sale mode") << F::SaleBill << 4 << true << -1 << "=|="
                                                << "add= edit= del= find= exit= prn= ok=" << false;
        QTest::newRow("sale return 6 not stored") << F::SaleReturn << 6 << true << 0 << "&ADD|&EDIT"
                                                  << "add+ edit- del- find- exit+ prn-" << true;
        QTest::newRow("purchase 1") << F::PurchaseBill << 1 << true << -1 << "Update|Cancel"
                                    << "add+ edit+ del- find- exit- browse- prod=" << false;
        QTest::newRow("purchase 4 all off") << F::PurchaseBill << 4 << true << -1 << "=|="
                                            << "add- edit- del- find- exit- browse- prod=" << false;
        // Purchase mode 5 depends on the condition: with a bill, everything but Product opens;
        // with an empty table, only Add and Exit do.
        QTest::newRow("purchase 5 with a bill") << F::PurchaseBill << 5 << true << 1 << "=|="
                                                << "add+ edit+ del+ find+ exit+ browse+ prod=" << false;
        QTest::newRow("purchase 5 empty table") << F::PurchaseBill << 5 << true << 0 << "=|="
                                                << "add+ edit- del- find- exit+ browse- prod=" << false;
        QTest::newRow("purchase 6 not stored") << F::PurchaseBill << 6 << true << 0 << "&Add|&Edit"
                                               << "add+ edit- del- find- exit+ browse- prod=" << true;
        QTest::newRow("purchase 7") << F::PurchaseBill << 7 << true << -1 << "Update|="
                                    << "add+ edit- del- find- exit- browse- prod+" << false;
        QTest::newRow("purchase return 1") << F::PurchaseReturn << 1 << true << -1 << "Update|Cancel"
                                           << "add+ edit+ del- find- exit- browse- ok+" << false;
        QTest::newRow("cash 1") << F::CashVoucher << 1 << true << -1 << "&Update|Cancel"
                                << "add+ edit+ del- find- exit- browse-" << false;
        QTest::newRow("cash 2 without rights") << F::CashVoucher << 2 << false << -1 << "ADD|EDIT"
                                               << "add+ edit- del- find+ exit+ browse+" << false;
        QTest::newRow("receipt 1") << F::Receipt << 1 << true << -1 << "Update|Cancel"
                                   << "add= edit+ del- exit- prn- browse-" << false;
        // On a receipt, mode 2 turns Delete on even without rights. The commands themselves still
        // check the rights (see rightsGuardTheCommands).
        QTest::newRow("receipt 2 ignores rights") << F::Receipt << 2 << false << -1 << "Add|Edit"
                                                  << "add= edit= del+ exit+ prn+ browse+" << false;
        QTest::newRow("receipt 7") << F::Receipt << 7 << true << -1 << "UPDATE|="
                                   << "add+ edit- del- exit- prn= browse-" << false;
        // Journal mode 1 opens or shuts its buttons by the condition alone, whatever the rights.
        QTest::newRow("journal 1 agreeing") << F::Journal << 1 << false << 1 << "=|="
                                            << "add+ del- find+ exit+ browse+" << false;
        QTest::newRow("journal 1 differing") << F::Journal << 1 << true << 0 << "=|="
                                             << "add- del- find- exit- browse-" << false;
        QTest::newRow("journal 2") << F::Journal << 2 << true << -1 << "=|="
                                   << "add- del- find- exit- browse=" << false;
        QTest::newRow("profile 1") << F::CompanyProfile << 1 << true << -1 << "Update|="
                                   << "add= exit+" << false;
        QTest::newRow("profile 3") << F::CompanyProfile << 3 << true << -1 << "Edit|="
                                   << "add- exit+" << false;
        QTest::newRow("profile 4") << F::CompanyProfile << 4 << true << -1 << "Edit|="
                                   << "add+ exit+" << false;
        QTest::newRow("groups 1") << F::GroupMaster << 1 << false << -1 << "Update|Cancel"
                                  << "add= edit+ del- exit- browse- view-" << false;
        QTest::newRow("groups 3 empty table") << F::GroupMaster << 3 << false << 0 << "Add|Edit"
                                              << "add+ edit- del- exit+ browse- view-" << false;
        QTest::newRow("groups 5") << F::GroupMaster << 5 << false << -1 << "=|="
                                  << "add+ edit+ del+ exit+ browse+ view+" << false;
        QTest::newRow("expense slots 2") << F::ExpenseSlots << 2 << true << -1 << "=|="
                                         << "add+ edit+ del-" << false;
        QTest::newRow("district 1") << F::District << 1 << true << -1 << "=|="
                                    << "add- edit- del- exit-" << false;
    }
    void buttonModes() {
        QFETCH(ScreenFamily, family);
        QFETCH(int, mode);
        QFETCH(bool, rights);
        QFETCH(int, condition);
        QFETCH(QString, captions);
        QFETCH(QString, enabled);
        QFETCH(bool, fieldsShut);
        EditRight = rights;
        DeleteRight = rights;

        DocScreen screen(family);
        QMap<QString, QChar> expected;
        // Each cell such as "add+" becomes expected["add"] = '+': chopped(1) drops the sign and
        // back() keeps it.
        for (const QString& cell : enabled.split(' ')) expected[cell.chopped(1)] = cell.back();
        // The data row must name exactly the roles the family's table switches, no more and no
        // fewer.
        QCOMPARE(QStringList(expected.keys()).size(), rolesOf(screen.modes()).size());

        // The mode is applied once from all buttons enabled and once from all disabled, so "=" can
        // be told apart from "+" and "-".
        for (const bool start : {true, false}) {
            for (ToolRole role : rolesOf(screen.modes()))
                for (QWidget* w : screen.toolbarWidgets(role)) w->setEnabled(start);
            // Captions are set to "x" first, so a "=" caption means button_status left the text
            // alone.
            if (auto* add = screen.button(ToolRole::Add)) add->setText("x");
            if (auto* edit = screen.button(ToolRole::Edit)) edit->setText("x");
            // Name and grid start enabled on each pass, so fieldsShut shows whether the mode shut
            // them.
            screen.name->setEnabled(true);
            screen.grid->setEnabled(true);
            screen.conditionAnswer = condition < 0 ? std::nullopt : std::optional<bool>(condition == 1);

            screen.button_status(mode);

            for (ToolRole role : rolesOf(screen.modes())) {
                const QString token = kRoleTokens.at(role);
                QVERIFY2(expected.contains(token), qPrintable(token));
                const QChar want = expected.value(token);
                // For "=", the button must still have the state it started from on this pass.
                const bool wantEnabled = want == '+' ? true : want == '-' ? false : start;
                for (QWidget* w : screen.toolbarWidgets(role))
                    QVERIFY2(w->isEnabled() == wantEnabled,
                             qPrintable(QStringLiteral("%1 from %2").arg(token).arg(start)));
            }
            const QStringList want = captions.split('|');
            if (auto* add = screen.button(ToolRole::Add))
                QCOMPARE(add->text(), want[0] == "=" ? QString("x") : want[0]);
            if (auto* edit = screen.button(ToolRole::Edit))
                QCOMPARE(edit->text(), want[1] == "=" ? QString("x") : want[1]);
            QCOMPARE(!screen.name->isEnabled(), fieldsShut);
            QCOMPARE(!screen.grid->isEnabled(), fieldsShut);
        }
    }

    // txtStatus counts the bills' modes the other way round from the vouchers'; computed fields
    // stay disabled; other numbers change nothing.
    void fieldModes_data() {
        QTest::addColumn<ScreenFamily>("family");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("open");  // -1 unchanged
        QTest::newRow("bill 1 shuts") << ScreenFamily::SaleBill << 1 << 0;
        QTest::newRow("bill 2 opens") << ScreenFamily::PurchaseBill << 2 << 1;
        QTest::newRow("voucher 1 opens") << ScreenFamily::CashVoucher << 1 << 1;
        QTest::newRow("profile 2 shuts") << ScreenFamily::CompanyProfile << 2 << 0;
        QTest::newRow("3 changes nothing") << ScreenFamily::SaleBill << 3 << -1;
    }
    // Total is enabled before each call, so the check shows that any mode txtStatus handles
    // disables computed fields. Mode 3 handles nothing and leaves them enabled.
    void fieldModes() {
        QFETCH(ScreenFamily, family);
        QFETCH(int, mode);
        QFETCH(int, open);
        DocScreen screen(family);
        for (const bool start : {true, false}) {
            screen.name->setEnabled(start);
            screen.total->setEnabled(true);
            screen.txtStatus(mode);
            // An unhandled mode keeps the name box as it started. Otherwise the row's open value
            // decides.
            QCOMPARE(screen.name->isEnabled(), open < 0 ? start : open == 1);
            QCOMPARE(screen.total->isEnabled(), open < 0);
        }
    }

    void addAndSave() {
        DocScreen screen(ScreenFamily::PurchaseBill);
        // With 9 the highest stored key, Add must propose 10.
        screen.show_form(9);
        QTest::mouseClick(screen.button(ToolRole::Add), Qt::LeftButton);
        QCOMPARE(screen.number->text(), QStringLiteral("10"));
        QVERIFY(screen.isAddingNew());
        QVERIFY(screen.name->isEnabled());
        QCOMPARE(screen.button(ToolRole::Add)->text(), QStringLiteral("Update"));
        QCOMPARE(screen.button(ToolRole::Edit)->text(), QStringLiteral("Cancel"));

        // A refused save keeps the entry.
        QTest::mouseClick(screen.button(ToolRole::Add), Qt::LeftButton);
        // The last box is the warning from saveRecord, and the screen stays in the new entry.
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Name."));
        QVERIFY(screen.isAddingNew());

        screen.name->setText("NEW");
        QTest::mouseClick(screen.button(ToolRole::Add), Qt::LeftButton);
        QVERIFY(!screen.isEntering());
        QVERIFY(!screen.name->isEnabled());
        // After a successful save the caption returns to &Add, the purchase family's browsing
        // caption.
        QCOMPARE(screen.button(ToolRole::Add)->text(), QStringLiteral("&Add"));
        QCOMPARE(DataDb->scalar("SELECT Name FROM Doc WHERE Vrno = 10").toString(), QStringLiteral("NEW"));

        // An empty table starts at 1.
        DataDb->run("DELETE FROM Doc");
        // With no rows left, the next number is 1.
        QTest::mouseClick(screen.button(ToolRole::Add), Qt::LeftButton);
        QCOMPARE(screen.number->text(), QStringLiteral("1"));
        // Saving and then starting a new entry called the abandon hook in neither case.
        QVERIFY(screen.abandonedNew.isEmpty());
    }

    // Leaving a new entry (or an edit) unsaved runs its hook once, whichever way it is left.
    void abandonedEntries_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("newRecord");
        QTest::newRow("cancel new") << "cancel" << true;
        QTest::newRow("esc on a toolbar button, new") << "esc" << true;
        QTest::newRow("close box, new") << "close" << true;
        QTest::newRow("cancel edit") << "cancel" << false;
        QTest::newRow("esc while editing") << "esc" << false;
        QTest::newRow("close box while editing") << "close" << false;
        QTest::newRow("closing after a save") << "save" << true;
    }
    void abandonedEntries() {
        QFETCH(QString, how);
        QFETCH(bool, newRecord);
        DocScreen screen(ScreenFamily::PurchaseBill);
        // The screen is shown and exposed first, because Esc and the close box act on a visible
        // window.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen, kEventDeadlineMs));
        screen.show_form(5);
        QTest::mouseClick(screen.button(newRecord ? ToolRole::Add : ToolRole::Edit), Qt::LeftButton);
        QVERIFY(screen.isEntering());
        // A new entry takes 10, one above the highest stored key 9. An edit keeps the shown 5.
        const qlonglong entry = newRecord ? 10 : 5;

        if (how == "cancel") {
            // During the entry the Edit button is Cancel, so this leaves the entry without closing
            // the screen.
            QTest::mouseClick(screen.button(ToolRole::Edit), Qt::LeftButton);
            QVERIFY(screen.isVisible());
            QVERIFY(!screen.isEntering());
            // A new entry gives way to the record below it; an edit shows the stored record again.
            QCOMPARE(screen.shownKey().toLongLong(), newRecord ? 9 : 5);
            QVERIFY(!screen.name->isEnabled());
        } else if (how == "esc") {
            // Esc on a toolbar button leaves the entry and also hides the screen.
            QTest::keyClick(screen.button(ToolRole::Edit), Qt::Key_Escape);
            QVERIFY(!screen.isVisible());
        } else if (how == "close") {
            screen.close();
            QVERIFY(!screen.isVisible());
        } else {
            screen.name->setText("SAVED");
            QTest::mouseClick(screen.button(ToolRole::Add), Qt::LeftButton);
            screen.close();
        }
        // After a save, closing calls no hook. Otherwise exactly one call is expected, with the
        // entry's key, on the hook matching the kind of entry.
        const QVariantList expected = how == "save" ? QVariantList{} : QVariantList{entry};
        QCOMPARE(newRecord ? screen.abandonedNew : screen.abandonedEdit, expected);
        QVERIFY((newRecord ? screen.abandonedEdit : screen.abandonedNew).isEmpty());
    }

    void find_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("found");
        QTest::newRow("cancel") << true << ""
                                << "" << QVariant();
        QTest::newRow("empty answer") << false << ""
                                      << "" << QVariant();
        QTest::newRow("not a number") << false << "12abc"
                                      << "Not a Numeric Number" << QVariant();
        QTest::newRow("no such record") << false << "7"
                                        << "Record Not found ..." << QVariant();
        // The leading space is accepted: " 9" finds record 9.
        QTest::newRow("found") << false << " 9"
                               << "" << QVariant(qlonglong(9));
    }
    void find() {
        QFETCH(bool, cancel);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QVariant, found);
        DocScreen screen(ScreenFamily::PurchaseBill);
        screen.show_form(2);
        if (cancel)
            DialogScript::cancelInput();
        else
            DialogScript::answerInput(answer);
        QTest::mouseClick(screen.button(ToolRole::Find), Qt::LeftButton);

        const QList<ShownBox> boxes = DialogScript::shown();
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first().text, QStringLiteral("Enter a Voucher Pieces "));
        QCOMPARE(boxes.first().title, QStringLiteral("Find ..."));
        // Only the prompt appears when there is no message; a refused answer adds a warning box
        // after it.
        QCOMPARE(boxes.size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.last().text, message);
            QCOMPARE(boxes.last().title, QStringLiteral("Warning ..."));
        }
        QCOMPARE(screen.found, found);
        // A failed or cancelled find leaves record 2 on screen.
        QCOMPARE(screen.shownKey().toLongLong(), found.isValid() ? found.toLongLong() : 2);
    }

    void findByDate_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("unreadableMeansToday");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("found");
        QTest::newRow("a stored day") << "10/05/2007" << false << "" << QVariant(QDate(2007, 5, 10));
        QTest::newRow("a day without vouchers") << "11/05/2007" << false << "No record found ..." << QVariant();
        // 31/02/2007 is no date. With unreadableMeansToday off, the find stops without a warning.
        QTest::newRow("no date does nothing") << "31/02/2007" << false << "" << QVariant();
        // With the flag on, the unreadable answer is taken as today, which has no Day row, so the
        // not-found message appears.
        QTest::newRow("no date means today") << "abc" << true << "No record found ..." << QVariant();
    }
    void findByDate() {
        QFETCH(QString, answer);
        QFETCH(bool, unreadableMeansToday);
        QFETCH(QString, message);
        QFETCH(QVariant, found);
        DayScreen screen;
        screen.setFindByDate(QStringLiteral("Enter a Voucher Date(DD/MM/YYYY) "), QStringLiteral("No record found ..."),
                             unreadableMeansToday);
        DialogScript::answerInput(answer);
        QTest::mouseClick(screen.button(ToolRole::Find), Qt::LeftButton);
        const QList<ShownBox> boxes = DialogScript::shown();
        QCOMPARE(boxes.first().text, QStringLiteral("Enter a Voucher Date(DD/MM/YYYY) "));
        // When no warning is expected, the last box is the prompt itself, so only one box was
        // shown.
        QCOMPARE(boxes.last().text, message.isEmpty() ? boxes.first().text : message);
        QCOMPARE(screen.found, found);
    }

    // First and last go to the ends; previous and next to the neighbours; nothing moves past an end.
    void browse_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("button");  // 0 first, 1 previous, 2 next, 3 last
        QTest::addColumn<int>("shown");
        // With 2, 5 and 9 stored, moves skip the gaps, and a free number such as 6 still has 9 as
        // its next record.
        QTest::newRow("first") << 5 << 0 << 2;
        QTest::newRow("previous") << 5 << 1 << 2;
        QTest::newRow("previous at the first") << 2 << 1 << 2;
        QTest::newRow("next over a gap") << 5 << 2 << 9;
        QTest::newRow("next at the last") << 9 << 2 << 9;
        QTest::newRow("next from a free number") << 6 << 2 << 9;
        QTest::newRow("last") << 2 << 3 << 9;
    }
    void browse() {
        QFETCH(int, from);
        QFETCH(int, button);
        QFETCH(int, shown);
        DocScreen screen(ScreenFamily::PurchaseBill);
        screen.show_form(from);
        // Index 0 to 3 picks first, previous, next or last. The button is enabled by hand so the
        // click works whatever state show_form left it in.
        auto* b = qobject_cast<QPushButton*>(screen.toolbarWidgets(ToolRole::Browse).at(button));
        b->setEnabled(true);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(screen.shownKey().toInt(), shown);
    }

    void deleteAfterConfirm_data() {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("no keeps it") << 5 << false << QList<int>{2, 5, 9} << 5;
        QTest::newRow("yes shows the one below") << 5 << true << QList<int>{2, 9} << 2;
        // Deleting the lowest record shows the highest instead, since there is none below it.
        QTest::newRow("the lowest gives way to the highest") << 2 << true << QList<int>{5, 9} << 9;
        // Record 6 is not stored, so Delete asks nothing and changes nothing.
        QTest::newRow("a free number asks nothing") << 6 << true << QList<int>{2, 5, 9} << 6;
    }
    void deleteAfterConfirm() {
        QFETCH(int, shownBefore);
        QFETCH(bool, yes);
        QFETCH(QList<int>, left);
        QFETCH(int, shownAfter);
        DocScreen screen(ScreenFamily::PurchaseBill);
        screen.show_form(shownBefore);
        screen.button(ToolRole::Delete)->setEnabled(true);
        DialogScript::answer(yes ? MsgAnswer::Yes : MsgAnswer::No);
        QTest::mouseClick(screen.button(ToolRole::Delete), Qt::LeftButton);
        // Six is the only free number in the data rows, so every other case must show the
        // confirmation box.
        if (shownBefore != 6) {
            QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Confirm ?"));
            QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        } else {
            QVERIFY(DialogScript::shown().isEmpty());
        }
        QList<int> stored;
        Statement st = DataDb->query("SELECT Vrno FROM Doc ORDER BY Vrno");
        while (st.next()) stored << st.toInt(0);
        QCOMPARE(stored, left);
        QCOMPARE(screen.shownKey().toInt(), shownAfter);
    }

    // Edit and Delete of a voucher follow the rights on every path, not only through the buttons'
    // states: also on the receipt screen, whose buttons ignore the rights. The masters' commands
    // do not consult them.
    void rightsGuardTheCommands_data() {
        QTest::addColumn<ScreenFamily>("family");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("cash voucher") << ScreenFamily::CashVoucher << true;
        QTest::newRow("receipt") << ScreenFamily::Receipt << true;
        QTest::newRow("sale bill") << ScreenFamily::SaleBill << true;
        QTest::newRow("group master") << ScreenFamily::GroupMaster << false;
    }
    void rightsGuardTheCommands() {
        QFETCH(ScreenFamily, family);
        QFETCH(bool, guarded);
        // EditRight is cleared to a null value rather than false, to show that a missing stored
        // value also denies.
        EditRight = QVariant();  // as stored: no value counts as no right
        DeleteRight = false;
        DocScreen screen(family);
        screen.show_form(5);
        screen.button(ToolRole::Edit)->setEnabled(true);
        screen.button(ToolRole::Delete)->setEnabled(true);
        QTest::mouseClick(screen.button(ToolRole::Edit), Qt::LeftButton);
        // Both buttons were enabled by hand, so a refusal here comes from the command's own rights
        // check and not from the button state.
        QCOMPARE(screen.isEntering(), !guarded);
        // On a master the Edit click opened an entry, and the same button now acts as Cancel.
        if (!guarded) QTest::mouseClick(screen.button(ToolRole::Edit), Qt::LeftButton);  // Cancel
        QVERIFY(!screen.isEntering());
        screen.button(ToolRole::Delete)->setEnabled(true);
        DialogScript::answer(MsgAnswer::Yes);
        QTest::mouseClick(screen.button(ToolRole::Delete), Qt::LeftButton);
        // On guarded families Delete does not even ask. On the master it asks, is answered Yes,
        // and record 5 goes, leaving 2 rows.
        QCOMPARE(DialogScript::shown().isEmpty(), guarded);
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Doc").toInt(), guarded ? 3 : 2);
    }

    // The item grid takes picks only while a record is entered: Add and Edit enable it; the save,
    // Cancel and the browse buttons disable it.
    void itemGridFollowsTheEntry_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("gridEnabled");
        QTest::newRow("add") << QStringList{"add"} << true;
        QTest::newRow("add, save") << QStringList{"add", "save"} << false;
        QTest::newRow("add, cancel") << QStringList{"add", "cancel"} << false;
        QTest::newRow("edit") << QStringList{"edit"} << true;
        QTest::newRow("edit, cancel") << QStringList{"edit", "cancel"} << false;
        QTest::newRow("browse next") << QStringList{"grid on", "next"} << false;
        QTest::newRow("browse at the end") << QStringList{"grid on", "last", "grid on", "next"} << false;
    }
    void itemGridFollowsTheEntry() {
        QFETCH(QStringList, steps);
        QFETCH(bool, gridEnabled);
        DocScreen screen(ScreenFamily::PurchaseBill);
        screen.show_form(5);
        // The grid starts disabled, so only a step that enables it can make the final check true.
        screen.grid->setEnabled(false);
        for (const QString& step : steps) {
            if (step == "grid on") {
                // "grid on" enables the grid by hand, so the test can see a browse button turn it
                // off again.
                screen.grid->setEnabled(true);
                continue;
            }
            if (step == "save") screen.name->setText("SAVED");
            // Add and save both press Add, edit and cancel both press Edit, and the browse steps
            // press next (index 2) or last (index 3).
            QPushButton* b = step == "add" || step == "save" ? screen.button(ToolRole::Add)
                : step == "edit" || step == "cancel"
                ? screen.button(ToolRole::Edit)
                : qobject_cast<QPushButton*>(screen.toolbarWidgets(ToolRole::Browse).at(step == "next" ? 2 : 3));
            b->setEnabled(true);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(screen.grid->isEnabled(), gridEnabled);
    }

    // Enter on a focused toolbar button presses it, once; Enter elsewhere presses no button, even
    // one the screen left with Qt's auto-default.
    void enterPressesTheFocusedButtonOnce() {
        DocScreen screen(ScreenFamily::PurchaseBill);
        // The extra button is never pressed by the test. Any click on it would come from Enter
        // falling through to a default button.
        auto* stray = new QPushButton("stray", &screen);
        screen.layout()->addWidget(stray);
        QSignalSpy addClicks(screen.button(ToolRole::Add), &QPushButton::clicked);
        QSignalSpy strayClicks(stray, &QPushButton::clicked);
        screen.show();
        // The window must be active for the key events to reach the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.show_form(9);

        screen.number->setFocus();
        // Return in a text box presses no button and starts no entry.
        QTest::keyClick(screen.number, Qt::Key_Return);
        QCOMPARE(strayClicks.count(), 0);
        QVERIFY(!screen.isEntering());

        screen.button(ToolRole::Add)->setFocus();
        QTest::keyClick(screen.button(ToolRole::Add), Qt::Key_Return);
        QCOMPARE(addClicks.count(), 1);
        QVERIFY(screen.isAddingNew());
        // One press of Add started one new entry with the next number, 10.
        QCOMPARE(screen.number->text(), QStringLiteral("10"));

        // Cancel by the keypad's Enter: one press, the new entry left once.
        screen.button(ToolRole::Edit)->setFocus();
        // The keypad's Enter acts as Return on the focused Cancel: the entry is left, the abandon
        // hook runs once with 10, and the screen stays open.
        QTest::keyClick(screen.button(ToolRole::Edit), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!screen.isEntering());
        QCOMPARE(screen.abandonedNew, QVariantList{10});
        QCOMPARE(strayClicks.count(), 0);
        QVERIFY(screen.isVisible());
    }

    void editFromLedgerSavesOnly() {
        // With FromLedger set, an edit may only be saved: Update stays on, Edit (acting as Cancel)
        // is disabled, and Product stays on.
        FromLedger = true;
        DocScreen screen(ScreenFamily::PurchaseBill);
        screen.show_form(5);
        QTest::mouseClick(screen.button(ToolRole::Edit), Qt::LeftButton);
        QVERIFY(screen.isEntering());
        QCOMPARE(screen.button(ToolRole::Add)->text(), QStringLiteral("Update"));
        QVERIFY(screen.button(ToolRole::Add)->isEnabled());
        QVERIFY(!screen.button(ToolRole::Edit)->isEnabled());
        QVERIFY(screen.button(ToolRole::Product)->isEnabled());
    }

    // Every toolbar widget is checked, including the four browse buttons, because an auto-default
    // button could take an Enter meant for another widget.
    void toolbarButtonsAreNotAutoDefault() {
        DocScreen screen(ScreenFamily::PurchaseBill);
        for (ToolRole role : rolesOf(screen.modes()))
            for (QWidget* w : screen.toolbarWidgets(role)) QVERIFY(!qobject_cast<QPushButton*>(w)->autoDefault());
    }
};

QTEST_MAIN(TestRecordScreen)
#include "test_recordscreen.moc"
