/*
 * Checks the functions that fill combos and lists from master tables, and the keyboard helpers for
 * combos. Each data case runs under a ProgramFolder, with known rows written through DataDb, and
 * compares the item texts and the keys carried as item data. fillList is checked for its display
 * text, its prefix matching and its refusal of names that are not table or column names.
 * FindItemIndex and DropDownCombo are checked one call at a time. dropDownOnLetters is driven by
 * real key presses to show how typing, arrows, Enter, Tab, Esc and Alt+Down behave while a combo's
 * list is open.
 */
#include "common/fillers.h"
#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace bahi;
using namespace bahi::test;

using Keys = QList<qint32>;
using Filler = std::function<void(QComboBox&)>;
// Both metatypes let QTest::addColumn and QFETCH carry these types through the data tables.
Q_DECLARE_METATYPE(Filler)
Q_DECLARE_METATYPE(bahi::ListQuery)

namespace {

// A few rows in every master the fillers read; the keys are fixed so the cases can name them.
void addMasters() {
    // Each master is cleared first, so the combos can only show the rows written below.
    for (const char* table : {"TaxSetUp", "CompanyInstall", "UnitInstall", "MastProduct", "MastStation", "category"})
        DataDb->run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // Rows go in out of key order and one description is NULL; the expected result puts the NULL
    // row first as an empty item, then "EXEMPT", then "VAT 12.5%".
    DataDb->run(
        QStringLiteral("INSERT INTO TaxSetUp (TaxId, TaxDesc) VALUES (3, 'vat 12.5%'), (1, NULL), (2, 'Exempt')"));
    DataDb->run(QStringLiteral(
        "INSERT INTO CompanyInstall (CompNo, CompName) VALUES (10, 'zeta foods'), (11, 'Alpha'), (12, NULL)"));
    DataDb->run(QStringLiteral("INSERT INTO UnitInstall (unitid, unitname) VALUES (1, 'kg'), (2, 'Box')"));
    // Product 102 names unit 99, which no UnitInstall row has, and product 103 belongs to company
    // 10; for company 11 only sugar and Rice remain, listed as "RICE BOX" and "SUGAR KG".
    DataDb->run(
        QStringLiteral("INSERT INTO MastProduct (Prodid, ProductName, compid, UnitType) VALUES "
                       "(100, 'sugar', 11, 1), (101, 'Rice', 11, 2), (102, 'lost unit', 11, 99), "
                       "(103, 'oil', 10, 1)"));
    DataDb->run(QStringLiteral("INSERT INTO MastStation (Id, Descr) VALUES (5, 'nagpur'), (6, 'Akola'), (7, NULL)"));
    DataDb->run(QStringLiteral("INSERT INTO category (Id, Descr) VALUES (1, 'spices'), (2, 'Dry Fruit')"));
}

// Item texts in combo order, for comparing with a case's expected list.
QStringList texts(const QComboBox& combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
    return list;
}

// Item data as ints in combo order; an item with no data gives 0.
Keys keys(const QComboBox& combo) {
    Keys list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemData(i).toInt();
    return list;
}

// Counts the presses of one key that reach a widget.
class KeyCounter : public QObject {
public:
    // count must outlive the filter, since each matching press is added to it through the pointer.
    KeyCounter(int key, int* count) : key_(key), count_(count) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Counting Return also counts the keypad's Enter, so either key satisfies one expected
            // Enter.
            if (key == key_ || (key_ == Qt::Key_Return && key == Qt::Key_Enter)) ++*count_;
        }
        // Returns false so the press goes on to its target as usual; the counter only watches.
        return false;
    }

private:
    int key_;
    int* count_;
};

}  // namespace

class TestFillers : public QObject {
    Q_OBJECT

private slots:
    void combos_data() {
        QTest::addColumn<Filler>("filler");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Keys>("keys");
        // Table order; a Null description is an empty item.
        QTest::newRow("tax") << Filler(fillTaxCombo) << QStringList{"", "EXEMPT", "VAT 12.5%"} << Keys{1, 2, 3};
        QTest::newRow("company") << Filler(fillCompanyCombo) << QStringList{"", "ALPHA", "ZETA FOODS"}
                                 << Keys{12, 11, 10};
        // Products of one company with their units; one whose unit is gone is not listed.
        QTest::newRow("product") << Filler([](QComboBox& c) { fillProductCombo(c, 11); })
                                 << QStringList{"RICE BOX", "SUGAR KG"} << Keys{101, 100};
        // Company 99 has no products, so the combo is emptied of its left-over item and ends
        // empty.
        QTest::newRow("product of no company")
            << Filler([](QComboBox& c) { fillProductCombo(c, 99); }) << QStringList{} << Keys{};
        // Stations show their names as stored.
        QTest::newRow("station") << Filler(fillStationCombo) << QStringList{"", "Akola", "nagpur"} << Keys{7, 6, 5};
        QTest::newRow("unit") << Filler(fillUnitCombo) << QStringList{"BOX", "KG"} << Keys{2, 1};
        QTest::newRow("category") << Filler(fillCategoryCombo) << QStringList{"DRY FRUIT", "SPICES"} << Keys{2, 1};
    }
    void combos() {
        QFETCH(Filler, filler);
        QFETCH(QStringList, texts);
        QFETCH(Keys, keys);
        // The ProgramFolder is created before addMasters, which writes through DataDb.
        ProgramFolder folder;
        addMasters();
        QComboBox combo;
        // A left-over item with key 999 shows that filling replaces what the combo held rather
        // than adding to it.
        combo.addItem(QStringLiteral("left over"), 999);
        // Filling twice gives each row once; no item is chosen.
        filler(combo);
        filler(combo);
        QCOMPARE(::texts(combo), texts);
        QCOMPARE(::keys(combo), keys);
        // currentIndex of -1 means that filling leaves no item chosen, even the first.
        QCOMPARE(combo.currentIndex(), -1);
        // A screen takes the key of the chosen item from the item data.
        if (!keys.isEmpty()) {
            // Choosing the last item and reading currentData shows each key stays with its own
            // text.
            combo.setCurrentIndex(keys.size() - 1);
            QCOMPARE(combo.currentData().toInt(), keys.last());
        }
    }

    // With UnitInstall emptied, fillUnitCombo removes the two items put in first, leaving no items
    // at all.
    void emptyTableEmptiesTheCombo() {
        ProgramFolder folder;
        DataDb->run(QStringLiteral("DELETE FROM UnitInstall"));
        QComboBox combo;
        combo.addItems({QStringLiteral("A"), QStringLiteral("B")});
        fillUnitCombo(combo);
        QCOMPARE(combo.count(), 0);
    }

    void fillList_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Keys>("keys");
        // The ListQuery fields are table, order column, filter column and prefix; this one orders
        // by BazaarId with no filter.
        const ListQuery bazaars{QStringLiteral("MastBazaar"), QStringLiteral("BazaarId"), {}, {}};
        const QString name = QStringLiteral("BazaarName");
        const QString key = QStringLiteral("BazaarId");
        // Rows 1 to 3 are expected from the ProgramFolder's database; rows 4 and 5 come from the
        // insert in fillList.
        QTest::newRow("display field only")
            << bazaars << name << key << QString()
            << QStringList{"MAIN BAZAAR", "NEW MARKET", "STATION ROAD", "EMPTY", "NULL"} << Keys{1, 2, 3, 4, 5};
        // Rows whose second value is empty or Null show the display field alone.
        QTest::newRow("with second field")
            << bazaars << name << key << QStringLiteral("ShortName")
            << QStringList{"MAIN BAZAAR -> MB", "NEW MARKET -> NM", "STATION ROAD -> SR", "EMPTY", "NULL"}
            << Keys{1, 2, 3, 4, 5};
        // A prefix matches case-insensitively, in the order asked for; names are any case.
        const QString group = QStringLiteral("GpName");
        const QString code = QStringLiteral("GpCode");
        // Table and order column are given in lower case and the prefix "sundry" in lower case,
        // yet "SUNDRY CREDITORS" (4) and "SUNDRY DEBTORS" (7) are found, in that order.
        QTest::newRow("prefix") << ListQuery{QStringLiteral("accountgps"), QStringLiteral("gpname"), group,
                                             QStringLiteral("sundry")}
                                << group << code << QString() << QStringList{"SUNDRY CREDITORS", "SUNDRY DEBTORS"}
                                << Keys{4, 7};
        // A number as the second value is not empty.
        QTest::newRow("numeric second field")
            << ListQuery{QStringLiteral("AccountGps"), {}, group, QStringLiteral("bank")} << group << code
            << QStringLiteral("GpCat") << QStringList{"BANK ACCOUNTS -> 3"} << Keys{2};
        // The typed text matches literally: "%" and "_" are no wildcards.
        QTest::newRow("wildcards are text") << ListQuery{QStringLiteral("AccountGps"), {}, group, QStringLiteral("%")}
                                            << group << code << QString() << QStringList{} << Keys{};
        // As a LIKE pattern, "_" would match any single character, so the empty list shows the
        // prefix is taken literally.
        QTest::newRow("underscore is text")
            << ListQuery{QStringLiteral("AccountGps"), {}, group, QStringLiteral("_ASH")} << group << code << QString()
            << QStringList{} << Keys{};
    }
    void fillList() {
        QFETCH(ListQuery, query);
        QFETCH(QString, display);
        QFETCH(QString, id);
        QFETCH(QString, second);
        QFETCH(QStringList, texts);
        QFETCH(Keys, keys);
        ProgramFolder folder;
        // Row 4's ShortName is an empty string and row 5's is NULL, the two cases that should show
        // the name alone.
        DataDb->run(
            QStringLiteral("INSERT INTO MastBazaar (BazaarId, BazaarName, ShortName) VALUES "
                           "(4, 'EMPTY', ''), (5, 'NULL', NULL)"));
        QListWidget list;
        // The left-over item must be gone after the fill, as the expected texts leave no room for
        // it.
        list.addItem(QStringLiteral("left over"));
        bahi::fillList(list, query, display, id, second);
        QStringList shown;
        Keys carried;
        for (int i = 0; i < list.count(); ++i) {
            shown << list.item(i)->text();
            // Each item carries its key under Qt::UserRole, read here as an int.
            carried << list.item(i)->data(Qt::UserRole).toInt();
        }
        QCOMPARE(shown, texts);
        QCOMPARE(carried, keys);
    }

    void fillListTakesOnlyDefinedNames_data() {
        QTest::addColumn<ListQuery>("query");
        QTest::addColumn<QString>("display");
        // Each row puts SQL text where a name belongs: the table name, the display column and the
        // order column.
        QTest::newRow("table") << ListQuery{QStringLiteral("AccountGps; DROP TABLE Ledger"), {}, {}, {}}
                               << QStringLiteral("GpName");
        QTest::newRow("display field") << ListQuery{QStringLiteral("AccountGps"), {}, {}, {}}
                                       << QStringLiteral("GpName FROM Ledger --");
        QTest::newRow("order") << ListQuery{QStringLiteral("AccountGps"),
                                            QStringLiteral("1; DROP TABLE Ledger"),
                                            {},
                                            {}}
                               << QStringLiteral("GpName");
    }
    void fillListTakesOnlyDefinedNames() {
        QFETCH(ListQuery, query);
        QFETCH(QString, display);
        ProgramFolder folder;
        QListWidget list;
        // Each case must throw DbError instead of running the query.
        QVERIFY_THROWS_EXCEPTION(DbError, bahi::fillList(list, query, display, QStringLiteral("GpCode")));
        // Ledger still existing shows that the DROP TABLE text was never run.
        QVERIFY(DataDb->tableExists(QStringLiteral("Ledger")));
    }

    void findItemIndex_data() {
        QTest::addColumn<Keys>("items");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        // FindItemIndex returns the first index whose item data equals the value, and 0 when no
        // item carries it or the combo is empty.
        QTest::newRow("first item") << Keys{5, 7, 5} << 5 << 0;
        // With keys 7, 5, 5, the first match for 5 is at index 1.
        QTest::newRow("lower of two") << Keys{7, 5, 5} << 5 << 1;
        QTest::newRow("last item") << Keys{5, 7, 9} << 9 << 2;
        QTest::newRow("no item carries it") << Keys{5, 7} << 8 << 0;
        QTest::newRow("empty combo") << Keys{} << 5 << 0;
    }
    void findItemIndex() {
        QFETCH(Keys, items);
        QFETCH(int, value);
        QFETCH(int, index);
        QComboBox combo;
        // Texts are ten times the keys, so a match on item text could not give the expected index;
        // only the data is searched.
        for (qint32 key : items) combo.addItem(QString::number(key * 10), key);
        QCOMPARE(FindItemIndex(combo, value), index);
    }

    void dropDownCombo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("opens");
        // Only letters open the list; digits, Backspace (by key code or the raw value 8) and Enter
        // leave it closed.
        QTest::newRow("A") << int(Qt::Key_A) << true;
        QTest::newRow("Z") << int(Qt::Key_Z) << true;
        QTest::newRow("digit 1") << int(Qt::Key_1) << false;
        QTest::newRow("Backspace (8)") << 8 << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    }
    void dropDownCombo() {
        QFETCH(int, key);
        QFETCH(bool, opens);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("APPLE"), QStringLiteral("BANANA")});
        combo.setEditText(QStringLiteral("ba"));
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo, kEventDeadlineMs));
        DropDownCombo(combo, key);
        // The view being visible is the sign that the list opened.
        QCOMPARE(combo.view()->isVisible(), opens);
        // The typed text stays as it was.
        QCOMPARE(combo.currentText(), QStringLiteral("ba"));
        // Closes the list, which may still be open, before the combo is destroyed.
        combo.hidePopup();
    }

    // Typing goes on in the box while the list is open: every key reaches the box, Enter closes
    // the list and reaches the field's own Enter; an item is taken only when the user moved to
    // it with the arrows.
    void typingIntoAnOpenList() {
        // The combo starts with no chosen item, so any later index other than -1 was taken by the
        // keys.
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("ALPHA"), QStringLiteral("ABACUS"), QStringLiteral("BETA")});
        combo.setCurrentIndex(-1);
        dropDownOnLetters(combo);
        int enters = 0;
        KeyCounter counter(Qt::Key_Return, &enters);
        combo.installEventFilter(&counter);
        combo.show();
        QVERIFY(QTest::qWaitForWindowActive(&combo, kEventDeadlineMs));
        combo.setFocus();

        // The first letter opens the list, and after that the keyboard goes to the widget the open
        // list has focused.
        QTest::keyClick(&combo, 'A');
        QVERIFY(combo.view()->isVisible());
        // With the list open, the keys go where the list has put the keyboard.
        QWidget* open = QApplication::focusWidget();
        QTest::keyClick(open, 'B');
        QTest::keyClick(open, 'A');
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("ABA"));
        // Backspace then A leaves "ABA"; it matches ABACUS by prefix, yet no item is taken.
        QTest::keyClick(open, Qt::Key_Backspace);
        QTest::keyClick(open, 'A');
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("ABA"));
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(combo.view()->isVisible());
        // Return closes the list and is counted once on the combo, so the field's own Enter
        // handling still receives it.
        QTest::keyClick(open, Qt::Key_Return);
        QVERIFY(!combo.view()->isVisible());
        QCOMPARE(combo.currentText(), QStringLiteral("ABA"));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(enters, 1);
        // An editable QComboBox can insert typed text as a new item on Enter; three items means it
        // did not.
        QCOMPARE(combo.count(), 3);  // nothing added

        // Moved to with the arrows, an item is taken by Enter.
        combo.setFocus();
        QTest::keyClick(&combo, 'B');
        QVERIFY(combo.view()->isVisible());
        open = QApplication::focusWidget();
        // Highlighting ALPHA first and pressing Down moves the highlight to ABACUS, which keypad
        // Enter then takes as index 1.
        combo.view()->setCurrentIndex(combo.model()->index(0, 0));
        QTest::keyClick(open, Qt::Key_Down);
        QTest::keyClick(open, Qt::Key_Enter);
        QVERIFY(!combo.view()->isVisible());
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(combo.currentText(), QStringLiteral("ABACUS"));
    }

    // Tab closes an open list and goes on to the next field, in an editable combo and in a
    // drop-down list alike, keeping what was typed (the list finds its item by the typing).
    void tabLeavesAnOpenList_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("shown");
        // The editable box keeps the typed "BE"; the drop-down list has found BETA by keyboard
        // search on the same letters.
        QTest::newRow("editable") << true << "BE";
        QTest::newRow("drop-down list") << false << "BETA";
    }
    void tabLeavesAnOpenList() {
        QFETCH(bool, editable);
        QFETCH(QString, shown);
        QWidget form;
        auto* combo = new QComboBox(&form);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("ALPHA"), QStringLiteral("BANANA"), QStringLiteral("BETA")});
        combo->setCurrentIndex(-1);
        dropDownOnLetters(*combo);
        auto* next = new QLineEdit(&form);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(combo);
        layout->addWidget(next);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, kEventDeadlineMs));
        combo->setFocus();
        // Keys as typed: the window hands them to the box or to the open list.
        const auto type = [](int key) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
            QCoreApplication::processEvents();
        };
        type(Qt::Key_B);
        QVERIFY(combo->view()->isVisible());
        type(Qt::Key_E);
        type(Qt::Key_Tab);
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), next);
        // toUpper makes the typed "be" comparable with "BE".
        QCOMPARE(combo->currentText().toUpper(), shown);
        // The empty next field shows that neither Tab nor the typed letters were passed on to it.
        QVERIFY(next->text().isEmpty());
    }

    // A list opened by Alt+Down in a box typed into before (a letter opened its list, the arrows
    // moved in it, Esc closed it) is a list like every other: Enter with no item highlighted and
    // Tab take nothing, and the first Down highlights the first item.
    void listOpenedAfterTyping_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("taken");
        QTest::addColumn<bool>("open");
        const int enter = Qt::Key_Return, tab = Qt::Key_Tab, down = Qt::Key_Down;
        for (const bool editable : {true, false}) {
            const char* kind = editable ? "editable" : "drop-down list";
            // After Alt+Down, Enter with no item highlighted takes nothing and leaves the list
            // open; so does Tab; Down then Enter takes the first item and closes the list.
            QTest::addRow("%s: Enter with none highlighted", kind) << editable << QList<int>{enter} << -1 << true;
            QTest::addRow("%s: Tab", kind) << editable << QList<int>{tab} << -1 << true;
            QTest::addRow("%s: Down, Enter", kind) << editable << QList<int>{down, enter} << 0 << false;
        }
    }
    void listOpenedAfterTyping() {
        QFETCH(bool, editable);
        QFETCH(QList<int>, keys);
        QFETCH(int, taken);
        QFETCH(bool, open);
        QWidget form;
        auto* combo = new QComboBox(&form);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("ALPHA"), QStringLiteral("BANANA"), QStringLiteral("BETA")});
        combo->setCurrentIndex(-1);
        dropDownOnLetters(*combo);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(combo);
        layout->addWidget(new QLineEdit(&form));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, kEventDeadlineMs));
        combo->setFocus();
        const auto type = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key), modifiers);
            QCoreApplication::processEvents();
        };
        type(Qt::Key_B);
        QVERIFY(combo->view()->isVisible());
        // Two Downs and Esc leave highlight state behind from the earlier list, which the later
        // list opened by Alt+Down must not carry over.
        type(Qt::Key_Down);
        type(Qt::Key_Down);
        type(Qt::Key_Escape);
        QVERIFY(!combo->view()->isVisible());
        // A new entry: the box emptied, then its list opened by Alt+Down.
        combo->setCurrentIndex(-1);
        combo->setEditText({});
        combo->setFocus();
        // Alt+Down is the standard QComboBox key for opening the list.
        type(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(combo->view()->isVisible());
        for (const int key : keys) type(key);
        QCOMPARE(combo->currentIndex(), taken);
        QCOMPARE(combo->view()->isVisible(), open);
        // Closes the list for the rows that leave it open, before the form is destroyed.
        combo->hidePopup();
    }
};

// QTEST_MAIN gives the widget tests the QApplication they need.
QTEST_MAIN(TestFillers)
#include "test_fillers.moc"
