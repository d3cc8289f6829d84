// Date boxes on a real X display with no window manager (Xvfb, keys typed and clicks made with
// xdotool): a date typed with its separators lands whole in the sale bill's date and in the
// receipt register's From and To; however the focus came into the box (Shift+Tab, a click, a
// refusal's message box closing, the calendar closed by Esc) it comes in at the day, drawn
// highlighted, and a whole date typed is the date kept and shown, in the bills and in a report's
// As On; a part chosen by Right or a click takes the digits typed, and a year typed with two
// digits is of the 2000s; Alt+Down in the sale bill's date opens the calendar without changing
// the date, Esc closes the calendar alone, and the day picked there lands in the box. Without
// Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "common/screens/recordscreen.h"
#include "platform/db.h"
#include "purchases/screens/frmpurentry.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/purchasebuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);

QString shown(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QLineEdit* textOf(const QDateEdit* box) { return box->findChild<QLineEdit*>(); }

// What a date box holds and shows, where the focus is, which part of the date is current and
// what shows highlighted, read once the step has shown its effect.
struct BoxState {
    QDate date;
    QString shown;
    QString focus;
    QDateTimeEdit::Section section = QDateTimeEdit::NoSection;
    QString highlighted;
};

// The part of the date the highlight or the cursor lies in.
QDateTimeEdit::Section partShown(const QDateEdit* box) {
    const QLineEdit* text = textOf(box);
    const int at = text->hasSelectedText() ? text->selectionStart() : text->cursorPosition();
    const int firstSeparator = int(box->text().indexOf(u'/'));
    const int secondSeparator = int(box->text().indexOf(u'/', firstSeparator + 1));
    if (firstSeparator < 0 || secondSeparator < 0) return QDateTimeEdit::NoSection;
    if (at <= firstSeparator) return QDateTimeEdit::DaySection;
    return at <= secondSeparator ? QDateTimeEdit::MonthSection : QDateTimeEdit::YearSection;
}

BoxState stateOf(const QDateEdit* box) {
    return {box->date(), box->text(), focusName(), partShown(box), textOf(box)->selectedText()};
}

// Waits until the condition holds; false, with a warning of what the box shows, when it does not
// come within the deadline.
[[nodiscard]] bool boxComes(const QDateEdit* box, const std::function<bool()>& condition) {
    if (waitUntil(condition)) return true;
    const BoxState s = stateOf(box);
    qWarning(
        "the box did not come to the state awaited: it shows \"%s\", holds %s, its part %d is current with "
        "\"%s\" highlighted, and \"%s\" has the focus",
        qPrintable(s.shown), qPrintable(s.date.toString(Qt::ISODate)), int(s.section), qPrintable(s.highlighted),
        qPrintable(s.focus));
    return false;
}

// The box has the keyboard with the part highlighted whole.
bool partHighlighted(const QDateEdit* box, QDateTimeEdit::Section part) {
    const QStringList parts = box->text().split(u'/');
    if (!box->hasFocus() || parts.size() != 3 || partShown(box) != part) return false;
    const int index = part == QDateTimeEdit::DaySection ? 0 : part == QDateTimeEdit::MonthSection ? 1 : 2;
    return textOf(box)->selectedText() == parts.at(index);
}

// The point before the character at `position` of the box's text, on its line of text; the
// year's middle is before 8 ("28/11/20|24").
QPoint textPoint(const QDateEdit* box, int position) {
    const QLineEdit* text = textOf(box);
    return {text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(box->text().left(position)),
            text->height() / 2};
}

// The pixels of the highlight colour the box's text draws between two of its characters.
int highlightDrawn(const QDateEdit* box, int from, int to) {
    const QLineEdit* text = textOf(box);
    const QImage image = const_cast<QLineEdit*>(text)->grab().toImage();
    const QRgb highlight = text->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const int left = textPoint(box, from).x(), right = textPoint(box, to).x();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = qMax(0, left); x < qMin(image.width(), right); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == highlight;
    return count;
}

// The sale bill of the sale type over the small book on the display; ready() once it is made,
// its date box found and the opener has the keyboard.
struct SaleBillOnDisplay {
    explicit SaleBillOnDisplay(int saleType = 1) : saleType_(saleType) {}
    bool ready() {
        if (!on.ready()) return false;
        SaleType = saleType_;
        screen = createScreen(QStringLiteral("frmsaleentry"), &on.opener.window);
        date = screen ? screen->findChild<QDateEdit*>(QStringLiteral("mvrdt")) : nullptr;
        return date != nullptr;
    }
    // A bill begun by ADD, its date box holding the date and given the keyboard as Tab gives it.
    void startBill(const QDate& held) {
        screen->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
        date->setDate(held);
        date->setFocus(Qt::TabFocusReason);
    }
    SmallBookOnDisplay on;
    std::unique_ptr<QDialog> screen;
    QDateEdit* date = nullptr;

private:
    int saleType_;
};

// The message boxes of a case without the script, shown as the program shows them: each is
// answered with Enter typed into the display once it has the keyboard; their texts in order. A box
// that could not be answered so is closed, and `unanswered` says so.
class EnterAnswersBoxes : public QObject {
public:
    EnterAnswersBoxes() { qApp->installEventFilter(this); }
    QStringList texts;
    bool unanswered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            QTimer::singleShot(0, box, [this, box] {
                if (waitUntil([box] { return box->isActiveWindow(); }) && typeKeys({QStringLiteral("Return")})) return;
                qWarning("the message box \"%s\" was not answered with Enter", qPrintable(box->text()));
                unanswered = true;
                if (box->isVisible()) box->reject();
            });
        }
        return false;
    }
};

}  // namespace

class TestDateBoxesBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // A sale bill being entered (VAT and retail): "05/06/2026" typed from the day is the bill's
    // date, and the focus stays in the box.
    void saleDateTypedWhole_data() {
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT") << 1;
        QTest::newRow("retail") << 2;
    }
    void saleDateTypedWhole() {
        QFETCH(int, saleType);
        SaleBillOnDisplay bill(saleType);
        QVERIFY(bill.ready());
        std::unique_ptr<QDialog>& screen = bill.screen;
        QDateEdit* date = bill.date;
        BoxState typed, left;
        const bool closed = showAndWork(*screen, [&] {
            bill.startBill(kShownBefore);
            QVERIFY(typeText(QStringLiteral("05/06/2026")));
            QVERIFY(boxComes(date, [&] { return date->text() == QStringLiteral("05/06/2026"); }));
            QVERIFY(postedEventsHandled());  // what the typing posted, before the focus is read
            typed = stateOf(date);
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            left = stateOf(date);
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(typed.shown, QStringLiteral("05/06/2026"));
        QCOMPARE(typed.focus, QStringLiteral("mvrdt"));
        QCOMPARE(left.date, QDate(2026, 6, 5));
    }

    // The sale bill being entered, the date entered where Qt would leave the year current: by
    // Shift+Tab back from the next field, by a click on the year, or by Alt+Down and Esc closing
    // the calendar. The day shows highlighted; a whole date typed there is the bill's date, shown
    // as held, kept as Tab leaves.
    void saleDateHoweverEntered_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("Shift+Tab") << QStringLiteral("shift+Tab") << QStringLiteral("05/06/2026") << QDate(2026, 6, 5);
        QTest::newRow("click") << QStringLiteral("click") << QStringLiteral("5/6/2026") << QDate(2026, 6, 5);
        QTest::newRow("calendar closed") << QStringLiteral("calendar") << QStringLiteral("28/02/2027")
                                         << QDate(2027, 2, 28);
    }
    void saleDateHoweverEntered() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        SaleBillOnDisplay bill;
        QVERIFY(bill.ready());
        std::unique_ptr<QDialog>& screen = bill.screen;
        QDateEdit* date = bill.date;
        BoxState entered, typedState, left;
        const bool closed = showAndWork(*screen, [&] {
            bill.startBill(kShownBefore);
            if (way == QStringLiteral("shift+Tab")) {
                QVERIFY(typeKeys({QStringLiteral("Tab"), QStringLiteral("shift+Tab")}));
            } else if (way == QStringLiteral("click")) {
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
                QVERIFY(clickOnDisplay(textOf(date), textPoint(date, 8)));
            } else {
                date->setSelectedSection(QDateTimeEdit::YearSection);
                QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
                QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
                QVERIFY(typeKeys({QStringLiteral("Escape")}));
                QVERIFY(waitUntil([] { return openCalendar() == nullptr; }));
            }
            QVERIFY(boxComes(date, [&] { return partHighlighted(date, QDateTimeEdit::DaySection); }));
            entered = stateOf(date);
            QVERIFY(typeText(typed));
            QVERIFY(boxComes(date, [&] { return date->text() == shown(expected); }));
            QVERIFY(postedEventsHandled());  // what the typing posted, before the focus is read
            typedState = stateOf(date);
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            left = stateOf(date);
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(entered.focus, QStringLiteral("mvrdt"));
        QCOMPARE(entered.section, QDateTimeEdit::DaySection);
        QCOMPARE(entered.highlighted, QStringLiteral("28"));
        QCOMPARE(typedState.shown, shown(expected));
        QCOMPARE(typedState.focus, QStringLiteral("mvrdt"));
        QVERIFY(left.focus != QStringLiteral("mvrdt"));
        QCOMPARE(left.date, expected);
        QCOMPARE(left.shown, shown(expected));
    }

    // After Shift+Tab back into the trial balance's As On, the day is what the box draws
    // highlighted: the highlight colour lies over the day's characters and none over the year's.
    void shiftTabDrawsTheDayHighlighted() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        TrialGpCode = 7;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("TrialBalance"), &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("todate"));
        auto* show = screen->findChild<QPushButton*>(QStringLiteral("display"));
        QVERIFY(date && show);
        QString highlighted;
        int overTheDay = -1, overTheYear = -1;
        const bool closed = showAndWork(*screen, [&] {
            date->setDate(kShownBefore);
            show->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("shift+Tab")}));
            QVERIFY(boxComes(date, [&] {
                return partHighlighted(date, QDateTimeEdit::DaySection) && highlightDrawn(date, 0, 2) > 0;
            }));
            highlighted = textOf(date)->selectedText();
            overTheDay = highlightDrawn(date, 0, 2);
            overTheYear = highlightDrawn(date, 6, 10);
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(highlighted, QStringLiteral("28"));
        QVERIFY2(overTheDay > 0, "no highlight drawn over the day");
        QCOMPARE(overTheYear, 0);
    }

    // Typed with real keys into the sale bill's date, held 28/11/2024 (or 28/11/2027 for the short
    // years, 28/02/2027 for a day February has not): a year of two digits is of the 2000s once Tab or Enter leaves the box; the year
    // chosen by Right, Right after Tab or Shift+Tab, or by a click on it in the box that has the
    // focus, takes "2028" with the day and month kept.
    void typedWithRealKeys_data() {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QStringList>("entry");   // keys bringing the focus in, from the box itself
        QTest::addColumn<QStringList>("choose");  // keys choosing the part typed into
        QTest::addColumn<bool>("clickTheYear");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");  // the key leaving the box, or none
        QTest::addColumn<QDate>("expected");
        const QDate of2027(2027, 11, 28);
        const QStringList none;
        const QStringList back{QStringLiteral("Tab"), QStringLiteral("shift+Tab")};
        const QStringList rightRight{QStringLiteral("Right"), QStringLiteral("Right")};
        QTest::newRow("1/8/26, Tab") << of2027 << none << none << false << "1/8/26"
                                     << "Tab" << QDate(2026, 8, 1);
        QTest::newRow("01/08/26, Enter") << of2027 << none << none << false << "01/08/26"
                                         << "Return" << QDate(2026, 8, 1);
        QTest::newRow("Tab, Right, Right, 2028, Enter") << kShownBefore << none << rightRight << false << "2028"
                                                        << "Return" << QDate(2028, 11, 28);
        QTest::newRow("Shift+Tab, Right, Right, 2028") << kShownBefore << back << rightRight << false << "2028"
                                                       << "Tab" << QDate(2028, 11, 28);
        QTest::newRow("a click on the year, 2028") << kShownBefore << none << none << true << "2028"
                                                   << "Tab" << QDate(2028, 11, 28);
        QTest::newRow("31/3/2027 over February, Shift+Tab")
            << QDate(2027, 2, 28) << back << none << false << "31/3/2027"
            << "Tab" << QDate(2027, 3, 31);
    }
    void typedWithRealKeys() {
        QFETCH(QDate, before);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, choose);
        QFETCH(bool, clickTheYear);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QDate, expected);
        SaleBillOnDisplay bill;
        QVERIFY(bill.ready());
        std::unique_ptr<QDialog>& screen = bill.screen;
        QDateEdit* date = bill.date;
        QString chosen;
        BoxState typedState, after;
        const bool closed = showAndWork(*screen, [&] {
            bill.startBill(before);
            if (!entry.isEmpty()) QVERIFY(typeKeys(entry));
            QVERIFY(boxComes(date, [&] { return partHighlighted(date, QDateTimeEdit::DaySection); }));
            if (!choose.isEmpty()) QVERIFY(typeKeys(choose));
            if (clickTheYear) QVERIFY(clickOnDisplay(textOf(date), textPoint(date, 8)));
            // The click handled whole, its release too, before the digits come.
            if (!choose.isEmpty() || clickTheYear)
                QVERIFY(boxComes(date, [&] {
                    return partHighlighted(date, QDateTimeEdit::YearSection)
                        && QGuiApplication::mouseButtons() == Qt::NoButton;
                }));
            chosen = textOf(date)->selectedText();
            QVERIFY(typeText(typed));
            QVERIFY(postedEventsHandled());  // what the typing posted, before the focus is read
            typedState = stateOf(date);
            QVERIFY(typeKeys({leave}));
            QVERIFY(boxComes(date, [&] {
                return date->date() == expected && (leave != QLatin1String("Tab") || !date->hasFocus());
            }));
            after = stateOf(date);
            screen->reject();
        });
        QVERIFY(closed);
        if (!choose.isEmpty() || clickTheYear) QCOMPARE(chosen, QString::number(before.year()));
        QCOMPARE(typedState.focus, QStringLiteral("mvrdt"));
        QCOMPARE(after.date, expected);
        QCOMPARE(after.shown, shown(expected));
        if (leave == QLatin1String("Tab")) QVERIFY(after.focus != QStringLiteral("mvrdt"));
    }

    // Typed with real keys into the sale bill's date, entered by Tab, by Shift+Tab back from the
    // next field or by a click on the day: Backspace right after a part ended by its digits takes
    // its last digit back, a step starts from the day as typed, and a year before 1752 is refused
    // at Tab, the year then typed again over it.
    void lastRoadsWithRealKeys_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QDate>("expected");
        const auto keys = [](const char* names) { return QString::fromLatin1(names).split(u' '); };
        struct Case {
            const char* name;
            QDate before;
            const char* keys;
            QDate expected;
        };
        for (const Case& c : {Case{"12, Backspace, 5", QDate(2026, 5, 5), "1 2 BackSpace 5 Tab", QDate(2026, 5, 15)},
                              Case{"8, Backspace over February", QDate(2027, 2, 28), "8 BackSpace Tab", QDate(2027, 2, 28)},
                              Case{"31, Up over February", QDate(2027, 2, 28), "3 1 Up Tab", QDate(2027, 3, 31)},
                              Case{"29, Down over February", QDate(2027, 2, 28), "2 9 Down Tab", QDate(2027, 1, 29)},
                              Case{"a year before 1752, Tab, the year again", kShownBefore,
                                   "5 slash 4 slash 0 2 0 2 Tab 2 0 2 6 Tab", QDate(2026, 4, 5)}})
            for (const char* entry : {"Tab", "shift+Tab", "click"})
                QTest::addRow("%s, entered by %s", c.name, entry)
                    << QString::fromLatin1(entry) << c.before << keys(c.keys) << c.expected;
    }
    void lastRoadsWithRealKeys() {
        QFETCH(QString, entry);
        QFETCH(QDate, before);
        QFETCH(QStringList, keys);
        QFETCH(QDate, expected);
        SaleBillOnDisplay bill;
        QVERIFY(bill.ready());
        QDateEdit* date = bill.date;
        BoxState after;
        const bool closed = showAndWork(*bill.screen, [&] {
            bill.startBill(before);
            if (entry == QLatin1String("shift+Tab")) {
                QVERIFY(typeKeys({QStringLiteral("Tab"), QStringLiteral("shift+Tab")}));
            } else if (entry == QLatin1String("click")) {
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
                QVERIFY(clickOnDisplay(textOf(date), textPoint(date, 1)));
            }
            QVERIFY(boxComes(date, [&] {
                return partHighlighted(date, QDateTimeEdit::DaySection) && QGuiApplication::mouseButtons() == Qt::NoButton;
            }));
            QVERIFY(typeKeys(keys));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            after = stateOf(date);
            bill.screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(after.date, expected);
        QCOMPARE(after.shown, shown(expected));
    }

    // The wheel turned over the sale bill's date while another field has the keyboard brings the
    // keyboard to it and steps the day; that focus is no press, so the next click chooses the
    // part clicked: the month, where "9" then lands.
    void wheelFocusThenClickOnTheMonth() {
        SaleBillOnDisplay bill;
        QVERIFY(bill.ready());
        QDateEdit* date = bill.date;
        BoxState after;
        const bool closed = showAndWork(*bill.screen, [&] {
            bill.startBill(QDate(2026, 5, 5));
            QVERIFY(boxComes(date, [&] { return date->hasFocus(); }));
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            QVERIFY(turnWheelOnDisplay(textOf(date), textPoint(date, 1), 1));
            QVERIFY(boxComes(date, [&] { return date->hasFocus() && date->date() == QDate(2026, 5, 6); }));
            QVERIFY(clickOnDisplay(textOf(date), textPoint(date, 4)));
            QVERIFY(boxComes(date, [&] {
                return partHighlighted(date, QDateTimeEdit::MonthSection)
                    && QGuiApplication::mouseButtons() == Qt::NoButton;
            }));
            QVERIFY(typeKeys({QStringLiteral("9"), QStringLiteral("Tab")}));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            after = stateOf(date);
            bill.screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(after.date, QDate(2026, 9, 6));
    }

    // A stored purchase bill being edited: "05/06/2027", outside the year, is refused with
    // "Invalid Vr. Date" in a real message box; Enter closes it and the focus comes back to the
    // date at the day, highlighted; "05/06/2007" typed there is the date Update stores.
    void refusedPurchaseDateTypedAgain() {
        ProgramFolder folder;
        const PurchaseScreenBook book = buildPurchaseScreenBook();
        addPurchaseBill(
            {.seller = book.seller, .comp = book.comp, .taxId = book.class4, .lines = {{book.rice, 1, 50, 2}}});
        Opener opener;
        QVERIFY(opener.ready());
        frmpurentry screen(&opener.window);
        EnterAnswersBoxes boxes;
        QStringList afterRefusal;
        BoxState typedRefused, handedBack, typed;
        bool enteringAfterUpdate = true;
        const bool closed = showAndWork(screen, [&] {
            screen.VRNOUpDown->setValue(1);
            screen.btnedit->click();
            QVERIFY(waitForFocus(screen.mvrdt));
            QVERIFY(typeText(QStringLiteral("05/06/2027")));
            QVERIFY(boxComes(screen.mvrdt, [&] { return screen.mvrdt->text() == QStringLiteral("05/06/2027"); }));
            typedRefused = stateOf(screen.mvrdt);
            QVERIFY(clickOnDisplay(screen.btnadd, screen.btnadd->rect().center()));
            QVERIFY(!boxes.unanswered);
            afterRefusal = boxes.texts;
            QVERIFY(boxComes(screen.mvrdt, [&] {
                return screen.isActiveWindow() && partHighlighted(screen.mvrdt, QDateTimeEdit::DaySection);
            }));
            handedBack = stateOf(screen.mvrdt);
            QVERIFY(typeText(QStringLiteral("05/06/2007")));
            QVERIFY(boxComes(screen.mvrdt, [&] { return screen.mvrdt->text() == QStringLiteral("05/06/2007"); }));
            typed = stateOf(screen.mvrdt);
            QVERIFY(clickOnDisplay(screen.btnadd, screen.btnadd->rect().center()));
            QVERIFY(!boxes.unanswered);
            // Whether the entry ended is checked below, whether this comes or not.
            (void)waitUntil([&] { return !screen.isEntering(); });
            enteringAfterUpdate = screen.isEntering();
            screen.reject();
        });
        QVERIFY(closed);
        QCOMPARE(typedRefused.shown, QStringLiteral("05/06/2027"));
        QCOMPARE(afterRefusal, QStringList{QStringLiteral("Invalid Vr. Date")});
        QCOMPARE(handedBack.focus, QStringLiteral("mvrdt"));
        QCOMPARE(handedBack.section, QDateTimeEdit::DaySection);
        QCOMPARE(handedBack.highlighted, QStringLiteral("05"));
        QCOMPARE(typed.shown, QStringLiteral("05/06/2007"));
        QCOMPARE(boxes.texts, afterRefusal);  // the good date saved with no box
        QVERIFY(!enteringAfterUpdate);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT VrDt FROM Purchase WHERE Vrno = 1")).toString(),
                 QStringLiteral("2007-06-05"));
    }

    // The trial balance of the sundry debtors: Shift+Tab from Show into "As On" (the day
    // highlighted), "30/04/2007" typed, Tab and Enter on Show: the box shows the date and the
    // balances are as on it (the party's 1,000.00 opening and 1,130.00 bill, before its cash).
    void trialBalanceAsOnTaken() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        TrialGpCode = 7;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("TrialBalance"), &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("todate"));
        auto* show = screen->findChild<QPushButton*>(QStringLiteral("display"));
        auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("Flex"));
        QVERIFY(date && show && grid);
        BoxState entered, typed;
        QString focusOnEnter;
        QStringList partyRow;
        const auto findPartyRow = [&] {
            for (int row = 0; row < grid->rowCount(); ++row)
                if (cell(grid, row, 2).startsWith(QStringLiteral("RAM LAL"))) partyRow = rowTexts(grid, row);
            return partyRow.size() > 3 && partyRow.at(3) == QStringLiteral("2,130.00");
        };
        const bool closed = showAndWork(*screen, [&] {
            show->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("shift+Tab")}));
            QVERIFY(boxComes(date, [&] { return partHighlighted(date, QDateTimeEdit::DaySection); }));
            entered = stateOf(date);
            QVERIFY(typeText(QStringLiteral("30/04/2007")));
            QVERIFY(boxComes(date, [&] { return date->text() == QStringLiteral("30/04/2007"); }));
            typed = stateOf(date);
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitForFocus(show));
            focusOnEnter = focusName();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            const bool built = waitUntil(findPartyRow);
            QVERIFY2(built, qPrintable(QStringLiteral("the party's row: ") + partyRow.join(QLatin1Char('|'))));
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(entered.focus, QStringLiteral("todate"));
        QCOMPARE(entered.section, QDateTimeEdit::DaySection);
        QCOMPARE(typed.shown, QStringLiteral("30/04/2007"));
        QCOMPARE(date->date(), QDate(2007, 4, 30));
        QCOMPARE(focusOnEnter, QStringLiteral("display"));
        QVERIFY2(partyRow.size() > 4, qPrintable(partyRow.join(QLatin1Char('|'))));
        QCOMPARE(partyRow.at(3), QStringLiteral("2,130.00"));
    }

    // A year left at three digits with real keys, the box entered by Tab, by Shift+Tab or by a
    // click: Tab is refused and the "6" typed next finishes it, "5/4/202", Tab, "6", Tab being
    // 05/04/2026 in the sale bill's date and the trial balance's As On; typed again to "202"
    // there, Esc closes the trial balance.
    void halfTypedYearFinished_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"Tab", "shift+Tab", "click"}) {
            QTest::addRow("sale bill, %s", entry) << "frmsaleentry"
                                                  << "mvrdt" << QString::fromLatin1(entry);
            QTest::addRow("trial balance, %s", entry) << "TrialBalance"
                                                      << "todate" << QString::fromLatin1(entry);
        }
    }
    void halfTypedYearFinished() {
        QFETCH(QString, screenName);
        QFETCH(QString, box);
        QFETCH(QString, entry);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = 1;
        std::unique_ptr<QDialog> screen = createScreen(screenName, &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(box);
        QVERIFY(date);
        const bool closeByEsc = box == QLatin1String("todate");
        BoxState entered, refused, finished;
        int yearHighlightDrawn = -1;
        bool closedByEsc = false;
        const bool closed = showAndWork(*screen, [&] {
            if (auto* add = screen->findChild<QPushButton*>(QStringLiteral("btnadd"))) add->click();
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            if (entry != QLatin1String("Tab")) {
                // Out of the box with Tab, and back into it the way the row says.
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
                if (entry == QLatin1String("click"))
                    QVERIFY(clickOnDisplay(textOf(date), textPoint(date, 1)));
                else
                    QVERIFY(typeKeys({entry}));
            }
            QVERIFY(boxComes(date, [&] { return partHighlighted(date, QDateTimeEdit::DaySection); }));
            entered = stateOf(date);
            QVERIFY(typeText(QStringLiteral("5/4/202")));
            QVERIFY(boxComes(date, [&] { return date->text() == QLatin1String("05/04/202"); }));
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(postedEventsHandled());  // what the refusal posted, before it is read
            refused = stateOf(date);
            yearHighlightDrawn = highlightDrawn(date, 6, 9);
            QVERIFY(typeText(QStringLiteral("6")));
            QVERIFY(boxComes(date, [&] { return date->text() == QStringLiteral("05/04/2026"); }));
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(boxComes(date, [&] { return !date->hasFocus(); }));
            finished = stateOf(date);
            if (closeByEsc) {
                QVERIFY(typeKeys({QStringLiteral("shift+Tab")}));
                QVERIFY(boxComes(date, [&] { return partHighlighted(date, QDateTimeEdit::DaySection); }));
                QVERIFY(typeText(QStringLiteral("5/4/202")));
                QVERIFY(boxComes(date, [&] { return date->text() == QLatin1String("05/04/202"); }));
                QVERIFY(typeKeys({QStringLiteral("Escape")}));
                closedByEsc = waitUntil([&] { return !screen->isVisible(); });
            }
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(entered.focus, box);
        QCOMPARE(entered.section, QDateTimeEdit::DaySection);
        QCOMPARE(refused.focus, box);
        QCOMPARE(refused.shown, QStringLiteral("05/04/202"));
        QCOMPARE(refused.highlighted, QString());
        QCOMPARE(yearHighlightDrawn, 0);  // the digits drawn as typed, for the next to go on from
        QVERIFY(finished.focus != box);
        QCOMPARE(finished.date, QDate(2026, 4, 5));
        QCOMPARE(finished.shown, QStringLiteral("05/04/2026"));
        if (closeByEsc) QVERIFY2(closedByEsc, "Esc left the trial balance open");
    }

    // The receipt register as it opens: "01/04/2026" typed is From, Tab goes to To, and
    // "30/04/2026" typed there is To.
    void receiptRegisterFromAndTo() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmReportRecepit"), &on.opener.window);
        QVERIFY(screen);
        auto* from = screen->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        auto* to = screen->findChild<QDateEdit*>(QStringLiteral("dtTo"));
        QString focusAtOpen, focusAfterFrom, focusAfterTab, focusAfterTo;
        const bool closed = showAndWork(*screen, [&] {
            QVERIFY(waitForFocus(from));
            focusAtOpen = focusName();
            QVERIFY(typeText(QStringLiteral("01/04/2026")));
            QVERIFY(boxComes(from, [&] { return from->text() == QStringLiteral("01/04/2026"); }));
            QVERIFY(postedEventsHandled());  // what the typing posted, before the focus is read
            focusAfterFrom = focusName();
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitForFocus(to));
            focusAfterTab = focusName();
            QVERIFY(typeText(QStringLiteral("30/04/2026")));
            QVERIFY(boxComes(to, [&] { return to->text() == QStringLiteral("30/04/2026"); }));
            QVERIFY(postedEventsHandled());  // what the typing posted, before the focus is read
            focusAfterTo = focusName();
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(boxComes(to, [&] { return !to->hasFocus(); }));
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtOpen, QStringLiteral("dtFrom"));
        QCOMPARE(from->date(), QDate(2026, 4, 1));
        QCOMPARE(focusAfterFrom, QStringLiteral("dtFrom"));
        QCOMPARE(focusAfterTab, QStringLiteral("dtTo"));
        QCOMPARE(to->date(), QDate(2026, 4, 30));
        QCOMPARE(focusAfterTo, QStringLiteral("dtTo"));
    }

    // Alt+Down in the sale bill's date, the year selected: the calendar opens and the date
    // stays; Esc closes the calendar and leaves the bill being entered. Twice F4, Right, Right
    // (each day shown in the box) and Esc: the date it opened on. F4, Right and Enter take the
    // next day.
    void saleDateCalendar() {
        SaleBillOnDisplay bill;
        QVERIFY(bill.ready());
        std::unique_ptr<QDialog>& screen = bill.screen;
        QDateEdit* date = bill.date;
        auto* record = qobject_cast<RecordScreen*>(screen.get());
        QVERIFY(record);
        bool enteringAfterEsc = false;
        QDate afterAltDown, afterEsc, moved, left, picked;
        QString focusAfterEsc, focusAfterPick;
        const bool closed = showAndWork(*screen, [&] {
            bill.startBill(kShownBefore);
            date->setSelectedSection(QDateTimeEdit::YearSection);
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
            afterAltDown = date->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(boxComes(date, [&] { return openCalendar() == nullptr && date->hasFocus(); }));
            enteringAfterEsc = screen->isVisible() && record->isEntering();
            afterEsc = date->date();
            focusAfterEsc = focusName();
            for (int round = 0; round < 2; ++round) {
                QVERIFY(typeKeys({QStringLiteral("F4")}));
                QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
                QVERIFY(typeKeys({QStringLiteral("Right"), QStringLiteral("Right")}));
                QVERIFY(boxComes(date, [&] { return date->date() == kShownBefore.addDays(2); }));
                moved = date->date();
                QVERIFY(typeKeys({QStringLiteral("Escape")}));
                QVERIFY(boxComes(date, [&] { return openCalendar() == nullptr && date->date() == kShownBefore; }));
                left = date->date();
            }
            QVERIFY(typeKeys({QStringLiteral("F4")}));
            QVERIFY(waitUntil([] { return openCalendar() != nullptr; }));
            QVERIFY(typeKeys({QStringLiteral("Right"), QStringLiteral("Return")}));
            QVERIFY(boxComes(date, [&] { return openCalendar() == nullptr && date->hasFocus(); }));
            QVERIFY(boxComes(date, [&] { return date->date() == kShownBefore.addDays(1); }));
            picked = date->date();
            focusAfterPick = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(afterAltDown, kShownBefore);
        QVERIFY(enteringAfterEsc);
        QCOMPARE(afterEsc, kShownBefore);
        QCOMPARE(focusAfterEsc, QStringLiteral("mvrdt"));
        QCOMPARE(moved, kShownBefore.addDays(2));
        QCOMPARE(left, kShownBefore);
        QCOMPARE(picked, kShownBefore.addDays(1));
        QCOMPARE(focusAfterPick, QStringLiteral("mvrdt"));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestDateBoxesBareDisplay)
#include "test_dateboxes_baredisplay.moc"
