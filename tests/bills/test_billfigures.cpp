// Typed figures on every bill screen are kept as typed or refused, never saved changed: long, odd
// and out-of-range texts typed key by key into the amount and line boxes stay in their box and are
// refused with the field's message, and nothing is stored. On a display of 1366 x 800 every bill
// screen fits and each figure box shows a ten-character figure whole; only the focused box shows
// the focus colour; Esc closes the screens that bind it for the whole screen.

#include "bills/screens/salelikescreen.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "purchases/screens/frmpurchasereturnentry.h"
#include "purchases/screens/frmpurentry.h"
#include "salereturns/screens/frmsalereturnentry.h"
#include "sales/screens/frmsaleentry.h"
#include "support/drawnlooks.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/salescreens.h"
#include "support/screentest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <functional>
#include <memory>

using namespace bahi;
using namespace bahi::test;

namespace {

// Texts no figure box keeps: a sixteenth digit, a fifth place, thirty digits, a number beyond the
// range of a currency value, a letter inside, a sign alone, two points, an exponent.
const QStringList kRefusedTexts = {QStringLiteral("1234567890123456"),
                                   QStringLiteral("12.34567"),
                                   QString(30, u'7'),
                                   QString(309, u'9'),
                                   QStringLiteral("12a5"),
                                   QStringLiteral("-"),
                                   QStringLiteral("1.2.3"),
                                   QStringLiteral("1e5")};

// Long figures the books do not keep, each with a part at its start that they do: a seventeenth
// digit, a fifth place, an exponent, twenty digits and a place; and two that read but that the
// two or three places a box's column keeps take to 10^11 (a line's value from them is past it).
const QStringList kLongTexts = {
    QStringLiteral("98765432109876543"),      QStringLiteral("99999999999.99999"), QStringLiteral("1e20"),
    QStringLiteral("12345678901234567890.5"), QStringLiteral("99999999999.995"),   QStringLiteral("99999999999.9999")};

// The text of every text box of the screen, those inside combo boxes included.
QHash<QLineEdit*, QString> boxTexts(const QWidget* screen) {
    QHash<QLineEdit*, QString> texts;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) texts.insert(box, box->text());
    return texts;
}

// The boxes whose text is not what it was, but the one typed into.
QStringList changedBoxes(const QHash<QLineEdit*, QString>& before, const QLineEdit* typed) {
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it.key() != typed && it.key()->text() != it.value())
            changed << QStringLiteral("%1 shows %2, was %3").arg(it.key()->objectName(), it.key()->text(), it.value());
    return changed;
}

// A box and the message its refusal shows; a line box may also be refused with the line's own
// message, when the figure typed on the way gave the line a value no column keeps.
struct FigureBox {
    QLineEdit* box = nullptr;
    QString message;
    QString lineMessage = {};
    bool storedAsTyped = false;  // its column keeps any figure below 10^11 as typed
};

// One bill screen with an entry open: its line and amount boxes, how a valid line is filled in,
// and where the entry's lines and the saved bills are kept.
struct BillCase {
    std::unique_ptr<BillEntryScreen> screen;
    std::function<void()> chooseProduct, fillLine;
    QPushButton* lineOk = nullptr;
    QPushButton* update = nullptr;
    QList<FigureBox> lineBoxes, amountBoxes;
    QLineEdit* discount = nullptr;              // the bill's discount amount
    QLineEdit* net = nullptr;                   // and its net amount
    QString draftTable, headerTable, otherExp;  // otherExp: the header's column of other expenses
};

// The room a text box gives its text: its contents less the frame and the box's own margins.
int textRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    return box->contentsRect().width() - 2 * frame - 2 * 2 - margins.left() - margins.right();
}

}  // namespace

class TestBillFigures : public QObject {
    Q_OBJECT
private slots:
    void init() {
        books_ = std::make_unique<SaleScreenBooks>(2.24, 100, 1000);
        addParty(books_->party);
        const int purchaseHead = addHead(QStringLiteral("PURCHASE 4%"), 19);
        const int inputHead = addHead(QStringLiteral("VAT INPUT 4%"), 5);
        const int purchaseClass = addPurchaseTaxClass(QStringLiteral("VAT 4% P"), 4, purchaseHead, inputHead);
        company_ = addProductCompany(QStringLiteral("Gupta"));
        ProductRecord p;
        p.compid = company_;
        p.ProductName = QStringLiteral("Wheat");
        p.Taxtype = purchaseClass;
        p.UnitType = addUnit(QStringLiteral("BAG"), 50);
        p.purrate = 2;
        p.opqty = 100;
        p.wt = 5000;
        p.CalcOn = kRateOnQuantity;
        wheat_ = addProductRecord(p);
        addProductLine(ProductLine::Batch, wheat_);
        RateBasis = 1;
    }
    void cleanup() { books_.reset(); }

    void screens_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : {"sale bill", "sale return", "purchase bill", "purchase return"})
            QTest::newRow(name) << name;
    }

    // Each refused text typed key by key into a line box stays there, and the line OK refuses it
    // with the box's message: no line is stored.
    void lineBoxesRefuseWhatDoesNotRead_data() { screens_data(); }
    void lineBoxesRefuseWhatDoesNotRead() {
        QFETCH(QString, screen);
        BillCase bill = openEntry(screen);
        QVERIFY(bill.screen->isEntering());
        for (const FigureBox& f : bill.lineBoxes)
            for (const QString& text : kRefusedTexts) {
                bill.fillLine();
                DialogScript::clearShown();
                typeInto(f.box, text);
                QCOMPARE(f.box->text(), text);
                bill.lineOk->click();
                const QString where = f.box->objectName() + QStringLiteral(" ") + text.left(20);
                const QString shown = DialogScript::lastText();
                QVERIFY2(shown == f.message || (!f.lineMessage.isEmpty() && shown == f.lineMessage),
                         qPrintable(where + ": " + shown));
                QCOMPARE(f.box->text(), text);
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 0);
            }
        // The same line with its figures as typed goes in.
        bill.fillLine();
        DialogScript::clearShown();
        bill.lineOk->click();
        QCOMPARE(DialogScript::lastText(), QString());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 1);
    }

    // Each refused text typed key by key into an amount box stays there, whatever the running
    // totals do, and UPDATE refuses it with the box's message: no bill and no Ledger row are
    // stored. Typed whole again, the figure is saved as typed.
    void amountBoxesRefuseWhatDoesNotRead_data() { screens_data(); }
    void amountBoxesRefuseWhatDoesNotRead() {
        QFETCH(QString, screen);
        BillCase bill = openEntry(screen);
        bill.fillLine();
        bill.lineOk->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 1);
        for (const FigureBox& f : bill.amountBoxes) {
            for (const QString& text : kRefusedTexts) {
                DialogScript::clearShown();
                typeInto(f.box, text);
                QCOMPARE(f.box->text(), text);
                bill.update->click();
                const QString where = f.box->objectName() + QStringLiteral(" ") + text.left(20);
                QVERIFY2(DialogScript::lastText() == f.message, qPrintable(where + ": " + DialogScript::lastText()));
                QCOMPARE(f.box->text(), text);
                QVERIFY(bill.screen->isEntering());
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.headerTable)), 0);
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
            }
            typeInto(f.box, QStringLiteral("0"));
        }
        // Typed whole again, the figure is saved as typed.
        const FigureBox& last = bill.amountBoxes.last();
        typeInto(last.box, QStringLiteral("12345.5"));
        DialogScript::clearShown();
        bill.update->click();
        QCOMPARE(DialogScript::lastText(), QString());
        QVERIFY(!bill.screen->isEntering());
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 12345.5").arg(bill.headerTable, bill.otherExp)),
            1);
    }

    // A discount typed key by key on a bill of one line: a text that is no number counts as 0 at
    // once, whatever figure the box held before it (9, BackSpace, then x shows the net without a
    // discount, as does 9x); the box keeps the text, for the save to refuse.
    void discountThatIsNoNumberCountsAsZero_data() { screens_data(); }
    void discountThatIsNoNumberCountsAsZero() {
        QFETCH(QString, screen);
        BillCase bill = openEntry(screen);
        bill.fillLine();
        bill.lineOk->click();
        bill.discount->setFocus();
        bill.discount->clear();
        const QString without = bill.net->text();
        QStringList nets;
        for (const auto key : {Qt::Key_9, Qt::Key_Backspace, Qt::Key_X, Qt::Key_Backspace, Qt::Key_9, Qt::Key_X}) {
            QTest::keyClick(bill.discount, key);
            nets << bill.net->text();
        }
        const QString less9 = nets.first();
        QVERIFY(less9 != without);
        QCOMPARE(nets, (QStringList{less9, without, without, without, less9, without}));
        QCOMPARE(bill.discount->text(), QStringLiteral("9x"));
    }

    // Long figures typed key by key into each amount box and line box:
    // once the box holds a figure the books do not keep, no box shows a figure worked from any
    // part of it; every other box shows what it showed before the figure was typed. UPDATE
    // refuses an amount with the box's message and stores nothing.
    void longFiguresNeverWorkedCut_data() { screens_data(); }
    void longFiguresNeverWorkedCut() {
        QFETCH(QString, screen);
        BillCase bill = openEntry(screen);
        bill.fillLine();
        bill.lineOk->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 1);
        const auto typeLong = [&](const FigureBox& f, bool save) {
            for (const QString& text : kLongTexts) {
                if (f.storedAsTyped && Decimal::parse(text)) continue;
                const QHash<QLineEdit*, QString> before = boxTexts(bill.screen.get());
                typeInto(f.box, text);
                QCOMPARE(f.box->text(), text);
                const QString where = f.box->objectName() + QStringLiteral(" ") + text + QStringLiteral(": ");
                const QStringList changed = changedBoxes(before, f.box);
                QVERIFY2(changed.isEmpty(), qPrintable(where + changed.join(QStringLiteral(", "))));
                if (save) {
                    DialogScript::clearShown();
                    bill.update->click();
                    QVERIFY2(DialogScript::lastText() == f.message, qPrintable(where + DialogScript::lastText()));
                    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.headerTable)), 0);
                    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
                }
                f.box->selectAll();
                QTest::keyClick(f.box, Qt::Key_Delete);
                typeInto(f.box, before.value(f.box));
            }
        };
        for (const FigureBox& f : bill.amountBoxes) typeLong(f, true);
        bill.fillLine();
        for (const FigureBox& f : bill.lineBoxes) typeLong(f, false);
    }

    // At 1366 x 800 the screen fits the display and every box that holds a figure shows one of
    // ten characters whole in the box's font.
    void figureBoxesShowTenCharacters_data() { screens_data(); }
    void figureBoxesShowTenCharacters() {
        QFETCH(QString, screen);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 800));
        std::unique_ptr<BillEntryScreen> s = makeScreen(screen);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get(), kEventDeadlineMs));
        QVERIFY2(
            s->frameGeometry().width() <= 1366 && s->frameGeometry().height() <= 768,
            qPrintable(QStringLiteral("%1 x %2").arg(s->frameGeometry().width()).arg(s->frameGeometry().height())));
        // The boxes that hold words, not figures.
        const QStringList wordBoxes = {QStringLiteral("txtRemarks"), QStringLiteral("mthrou"),
                                       QStringLiteral("txtVehNo"),   QStringLiteral("txtDelivery"),
                                       QStringLiteral("txtBillNo"),  QStringLiteral("mbillno")};
        const QString figure = QStringLiteral("1234567.89");
        QStringList cut;
        int checked = 0;
        for (QLineEdit* box : s->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(s.get()) || wordBoxes.contains(box->objectName())) continue;
            if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            ++checked;
            const int needed = QFontMetrics(box->font()).horizontalAdvance(figure);
            if (needed > textRoom(box))
                cut << QStringLiteral("%1 (%2 of %3 pixels)").arg(box->objectName()).arg(textRoom(box)).arg(needed);
        }
        QVERIFY(checked >= 10);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // Only the focused box shows the focus colour, when the screen opens and along a line; the
    // purchase bill's line discount boxes keep it once entered.
    void focusColourOnTheFocusedBoxOnly_data() { screens_data(); }
    void focusColourOnTheFocusedBoxOnly() {
        QFETCH(QString, screen);
        const QStringList keepingBoxes = screen == QLatin1String("purchase bill")
            ? QStringList{QStringLiteral("mDisPer"), QStringLiteral("mDisAmt")}
            : QStringList();
        QStringList entered;
        const auto yellowBoxes = [&](QWidget* s) {
            QStringList out;
            for (QWidget* w : s->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(s) || w == QApplication::focusWidget() || w->objectName().isEmpty()) continue;
                if (keepingBoxes.contains(w->objectName()) && entered.contains(w->objectName())) {
                    if (drawnBackColour(w) != kFocusBackColor) out << w->objectName() + QStringLiteral(" (white again)");
                    continue;
                }
                if (qobject_cast<QLineEdit*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                const QColor c = backColor(w);
                // The focus colour, or a yellow a user takes for it.
                if (c == kFocusBackColor || (c.red() > 240 && c.green() > 230 && c.blue() < 200))
                    out << w->objectName();
            }
            return out;
        };
        std::unique_ptr<BillEntryScreen> s = makeScreen(screen);
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
        QCOMPARE(yellowBoxes(s.get()), QStringList());
        s.reset();
        BillCase bill = openEntry(screen);
        QVERIFY(QTest::qWaitForWindowActive(bill.screen.get(), kEventDeadlineMs));
        bill.fillLine();
        QList<QWidget*> along;
        for (const char* product : {"CboProduct", "mprodname"})
            if (auto* box = bill.screen->findChild<QWidget*>(QLatin1String(product))) along << box;
        for (const FigureBox& f : bill.lineBoxes) along << f.box;
        for (const FigureBox& f : bill.amountBoxes) along << f.box;
        for (QWidget* w : along) {
            w->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), w);
            entered << w->objectName();
            QVERIFY2(yellowBoxes(bill.screen.get()).isEmpty(),
                     qPrintable(w->objectName() + QStringLiteral(": ") + yellowBoxes(bill.screen.get()).join(u' ')));
        }
    }

    // Esc on either button of the sale-type chooser closes it.
    void escClosesTheChooser_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("VAT Sale") << "CmdVat";
        QTest::newRow("Retail Sale") << "CmdRetail";
    }
    void escClosesTheChooser() {
        QFETCH(QString, button);
        PopSaleEntry chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser, kEventDeadlineMs));
        auto* b = chooser.findChild<QPushButton*>(button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Escape);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
    }

    // The purchase screens close on Esc that reaches them: right after the return opens, where the
    // focus is on the product master's button; their fields keep Esc to themselves.
    void escClosesThePurchaseScreens() {
        for (const char* name : {"purchase return", "purchase bill"}) {
            std::unique_ptr<BillEntryScreen> s = makeScreen(QString::fromLatin1(name));
            s->show();
            QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (QLatin1String(name) == QLatin1String("purchase return"))
                QCOMPARE(focused->objectName(), QStringLiteral("cmdProduct"));
            QTest::keyClick(focused, Qt::Key_Escape);
            QVERIFY2(!s->isVisible(), name);
        }
        std::unique_ptr<BillEntryScreen> s = makeScreen(QStringLiteral("purchase return"));
        auto* purchase = static_cast<PurchaseLikeBillScreen*>(s.get());
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
        purchase->btnadd->click();
        purchase->mpcs->setFocus();
        QTest::keyClick(purchase->mpcs, Qt::Key_Escape);
        QVERIFY(s->isVisible());
        QVERIFY(purchase->isEntering());
    }

    // A quantity whose weight (quantity x packing, shown whole) is past what the books keep: the
    // boxes worked from the weight show what they showed before the quantity was typed, never a
    // figure worked from a part of it; the line OK stores nothing.
    void weightFromQuantityPastTheBound_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : {"sale bill", "purchase bill", "purchase return"}) QTest::newRow(name) << name;
    }
    void weightFromQuantityPastTheBound() {
        QFETCH(QString, screen);
        DataDb->run(QStringLiteral("UPDATE UnitInstall SET mf = 50"));
        BillCase bill = openEntry(screen);
        bill.chooseProduct();
        QLineEdit* quantity = bill.lineBoxes[0].box;
        QLineEdit* weight = bill.lineBoxes[1].box;
        typeInto(quantity, QStringLiteral("3"));
        QCOMPARE(weight->text(), QStringLiteral("150"));
        QHash<QLineEdit*, QString> before = boxTexts(bill.screen.get());
        before.remove(weight);
        typeInto(quantity, QStringLiteral("2500000000"));
        QCOMPARE(weight->text(), QStringLiteral("125000000000"));
        const QStringList changed = changedBoxes(before, quantity);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
        bill.lineOk->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 0);
    }

    // Two lines of 6 x 10^10 each: the cost and the net shown are their sums, past the bound, never
    // worked from 0; UPDATE refuses the cost and stores nothing.
    void totalsPastTheBoundShownWholeAndRefused_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("costBox");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("netBox");
        QTest::addColumn<QString>("net");
        QTest::newRow("sale bill") << "sale bill"
                                   << "txtCost"
                                   << "115384615384.62"
                                   << "mtotal"
                                   << "120000000000";
        QTest::newRow("sale return") << "sale return"
                                     << "txtCost"
                                     << "115384615384.62"
                                     << "mtotal"
                                     << "120000000000";
        QTest::newRow("purchase bill") << "purchase bill"
                                       << "mtotal"
                                       << "120000000000"
                                       << "mnetamt"
                                       << "1,24,80,00,00,000.00";
        QTest::newRow("purchase return") << "purchase return"
                                         << "mtotal"
                                         << "120000000000"
                                         << "mnetamt"
                                         << "124800000000";
    }
    void totalsPastTheBoundShownWholeAndRefused() {
        QFETCH(QString, screen);
        QFETCH(QString, costBox);
        QFETCH(QString, netBox);
        BillCase bill = openEntry(screen);
        for (int i = 0; i < 2; ++i) {
            bill.fillLine();
            typeInto(bill.lineBoxes[0].box, QStringLiteral("50"));
            typeInto(bill.lineBoxes[1].box, QStringLiteral("500"));
            typeInto(bill.lineBoxes[2].box, QStringLiteral("120000000"));
            bill.lineOk->click();
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.draftTable)), 2);
        typeInto(bill.amountBoxes.last().box, QStringLiteral("0"));
        QTEST(bill.screen->findChild<QLineEdit*>(costBox)->text(), "cost");
        QTEST(bill.screen->findChild<QLineEdit*>(netBox)->text(), "net");
        DialogScript::clearShown();
        bill.update->click();
        QCOMPARE(DialogScript::lastText(),
                 QStringLiteral("The amount of the cost is more than the books keep (at "
                                "most 99,999,999,999.99). Nothing was saved."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bill.headerTable)), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

private:
    std::unique_ptr<BillEntryScreen> makeScreen(const QString& name) {
        SaleType = 1;
        if (name == QLatin1String("sale bill")) return std::make_unique<frmsaleentry>();
        if (name == QLatin1String("sale return")) return std::make_unique<frmSaleReturnEntry>();
        if (name == QLatin1String("purchase bill")) return std::make_unique<frmpurentry>();
        return std::make_unique<frmpurchasereturnentry>();
    }

    // The screen shown with a new entry open and its party (or seller and company) chosen.
    BillCase openEntry(const QString& name) {
        BillCase c;
        c.screen = makeScreen(name);
        c.screen->show();
        if (auto* sale = dynamic_cast<SaleLikeBillScreen*>(c.screen.get())) {
            const bool isReturn = name == QLatin1String("sale return");
            sale->btnadd->click();
            sale->mvrdt->setDate(QDate(2007, 5, 2));  // in the run's year
            sale->maccountof->setFocus();
            QTest::keyClick(sale->maccountof, Qt::Key_Return);
            c.chooseProduct = [sale, rice = books_->rice] {
                sale->CboProduct->setCurrentIndex(sale->CboProduct->findData(rice));
                sale->CboProduct->setFocus();
                QTest::keyClick(sale->CboProduct, Qt::Key_Return);
            };
            c.fillLine = [sale, choose = c.chooseProduct] {
                choose();
                typeInto(sale->mno, QStringLiteral("10"));
                typeInto(sale->mqty, QStringLiteral("500"));
                typeInto(sale->msalerate, QStringLiteral("2.24"));
            };
            c.lineOk = sale->btnok;
            c.update = sale->btnadd;
            c.discount = sale->txtDisAmt;
            c.net = sale->mtotal;
            if (isReturn) {
                c.lineBoxes = {{sale->mno, QStringLiteral("Invalid Qunitity.")},
                               {sale->mqty, QStringLiteral("Invalid Weight.")},
                               {sale->msalerate, QStringLiteral("Invalid Rate.")}};
                c.amountBoxes = {{sale->DisPer, QStringLiteral("Invalid Discount %.")},
                                 {sale->txtDisAmt, QStringLiteral("Invalid Discount.")},
                                 {sale->txtOtherExp, QStringLiteral("Invalid Other Exp.")}};
                c.draftTable = QStringLiteral("SaleReturnPartDraft");
                c.headerTable = QStringLiteral("SaleReturn");
                c.otherExp = QStringLiteral("Otherexp");
            } else {
                auto* bill = static_cast<frmsaleentry*>(sale);
                c.lineBoxes = {
                    {sale->mno, QStringLiteral("Invalid Entry!...")},
                    {sale->mqty, QStringLiteral("Invalid Entry!...")},
                    {sale->msalerate, QStringLiteral("Invalid Entry !..."), QStringLiteral("Invalid Entry!...")}};
                c.amountBoxes = {{sale->txtDisAmt, QStringLiteral("Invalid Discount.")},
                                 {bill->txtLabour, QStringLiteral("Invalid Labour.")},
                                 {bill->txtFrieght, QStringLiteral("Invalid Freight.")},
                                 {sale->txtOtherExp, QStringLiteral("Invalid Other Exp.")}};
                c.draftTable = QStringLiteral("SalePartDraft");
                c.headerTable = QStringLiteral("Sale");
                c.otherExp = QStringLiteral("Otherexp");
            }
            return c;
        }
        auto* purchase = static_cast<PurchaseLikeBillScreen*>(c.screen.get());
        const bool isReturn = name == QLatin1String("purchase return");
        purchase->btnadd->click();
        purchase->mvrdt->setDate(QDate(2007, 5, 2));  // in the run's year
        purchase->mseller->setFocus();
        QTest::keyClick(purchase->mseller, Qt::Key_Return);
        const int index = indexOfKey(purchase->mcompname, company_);
        purchase->mcompname->setCurrentIndex(index);
        emit purchase->mcompname->activated(index);
        c.chooseProduct = [purchase, wheat = wheat_] {
            selectByKey(purchase->mprodname, wheat);
            purchase->mprodname->setFocus();
            QTest::keyClick(purchase->mprodname, Qt::Key_Return);
        };
        c.fillLine = [purchase, choose = c.chooseProduct] {
            choose();
            typeInto(purchase->mpcs, QStringLiteral("10"));
            typeInto(purchase->mqty, QStringLiteral("500"));
            typeInto(purchase->mrate, QStringLiteral("2"));
            if (purchase->mDisPer->isVisible()) {
                typeInto(purchase->mDisPer, QStringLiteral("0"));
                typeInto(purchase->mDisAmt, QStringLiteral("0"));
            }
        };
        c.lineOk = purchase->btnok;
        c.update = purchase->btnadd;
        c.discount = purchase->txtDisAmt;
        c.net = purchase->mnetamt;
        if (isReturn) {
            c.lineBoxes = {{purchase->mpcs, QStringLiteral("Invalid Pieces.")},
                           {purchase->mqty, QStringLiteral("Invalid Quantity.")},
                           {purchase->mrate, QStringLiteral("Invalid Rate.")}};
            c.amountBoxes = {{purchase->txtDisPer, QStringLiteral("Invalid Discount %.")},
                             {purchase->txtDisAmt, QStringLiteral("Invalid Discount.")},
                             {purchase->mTaxAmt, QStringLiteral("Invalid Tax Amount.")},
                             {purchase->txtOtherExp, QStringLiteral("Invalid Other Exp.")}};
            c.draftTable = QStringLiteral("PURCHASERETURNPartDraft");
            c.headerTable = QStringLiteral("PURCHASERETURN");
            c.otherExp = QStringLiteral("OtherExpense");
        } else {
            const QString lineMessage = QStringLiteral("Invalid Entry !...");
            c.lineBoxes = {{purchase->mpcs, QStringLiteral("Invalid Pieces."), lineMessage},
                           {purchase->mqty, QStringLiteral("Invalid Entry"), lineMessage},
                           {purchase->mrate, QStringLiteral("Invalid Rate."), lineMessage},
                           {purchase->mDisPer, QStringLiteral("Invalid Discount %.")},
                           {purchase->mDisAmt, QStringLiteral("Invalid Discount."), {}, true},
                           {purchase->mtotvalue, QStringLiteral("Invalid Entry !...")}};
            c.amountBoxes = {{purchase->txtDisAmt, QStringLiteral("Invalid Discount.")},
                             {purchase->mTaxAmt, QStringLiteral("Invalid Tax Amount.")},
                             {purchase->txtOtherExp, QStringLiteral("Invalid Other Exp.")}};
            c.draftTable = QStringLiteral("PurchasePartDraft");
            c.headerTable = QStringLiteral("Purchase");
            c.otherExp = QStringLiteral("OtherExpense");
        }
        return c;
    }

    std::unique_ptr<SaleScreenBooks> books_;
    int company_ = 0, wheat_ = 0;
};

// On a display of 1366 x 800.
int main(int argc, char** argv) { return bahi::test::execOnDisplay1366x800<TestBillFigures>(argc, argv); }

#include "test_billfigures.moc"
