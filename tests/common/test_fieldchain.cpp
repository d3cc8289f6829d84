/*
 * Checks FieldChain on a dialog whose widgets are built and laid out in an order unlike the
 * chain's, so every move seen must come from the chain. ChainScreen builds the dialog and sets its
 * per-field rules: an Enter check on name, Enter and Esc targets on ok, and a Down target on name.
 * keys drives one key press from a chosen field and checks where focus lands, whether the dialog
 * was rejected, and whether the button was clicked. The other cases check the Tab order, and
 * actions that replace moves.
 */
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace bahi;
using namespace bahi::test;

namespace {

// name, kind, rate (disabled), discount, OK: created in another order than the chain's, so
// that the tab order comes from the chain alone.
struct ChainScreen {
    // Owns every widget below as children, so they go when the ChainScreen goes.
    QDialog dialog;
    QLineEdit* discount;
    QComboBox* kind;
    QLineEdit* rate;
    QLineEdit* name;
    QPushButton* ok;
    QLineEdit* other;  // not in the chain
    FieldChain* chain;

    // Chain order is name, kind, rate, discount, ok; rate is disabled, so the moves checked in
    // keys pass over it.
    ChainScreen() {
        auto* layout = new QVBoxLayout(&dialog);
        discount = new QLineEdit(&dialog);
        discount->setObjectName("discount");
        kind = new QComboBox(&dialog);
        kind->setObjectName("kind");
        kind->addItems({"V.A.T", "NONE"});
        rate = new QLineEdit(&dialog);
        rate->setObjectName("rate");
        rate->setEnabled(false);
        name = new QLineEdit(&dialog);
        name->setObjectName("name");
        ok = new QPushButton("&Ok", &dialog);
        ok->setObjectName("ok");
        other = new QLineEdit(&dialog);
        other->setObjectName("other");
        // Layout order is other, discount, kind, rate, name, ok, which would give a different Tab
        // order if the chain did not set it.
        for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(discount), static_cast<QWidget*>(kind),
                           static_cast<QWidget*>(rate), static_cast<QWidget*>(name), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        noAutoDefault(ok);
        pressOnEnter(ok);  // the chain still decides what Enter does on it
        // The chain leaves out other, so keys on other are its own: the last keys row expects
        // Enter there to leave focus on other.
        chain = new FieldChain(&dialog, {name, kind, rate, discount, ok});
        // Whitespace-only text is refused after trimming, so the row with "  " keeps focus on
        // name.
        chain->setEnterCheck(name, [this] { return !name->text().trimmed().isEmpty(); });
        chain->setEnterTarget(ok, kind);  // a button takes Enter as a press all the same
        // Esc from ok lands on kind rather than on discount, the field before it in the chain.
        chain->setEscTarget(ok, kind);
        // Down from name jumps past kind and rate straight to discount.
        chain->setDownTarget(name, discount);
    }
};

}  // namespace

class TestFieldChain : public QObject {
    Q_OBJECT

private slots:
    // Each row is the field focused first, the text put into name, the key pressed once, and the
    // field expected to hold focus after.
    void keys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");  // "closed" when the screen closed
        QTest::newRow("enter to the next") << "name"
                                           << "ABC" << int(Qt::Key_Return) << "kind";
        QTest::newRow("keypad enter too") << "name"
                                          << "ABC" << int(Qt::Key_Enter) << "kind";
        QTest::newRow("enter refused by the check") << "name"
                                                    << "  " << int(Qt::Key_Return) << "name";
        // From kind the next field is rate, which is disabled, so focus goes on to discount.
        QTest::newRow("a disabled field is passed over") << "kind"
                                                         << "" << int(Qt::Key_Return) << "discount";
        QTest::newRow("last field to the button") << "discount"
                                                  << "" << int(Qt::Key_Return) << "ok";
        // ok's Enter target is kind, yet focus stays on ok: the press is what counts, as the click
        // count checks.
        QTest::newRow("enter on the button presses it") << "ok"
                                                        << "" << int(Qt::Key_Return) << "ok";
        // Esc from discount goes back over the disabled rate to kind.
        QTest::newRow("esc back, passing the disabled field") << "discount"
                                                              << "" << int(Qt::Key_Escape) << "kind";
        QTest::newRow("esc back to the first") << "kind"
                                               << "" << int(Qt::Key_Escape) << "name";
        // name is the first in the chain, so Esc has nowhere to go and the dialog is rejected.
        QTest::newRow("esc on the first field closes") << "name"
                                                       << "ABC" << int(Qt::Key_Escape) << "closed";
        QTest::newRow("down arrow") << "name"
                                    << "" << int(Qt::Key_Down) << "discount";
        QTest::newRow("outside the chain enter does nothing") << "other"
                                                              << "" << int(Qt::Key_Return) << "other";
    }
    void keys() {
        QFETCH(QString, start);
        QFETCH(QString, nameText);
        QFETCH(int, key);
        QFETCH(QString, focus);
        ChainScreen s;
        QSignalSpy clicks(s.ok, &QPushButton::clicked);
        QSignalSpy rejected(&s.dialog, &QDialog::rejected);
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog, kEventDeadlineMs));
        // The name text is set before the key so that the Enter check on name sees it.
        s.name->setText(nameText);
        auto* from = s.dialog.findChild<QWidget*>(start);
        from->setFocus();
        // Confirms the start field really has focus, so a wrong result cannot come from focus
        // never having moved there.
        QCOMPARE(focusName(), start);

        QTest::keyClick(from, Qt::Key(key));

        // A closed screen has no focus to compare; the rejected signal, seen once, and the hidden
        // dialog show that Esc closed it.
        if (focus == "closed") {
            QCOMPARE(rejected.count(), 1);
            QVERIFY(!s.dialog.isVisible());
        } else {
            QCOMPARE(focusName(), focus);
            QVERIFY(s.dialog.isVisible());
        }
        // Only Enter on the button presses it, once.
        QCOMPARE(clicks.count(), start == "ok" && key == Qt::Key_Return ? 1 : 0);
    }

    // Three Tabs from name must visit kind, discount and ok: rate is skipped as disabled, and
    // other, though first in the layout, is never reached.
    void tabOrderFollowsTheChain() {
        ChainScreen s;
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog, kEventDeadlineMs));
        s.name->setFocus();
        QStringList visited{focusName()};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited, (QStringList{"name", "kind", "discount", "ok"}));
    }

    // An Enter action and an empty Esc action set on discount replace its moves: one Enter runs
    // the action once, and neither key moves focus or closes the dialog.
    void actionsInPlaceOfMoves() {
        ChainScreen s;
        int saved = 0;
        s.chain->setEnterAction(s.discount, [&saved] { ++saved; });
        // An empty action still replaces the Esc move, so Esc does nothing here rather than going
        // back to kind.
        s.chain->setEscAction(s.discount, {});
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog, kEventDeadlineMs));
        s.discount->setFocus();
        QTest::keyClick(s.discount, Qt::Key_Return);
        QTest::keyClick(s.discount, Qt::Key_Escape);
        QCOMPARE(saved, 1);
        QCOMPARE(focusName(), QStringLiteral("discount"));
        QVERIFY(s.dialog.isVisible());
    }
};

// QTEST_MAIN makes a QApplication, which the dialogs and key clicks need.
QTEST_MAIN(TestFieldChain)
#include "test_fieldchain.moc"
