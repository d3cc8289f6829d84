// Keys and focus across the screens, driven through their controls: Esc closes a screen only
// where the screen binds it, Enter on a focused button presses it, the market-area ledger's find
// box and bazaar choice, and the window that opened a screen or a box has the focus again when
// it closes.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/screens/ledgerbazaar.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

using namespace bahi;
using namespace bahi::test;

class TestScreenKeys : public QObject {
    Q_OBJECT

private slots:
    // expect: "closed"; "focus NAME" (open, the focus there); "box TEXT" (open, the box shown).
    void keys_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expect");
        const int esc = Qt::Key_Escape, enter = Qt::Key_Return;
        QTest::newRow("bazaar: Esc in the from-date closes") << "Ledgerbazaar"
                                                             << "frdate" << esc << "closed";
        QTest::newRow("bazaar: Esc in the to-date goes back") << "Ledgerbazaar"
                                                              << "trdate" << esc << "focus frdate";
        QTest::newRow("bazaar: Enter in the to-date") << "Ledgerbazaar"
                                                      << "trdate" << enter << "focus txtFindStation";
        QTest::newRow("bazaar: Enter in the find box does nothing")
            << "Ledgerbazaar"
            << "txtFindStation" << enter << "focus txtFindStation";
        QTest::newRow("bazaar: Esc in the find box") << "Ledgerbazaar"
                                                     << "txtFindStation" << esc << "focus trdate";
        QTest::newRow("bazaar: Esc in the bazaar list") << "Ledgerbazaar"
                                                        << "ListStation" << esc << "focus txtFindStation";
        QTest::newRow("bazaar: Esc in the grid stays") << "Ledgerbazaar"
                                                       << "Flex" << esc << "focus Flex";
        QTest::newRow("bazaar: Esc in the combo stays") << "Ledgerbazaar"
                                                        << "comhead" << esc << "focus comhead";
        QTest::newRow("bazaar: Enter on Show presses it")
            << "Ledgerbazaar"
            << "display" << enter << "box Please check out for account head ...";
        QTest::newRow("continuous: Esc in the from-date stays") << "frmContiLedg"
                                                                << "frdate" << esc << "focus frdate";
        QTest::newRow("continuous: Esc in the to-date stays") << "frmContiLedg"
                                                              << "trdate" << esc << "focus trdate";
        QTest::newRow("continuous: Enter in the group") << "frmContiLedg"
                                                        << "macgrp" << enter << "focus cmddostprint";
        QTest::newRow("continuous: Enter on PRINT presses it")
            << "frmContiLedg"
            << "cmddostprint" << enter << "box Invalid Selection !....";
        QTest::newRow("continuous: Enter on Exit presses it") << "frmContiLedg"
                                                              << "ok" << enter << "closed";
        for (const char* s : {"TradingReport", "ProfitLossReport", "frmBalanceSheet"}) {
            QTest::addRow("%s: Esc in the date stays", s) << s << "mDate" << esc << "focus mDate";
            QTest::addRow("%s: Esc on Ok stays", s) << s << "Command1" << esc << "focus Command1";
            QTest::addRow("%s: Enter on Cancel presses it", s) << s << "Command2" << enter << "closed";
        }
        QTest::newRow("tax set-up: Enter on Insert presses it") << "TaxSetup"
                                                                << "btnok" << enter << "box Invalid Entry";
        // Esc in a date picker closes no screen that binds no key there; where a screen binds
        // Esc (the registers' kind list) it still closes.
        for (const auto& [s, from, to] :
             {std::tuple{"CashBookreport", "frdate", "trdate"}, std::tuple{"CashBookSummary", "frdate", "trdate"},
              std::tuple{"frmpurchaserepor", "dtFrom", "dtTo"}, std::tuple{"frmSaleDos", "dtFrom", "dtTo"}}) {
            QTest::addRow("%s: Esc in %s stays", s, from) << s << from << esc << QStringLiteral("focus %1").arg(from);
            QTest::addRow("%s: Esc in %s stays", s, to) << s << to << esc << QStringLiteral("focus %1").arg(to);
        }
        QTest::newRow("sale register: Esc in the kind list closes") << "frmSaleDos"
                                                                    << "cmbreporttype" << esc << "closed";
        QTest::newRow("trial balance: Esc in the grid closes") << "frmTrialGroupWise"
                                                               << "FlexGrid" << esc << "closed";
        QTest::newRow("trial balance: Enter on Exit presses it") << "frmTrialGroupWise"
                                                                 << "cmdExit" << enter << "closed";
    }
    void keys() {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, expect);
        ProgramFolder folder;
        ScriptedScreens scripted;
        std::unique_ptr<QDialog> s = createScreen(screen);
        QVERIFY(s);
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        auto* w = s->findChild<QWidget*>(field);
        QVERIFY2(w, qPrintable(field));
        w->setFocus();
        QCOMPARE(focusName(), field);

        QTest::keyClick(w, Qt::Key(key));
        QCoreApplication::processEvents();

        if (expect == QLatin1String("closed")) {
            QVERIFY(!s->isVisible());
            return;
        }
        QVERIFY(s->isVisible());
        if (expect.startsWith(QLatin1String("focus "))) {
            QCOMPARE(focusName(), expect.mid(6));
            QCOMPARE(shownTexts(), QStringList());
        } else {
            QCOMPARE(shownTexts(), QStringList{expect.mid(4)});
        }
    }

    // An access key (Alt and the letter its caption marks) presses its button from every field
    // of every screen: no field takes the key as typing.
    void accessKeysFromEveryField_data() { addRegisteredScreenRows(); }
    void accessKeysFromEveryField() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        QList<QChar> letters;
        for (const QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
            const qsizetype amp = b->text().indexOf(QLatin1Char('&'));
            const QChar letter = amp >= 0 && amp + 1 < b->text().size() ? b->text().at(amp + 1).toUpper() : QChar();
            if (b->isVisibleTo(s) && b->isEnabled() && letter >= u'A' && letter <= u'Z') letters << letter;
        }
        QStringList takers;
        for (QWidget* field : s->findChildren<QWidget*>()) {
            if (!field->isVisibleTo(s) || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus
                || qobject_cast<QAbstractButton*>(field))
                continue;
            for (QChar letter : letters) {
                QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_A + (letter.unicode() - 'A'), Qt::AltModifier,
                                   QString(letter.toLower()));
                override.setAccepted(false);
                QApplication::sendEvent(field, &override);
                if (override.isAccepted())
                    takers << QStringLiteral("%1 takes Alt+%2").arg(field->objectName(), QString(letter));
            }
        }
        QVERIFY2(takers.isEmpty(), qPrintable(takers.join(QLatin1Char('\n'))));
    }

    // Alt and a letter that reaches a field itself (no access key took it on the way) presses
    // the button of that access key instead of typing the letter.
    void accessKeyReachingAField_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("ledger list: find box, &Exit") << "frmShowClosing"
                                                      << "txtName" << int(Qt::Key_E);
        QTest::newRow("continuous ledger: date, E&xit") << "frmContiLedg"
                                                        << "frdate" << int(Qt::Key_X);
        QTest::newRow("stock statement: date, E&xit") << "StockItemWisedetail"
                                                      << "AsOn" << int(Qt::Key_X);
    }
    void accessKeyReachingAField() {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(int, key);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        QVERIFY(s);
        auto* w = s->findChild<QWidget*>(field);
        QVERIFY(w);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>();
        QVERIFY(edit);
        const QString before = edit->text();
        const QString letter = QString(QChar(key)).toLower();
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, letter);
        QApplication::sendEvent(edit, &press);
        QCOMPARE(edit->text(), before);
        QTRY_VERIFY(!s->isVisible());
    }

    // The find box narrows the bazaars; choosing one shows its first party's ledger with the
    // opening line's first two cells selected, and leaves the focus in the party list.
    void bazaarChoice() {
        ProgramFolder folder;
        ScriptedScreens scripted;
        const int party = addHead(QStringLiteral("RAM LAL"), 7, 500);
        DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Bazaar) VALUES (?, 2)"), {party});
        Ledgerbazaar s;
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QCOMPARE(focusName(), QStringLiteral("txtFindStation"));
        QTest::keyClicks(s.txtFindStation, QStringLiteral("n"));  // NEW MARKET, the second built-in bazaar
        QCOMPARE(s.ListStation->count(), 1);
        QTest::keyClick(s.txtFindStation, Qt::Key_Return);
        QCOMPARE(s.ListStation->count(), 1);
        QVERIFY(s.FrmStation->isVisible());
        QTest::keyClick(s.txtFindStation, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("ListStation"));
        QTest::keyClick(s.ListStation, Qt::Key_Return);

        QVERIFY(!s.FrmStation->isVisible());
        QCOMPARE(s.comhead->currentText(), QStringLiteral("NEW MARKET"));
        QCOMPARE(s.AcHead->count(), 1);
        QCOMPARE(cell(s.Flex, 0, 2), QStringLiteral("Opening Balance"));
        const QList<QTableWidgetSelectionRange> ranges = s.Flex->selectedRanges();
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges.first().topRow(), 0);
        QCOMPARE(ranges.first().bottomRow(), 0);
        QCOMPARE(ranges.first().leftColumn(), 0);
        QCOMPARE(ranges.first().rightColumn(), 1);
        QCOMPARE(focusName(), QStringLiteral("AcHead"));
        // Esc in the party list brings the bazaar page back.
        QTest::keyClick(s.AcHead, Qt::Key_Escape);
        QVERIFY(s.FrmStation->isVisible());
        QCOMPARE(focusName(), QStringLiteral("ListStation"));
        QCOMPARE(shownTexts(), QStringList());
    }

    // A screen shown modally and a message box each give the focus back to the field that had it
    // in the window that opened them; that window is active again.
    void focusReturnsToTheOpener_data() {
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("screen") << false;
        QTest::newRow("message box") << true;
    }
    void focusReturnsToTheOpener() {
        QFETCH(bool, messageBox);
        QDialog opener;
        auto* layout = new QVBoxLayout(&opener);
        auto* first = new QLineEdit(&opener);
        auto* second = new QLineEdit(&opener);
        layout->addWidget(first);
        layout->addWidget(second);
        opener.show();
        opener.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        second->setFocus();
        QCOMPARE(QApplication::focusWidget(), second);

        bool sawOther = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            modal->activateWindow();  // as a window manager would
            sawOther = QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; });
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->done(QMessageBox::Ok);
            else if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        if (messageBox) {
            msgBox(QStringLiteral("Saved"), MsgButtons::Ok, MsgIcon::None, {}, &opener);
        } else {
            QDialog screen(&opener);
            auto* inside = new QLineEdit(&screen);
            inside->setFocus();
            showModal(screen);
        }
        QVERIFY(sawOther);
        // The platform has no window manager to give the focus back.
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
        QCOMPARE(QApplication::focusWidget(), second);
    }
};

QTEST_MAIN(TestScreenKeys)
#include "test_screenkeys.moc"
