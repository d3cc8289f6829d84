// Keys and focus across the screens, driven through their controls: Esc closes every registered
// screen exactly where the screen binds it; Esc on every control of the five bill screens (as
// opened, browsing and entering) closes, moves the focus or does nothing as each screen's table
// says; the access keys work from every field and no Alt and letter types; Enter on a focused
// button presses it; the market-area ledger's find box and bazaar choice; and the window that
// opened a screen or a box has the focus again when it closes.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/recordscreen.h"
#include "ledgers/screens/ledgerbazaar.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <map>
#include <tuple>

using namespace bahi;
using namespace bahi::test;

namespace {

// Where Esc closes each registered screen as it opens: from every control ("*"), or from the
// controls named; a screen not in the table binds Esc nowhere.
struct EscBinding {
    QStringList closers;
    QStringList keepers = {};  // with "*": the entry fields that keep Esc to themselves
};

const QStringList kEverywhere{QStringLiteral("*")};

const std::map<QString, EscBinding>& escBindings() {
    static const std::map<QString, EscBinding> bindings{
        // A form-level handler or a Cancel button: Esc closes from every control.
        {"accountgroup", {kEverywhere}},
        {"frmBatch", {kEverywhere}},
        {"frmMonthlyBal", {kEverywhere}},
        {"frmPrintRange", {kEverywhere}},
        {"frmShowClosing", {kEverywhere}},
        {"frmTmpProcess", {kEverywhere}},  // no close control: Esc stands for the close box
        {"TrialBalance", {kEverywhere}},
        {"VAT1Reports", {kEverywhere}},
        {"PopSaleEntry", {kEverywhere}},
        {"frmpurchasereturnentry", {kEverywhere}},
        {"frmpurentry", {kEverywhere, {"cmbround"}}},  // the round-off box is an entry field
        // Record screens: the toolbar buttons, and the fields their screens name.
        {"CashTransNew",
         {{"btnfind", "btnfirst", "btnprev", "btnnext", "btnlast", "btnedit", "btnadd", "btndel", "Btnexit",
           "mCashBook"}}},
        {"EditCompanyprofile", {{"btnadd", "Btnexit"}}},
        {"frmReceipts",
         {{"btnadd", "btnedit", "btndel", "Btnexit", "btnprn", "cmdFirst", "btnprev", "btnnext", "cmdLast"}}},
        {"frmJournal1", {{"mDate"}}},  // with the day's totals in balance
        {"frmsaleentry", {{"btnadd", "btnedit", "btndel", "btnfind", "Btnexit", "btnprn", "mVrno"}}},
        {"frmSaleReturnEntry", {{"btnadd", "btnedit", "btndel", "btnfind", "Btnexit", "btnprn", "mVrno"}}},
        // Masters: the first field, and the list or the buttons where their screens say so.
        {"TaxSetup", {{"mdesc"}}},
        {"frmProdmast", {{"cmbcomp"}}},
        {"frmUnitInstall", {{"munit", "FlexRaw"}}},
        {"frmCompInstall", {{"mcompname", "cmdinsert", "cmdExit"}}},
        {"frmMaincategory", {{"mDescr", "btnok"}}},
        {"frmsaleman", {{"munit"}}},
        {"frmcategory", {{"cbostate", "mDescr", "btnok"}}},
        {"frmCate", {{"munit", "FlexRaw"}}},
        {"frmdisplist", {{"txtComp", "listComp"}}},
        // Reports: the first field or the kind list.
        {"LedgerReport", {{"mfindAcchead"}}},
        {"Ledgerbazaar", {{"frdate"}}},
        {"frmTrialGroupWise", {{"FlexGrid"}}},
        {"frmSaleDos", {{"cmbreporttype"}}},
        {"frmpurchaserepor", {{"cmbreporttype", "cmbsel1"}}},
        {"StockItemWisedetail", {{"mitemname"}}},
    };
    return bindings;
}

// What Esc does on each control of a bill screen: "closes" the screen, "nothing" (the focus
// stays), or the name of the control the focus goes to; "BROWSING|OPEN" where it differs between
// a stored bill shown (the fields shut) and a bill being entered or a free number (the fields
// open). Every control the walk reaches is listed.
using EscTable = std::map<QString, QString>;

const QString kCloses = QStringLiteral("closes");
const QString kNothing = QStringLiteral("nothing");

void addAll(EscTable& table, std::initializer_list<const char*> controls, const QString& esc) {
    for (const char* c : controls) table[QString::fromLatin1(c)] = esc;
}

// The sale bill, VAT and retail: the toolbar and the number box close; the product box goes to
// the discount, the charges back along themselves, the remarks to the transporter; the header,
// the line and every other field keep Esc to themselves.
EscTable saleBillEsc() {
    EscTable t;
    addAll(t, {"btnadd", "btnedit", "btnfind", "btndel", "btnprn", "Btnexit", "mVrno"}, kCloses);
    addAll(t, {"VRNOUpDown",   "mvrdt",     "mpaymode",   "maccountof",  "mbalance", "txtVehNo", "txtDelivery",
               "mgrno",        "grdt",      "txtBillNo",  "cboRateType", "mno",      "mqty",     "msalerate",
               "mcost",        "mtaxper",   "mTaxAmt",    "txtTotal",    "mstock",   "mweight",  "btnok",
               "FlexPurchase", "txtDisAmt", "mtottxtamt", "txtCost",     "mthrou",   "mtotal",   "txtround"},
           kNothing);
    t[QStringLiteral("CboProduct")] = QStringLiteral("txtDisAmt");
    t[QStringLiteral("txtLabour")] = QStringLiteral("txtDisAmt");
    t[QStringLiteral("txtFrieght")] = QStringLiteral("txtLabour");
    t[QStringLiteral("txtOtherExp")] = QStringLiteral("txtFrieght");
    // The transporter is shut while a stored bill is shown; the remarks are never shut.
    t[QStringLiteral("txtRemarks")] = QStringLiteral("nothing|mthrou");
    return t;
}

// The sale return: the toolbar and the number box close; the product box goes to the discount
// percent while the totals are open (shut, the focus stays); nothing else acts on Esc.
EscTable saleReturnEsc() {
    EscTable t;
    addAll(t, {"btnadd", "btnedit", "btnfind", "btndel", "btnprn", "Btnexit", "mVrno"}, kCloses);
    addAll(t, {"VRNOUpDown", "mvrdt",   "mpaymode",    "maccountof", "mbalance",     "mgrno",   "grdt",
               "txtBillNo",  "mno",     "mqty",        "msalerate",  "mcost",        "mtaxper", "mTaxAmt",
               "txtTotal",   "mstock",  "mweight",     "btnok",      "FlexPurchase", "DisPer",  "txtDisAmt",
               "mtottxtamt", "txtCost", "txtOtherExp", "mthrou",     "mtotal"},
           kNothing);
    t[QStringLiteral("CboProduct")] = QStringLiteral("nothing|DisPer");
    return t;
}

// The purchase bill and return: Esc that reaches the screen closes it (the toolbar, the grid,
// the spinner, the product master's button), Esc on Update does nothing; the entry fields keep
// Esc to themselves but the product box, which goes to the total.
EscTable purchaseLikeEsc(bool isReturn) {
    EscTable t;
    addAll(t,
           {"btnedit", "btnfind", "btndel", "Btnexit", "btnfirst", "btnprev", "btnnext", "btnlast", "FlexPurchase",
            "VRNOUpDown", "cmdProduct"},
           kCloses);
    t[QStringLiteral("btnadd")] = QStringLiteral("closes|nothing");
    addAll(t, {"mVrno",     "mbillno",     "mvrdt",    "cmbType",     "mbilldt",   "mseller",   "mcompname",
               "mpcs",      "mqty",        "mrate",    "cboRateType", "mDisPer",   "mDisAmt",   "mcost",
               "mtotvalue", "mstock",      "mweight",  "mtotal",      "txtDisPer", "txtDisAmt", "mTax",
               "mTaxAmt",   "txtOtherExp", "cmbround", "mnetamt",     "txtround",  "txtRemarks"},
           kNothing);
    // The return's line OK closes on Esc as its toolbar does; the bill's has no key of its own.
    t[QStringLiteral("btnok")] = isReturn ? kCloses : kNothing;
    t[QStringLiteral("mprodname")] = QStringLiteral("mtotal");
    return t;
}

struct BillScreen {
    QString name;
    int saleType;
    EscTable esc;
    bool opensOnNextNumber = false;  // else on the last bill: opened is browsing
};

const std::map<QString, BillScreen>& billScreens() {
    static const std::map<QString, BillScreen> screens{
        {"sale VAT", {"frmsaleentry", 1, saleBillEsc(), true}},
        {"sale retail", {"frmsaleentry", 2, saleBillEsc(), true}},
        {"sale return", {"frmSaleReturnEntry", 1, saleReturnEsc(), true}},
        {"purchase", {"frmpurentry", 1, purchaseLikeEsc(false)}},
        {"purchase return", {"frmpurchasereturnentry", 1, purchaseLikeEsc(true)}},
    };
    return screens;
}

// One stored bill of every family, number 1, for the screens to browse: the small book holds the
// sale bills of both types.
void storeOneBillOfEachFamily(int party) {
    DataDb->run(QStringLiteral("INSERT INTO SaleReturn (Vrno, VrDt, Paymode, AccountOf, NetAmt, saletype) "
                               "VALUES (1, '2007-06-05', 2, ?, 0, 1)"),
                {party});
    DataDb->run(QStringLiteral("INSERT INTO Purchase (Vrno, BillNo, VrDt, BillDt, Seller, Comp, type) "
                               "VALUES (1, '7', '2007-04-05', '2007-04-05', ?, 1, 1)"),
                {party});
    DataDb->run(QStringLiteral("INSERT INTO PURCHASERETURN (Vrno, BillNo, VrDt, BillDt, Seller) "
                               "VALUES (1, '7', '2007-04-05', '2007-04-05', ?)"),
                {party});
}

// The controls of a screen that take the focus as it opens (not the box inside a date or combo box).
QStringList focusableControls(const QDialog* screen) {
    QStringList names;
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (!w->objectName().isEmpty()) names << w->objectName();
    }
    return names;
}

// A registered screen on its own small book, with the hand-over it needs to open, shown and
// active; null for a screen that opens only with its caller's hand-over, and null with the case
// failed for one that never became active.
std::unique_ptr<QDialog> openRegistered(const QString& name) {
    if (name == QLatin1String("frmMaincategory")) MasterTable = QStringLiteral("Category");
    std::unique_ptr<QDialog> s = createScreen(name);
    if (!s) return s;
    s->show();
    s->activateWindow();
    if (QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs)) return s;
    QTest::qFail(qPrintable(name + QStringLiteral(" never became the active window")), __FILE__, __LINE__);
    return nullptr;
}

// A key as the user types it: through the window, which hands it to the focused control (or an
// open list) after the access keys have had their turn.
void typeKey(QDialog* screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen->windowHandle();
    QTest::keyClick(window, key, modifiers);
    QCoreApplication::processEvents();
}

// What typing could change in a field: its text, its chosen item, its current row.
QString fieldState(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
    if (const auto* date = qobject_cast<const QAbstractSpinBox*>(field)) return date->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(field)) return text->toPlainText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(field))
        return QStringLiteral("%1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
    return {};
}

// Keeps the shortcut events (access keys) from every widget while it lives, noting who they were for.
class ShortcutCatcher : public QObject {
public:
    ShortcutCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    QList<QObject*> receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        receivers << watched;
        return true;
    }
};

// The access letter of a button's caption ("E&xit": X); none when it has none.
QChar accessLetter(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) return {};
    const int code = key[0].key();
    return code >= Qt::Key_A && code <= Qt::Key_Z ? QChar(code) : QChar();
}

}  // namespace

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
        QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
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

    // Esc on every control of the five bill screens, as the menu opens them, with a stored bill
    // shown and with a new bill being entered (after Add): it closes the screen, moves the focus or
    // does nothing exactly as the screen's table says. Above all, no Esc in the header of a bill
    // being entered (its date box first) closes the screen and loses the bill.
    void escOnEveryBillControl_data() {
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("state");
        for (const auto& [bill, screen] : billScreens())
            for (const char* state : {"opened", "browsing", "entering"})
                if (screen.opensOnNextNumber || state != QLatin1String("opened"))
                    QTest::addRow("%s, %s", qPrintable(bill), state) << bill << QString::fromLatin1(state);
    }
    void escOnEveryBillControl() {
        QFETCH(QString, bill);
        QFETCH(QString, state);
        const BillScreen& screen = billScreens().at(bill);
        ProgramFolder folder;
        ScriptedScreens scripted;
        storeOneBillOfEachFamily(buildSmallBook().party);
        const bool entering = state == QLatin1String("entering");

        // The screen in the state of the row, or nothing when it does not open.
        const auto open = [&]() -> std::unique_ptr<QDialog> {
            SaleType = screen.saleType;
            std::unique_ptr<QDialog> s = openRegistered(screen.name);
            if (!s) return s;
            // The sale screens open on the next free number; the purchase screens on the last bill.
            auto* spinner = s->findChild<QSpinBox*>(QStringLiteral("VRNOUpDown"));
            if (state != QLatin1String("opened") && spinner && spinner->isVisible()) spinner->setValue(1);
            if (entering) s->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            return s;
        };
        const auto isEntering = [](const std::unique_ptr<QDialog>& s) {
            return qobject_cast<RecordScreen*>(s.get())->isEntering();
        };
        std::unique_ptr<QDialog> s = open();
        QVERIFY(s);
        QVERIFY(qobject_cast<RecordScreen*>(s.get()));
        QCOMPARE(isEntering(s), entering);
        // Find is usable only while a stored bill is shown.
        QCOMPARE(s->findChild<QPushButton*>(QStringLiteral("btnfind"))->isEnabled(),
                 state == QLatin1String("browsing"));
        const QStringList controls = focusableControls(s.get());
        QVERIFY(controls.contains(QStringLiteral("btnadd")));

        QStringList wrong;
        for (const auto& [name, esc] : screen.esc)
            if (!s->findChild<QWidget*>(name)) wrong << QStringLiteral("%1: no such control").arg(name);
        for (const QString& name : controls) {
            const auto listed = screen.esc.find(name);
            if (listed == screen.esc.end()) {
                wrong << QStringLiteral("%1: not in the table").arg(name);
                continue;
            }
            const QStringList states = listed->second.split(u'|');
            const QString expected =
                states.size() > 1 && state != QLatin1String("browsing") ? states.at(1) : states.at(0);
            // A fresh screen for each control: what one key left behind never meets the next.
            s = open();
            QVERIFY(s);
            DialogScript::clearShown();
            auto* control = s->findChild<QWidget*>(name);
            control->setFocus();
            if (focusName() != name) {
                wrong << QStringLiteral("%1: takes no focus").arg(name);
                continue;
            }
            typeKey(s.get(), Qt::Key_Escape);
            QString happened = !s->isVisible() ? kCloses : focusName() == name ? kNothing : focusName();
            if (!shownTexts().isEmpty()) happened += QStringLiteral(", shows ") + shownTexts().join(u'/');
            if (happened != expected) wrong << QStringLiteral("%1: Esc %2, not %3").arg(name, happened, expected);
            if (s->isVisible() && isEntering(s) != entering)
                wrong << QStringLiteral("%1: Esc ends the entry").arg(name);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The table of Esc bindings names registered screens only.
    void escBindingsNameRegisteredScreens() {
        for (const auto& [name, binding] : escBindings()) QVERIFY2(isScreenRegistered(name), qPrintable(name));
    }

    // Esc from each control of each registered screen closes the screen exactly where the screen
    // binds Esc (escBindings), and leaves it open from every other control.
    void escClosesExactlyWhereBound_data() { addRegisteredScreenRows(); }
    void escClosesExactlyWhereBound() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        std::unique_ptr<QDialog> first = openRegistered(screen);
        if (QTest::currentTestFailed()) return;
        if (!first) QSKIP("the screen opens only with its caller's hand-over");
        const auto bound = escBindings().find(screen);
        const EscBinding binding = bound == escBindings().end() ? EscBinding{} : bound->second;
        const bool everywhere = binding.closers == kEverywhere;
        const QStringList controls = focusableControls(first.get());
        first.reset();
        QVERIFY(!controls.isEmpty());

        QStringList wrong;
        for (const QString& name : controls) {
            DialogScript::clearShown();
            std::unique_ptr<QDialog> s = openRegistered(screen);
            QVERIFY(s);
            auto* control = s->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            control->setFocus();
            QCOMPARE(focusName(), name);
            typeKey(s.get(), Qt::Key_Escape);
            const bool closed = !s->isVisible();
            const bool closes = (everywhere && !binding.keepers.contains(name)) || binding.closers.contains(name);
            if (closed != closes)
                wrong << QStringLiteral("%1: Esc %2").arg(name, closed ? "closes the screen" : "leaves it open");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // Every access key of a registered screen works from each of its fields (date and find boxes
    // included), and no Alt and letter types its letter, chooses an item or moves in a list.
    void accessKeysFromEveryField_data() { addRegisteredScreenRows(); }
    void accessKeysFromEveryField() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        std::map<const QObject*, int> presses;  // by button, counted as they happen
        std::unique_ptr<QDialog> s = openRegistered(screen);
        if (QTest::currentTestFailed()) return;
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        // The buttons are pressed but do nothing: their signals reach none of the screen's
        // handlers, and each press is counted, so that a press is seen however soon it ends.
        // An access key that Qt hands out arrives as a shortcut event, kept from the button here.
        ShortcutCatcher caught;
        std::map<QChar, QList<QPointer<QAbstractButton>>> buttons;
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
            QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
            connect(b, &QAbstractButton::pressed, s.get(), [&presses, b] { ++presses[b]; });
            if (const QChar letter = accessLetter(b->text()); !letter.isNull() && b->isVisible() && b->isEnabled())
                buttons[letter] << b;
        }
        QStringList wrong;
        for (const QString& name : focusableControls(s.get())) {
            auto* field = s->findChild<QWidget*>(name);
            if (qobject_cast<QAbstractButton*>(field)) continue;
            for (char c = 'A'; c <= 'Z'; ++c) {
                const QChar letter(c);
                field->setFocus();
                const QString before = fieldState(field);
                typeKey(s.get(), Qt::Key(Qt::Key_A + (c - 'A')), Qt::AltModifier);
                const QString after = fieldState(field);
                if (after != before)
                    wrong << QStringLiteral("%1: Alt+%2 changes \"%3\" into \"%4\"").arg(name, letter, before, after);
                const auto owners = buttons.find(letter);
                if (owners == buttons.end()) continue;
                bool pressed = false;
                for (const QPointer<QAbstractButton>& b : owners->second) {
                    if (!b) continue;
                    if (presses[b.data()] > 0) {
                        // Pressed by the screen keys: the press ends before the next one, which
                        // a press still held would not count.
                        QTRY_VERIFY_WITH_TIMEOUT(!b->isDown(), kEventDeadlineMs);
                        QVERIFY(postedEventsHandled());
                        pressed = true;
                    }
                    pressed = pressed || caught.receivers.contains(b.data());
                }
                caught.receivers.clear();
                presses.clear();
                if (!pressed) wrong << QStringLiteral("%1: Alt+%2 presses no button").arg(name, letter);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(s->isVisible());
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
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), kEventDeadlineMs);
    }

    // An Alt and letter that is no access key of the screen types nothing: the ledger list's find
    // box keeps its text and its list.
    void altLetterTypesNothing() {
        const ShownRegisteredScreen shown(QStringLiteral("frmShowClosing"));
        std::unique_ptr<QDialog> s = openRegistered(QStringLiteral("frmShowClosing"));
        QVERIFY(s);
        auto* find = s->findChild<QLineEdit*>(QStringLiteral("txtName"));
        auto* grid = s->findChild<QTableWidget*>(QStringLiteral("FlexGrid"));
        QVERIFY(find && grid);
        // The first letter of a listed head's name narrows the list to the heads it begins.
        QVERIFY(grid->rowCount() > 1);
        const QChar first = cell(grid, 0, 1).at(0).toUpper();
        QVERIFY(first >= u'A' && first <= u'Z');
        find->setFocus();
        typeKey(s.get(), Qt::Key(Qt::Key_A + (first.unicode() - u'A')));
        const QString typed = find->text();
        QCOMPARE(typed.toUpper(), QString(first));
        const int rows = grid->rowCount();
        QVERIFY(rows > 0);
        // A button the key pressed is counted as pressed, however long its press takes to end.
        int presses = 0;
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::pressed, s.get(), [&presses] { ++presses; });
        typeKey(s.get(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(find->text(), typed);
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(presses, 0);
        QVERIFY(s->isVisible());
    }

    // Tab and Shift+Tab leave a date box for the next and previous field, and the arrows pressed
    // afterwards change no date; in the box the arrows still change it.
    void tabLeavesADateBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("date");
        QTest::newRow("continuous ledger: To") << "frmContiLedg"
                                               << "trdate";
        QTest::newRow("stock statement: As On") << "StockItemWisedetail"
                                                << "AsOn";
        QTest::newRow("VAT reports: From") << "VAT1Reports"
                                           << "mfrom";
        QTest::newRow("bazaar ledger: From") << "Ledgerbazaar"
                                             << "frdate";
    }
    void tabLeavesADateBox() {
        QFETCH(QString, screen);
        QFETCH(QString, date);
        const ShownRegisteredScreen shown(screen);
        std::unique_ptr<QDialog> s = openRegistered(screen);
        QVERIFY(s);
        auto* box = s->findChild<QDateEdit*>(date);
        QVERIFY(box);
        for (const Qt::KeyboardModifiers back : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            box->setFocus();
            QCOMPARE(focusName(), date);
            const QDate before = box->date();
            typeKey(s.get(), Qt::Key_Tab, back);
            QWidget* next = QApplication::focusWidget();
            QVERIFY(next);
            QVERIFY2(next != box && !box->isAncestorOf(next), qPrintable(next->objectName()));
            typeKey(s.get(), Qt::Key_Up);
            QCOMPARE(box->date(), before);
        }
        // In the box the arrows change the date's part the cursor is in.
        box->setFocus();
        box->setCurrentSection(QDateTimeEdit::DaySection);
        const QDate before = box->date();
        const bool down = before.day() > 1;
        typeKey(s.get(), down ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->date(), before.addDays(down ? -1 : 1));
    }

    // F4's batch corrections have no close control; Esc closes them, shown modally as the main
    // form shows them.
    void batchCorrectionsCloseOnEsc() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        std::unique_ptr<QDialog> s = createScreen(QStringLiteral("frmTmpProcess"));
        QVERIFY(s);
        bool escSent = false;
        QTimer::singleShot(0, s.get(), [&] {
            s->activateWindow();
            if (QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs)) {
                typeKey(s.get(), Qt::Key_Escape);
                escSent = true;
            }
            // Should Esc leave it open, or the window never come up, the test still ends.
            if (!QTest::qWaitFor([&] { return !s->isVisible(); }, kEventDeadlineMs)) s->done(2);
        });
        QCOMPARE(showModal(*s), int(QDialog::Rejected));
        QVERIFY(escSent);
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
        QVERIFY(QTest::qWaitForWindowActive(&s, kEventDeadlineMs));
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
        QVERIFY(QTest::qWaitForWindowActive(&opener, kEventDeadlineMs));
        second->setFocus();
        QCOMPARE(QApplication::focusWidget(), second);

        bool sawOther = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            modal->activateWindow();  // as a window manager would
            sawOther = QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, kEventDeadlineMs);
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
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &opener, kEventDeadlineMs);
        QCOMPARE(QApplication::focusWidget(), second);
    }
};

QTEST_MAIN(TestScreenKeys)
#include "test_screenkeys.moc"
