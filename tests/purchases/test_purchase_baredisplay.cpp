// The purchase bill and the purchase return on a real X display with no window manager (Xvfb,
// keys typed with xdotool, as a user types them): dates typed with their separators and Alt+Down
// in both date boxes, a tax typed over the class's in the net and in what is saved and posted,
// the refusal of a figure told by its box, and the focus shown at every Tab stop, never left in
// a hidden or shut control. Without Xvfb or xdotool the cases skip.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "purchases/purchasebills.h"
#include "purchases/screens/frmpurchasereturnentry.h"
#include "purchases/screens/frmpurentry.h"
#include "support/baredisplay.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/screentest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);

std::unique_ptr<PurchaseLikeBillScreen> purchaseScreen(bool isReturn, QWidget* parent) {
    if (isReturn) return std::make_unique<frmpurchasereturnentry>(parent);
    return std::make_unique<frmpurentry>(parent);
}

// What the focused control shows of its focus; empty when it shows none or is not the screen's.
QString screenFocusShown(const QWidget* screen) {
    QWidget* w = QApplication::focusWidget();
    return w && screen->isAncestorOf(w) ? bahi::test::focusShown(w) : QString();
}

QString describeFocus() {
    QWidget* w = QApplication::focusWidget();
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className()) : QStringLiteral("none");
}

}  // namespace

class TestPurchaseBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        book_ = buildPurchaseScreenBook();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        opener_ = std::make_unique<Opener>();
        QVERIFY(opener_->ready());
    }
    void cleanup() {
        opener_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // A date typed from the day with its separators is the box's date and the box keeps the
    // focus; Alt+Down then (the year or the day selected) changes no date, and Esc after it leaves
    // the entry as it was.
    void datesTypedWhole_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("box");
        for (const bool isReturn : {false, true})
            for (const char* box : {"mvrdt", "mbilldt"})
                QTest::addRow("%s %s", isReturn ? "return" : "bill", box) << isReturn << QString::fromLatin1(box);
    }
    void datesTypedWhole() {
        QFETCH(bool, isReturn);
        QFETCH(QString, box);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn, &opener_->window);
        auto* date = screen->findChild<QDateEdit*>(box);
        QVERIFY(date);
        QDate typed, afterAltDownOnYear, afterAltDownOnDay;
        QString focusAfterTyping, focusAfterAltDown;
        bool entering = false;
        const bool closed = showAndWork(*screen, [&] {
            screen->btnadd->click();
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            QVERIFY(typeText(QStringLiteral("05/06/2026")));
            const bool typedCame = waitUntil([&] { return date->text() == QStringLiteral("05/06/2026"); });
            QVERIFY2(typedCame, qPrintable(date->text()));
            typed = QDate::fromString(date->text(), QStringLiteral("dd/MM/yyyy"));
            focusAfterTyping = focusName();
            QVERIFY(typeKeys({QStringLiteral("End")}));
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
            afterAltDownOnYear = date->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(waitUntil([&] { return openCalendar() == nullptr && date->hasFocus(); }));
            date->setSelectedSection(QDateTimeEdit::DaySection);
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
            afterAltDownOnDay = date->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(waitUntil([&] { return openCalendar() == nullptr && date->hasFocus(); }));
            focusAfterAltDown = focusName();
            entering = screen->isVisible() && screen->isEntering();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(typed, QDate(2026, 6, 5));
        QCOMPARE(focusAfterTyping, box);
        QCOMPARE(afterAltDownOnYear, QDate(2026, 6, 5));
        QCOMPARE(afterAltDownOnDay, QDate(2026, 6, 5));
        QCOMPARE(focusAfterAltDown, box);
        QVERIFY(entering);
    }

    // On a fresh bill of 4,000.00 whose class gives a tax of 160, the user Tabs into the tax box
    // and types 100: the net is 4,100.00 at once; other expenses typed after it leave the tax as
    // typed; Enter, Enter, Enter saves, and the bill is stored and posted with the typed tax and
    // the lines' cost.
    void typedTaxInTheNetAndSaved_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::newRow("purchase bill") << false;
        QTest::newRow("purchase return") << true;
    }
    void typedTaxInTheNetAndSaved() {
        QFETCH(bool, isReturn);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn, &opener_->window);
        const auto net = [isReturn](double value) { return isReturn ? plainNumber(value) : groupedNumber(value); };
        QString taxOnEntering, netAfterTax, taxAfterOtherExp, netAfterOtherExp, focusAfterSave;
        bool saved = false;
        const bool closed = showAndWork(*screen, [&] {
            QVERIFY(billOf4000(*screen));
            screen->txtDisAmt->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitForFocus(screen->mTaxAmt));
            taxOnEntering = screen->mTaxAmt->hasFocus() ? screen->mTaxAmt->text() : QStringLiteral("not in the box");
            QVERIFY(typeText(QStringLiteral("100")));
            const bool netCame = waitUntil([&] { return screen->mnetamt->text() == net(4100); });
            QVERIFY2(netCame, qPrintable(QStringLiteral("the net shows ") + screen->mnetamt->text()));
            netAfterTax = screen->mnetamt->text();
            QVERIFY(typeKeys({QStringLiteral("Return")}));  // on to the other expenses
            QVERIFY(waitUntil([&] { return !screen->mTaxAmt->hasFocus(); }));
            QVERIFY(typeText(QStringLiteral("10")));
            const bool otherCame = waitUntil([&] { return screen->mnetamt->text() == net(4110); });
            QVERIFY2(otherCame, qPrintable(QStringLiteral("the net shows ") + screen->mnetamt->text()));
            taxAfterOtherExp = screen->mTaxAmt->text();
            netAfterOtherExp = screen->mnetamt->text();
            QVERIFY(typeKeys({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")}));
            // What the screen shows is checked below, whether this comes or not.
            (void)waitUntil([&] { return !screen->isEntering() && !screenFocusShown(screen.get()).isEmpty(); });
            saved = !screen->isEntering();
            focusAfterSave = screenFocusShown(screen.get()).isEmpty() ? describeFocus() : QString();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(taxOnEntering, QStringLiteral("160"));
        QCOMPARE(netAfterTax, net(4100));
        QCOMPARE(taxAfterOtherExp, QStringLiteral("100"));
        QCOMPARE(netAfterOtherExp, net(4110));
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(saved);
        QCOMPARE(focusAfterSave, QString());  // the focus is shown where it stays
        const PurchaseBill b = *loadPurchase(dataFile(), isReturn ? purchaseReturnFamily() : purchaseBillFamily(), 1);
        QCOMPARE(b.total, 4000.0);
        QCOMPARE(b.taxAmt, 100.0);
        QCOMPARE(b.otherExp, 10.0);
        QCOMPARE(b.netAmt, 4110.0);
        const int vrType = isReturn ? 7 : 4;
        const int sign = isReturn ? -1 : 1;
        const auto posted = [vrType](int head) {
            return DataDb
                ->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger WHERE VrType = ? AND HeadCode = ?"),
                         {vrType, head})
                .toDouble();
        };
        QCOMPARE(posted(book_.vatHead), sign * 100.0);
        QCOMPARE(posted(book_.seller), -sign * 4110.0);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger")).toDouble(), 0.0);
    }

    // A figure refused is told by its box (the line OK's own message where it has one, else one
    // naming the box), with the focus back in the box: typed and sent on by keys.
    void refusalsNameTheBox_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("bill pieces") << false << "mpcs"
                                     << "0"
                                     << "Invalid Pieces.";
        QTest::newRow("bill discount") << false << "txtDisAmt"
                                       << "abc"
                                       << "Invalid Discount.";
        QTest::newRow("bill other expenses") << false << "txtOtherExp"
                                             << "abc"
                                             << "Invalid Other Exp.";
        QTest::newRow("return pieces") << true << "mpcs"
                                       << "0"
                                       << "Invalid Pieces.";
        QTest::newRow("return amount") << true << "mtotvalue"
                                       << "abc"
                                       << "Invalid Amount.";
        QTest::newRow("return discount %") << true << "txtDisPer"
                                           << "x"
                                           << "Invalid Discount %.";
    }
    void refusalsNameTheBox() {
        QFETCH(bool, isReturn);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn, &opener_->window);
        auto* field = screen->findChild<QLineEdit*>(box);
        QVERIFY(field);
        const bool lineField = box.startsWith(QLatin1Char('m'));
        QString focusAfter;
        const bool closed = showAndWork(*screen, [&] {
            QVERIFY(billOf4000(*screen));
            if (lineField) {
                QVERIFY(pickProduct(*screen));
                if (field != screen->mpcs) typeInto(screen->mpcs, QStringLiteral("1"));
            }
            field->setFocus(Qt::TabFocusReason);
            QVERIFY(typeText(typed));
            QVERIFY(waitUntil([&] { return field->text() == typed; }));
            DialogScript::clearShown();
            // On to the line's OK, or to Update, by Tab, as a user goes; Enter presses it.
            QPushButton* target = lineField ? screen->btnok : screen->btnadd;
            for (int tabs = 0; tabs < 30 && !target->hasFocus(); ++tabs) {
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(waitUntil([&] { return QApplication::focusWidget() != before; }));
            }
            QVERIFY2(target->hasFocus(), qPrintable(QStringLiteral("Tab never reached ") + target->objectName()));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            // What was told and where the focus is are checked below, whether this comes or not.
            (void)waitUntil([&] { return !shownTexts().isEmpty() && field->hasFocus(); });
            focusAfter = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(shownTexts().size(), 1);
        QTEST(shownTexts().value(0), "message");
        QCOMPARE(focusAfter, box);
        QCOMPARE(field->text(), typed);
    }

    // Tab typed round the whole screen, as it opens on a stored bill and while a bill is entered:
    // every stop shows the focus and none is hidden or shut; Cancel by Enter on a focused CANCEL
    // leaves the focus where it shows.
    void everyTabStopShowsTheFocus_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<bool>("entering");
        for (const bool isReturn : {false, true})
            for (const bool entering : {false, true})
                QTest::addRow("%s%s", isReturn ? "return" : "bill", entering ? ", entering" : "")
                    << isReturn << entering;
    }
    void everyTabStopShowsTheFocus() {
        QFETCH(bool, isReturn);
        QFETCH(bool, entering);
        addPurchaseBill({.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .lines = {{book_.rice, 1, 50, 2}}});
        addPurchaseReturn({.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .lines = {{book_.rice, 1, 50, 2}}});
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn, &opener_->window);
        QStringList problems, stops;
        QString afterCancel;
        const bool closed = showAndWork(*screen, [&] {
            if (entering) QVERIFY(billOf4000(*screen));
            // The return's rate box is never left holding no rate (its own rule): one is typed.
            if (entering) screen->mrate->setText(QStringLiteral("2"));
            QWidget* first = QApplication::focusWidget();
            for (int tabs = 0; tabs < 45; ++tabs) {
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                // What the stop shows is checked below, whether this comes or not.
                (void)waitUntil(
                    [&] { return QApplication::focusWidget() != before && !screenFocusShown(screen.get()).isEmpty(); });
                QWidget* now = QApplication::focusWidget();
                if (screenFocusShown(screen.get()).isEmpty())
                    problems << describeFocus() + QStringLiteral(" shows no focus");
                stops << (now ? now->objectName() : QString());
                if (now == first || !screen->isVisible()) break;
            }
            if (entering) {
                screen->btnedit->setFocus(Qt::TabFocusReason);
                QVERIFY(typeKeys({QStringLiteral("Return")}));
                // What the screen shows is checked below, whether this comes or not.
                (void)waitUntil([&] { return !screen->isEntering() && !screenFocusShown(screen.get()).isEmpty(); });
                afterCancel = screen->isEntering()       ? QStringLiteral("still entering")
                    : screenFocusShown(screen.get()).isEmpty() ? describeFocus()
                                                         : QString();
            }
            screen->reject();
        });
        QVERIFY(closed);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(stops.contains(QStringLiteral("btnadd")), qPrintable(stops.join(QLatin1Char(' '))));
        if (entering) {
            for (const char* box : {"mbillno", "mprodname", "mpcs", "btnok", "mTaxAmt", "txtRemarks"})
                QVERIFY2(stops.contains(QLatin1String(box)), qPrintable(stops.join(QLatin1Char(' '))));
            QCOMPARE(afterCancel, QString());
        }
    }

private:
    // A new bill (or return) of one line of 4,000.00 (40 bags of rice at 2 on 2,000 kg), its
    // seller and company chosen, dated in the year; the line's product gives it the 4% class.
    bool billOf4000(PurchaseLikeBillScreen& screen) {
        screen.btnadd->click();
        screen.mvrdt->setDate(QDate(2007, 5, 2));
        screen.mbilldt->setDate(QDate(2007, 5, 1));
        screen.setSeller(book_.seller);
        if (!selectByKey(screen.mcompname, book_.comp)) return false;
        emit screen.mcompname->activated(screen.mcompname->currentIndex());
        if (!pickProduct(screen)) return false;
        typeInto(screen.mpcs, QStringLiteral("40"));
        screen.btnok->click();
        return shownTexts().isEmpty() && screen.mtotal->text() == QStringLiteral("4000");
    }
    // The product picked as Enter in the product box picks it; false when Enter was not typed or
    // did not move on.
    bool pickProduct(PurchaseLikeBillScreen& screen) {
        selectByKey(screen.mprodname, book_.rice);
        screen.mprodname->setFocus(Qt::TabFocusReason);
        return typeKeys({QStringLiteral("Return")}) && waitUntil([&] { return !screen.mprodname->hasFocus(); });
    }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<Opener> opener_;
    PurchaseScreenBook book_;
};

BAHI_BARE_DISPLAY_MAIN(TestPurchaseBareDisplay)
#include "test_purchase_baredisplay.moc"
