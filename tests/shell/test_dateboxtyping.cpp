// The real date box typed into through its window as a user types, or by an input method's
// commits, held to the typing rules written out apart from it: every sequence of up to three keys
// and thousands of four over four dates, and a sample of longer ones from every key over those and
// a box showing no date, then Tab. The box shows the rules' text; Tab reads the rules' date, or
// is refused and keeps the box with the digits as typed.

#include "common/screens/datebox.h"
#include "support/datetypingdrive.h"
#include "support/datetypingrules.h"
#include "support/screentest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

using namespace bahi;
using namespace bahi::test;

namespace {

// A window with a date box and a field after it for Tab to go to.
struct BoxInAWindow {
    BoxInAWindow() {
        auto* layout = new QVBoxLayout(&window);
        box = makeDateEdit(&window, "box");
        after = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window, kEventDeadlineMs); }

    // The ways into the box: Tab and Shift+Tab from the field after it (the chain goes round),
    // and a click on the year.
    enum class Road { Tab, ShiftTab, Click };

    // The box holding the date (none: the box allows it), entered by the road from the field
    // after it.
    void enterOver(const QDate& held, Road road = Road::Tab) {
        after->setFocus(Qt::TabFocusReason);
        setDateOrNone(box, held);
        switch (road) {
        case Road::Tab: QTest::keyClick(window.windowHandle(), Qt::Key_Tab); break;
        case Road::ShiftTab: QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Road::Click: clickOnPart(2); break;
        }
    }

    // A click through the window inside a part of the date shown: the character after its
    // first (the day 0, the month 1, the year 2).
    void clickOnPart(int part) {
        const QString text = box->text();
        const int start = part == 0 ? 0 : part == 1 ? int(text.indexOf(u'/')) + 1 : int(text.lastIndexOf(u'/')) + 1;
        const QLineEdit* line = box->findChild<QLineEdit*>();
        const QFontMetrics metrics = line->fontMetrics();
        const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(text.left(start))
            + metrics.horizontalAdvance(text.mid(start, 1)) / 2 + 1;
        const QPoint at = line->mapTo(&window, QPoint(x, line->height() / 2));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }

    void press(QChar key) {
        QWindow* handle = window.windowHandle();
        if (byInputMethod && (key.isDigit() || QStringView(u"/-. ").contains(key))) return commitByInputMethod(key);
        switch (key.unicode()) {
        case 'R': return QTest::keyClick(handle, Qt::Key_Right);
        case 'L': return QTest::keyClick(handle, Qt::Key_Left);
        case 'H': return QTest::keyClick(handle, Qt::Key_Home);
        case 'E': return QTest::keyClick(handle, Qt::Key_End);
        case 'B': return QTest::keyClick(handle, Qt::Key_Backspace);
        case 'U': return QTest::keyClick(handle, Qt::Key_Up);
        case 'D': return QTest::keyClick(handle, Qt::Key_Down);
        case 'P': return QTest::keyClick(handle, Qt::Key_PageUp);
        case 'p': return QTest::keyClick(handle, Qt::Key_PageDown);
        case 'W': return turnWheel(120);
        case 'w': return turnWheel(-120);
        case 'T': return QTest::keyClick(handle, Qt::Key_Tab);
        case 'X':
            QTest::keyClick(handle, Qt::Key_Tab);
            return QTest::keyClick(handle, Qt::Key_Backtab, Qt::ShiftModifier);
        case 'd': return clickOnPart(0);
        case 'm': return clickOnPart(1);
        case 'y': return clickOnPart(2);
        case 'S':  // as a screen sets its box: one that may show no date through the kit
            if (box->specialValueText().isEmpty()) return box->setDate(box->date());
            return setDateOrNone(box, dateOrNone(box));
        case 'N': return box->setDate(DateTypingRules::kAnotherDate);
        default: return QTest::keyClick(handle, char(key.unicode()));
        }
    }

    // Text an input method commits, as the platform gives it to the object with the keyboard.
    static void commitByInputMethod(const QString& text) {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(QGuiApplication::focusObject(), &committed);
    }

    // The wheel turned over the box, as its text hands the turn on to it (a made event sent
    // through the window goes no further than the text).
    void turnWheel(int angle) {
        const QPoint center = box->rect().center();
        QWheelEvent wheel(center, box->mapToGlobal(center), {}, {0, angle}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }

    QDialog window;
    QDateEdit* box = nullptr;
    QLineEdit* after = nullptr;
    bool byInputMethod = false;  // digits and separators come from an input method, not keys
};

// What the box does with the keys over the date, against the rules: empty when it agrees.
QString disagreement(BoxInAWindow& on, const QDate& held, const QString& keys, BoxInAWindow::Road road) {
    const auto shown = [&] { return on.box->text().trimmed(); };  // a box showing no date: blank
    const auto boxDate = [&] { return on.box->specialValueText().isEmpty() ? on.box->date() : dateOrNone(on.box); };
    const auto dated = [](const QDate& date) {
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("none");
    };
    on.enterOver(held, road);
    if (!on.box->hasFocus()) return QStringLiteral("\"%1\": the box was not entered").arg(keys);
    for (const QChar key : keys) on.press(key);
    DateTypingRules rules(held, QDate::currentDate());  // a box showing no date starts from today's
    rules.type(keys);
    if (shown() != rules.text())
        return QStringLiteral("\"%1\" shows %2, the rules %3").arg(keys, shown(), rules.text());
    on.press(u'T');
    rules.press(u'T');
    const bool kept = rules.refusedLastRead();
    if (on.box->hasFocus() != kept || shown() != rules.text() || boxDate() != rules.held())
        return QStringLiteral("\"%1\", Tab: the box %2 %3 holding %4, the rules %5 %6 holding %7")
            .arg(keys, on.box->hasFocus() ? QStringLiteral("kept") : QStringLiteral("left"), shown(),
                 dated(boxDate()), kept ? QStringLiteral("keep") : QStringLiteral("leave"), rules.text(),
                 dated(rules.held()));
    return {};
}

// Where the box parts from the rules over the sequences, each from one of the roads into the box
// in turn, its digits and separators typed as keys or committed by an input method in turn.
QStringList disagreements(BoxInAWindow& on, const QDate& held, const QStringList& sequences) {
    const BoxInAWindow::Road roads[] = {BoxInAWindow::Road::Tab, BoxInAWindow::Road::ShiftTab,
                                        BoxInAWindow::Road::Click};
    QStringList wrong;
    for (qsizetype i = 0; i < sequences.size(); ++i) {
        on.byInputMethod = (i / 3) % 2 == 1;
        if (const QString here = disagreement(on, held, sequences.at(i), roads[i % 3]); !here.isEmpty())
            wrong << (on.byInputMethod ? here + QStringLiteral(" (by an input method)") : here);
        if (wrong.size() > 20) break;
    }
    on.byInputMethod = false;
    return wrong;
}

// How many of the long sample go through the real box for each date.
constexpr int kLongSequencesThroughTheBox = 2500;

}  // namespace

class TestDateBoxTyping : public QObject {
    Q_OBJECT

private slots:
    void everyShortSequence_data() { addShortSequenceDates(); }
    void everyShortSequence() {
        QFETCH(QDate, held);
        BoxInAWindow on;
        QVERIFY(on.ready());
        // Every sequence of up to three keys, and a fixed sample of those of four: every one of
        // four keys takes minutes through the window (the model is held to the rules over all).
        QStringList sequences = everySequence(kShortSequenceKeys, 3);
        QRandomGenerator sample(20270228);
        for (int i = 0; i < 3000; ++i) {
            QString keys;
            for (int k = 0; k < 4; ++k)
                keys += kShortSequenceKeys.at(sample.bounded(int(kShortSequenceKeys.size())));
            sequences << keys;
        }
        const QStringList wrong = disagreements(on, held, sequences);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A fixed sample of longer sequences (6 to 10 keys) from every key the box takes, and of those
    // that first type a date before the box's earliest, over the four dates and a box showing no
    // date, each from one of the roads into the box in turn: the first of the model's samples.
    void longSequences_data() { addLongSequenceDates(); }
    void longSequences() {
        QFETCH(QDate, held);
        BoxInAWindow on;
        if (!held.isValid()) allowNoDate(on.box);
        QVERIFY(on.ready());
        const QStringList wrong = disagreements(
            on, held,
            sampleSequences(kLongSequenceKeys, kLongSequencesThroughTheBox, 6, 10, kLongSequenceSeed)
                + earlyDateSequences(kLongSequencesThroughTheBox / 5, kLongSequenceSeed));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Keys beyond the exhaustive set, as the rules give them: the same date set again by the
    // screen forgets the day typed (no date over a box showing none too, before a date set after
    // it), and the wheel steps what was typed.
    void otherRoads_data() {
        QTest::addColumn<QDate>("held");
        QTest::addColumn<QString>("keys");
        QTest::newRow("the same date set again") << QDate(2024, 11, 28) << "3SR8";
        QTest::newRow("1, the wheel up") << QDate(2024, 11, 28) << "1W";
        QTest::newRow("a fifth year digit") << QDate(2024, 11, 28) << "5/4/20267";
        QTest::newRow("refused, the whole date again") << QDate(2024, 11, 28) << "5/4/202T5/4/2026";
        QTest::newRow("no date: 5, none set again, another date, Up") << QDate() << "5SNU";
    }
    void otherRoads() {
        QFETCH(QDate, held);
        QFETCH(QString, keys);
        BoxInAWindow on;
        if (!held.isValid()) allowNoDate(on.box);
        QVERIFY(on.ready());
        on.enterOver(held);
        DateTypingRules rules(held, QDate::currentDate());
        for (const QChar key : keys) {
            rules.press(key);
            on.press(key);
        }
        QCOMPARE(on.box->text(), rules.text());
        on.press(u'T');
        rules.press(u'T');
        QCOMPARE(on.box->date(), rules.held());
    }

    // An input method's text types as the same keys do, committed a character at a time or whole:
    // the rules' text after each commit, no date held before the read, and the rules' date at Tab;
    // what it is still composing types nothing.
    void inputMethodTypesAsKeys_data() {
        QTest::addColumn<QDate>("held");
        QTest::addColumn<QString>("text");
        const QDate february(2027, 2, 28);
        QTest::newRow("a whole date over February") << february << "12/05/2026";
        QTest::newRow("31/3 over February") << february << "31/3";
        QTest::newRow("5 over February") << february << "5";
        QTest::newRow("a year of three digits") << february << "5/4/202";
        QTest::newRow("a year before 1752") << february << "5/4/0202";
        QTest::newRow("letters among the digits") << february << "1a2.b5";
        QTest::newRow("no date: a whole date") << QDate() << "12/05/2026";
        QTest::newRow("no date: 5") << QDate() << "5";
    }
    void inputMethodTypesAsKeys() {
        QFETCH(QDate, held);
        QFETCH(QString, text);
        for (const bool whole : {false, true}) {
            BoxInAWindow on;
            if (!held.isValid()) allowNoDate(on.box);
            QVERIFY(on.ready());
            on.enterOver(held);
            const QDate before = on.box->date();
            DateTypingRules rules(held, QDate::currentDate());
            QInputMethodEvent composing(QStringLiteral("7"), {});
            QApplication::sendEvent(QGuiApplication::focusObject(), &composing);
            QCOMPARE(on.box->text().trimmed(), rules.text());
            for (const QString& commit : whole ? QStringList{text} : text.split(QString(), Qt::SkipEmptyParts)) {
                BoxInAWindow::commitByInputMethod(commit);
                rules.type(commit);
                QCOMPARE(on.box->text().trimmed(), rules.text());
                QCOMPARE(on.box->date(), before);
            }
            on.press(u'T');
            rules.press(u'T');
            QCOMPARE(on.box->hasFocus(), rules.refusedLastRead());
            QCOMPARE(on.box->text().trimmed(), rules.text());
            QCOMPARE(dateOrNone(on.box), rules.held());
        }
    }

    // "5" from an input method, then Esc, leaves the box as the key "5" then Esc does.
    void inputMethodThenEsc() {
        QDate held[2];
        QString shownText[2];
        for (const bool byInputMethod : {false, true}) {
            BoxInAWindow on;
            QVERIFY(on.ready());
            on.enterOver(QDate(2027, 2, 28));
            if (byInputMethod)
                BoxInAWindow::commitByInputMethod(QStringLiteral("5"));
            else
                on.press(u'5');
            QCOMPARE(on.box->text(), QStringLiteral("05/02/2027"));
            QTest::keyClick(on.window.windowHandle(), Qt::Key_Escape);
            held[byInputMethod] = on.box->date();
            shownText[byInputMethod] = on.box->text();
        }
        QCOMPARE(held[1], held[0]);
        QCOMPARE(shownText[1], shownText[0]);
    }

    // A box showing no date holds none until what was typed into it is read: a digit taken
    // back, a lone "0", or digits the screen moves the focus away from leave it blank.
    void blankBoxHoldsNoneUntilRead_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("tab");  // else the screen gives the focus to the field after the box
        QTest::newRow("3, Backspace, Tab") << "3B" << true;
        QTest::newRow("0, Tab") << "0" << true;
        QTest::newRow("3, none set again by the screen, Tab") << "3S" << true;
        QTest::newRow("3, the focus moved by the screen") << "3" << false;
    }
    void blankBoxHoldsNoneUntilRead() {
        QFETCH(QString, keys);
        QFETCH(bool, tab);
        BoxInAWindow on;
        QVERIFY(on.ready());
        allowNoDate(on.box);
        on.enterOver(QDate(2024, 11, 28));
        setDateOrNone(on.box, QDate());
        int changes = 0;
        QObject::connect(on.box, &QDateEdit::dateChanged, [&] { ++changes; });
        for (const QChar key : keys) on.press(key);
        QCOMPARE(changes, 0);
        if (tab)
            on.press(u'T');
        else
            on.after->setFocus(Qt::OtherFocusReason);
        QVERIFY(!on.box->hasFocus());
        QCOMPARE(dateOrNone(on.box), QDate());
        QCOMPARE(on.box->text().trimmed(), QString());
    }

    // The box measured again while a box showing no date is typed into (its font changed) is no
    // date set: "2", then "5" is the 25th.
    void blankBoxMeasuredWhileTyped() {
        BoxInAWindow on;
        QVERIFY(on.ready());
        allowNoDate(on.box);
        on.enterOver(QDate(2024, 11, 28));
        setDateOrNone(on.box, QDate());
        on.press(u'2');
        QFont larger = on.box->font();
        larger.setPointSize(larger.pointSize() + 2);
        on.box->setFont(larger);
        QVERIFY(on.box->sizeHint().isValid() && on.box->minimumSizeHint().isValid());
        QVERIFY(postedEventsHandled());
        on.press(u'5');
        on.press(u'T');
        const QDate today = QDate::currentDate();
        QCOMPARE(dateOrNone(on.box), QDate(today.year(), today.month(), 25));
    }

    // The lock keys type nothing and read nothing: "1", a lock key, "5" is the 15th.
    void lockKeysTypeNothing_data() {
        QTest::addColumn<Qt::Key>("lock");
        QTest::newRow("Num Lock") << Qt::Key_NumLock;
        QTest::newRow("Caps Lock") << Qt::Key_CapsLock;
        QTest::newRow("Scroll Lock") << Qt::Key_ScrollLock;
    }
    void lockKeysTypeNothing() {
        QFETCH(Qt::Key, lock);
        BoxInAWindow on;
        QVERIFY(on.ready());
        on.enterOver(QDate(2024, 11, 28));
        on.press(u'1');
        QTest::keyClick(on.window.windowHandle(), lock);
        QCOMPARE(on.box->date(), QDate(2024, 11, 28));
        on.press(u'5');
        on.press(u'T');
        QCOMPARE(on.box->date(), QDate(2024, 11, 15));
    }

    // The box opens no menu of its own, whose Paste would type past the rules: a right click or
    // the menu key leaves the date and what was typed as they were.
    void noMenuOfItsOwn() {
        BoxInAWindow on;
        QVERIFY(on.ready());
        on.enterOver(QDate(2027, 2, 28));
        on.press(u'3');
        for (QWidget* target : {static_cast<QWidget*>(on.box), static_cast<QWidget*>(on.box->findChild<QLineEdit*>())}) {
            const QPoint at = target->rect().center();
            // A menu that opens runs a loop of its own: it is noted and closed from there.
            bool opened = false;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    opened = true;
                    popup->close();
                }
            });
            closer.start(10);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &menu);
            QVERIFY(!opened);
        }
        QCOMPARE(on.box->text(), QStringLiteral("3/02/2027"));
        on.press(u'1');
        on.press(u'T');
        QCOMPARE(on.box->date(), QDate(2027, 2, 28));  // 31 cut to February's last day
    }
};

QTEST_MAIN(TestDateBoxTyping)
#include "test_dateboxtyping.moc"
