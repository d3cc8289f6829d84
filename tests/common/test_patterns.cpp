#include "common/findtext.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "common/screens/listmaster.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace bahi;
using namespace bahi::test;

namespace {

// A single-table master over Item(Id, Descr, Rate): a description (upper-cased), a rate, a find
// box above the list, and the OK button (in the fields' chain unless asked otherwise). An item
// named in Used(ItemId) is in use.
class ItemMaster : public ListMaster {
public:
    using ListMaster::DeleteOutcome;
    using ListMaster::DeleteQuestion;
    using ListMaster::deleteRow;
    using ListMaster::InUseCheck;
    using ListMaster::pickRow;
    using ListMaster::setPickTriggers;

    // showDetails runs last because it calls find->refresh(), which needs find, set just before,
    // and the grid columns laid by fillgrid. okInChain false leaves btnok outside the Enter chain,
    // the case enterPressesTheFocusedOkOnce checks.
    explicit ItemMaster(bool okInChain = true) {
        auto* layout = new QVBoxLayout(this);
        mdesc = new QLineEdit(this);
        mdesc->setObjectName("mdesc");
        mrate = new QLineEdit(this);
        mrate->setObjectName("mrate");
        mfind = new QLineEdit(this);
        mfind->setObjectName("mfind");
        btnok = new QPushButton(this);
        btnok->setObjectName("btnok");
        FlexRaw = new QTableWidget(this);
        FlexRaw->setObjectName("FlexRaw");
        for (QWidget* w : {static_cast<QWidget*>(mdesc), static_cast<QWidget*>(mrate), static_cast<QWidget*>(btnok),
                           static_cast<QWidget*>(mfind), static_cast<QWidget*>(FlexRaw)})
            layout->addWidget(w);
        upperCaseAsTyped(mdesc);
        upperCaseAsTyped(mfind);
        auto* chain = new FieldChain(this, {mdesc, mrate});
        if (okInChain) chain->append(btnok);
        // The two captions are the button's text while adding and while editing; the tests read
        // btnok->text() to tell the modes apart.
        setListParts(mdesc, FlexRaw, btnok, "&Insert", "&Modify");
        // Column 0 holds Id, the key the master acts on; fillgrid gives it width 0, so it stays
        // hidden.
        setKeyColumn(0);
        setPickTriggers(PickOnEnter | PickOnClick);
        setFindBox(mfind);
        // Each refresh or change of the find box's pattern ends in fill(), which rebuilds the
        // list.
        find = new FindBox(mfind, [this](const QString& pattern) { fill(pattern); });
        fillgrid();
        showDetails();
    }

    void fillgrid() override { setGridColumns(FlexRaw, {{"", 0}, {"Description", 2000}, {"Rate", 1000}}); }
    void showDetails() override { find->refresh(); }
    void fill(const QString& pattern) {
        // queries counts the refills, so a test can compare the counts before and after an action
        // to tell whether the list was filled again.
        ++queries;
        FlexRaw->setRowCount(0);
        Statement st =
            DataDb->query("SELECT Id, Descr, Rate FROM Item WHERE Descr LIKE ? ESCAPE '\\' ORDER BY Descr", {pattern});
        while (st.next()) {
            const int row = FlexRaw->rowCount();
            FlexRaw->setRowCount(row + 1);
            setGridText(FlexRaw, row, 0, st.toText(0));
            setGridText(FlexRaw, row, 1, st.toText(1));
            setGridText(FlexRaw, row, 2, st.toText(2));
        }
    }
    bool Editshow(const QVariant& key) override {
        // shows counts loads into the fields. A key no longer in Item loads nothing and gives
        // false.
        ++shows;
        Statement st = DataDb->query("SELECT Descr, Rate FROM Item WHERE Id = ?", {key});
        if (!st.next()) return false;
        mdesc->setText(st.toText(0));
        mrate->setText(st.toText(1));
        return true;
    }
    void reset_form() override {
        mdesc->clear();
        mrate->clear();
    }
    std::optional<Refusal> checkEntry() override {
        // A refusal names the field that gets the focus back: a blank description or a rate that
        // is not numeric, such as "abc".
        if (mdesc->text().trimmed().isEmpty())
            return Refusal{"Invalid Entry", mdesc, "Warning !...", MsgIcon::Critical};
        if (!isNumericText(mrate->text())) return Refusal{"Invalid Entry", mrate, "Warning !...", MsgIcon::Critical};
        return std::nullopt;
    }
    bool rowExists(const QVariant& key) override {
        return DataDb->query("SELECT 1 FROM Item WHERE Id = ?", {key}).next();
    }
    std::optional<Refusal> inUseRefusal(const QVariant& key) override {
        if (!DataDb->query("SELECT 1 FROM Used WHERE ItemId = ?", {key}).next()) return std::nullopt;
        // A refusal for an item in use carries no field, so no field takes the focus.
        return Refusal{"Record In Use....", nullptr, "Warning,.....", MsgIcon::Information};
    }
    // This reports true only when a row was actually removed.
    bool deleteEntry(const QVariant& key) override { return DataDb->run("DELETE FROM Item WHERE Id = ?", {key}) > 0; }
    bool saveEntry(const QVariant& key) override {
        // An invalid key means a new row; a valid key updates that row. Either way the save
        // reports success.
        if (key.isValid())
            DataDb->run("UPDATE Item SET Descr = ?, Rate = ? WHERE Id = ?", {mdesc->text(), mrate->text(), key});
        else
            DataDb->run("INSERT INTO Item(Descr, Rate) VALUES(?, ?)", {mdesc->text(), mrate->text()});
        return true;
    }

    QStringList listed() const {
        QStringList out;
        // This reads column 1, the description of each row in list order, and expects every row to
        // have its item set.
        for (int r = 0; r < FlexRaw->rowCount(); ++r) out << FlexRaw->item(r, 1)->text();
        return out;
    }

    QLineEdit* mdesc;
    QLineEdit* mrate;
    QLineEdit* mfind;
    QPushButton* btnok;
    QTableWidget* FlexRaw;
    FindBox* find;
    int queries = 0;
    int shows = 0;  // rows loaded into the fields
};

}  // namespace

class TestPatterns : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private:
    // The temporary folder lives as long as the test object, so the database file remains for
    // every slot.
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        DataDb = Database::open(dir_.filePath("data.db"), Database::Mode::Create);
        // NOCASE on Descr makes the ORDER BY sort without regard to case.
        DataDb->execScript(
            "CREATE TABLE Item(Id INTEGER PRIMARY KEY AUTOINCREMENT, Descr TEXT COLLATE NOCASE, Rate REAL);"
            "CREATE TABLE Used(ItemId INTEGER);");
    }
    void init() {
        // A fresh script for each test means each test's shown boxes and answers start empty.
        dialogs_.emplace();
        DataDb->run("DELETE FROM Item");
        DataDb->run("DELETE FROM Used");
        for (const char* name : {"50% OFF", "500 OFF", "A_B", "AXB", "O'NEIL", "ONE", "B\\SLASH", "BASH"})
            DataDb->run("INSERT INTO Item(Descr, Rate) VALUES(?, 5)", {QString::fromUtf8(name)});
    }
    void cleanup() { dialogs_.reset(); }

    // Typed letters become capitals where they are typed; the cursor stays after them.
    void upperCasing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("at the end") << "" << 0 << "ram & co"
                                    << "RAM & CO" << 8;
        QTest::newRow("in the middle") << "AC" << 1 << "b"
                                       << "ABC" << 2;
        QTest::newRow("digits and signs stay") << "" << 0 << "a1-b2"
                                               << "A1-B2" << 5;
        QTest::newRow("over a selection") << "XYZ" << -1 << "q"
                                          << "Q" << 1;
    }
    // A cursor of -1 selects everything first, so typing replaces it: "XYZ" selected, then q,
    // gives "Q" with the cursor at 1. Typing b into "AC" at 1 gives "ABC" with the cursor at 2.
    void upperCasing() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        QLineEdit edit;
        upperCaseAsTyped(&edit);
        edit.setText(before);
        if (cursor < 0)
            edit.selectAll();
        else
            edit.setCursorPosition(cursor);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), cursorAfter);
        // Text the screen sets itself is shown as stored.
        edit.setText("stored name");
        QCOMPARE(edit.text(), QStringLiteral("stored name"));
    }

    // A box showing its screen's choice keeps it against the keys and the wheel; Tab still leaves.
    void choiceOnly() {
        QWidget screen;
        auto* combo = new QComboBox(&screen);
        auto* next = new QLineEdit(&screen);
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(combo);
        layout->addWidget(next);
        combo->addItems(
            {QStringLiteral("CAPITAL"), QStringLiteral("SUNDRY CREDITORS"), QStringLiteral("SUNDRY DEBTORS")});
        combo->setCurrentIndex(0);
        showChoiceOnly(combo);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        combo->setFocus(Qt::TabFocusReason);
        // Down, S and End would each change the index of an ordinary combo box.
        for (int key : {int(Qt::Key_Down), int(Qt::Key_S), int(Qt::Key_End)}) QTest::keyClick(combo, Qt::Key(key));
        // An angle delta of -120 is one wheel notch down, sent straight to the box.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentIndex(), 0);
        QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // A many-line box takes capitals as typed as a one-line box does; Ctrl keys pass.
    void upperCasingManyLines() {
        QPlainTextEdit text;
        upperCaseAsTyped(&text);
        text.setPlainText(QStringLiteral("Cash "));
        text.moveCursor(QTextCursor::End);
        QTest::keyClicks(&text, QStringLiteral("paid 5."));
        QCOMPARE(text.toPlainText(), QStringLiteral("Cash PAID 5."));
        // Ctrl+A still reaches the editor and selects all, so the capitalising leaves Ctrl keys
        // alone.
        QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(text.textCursor().hasSelection());
    }

    // Leaving a numeric field: a quantity becomes "0" when it holds no number; an amount keeps
    // the focus with its message (and is emptied where its screen says so).
    void numericFields_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("quantity with a letter") << "zero"
                                                << "12abc"
                                                << "0" << false;
        QTest::newRow("quantity empty") << "zero"
                                        << ""
                                        << "0" << false;
        QTest::newRow("quantity number") << "zero"
                                         << "12.5"
                                         << "12.5" << false;
        QTest::newRow("quantity shown grouped") << "zero"
                                                << "1,500.50"
                                                << "1,500.50" << false;
        QTest::newRow("amount with a letter") << "refuse"
                                              << "12abc"
                                              << "12abc" << true;
        QTest::newRow("amount emptied") << "refuse-clear"
                                        << "12abc"
                                        << "" << true;
        QTest::newRow("amount empty is allowed") << "refuse"
                                                 << ""
                                                 << "" << false;
        QTest::newRow("amount number") << "refuse"
                                       << "-3.25"
                                       << "-3.25" << false;
    }
    void numericFields() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit(&dialog);
        field->setObjectName("field");
        auto* next = new QLineEdit(&dialog);
        next->setObjectName("next");
        layout->addWidget(field);
        layout->addWidget(next);
        // "zero" means a quantity field that becomes "0" without a number. The other kinds refuse
        // on leaving, and "refuse-clear" also empties the field.
        if (kind == "zero")
            zeroWhenNotNumber(field);
        else
            refuseNonNumberOnLeave(field, "Please check out for amount ...", kind == "refuse-clear");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, kEventDeadlineMs));
        field->setFocus();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Tab);
        // The wait allows a focus change made by a later event rather than within the key press.
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), refused ? QStringLiteral("field") : QStringLiteral("next"),
                                  kEventDeadlineMs);
        QCOMPARE(field->text(), after);
        if (refused) {
            QCOMPARE(DialogScript::shown().size(), 1);
            QCOMPARE(DialogScript::lastText(), QStringLiteral("Please check out for amount ..."));
            QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        } else {
            // Pending events run first, so a message posted after the Tab would be counted before
            // asserting that none appeared.
            QCoreApplication::processEvents();
            QVERIFY(DialogScript::shown().isEmpty());
        }
    }

    // The focused widget takes kFocusBackColor. Once focus leaves it, the edit shows kWhite and
    // the button its own grey, but blue shows kWhite, the colour given to useFocusBackColor for
    // it, rather than the blue it was set to; it keeps that blue only until first focused.
    void focusBackColor() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* edit = new QLineEdit(&dialog);
        auto* button = new QPushButton("&Ok", &dialog);
        auto* blue = new QPushButton("E&xit", &dialog);
        layout->addWidget(edit);
        layout->addWidget(button);
        layout->addWidget(blue);
        setBackColor(button, kButtonGrey);
        setBackColor(blue, QColor(202, 225, 251));
        useFocusBackColor({edit, button});
        useFocusBackColor(blue, kWhite);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, kEventDeadlineMs));
        struct Step {
            QWidget* focus;
            QColor edit, button, blue;
        };
        const Step steps[] = {
            {edit, kFocusBackColor, kButtonGrey, QColor(202, 225, 251)},
            {button, kWhite, kFocusBackColor, QColor(202, 225, 251)},
            {blue, kWhite, kButtonGrey, kFocusBackColor},
            {edit, kFocusBackColor, kButtonGrey, kWhite},
        };
        for (const Step& s : steps) {
            s.focus->setFocus();
            QCOMPARE(backColor(edit), s.edit);
            QCOMPARE(backColor(button), s.button);
            QCOMPARE(backColor(blue), s.blue);
        }
    }

    // The find text is cleaned of ' [ ] and matches literally from the start of the name.
    void findBoxMatchesLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("empty lists every row")
            << ""
            << "" << QStringList{"50% OFF", "500 OFF", "A_B", "AXB", "B\\SLASH", "BASH", "O'NEIL", "ONE"};
        QTest::newRow("percent is a character") << "50%"
                                                << "50%" << QStringList{"50% OFF"};
        QTest::newRow("underscore is a character") << "a_"
                                                   << "A_" << QStringList{"A_B"};
        QTest::newRow("backslash is a character") << "b\\"
                                                  << "B\\" << QStringList{"B\\SLASH"};
        QTest::newRow("apostrophe and brackets are taken out") << "o'[n]"
                                                               << "ON" << QStringList{"ONE"};
        QTest::newRow("star is no wildcard") << "*"
                                             << "*" << QStringList{};
        QTest::newRow("prefix only") << "OFF"
                                     << "OFF" << QStringList{};
    }
    void findBoxMatchesLiterally() {
        QFETCH(QString, typed);
        QFETCH(QString, boxAfter);
        QFETCH(QStringList, listed);
        ItemMaster screen;
        QTest::keyClicks(screen.mfind, typed);
        QCOMPARE(screen.mfind->text(), boxAfter);
        QCOMPARE(screen.listed(), listed);
        // The cursor ends after the cleaned text, even when characters were taken out.
        QCOMPARE(screen.mfind->cursorPosition(), boxAfter.size());
    }

    void findPatternTrims() {
        // The apostrophe is removed, % becomes \%, and a % is appended for a prefix match. With
        // true the spaces are trimmed first: "  a%'b " gives "a\%b%".
        QCOMPARE(findPattern(QStringLiteral("  a%'b ")), QStringLiteral("  a\\%b %"));
        QCOMPARE(findPattern(QStringLiteral("  a%'b "), true), QStringLiteral("a\\%b%"));
    }

    void listMasterFlow() {
        ItemMaster screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));
        QVERIFY(!screen.btnok->autoDefault());

        // A refused OK: the message, and the focus back on the faulty field.
        screen.mdesc->setText("TAX 5");
        screen.mrate->setText("abc");
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Entry"));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning !..."));
        QCOMPARE(focusName(), QStringLiteral("mrate"));
        // The refused OK wrote nothing; the eight seeded items remain.
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item").toInt(), 8);

        // Insert: the list is refilled, the fields are cleared, the focus is back on the first field.
        screen.mrate->setText("5");
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item").toInt(), 9);
        QVERIFY(screen.listed().contains("TAX 5"));
        QCOMPARE(screen.mdesc->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("mdesc"));

        // Down to the find box, Down to the list, Enter picks the row and returns to the first field.
        QTest::keyClick(screen.mdesc, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("mfind"));
        QTest::keyClicks(screen.mfind, "tax");
        QCOMPARE(screen.listed(), QStringList{"TAX 5"});
        QTest::keyClick(screen.mfind, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("FlexRaw"));
        // The find left one row; setting the current cell makes sure Return has a row to pick
        // under PickOnEnter.
        screen.FlexRaw->setCurrentCell(0, 1);
        QTest::keyClick(screen.FlexRaw, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QCOMPARE(screen.mdesc->text(), QStringLiteral("TAX 5"));
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Modify"));
        QVERIFY(screen.isEditing());

        // OK updates the picked row and returns to the add word.
        screen.mrate->setText("12.5");
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item").toInt(), 9);
        QCOMPARE(DataDb->scalar("SELECT Rate FROM Item WHERE Descr = 'TAX 5'").toDouble(), 12.5);
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));
        QVERIFY(!screen.isEditing());

        // Esc in the find box returns to the first field; Esc on the list closes the screen.
        screen.mfind->setFocus();
        QTest::keyClick(screen.mfind, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        screen.FlexRaw->setFocus();
        QTest::keyClick(screen.FlexRaw, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
    }

    // On a list that picks the row the user moves to, reaching the list by the Down arrow picks
    // nothing: what was typed stays and OK still inserts. Moving on in the list picks that row.
    void reachingTheListPicksNothing() {
        ItemMaster screen;
        // Under PickOnRowChange the focus reaching the list must not count as a change of row, or
        // the typed "NEW" would be overwritten.
        screen.setPickTriggers(ListMaster::PickOnClick | ListMaster::PickOnRowChange);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.mdesc->setFocus();
        QTest::keyClicks(screen.mdesc, "new");
        QTest::keyClick(screen.mdesc, Qt::Key_Down);
        QTest::keyClick(screen.mfind, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("FlexRaw"));
        QCOMPARE(screen.mdesc->text(), QStringLiteral("NEW"));
        QVERIFY(!screen.isEditing());
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));

        // Moving from row 0 to row 1 is a change of row, so row 1 is loaded and the screen
        // switches to editing.
        QTest::keyClick(screen.FlexRaw, Qt::Key_Down);
        QCOMPARE(screen.FlexRaw->currentRow(), 1);
        QCOMPARE(screen.mdesc->text(), screen.listed().at(1));
        QVERIFY(screen.isEditing());
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Modify"));
    }

    // The list holds a current row, shown: its first after a fill, the row just added or changed
    // after OK, the row asked about after a delete answered No and the next one after Yes; a find
    // that leaves no row shows none, and its first again once rows are back.
    void listHoldsItsRowShown() {
        ItemMaster screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // This gives the description of the current row, or an empty string when no row is
        // current.
        const auto shown = [&screen] {
            const int row = shownRow(screen.FlexRaw);
            return row < 0 ? QString() : screen.listed().at(row);
        };
        QCOMPARE(shown(), QStringLiteral("50% OFF"));
        QVERIFY(rowDrawnHighlighted(screen.FlexRaw, 0));

        screen.mdesc->setText("TAX 5");
        screen.mrate->setText("5");
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("TAX 5"));
        QVERIFY(rowDrawnHighlighted(screen.FlexRaw, shownRow(screen.FlexRaw)));

        // pickRow loads AXB for editing; after OK updates its rate, AXB remains the row shown.
        screen.pickRow(int(screen.listed().indexOf("AXB")));
        screen.mrate->setText("7");
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("AXB"));

        const QVariant key = DataDb->scalar("SELECT Id FROM Item WHERE Descr = 'A_B'");
        DialogScript::answer(MsgAnswer::No);
        screen.deleteRow(key);
        QCOMPARE(shown(), QStringLiteral("A_B"));
        DialogScript::answer(MsgAnswer::Yes);
        // After Yes, A_B is gone and the row that followed it, AXB, becomes the row shown.
        screen.deleteRow(key);
        QCOMPARE(shown(), QStringLiteral("AXB"));

        screen.mfind->setFocus();
        // "zz" matches nothing, so there is no current row; two Backspaces empty the box and the
        // first row returns.
        QTest::keyClicks(screen.mfind, "zz");
        QCOMPARE(screen.FlexRaw->rowCount(), 0);
        QCOMPARE(shownRow(screen.FlexRaw), -1);
        QTest::keyClick(screen.mfind, Qt::Key_Backspace);
        QTest::keyClick(screen.mfind, Qt::Key_Backspace);
        QCOMPARE(shown(), QStringLiteral("50% OFF"));
    }

    // Where a change of row picks, a click on a row loads it once, and so does a move of the
    // keyboard; the list's row made current by a refill loads nothing. Enter picks the row shown,
    // and with none shown picks nothing.
    void aRowIsPickedOnce() {
        ItemMaster screen;
        screen.setPickTriggers(ListMaster::PickOnEnter | ListMaster::PickOnClick | ListMaster::PickOnRowChange);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // A click on row 2 is both a click and a change of row, yet the row loads once.
        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton, {},
                          screen.FlexRaw->visualItemRect(screen.FlexRaw->item(2, 1)).center());
        QCOMPARE(screen.shows, 1);
        QCOMPARE(screen.mdesc->text(), screen.listed().at(2));
        QTest::keyClick(screen.FlexRaw, Qt::Key_Down);
        QCOMPARE(screen.shows, 2);
        QCOMPARE(screen.mdesc->text(), screen.listed().at(3));

        // OK saves the row and refills the list; the row made current by the refill loads nothing,
        // so shows stays 2.
        QTest::mouseClick(screen.btnok, Qt::LeftButton);  // saved as it is, the list refilled
        QCOMPARE(screen.shows, 2);
        screen.FlexRaw->setFocus();
        QTest::keyClick(screen.FlexRaw, Qt::Key_Return);
        QCOMPARE(screen.shows, 3);
        QCOMPARE(screen.mdesc->text(), screen.listed().at(3));
        // With the selection cleared no row is shown, so Enter loads nothing and shows stays 3.
        screen.FlexRaw->clearSelection();
        screen.FlexRaw->setFocus();
        QTest::keyClick(screen.FlexRaw, Qt::Key_Return);
        QCOMPARE(screen.shows, 3);
    }

    // Enter on the focused OK button saves once (when no chain holds the button); Enter in a field
    // outside any chain presses nothing.
    void enterPressesTheFocusedOkOnce() {
        // The default, Enter on the focused OK, must save exactly once, and Enter in the find box,
        // outside any chain, must neither save nor click the stray autoDefault button.
        ItemMaster screen(false);
        auto* stray = new QPushButton("&Other", &screen);  // left as Qt makes it: autoDefault on
        QSignalSpy strayClicks(stray, &QPushButton::clicked);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.mdesc->setText("TAX 5");
        screen.mrate->setText("5");
        screen.mfind->setFocus();
        QTest::keyClick(screen.mfind, Qt::Key_Return);
        QCOMPARE(strayClicks.count(), 0);
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item").toInt(), 8);

        screen.btnok->setFocus();
        QTest::keyClick(screen.btnok, Qt::Key_Return);
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item WHERE Descr = 'TAX 5'").toInt(), 1);
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QCOMPARE(strayClicks.count(), 0);
    }

    // Delete of a list row: the in-use refusal before or after "Confirm ?", as the screen says;
    // No deletes nothing; the list is refilled except after a refusal.
    void listDelete_data() {
        // inUse adds a Used row for the item; inUseAfterQuestion moves the in-use check after
        // "Confirm ?". answer is the scripted MsgAnswer, outcome is the expected DeleteOutcome,
        // and boxes are the texts expected in order.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("inUseAfterQuestion");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("boxes");
        using O = ItemMaster::DeleteOutcome;
        const QString confirm = "Confirm ?";
        const QString inUse = "Record In Use....";
        QTest::newRow("yes deletes") << "ONE" << false << false << int(MsgAnswer::Yes) << int(O::Deleted)
                                     << QStringList{confirm};
        QTest::newRow("no keeps") << "ONE" << false << false << int(MsgAnswer::No) << int(O::Declined)
                                  << QStringList{confirm};
        QTest::newRow("in use, refused before asking")
            << "ONE" << true << false << int(MsgAnswer::Yes) << int(O::InUse) << QStringList{inUse};
        QTest::newRow("in use, refused after a yes")
            << "ONE" << true << true << int(MsgAnswer::Yes) << int(O::InUse) << QStringList{confirm, inUse};
        QTest::newRow("in use, no asks nothing more")
            << "ONE" << true << true << int(MsgAnswer::No) << int(O::Declined) << QStringList{confirm};
        QTest::newRow("a row that is gone")
            << "" << false << false << int(MsgAnswer::Yes) << int(O::NoRow) << QStringList{};
    }
    void listDelete() {
        QFETCH(QString, name);
        QFETCH(bool, inUse);
        QFETCH(bool, inUseAfterQuestion);
        QFETCH(int, answer);
        QFETCH(int, outcome);
        QFETCH(QStringList, boxes);
        ItemMaster screen;
        const QVariant key =
            name.isEmpty() ? QVariant(9999) : DataDb->scalar("SELECT Id FROM Item WHERE Descr = ?", {name});
        if (inUse) DataDb->run("INSERT INTO Used(ItemId) VALUES(?)", {key});
        // The row is being changed: a delete must not leave the OK updating a row that is gone.
        const int row = int(screen.listed().indexOf(name.isEmpty() ? QStringLiteral("ONE") : name));
        screen.pickRow(row);
        QVERIFY(screen.isEditing());
        const int queriesBefore = screen.queries;
        DialogScript::answer(MsgAnswer(answer));

        const auto got = screen.deleteRow(
            key, {QString(), MsgIcon::Warning, true},
            inUseAfterQuestion ? ItemMaster::InUseCheck::AfterQuestion : ItemMaster::InUseCheck::BeforeQuestion);

        QCOMPARE(int(got), outcome);
        QStringList shown;
        for (const ShownBox& b : DialogScript::shown()) shown << b.text;
        QCOMPARE(shown, boxes);
        if (boxes.contains("Confirm ?")) {
            QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Warning);
            QCOMPARE(DialogScript::shown().first().buttons, MsgButtons::YesNo);
        }
        if (outcome == int(ItemMaster::DeleteOutcome::InUse))
            QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning,....."));
        const bool deleted = outcome == int(ItemMaster::DeleteOutcome::Deleted);
        // There are seven items after a delete and eight in every other case.
        QCOMPARE(DataDb->scalar("SELECT COUNT(*) FROM Item").toInt(), deleted ? 7 : 8);
        QCOMPARE(screen.listed().contains(name), !name.isEmpty() && !deleted);
        const bool refilled =
            outcome == int(ItemMaster::DeleteOutcome::Deleted) || outcome == int(ItemMaster::DeleteOutcome::Declined);
        // Only Deleted and Declined refill the list; InUse and NoRow leave it as it was.
        QCOMPARE(screen.queries > queriesBefore, refilled);
        // Editing ends only when the row was deleted, so OK cannot update a row that is gone.
        QCOMPARE(screen.isEditing(), !deleted);
        QCOMPARE(screen.btnok->text(), deleted ? QStringLiteral("&Insert") : QStringLiteral("&Modify"));
    }

    void askConfirmAnswers_data() {
        // With -1 nothing is scripted, so the box takes its default button; when noIsDefault is
        // set that default is No, which is not a confirmation.
        QTest::addColumn<int>("answer");  // -1: the default button
        QTest::addColumn<bool>("noIsDefault");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << false << true;
        QTest::newRow("no") << int(MsgAnswer::No) << false << false;
        QTest::newRow("enter on no as default") << -1 << true << false;
    }
    void askConfirmAnswers() {
        QFETCH(int, answer);
        QFETCH(bool, noIsDefault);
        QFETCH(bool, confirmed);
        if (answer >= 0) DialogScript::answer(MsgAnswer(answer));
        QCOMPARE(askConfirm({}, MsgIcon::Warning, noIsDefault), confirmed);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Confirm ?"));
        QCOMPARE(DialogScript::shown().last().buttons, MsgButtons::YesNo);
    }
};

QTEST_MAIN(TestPatterns)
#include "test_patterns.moc"
