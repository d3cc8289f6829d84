// The sale bill (VAT and retail) and the sale return on a real X display with no window manager
// (Xvfb, keys typed with xdotool), a bill being entered: a date typed with its separators lands
// whole in every date box (a blank one too), which keeps the focus until Tab, and Alt+Down opens the
// calendar and never changes it; Enter
// on a discount that is no number makes it "0" and keeps the focus; a line entered by keys leaves
// the weight "0" after its OK; every Tab stop shows the focus and none is hidden. Without Xvfb or
// xdotool the cases skip.

#include "bills/screens/salelikescreen.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "platform/screens/screens.h"
#include "salereturns/screens/frmsalereturnentry.h"
#include "sales/screens/frmprintrange.h"
#include "sales/screens/frmsaleentry.h"
#include "support/baredisplay.h"
#include "support/salescreens.h"
#include "support/screentest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);

// The sale bill or the sale return of the sale type.
std::unique_ptr<SaleLikeBillScreen> makeScreen(bool saleReturn, int saleType, QWidget* opener) {
    SaleType = saleType;
    if (saleReturn) return std::make_unique<frmSaleReturnEntry>(opener);
    return std::make_unique<frmsaleentry>(opener);
}

void addScreenColumns() {
    QTest::addColumn<bool>("saleReturn");
    QTest::addColumn<int>("saleType");
}

// Add, then Enter from the bill's date through the party (picked), vehicle, delivery, GR number,
// GR date and bill number to the product box, where the list's first item is taken; 10 as the
// quantity, then Enter through the weight and rate to OK. The focus at the product box is kept in
// `atProduct`. False, with a warning naming the step, when a key was not typed or did not do its
// step.
bool enterALineByKeys(SaleLikeBillScreen& screen, QString& atProduct) {
    const auto done = [](bool came, const char* step) {
        if (!came) qWarning("a line entered by keys: %s did not come", step);
        return came;
    };
    const auto enterMoves = [&] {
        const QWidget* before = QApplication::focusWidget();
        return done(
            typeKeys({QStringLiteral("Return")}) && waitUntil([&] { return QApplication::focusWidget() != before; }),
            "Enter moving the focus on");
    };
    screen.btnadd->click();
    screen.mvrdt->setFocus(Qt::TabFocusReason);
    for (int field = 0; field < 8; ++field)
        if (!enterMoves()) return false;
    const bool atTheProduct = waitForFocus(screen.CboProduct);
    atProduct = focusName();
    return done(atTheProduct, "the product box")
        && done(typeKeys({QStringLiteral("alt+Down")})
                    && waitUntil([&] { return screen.CboProduct->view()->isVisible(); }),
                "the product list opening")
        && done(typeKeys({QStringLiteral("Down"), QStringLiteral("Return")})
                    && waitUntil([&] { return !screen.CboProduct->view()->isVisible(); }),
                "the first product taken")
        && done(typeKeys({QStringLiteral("Return")}) && waitUntil([&] { return !screen.CboProduct->hasFocus(); }),
                "Enter on to the quantity")
        && done(typeText(QStringLiteral("10")), "the quantity typed") && enterMoves() && enterMoves() && enterMoves()
        && enterMoves();
}

}  // namespace

class TestSaleScreensBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    void init() {
        books_ = std::make_unique<SaleScreenBooks>(2.24, 100, 1000);
        // The screen is shown for real; the head picker answers with the party.
        setModalHook([this](QDialog& dialog) {
            if (qobject_cast<SaleLikeBillScreen*>(&dialog) || qobject_cast<frmPrintRange*>(&dialog))
                return dialog.exec();
            books_->shown << dialog.objectName();
            if (qobject_cast<frmAccountHead*>(&dialog)) PickedHeadCode = books_->party;
            return int(qobject_cast<frmAccountHead*>(&dialog) ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    void cleanup() { books_.reset(); }

    // Every date box of a bill being entered: the date typed from the day with its separators,
    // with or without the leading zeros, is the box's date and the box keeps the focus; Tab then
    // leaves it with the date unchanged. Alt+Down, on the day or the year, opens the calendar and
    // never changes the date; Esc closes the calendar and the entry goes on.
    void datesTypedWhole_data() {
        addScreenColumns();
        QTest::addColumn<QString>("typed");
        for (const bool ret : {false, true})
            for (const int type : {1, 2})
                for (const char* typed : {"05/06/2026", "5/6/2026"})
                    QTest::addRow("%s %d, %s", ret ? "return" : "sale", type, typed) << ret << type << typed;
    }
    void datesTypedWhole() {
        QFETCH(bool, saleReturn);
        QFETCH(int, saleType);
        QFETCH(QString, typed);
        Opener opener;
        QVERIFY(opener.ready());
        const std::unique_ptr<SaleLikeBillScreen> screen = makeScreen(saleReturn, saleType, &opener.window);
        QStringList wrong;
        int boxes = 0;
        const bool closed = showAndWork(*screen, [&] {
            screen->btnadd->click();
            // The GR date also blank, as a bill stored without one shows it.
            for (const auto& [box, start] :
                 {std::pair{screen->mvrdt, kShownBefore}, std::pair{screen->grdt, kShownBefore},
                  std::pair{screen->grdt, screen->grdt->minimumDate()}}) {
                if (!box->isVisible() || !box->isEnabled()) continue;
                ++boxes;
                const QString name =
                    box->objectName() + (start == kShownBefore ? QString() : QStringLiteral(" (blank)"));
                box->setDate(start);
                box->setFocus(Qt::TabFocusReason);
                QVERIFY(typeText(typed));
                if (!waitUntil([&] { return box->text() == QStringLiteral("05/06/2026"); }))
                    wrong << name + QStringLiteral(" shows ") + box->text();
                if (focusName() != box->objectName())
                    wrong << name + QStringLiteral(": typing moved the focus to ") + focusName();
                const QDate before(2026, 6, 5);
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                if (!waitUntil([&] { return !box->hasFocus(); }))
                    wrong << name + QStringLiteral(": Tab kept the focus");
                if (box->date() != before) wrong << name + QStringLiteral(": Tab read ") + box->text();
                for (const auto section : {QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
                    box->setFocus(Qt::TabFocusReason);
                    box->setSelectedSection(section);
                    QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
                    if (!waitUntil([] { return openCalendar() != nullptr; }))
                        wrong << name + QStringLiteral(": Alt+Down opened no calendar");
                    if (box->date() != before)
                        wrong << name + QStringLiteral(": Alt+Down made it ") + box->date().toString(Qt::ISODate);
                    if (openCalendar()) {
                        QVERIFY(typeKeys({QStringLiteral("Escape")}));
                        if (!waitUntil([] { return openCalendar() == nullptr; }))
                            wrong << name + QStringLiteral(": Esc left the calendar open");
                    }
                    if (!screen->isVisible() || !screen->isEntering())
                        wrong << name + QStringLiteral(": Alt+Down and Esc ended the entry");
                    if (box->date() != before) wrong << name + QStringLiteral(": Esc changed the date");
                }
            }
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(boxes, 3);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Enter in the sale bill's discount box: emptied, or letters typed, the text becomes "0" and
    // the focus stays; a number then moves on to the labour.
    void discountEnter_data() {
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT") << 1;
        QTest::newRow("retail") << 2;
    }
    void discountEnter() {
        QFETCH(int, saleType);
        Opener opener;
        QVERIFY(opener.ready());
        const std::unique_ptr<SaleLikeBillScreen> screen = makeScreen(false, saleType, &opener.window);
        QStringList afterEmpty, afterLetters;
        QString focusAfterNumber;
        const bool closed = showAndWork(*screen, [&] {
            screen->btnadd->click();
            screen->txtDisAmt->setText(QStringLiteral("12"));
            screen->txtDisAmt->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] { return screen->txtDisAmt->text() == QStringLiteral("0"); }));
            QVERIFY(postedEventsHandled());  // a move of the focus, were there one, has come
            afterEmpty = QStringList{screen->txtDisAmt->text(), focusName()};
            QVERIFY(typeKeys({QStringLiteral("ctrl+a")}));
            QVERIFY(typeText(QStringLiteral("abc")));
            QVERIFY(waitUntil([&] { return screen->txtDisAmt->text() == QStringLiteral("abc"); }));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] { return screen->txtDisAmt->text() == QStringLiteral("0"); }));
            QVERIFY(postedEventsHandled());
            afterLetters = QStringList{screen->txtDisAmt->text(), focusName()};
            QVERIFY(typeKeys({QStringLiteral("ctrl+a")}));
            QVERIFY(typeText(QStringLiteral("5")));
            QVERIFY(waitUntil([&] { return screen->txtDisAmt->text() == QStringLiteral("5"); }));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitUntil([] { return focusName() == QLatin1String("txtLabour"); }));
            focusAfterNumber = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(afterEmpty, (QStringList{"0", "txtDisAmt"}));
        QCOMPARE(afterLetters, (QStringList{"0", "txtDisAmt"}));
        QCOMPARE(focusAfterNumber, QStringLiteral("txtLabour"));
    }

    // A line entered by keys alone, from the bill's date through the party (picked), the product
    // (its list's first item), the quantity, weight and rate to OK: the line is stored, the focus
    // is back in the product box with no product chosen, the weight shows "0" and the other line
    // boxes are empty.
    void lineByKeys_data() {
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT") << 1;
        QTest::newRow("retail") << 2;
    }
    void lineByKeys() {
        QFETCH(int, saleType);
        Opener opener;
        QVERIFY(opener.ready());
        const std::unique_ptr<SaleLikeBillScreen> screen = makeScreen(false, saleType, &opener.window);
        QString focusAtProduct, focusAfterOk;
        QStringList lineBoxes;
        int product = 0, lines = 0;
        const bool closed = showAndWork(*screen, [&] {
            QVERIFY(enterALineByKeys(*screen, focusAtProduct));
            QVERIFY(waitUntil([&] { return screen->FlexPurchase->rowCount() == 1 && screen->CboProduct->hasFocus(); }));
            focusAfterOk = focusName();
            product = screen->CboProduct->currentIndex();
            lineBoxes =
                shownTexts(screen.get(), {"mqty", "mno", "msalerate", "mtaxper", "mTaxAmt", "mcost", "txtTotal"});
            lines = screen->FlexPurchase->rowCount();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtProduct, QStringLiteral("CboProduct"));
        QCOMPARE(lines, 1);
        QCOMPARE(focusAfterOk, QStringLiteral("CboProduct"));
        QCOMPARE(product, -1);
        QCOMPARE(lineBoxes, (QStringList{"0", "", "", "", "", "", ""}));
    }

    // Delete typed on the grid's only line, answered Yes: the line is gone and the grid keeps the
    // keyboard; the emptied grid must show it.
    void lastLineDeletedByKeys() {
        Opener opener;
        QVERIFY(opener.ready());
        const std::unique_ptr<SaleLikeBillScreen> screen = makeScreen(false, 1, &opener.window);
        int linesBefore = 0, linesAfter = 0;
        QString focusAfter, shownAfter;
        const bool closed = showAndWork(*screen, [&] {
            QString atProduct;
            QVERIFY(enterALineByKeys(*screen, atProduct));
            QVERIFY(waitUntil([&] { return screen->FlexPurchase->rowCount() == 1; }));
            linesBefore = screen->FlexPurchase->rowCount();
            screen->FlexPurchase->setFocus(Qt::TabFocusReason);
            DialogScript::answer(MsgAnswer::Yes);
            QVERIFY(typeKeys({QStringLiteral("Delete")}));
            // What the grid shows is checked below, whether this comes or not.
            (void)waitUntil(
                [&] { return screen->FlexPurchase->rowCount() == 0 && !focusShown(screen->FlexPurchase).isEmpty(); });
            linesAfter = screen->FlexPurchase->rowCount();
            focusAfter = focusName();
            shownAfter = focusShown(screen->FlexPurchase);
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(linesBefore, 1);
        QCOMPARE(linesAfter, 0);
        QCOMPARE(focusAfter, QStringLiteral("FlexPurchase"));
        QVERIFY2(!shownAfter.isEmpty(), "the emptied grid has the keyboard and shows no focus");
    }

    // Tab typed round every stop of a bill being entered: each control Tab reaches is shown and
    // enabled and shows the focus (a caret, a current row or the focus colour); the sale bill's
    // "Rate On" list, the stop after CANCEL, among them.
    void tabStopsShowTheFocus_data() {
        addScreenColumns();
        for (const bool ret : {false, true})
            for (const int type : {1, 2}) QTest::addRow("%s %d", ret ? "return" : "sale", type) << ret << type;
    }
    void tabStopsShowTheFocus() {
        QFETCH(bool, saleReturn);
        QFETCH(int, saleType);
        Opener opener;
        QVERIFY(opener.ready());
        const std::unique_ptr<SaleLikeBillScreen> screen = makeScreen(saleReturn, saleType, &opener.window);
        QStringList reached, wrong;
        const bool closed = showAndWork(*screen, [&] {
            screen->btnadd->click();
            screen->mvrdt->setFocus(Qt::TabFocusReason);
            int stops = 0;
            for (QWidget* w = screen->nextInFocusChain(); w && w != screen.get(); w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled()) ++stops;
            for (int tab = 0; tab < stops; ++tab) {
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                // What the control shows is checked below, whether this comes or not.
                (void)waitUntil([&] {
                    QWidget* now = QApplication::focusWidget();
                    return now && now != before && !focusShown(now).isEmpty();
                });
                QWidget* now = QApplication::focusWidget();
                if (!now) {
                    wrong << QStringLiteral("no control has the focus");
                    continue;
                }
                if (now == screen->mvrdt) break;  // round the screen
                reached << now->objectName();
                if (focusShown(now).isEmpty())
                    wrong << QStringLiteral("%1 (%2) shows no focus")
                                 .arg(now->objectName(), now->metaObject()->className());
            }
            screen->reject();
        });
        QVERIFY(closed);
        QVERIFY2(reached.size() > 10, qPrintable(reached.join(QLatin1Char(' '))));
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(wrong.join(QLatin1Char('\n')) + QStringLiteral("\nreached: ") + reached.join(QLatin1Char(' '))));
        // The sale bill's "Rate On" is the stop after CANCEL.
        if (saleReturn) return;
        QVERIFY(reached.contains(QStringLiteral("btnedit")));
        QCOMPARE(reached.indexOf(QStringLiteral("cboRateType")), reached.indexOf(QStringLiteral("btnedit")) + 1);
    }

    // The bill range print: Tab round the screen reaches only controls shown in its window, the
    // pending list below its lower edge not among them; "&Details >>" shows the list, which Tab
    // then reaches.
    void printRangeTabStops() {
        Opener opener;
        QVERIFY(opener.ready());
        frmPrintRange screen(&opener.window);
        QStringList before, after, wrong;
        const auto tabRound = [&](QStringList& reached) {
            for (int tab = 0; tab < 8; ++tab) {
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                // What the control shows is checked below, whether this comes or not.
                (void)waitUntil([&] {
                    QWidget* now = QApplication::focusWidget();
                    return now && now != before && !focusShown(now).isEmpty();
                });
                QWidget* now = QApplication::focusWidget();
                if (!now) {
                    wrong << QStringLiteral("no control has the focus");
                    continue;
                }
                reached << now->objectName();
                if (focusShown(now).isEmpty()) wrong << now->objectName() + QStringLiteral(" shows no focus");
            }
        };
        const bool closed = showAndWork(screen, [&] {
            tabRound(before);
            if (QTest::currentTestFailed()) return;
            screen.CmdDetails->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] { return screen.ListPending->isVisible(); }));
            tabRound(after);
            screen.reject();
        });
        QVERIFY(closed);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QVERIFY(!before.contains(QStringLiteral("ListPending")));
        QVERIFY(after.contains(QStringLiteral("ListPending")));
    }

private:
    std::unique_ptr<SaleScreenBooks> books_;
};

BAHI_BARE_DISPLAY_MAIN(TestSaleScreensBareDisplay)
#include "test_salescreens_baredisplay.moc"
