// The date box's typing model held to its rules: a table of cases worked by hand, and every short
// sequence of keys over four dates held to the rules written out apart from the model.

#include "common/datetyping.h"
#include "support/datetypingdrive.h"
#include "support/datetypingrules.h"

#include <QTest>

#include <algorithm>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kToday(2026, 12, 15);

// The model over a date held, the box entered.
DateTyping modelOver(const QDate& held) {
    DateTyping model;
    model.setToday(kToday);
    // A box that may show no date keeps its earliest day for none.
    if (!held.isValid()) model.setRange(QDate(1752, 9, 15), QDate(9999, 12, 31));
    model.setDate(held);
    model.enter();
    return model;
}

struct Typed {
    std::optional<QDate> read;  // as Tab reads it at the end
    QString shown;              // before that read
    int refusals = 0;
};

Typed typeIntoModel(const QDate& held, QStringView keys) {
    DateTyping model = modelOver(held);
    Typed typed;
    for (const QChar key : keys)
        if (pressOnModel(model, key) == DateTyping::Outcome::Refused)
            typed.refusals += key == u'X' ? 2 : 1;  // Tab and Shift+Tab each refused
    typed.shown = model.text();
    typed.read = model.read();
    return typed;
}

Typed typeByTheRules(const QDate& held, QStringView keys) {
    DateTypingRules rules(held, kToday);
    rules.type(keys);
    return {rules.read(), rules.text(), rules.refusals()};
}

QString describe(const std::optional<QDate>& read) {
    return read ? read->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("refused");
}

// Where the model and the rules part over the keys, before Tab and after it; empty when they agree.
// Without a step or a date set, a digit typed into the day never changes the month or the year,
// one typed into the month never the year.
QString disagreement(const QDate& held, const QString& keys) {
    const QString withTab = keys + u'T';
    const Typed model = typeIntoModel(held, keys);
    const Typed rules = typeByTheRules(held, keys);
    const Typed modelTab = typeIntoModel(held, withTab);
    const Typed rulesTab = typeByTheRules(held, withTab);
    if (model.read != rules.read || model.shown != rules.shown || model.refusals != rules.refusals
        || modelTab.read != rulesTab.read || modelTab.shown != rulesTab.shown || modelTab.refusals != rulesTab.refusals)
        return QStringLiteral("\"%1\": the model %2 %3 (%4), the rules %5 %6 (%7)")
            .arg(keys, describe(modelTab.read), model.shown)
            .arg(modelTab.refusals)
            .arg(describe(rulesTab.read), rules.shown)
            .arg(rulesTab.refusals);
    DateTypingRules parts(held, kToday);
    parts.type(withTab);
    const bool setOrStepped =
        std::any_of(keys.begin(), keys.end(), [](QChar key) { return QStringView(u"UDPpWwSN").contains(key); });
    if (held.isValid() && !setOrStepped && parts.read()) {
        const QString& into = parts.digitParts();
        if (!into.contains(u'1') && !into.contains(u'2') && parts.read()->month() != held.month())
            return QStringLiteral("\"%1\": the day's digits changed the month").arg(keys);
        if (!into.contains(u'2') && parts.read()->year() != held.year())
            return QStringLiteral("\"%1\": no year digit, yet the year changed").arg(keys);
    }
    return {};
}

// Every short sequence, or a sample, over the date held: the disagreements found.
QStringList disagreements(const QDate& held, const QStringList& sequences) {
    QStringList wrong;
    for (const QString& keys : sequences) {
        if (const QString here = disagreement(held, keys); !here.isEmpty()) wrong << here;
        if (wrong.size() > 20) break;
    }
    return wrong;
}

const QDate kFebruary(2027, 2, 28);
const QDate kNovember(2024, 11, 28);

}  // namespace

class TestDateTyping : public QObject {
    Q_OBJECT

private slots:
    // Cases worked by hand from the rules: the date read, none (an invalid date: the box shows
    // none), or a refused read.
    void rulesByHand_data() {
        QTest::addColumn<QDate>("held");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QDate>("read");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refusals");
        const QDate none;
        const auto row = [](const char* name, QDate held, const char* keys, QDate read, const char* shown,
                            int refusals) {
            QTest::newRow(name) << held << QString::fromLatin1(keys) << false << read << QString::fromLatin1(shown)
                                << refusals;
        };
        const auto refusedRow = [](const char* name, QDate held, const char* keys, const char* shown, int refusals) {
            QTest::newRow(name) << held << QString::fromLatin1(keys) << true << QDate() << QString::fromLatin1(shown)
                                << refusals;
        };
        const QDate may5(2026, 5, 5);
        const QDate april30(2027, 4, 30);
        // Rule 2: what each part takes; an input method's text types as the keys do (the box's
        // tests).
        row("a whole date", kNovember, "05/06/2026", QDate(2026, 6, 5), "05/06/2026", 0);
        row("single digits", kNovember, "5/6/2026", QDate(2026, 6, 5), "05/06/2026", 0);
        row("no separators", kNovember, "01042026", QDate(2026, 4, 1), "01/04/2026", 0);
        row("a fifth year digit", kNovember, "5/4/20267", QDate(2026, 4, 5), "05/04/2026", 1);
        row("3 waits in February", kFebruary, "31/3/2027", QDate(2027, 3, 31), "31/03/2027", 0);
        row("35 makes no day", kFebruary, "35", QDate(2027, 2, 3), "3/02/2027", 1);
        row("13 makes no month", kFebruary, "1/13", QDate(2027, 1, 1), "01/1/2027", 1);
        row("00 makes no day", kFebruary, "00", kFebruary, "0/02/2027", 1);
        row("4 ends the day", kNovember, "4", kNovember.addDays(4 - 28), "04/11/2024", 0);
        row("2 ends the month", kNovember, "/2", QDate(2024, 2, 28), "28/02/2024", 0);
        // Rule 3: a separator or Right after a part ended by its digits is the move made.
        row("3, Right, 3 over February", kFebruary, "3R3", QDate(2027, 3, 3), "03/03/2027", 0);
        row("3, Right, 3 over January", QDate(2027, 1, 31), "3R3", QDate(2027, 3, 3), "03/03/2027", 0);
        row("3, Right, 3 over April", QDate(2027, 4, 30), "3R3", QDate(2027, 3, 3), "03/03/2027", 0);
        row("31, Right, 3", kFebruary, "31R3", QDate(2027, 3, 31), "31/03/2027", 0);
        row("31, a click on the month, 3", kFebruary, "31m3", QDate(2027, 3, 31), "31/03/2027", 0);
        row("31, Left, Right, 3", kFebruary, "31LR3", QDate(2027, 3, 31), "31/03/2027", 0);
        row("a separator in the year", kNovember, "1/1/20/26", QDate(2026, 1, 1), "01/01/2026", 0);
        row("5, a click on the month, a separator moves on", kFebruary, "5m/3", QDate(2003, 2, 5), "05/02/3", 0);
        row("End, Home", kNovember, "EH15", QDate(2024, 11, 15), "15/11/2024", 0);
        // Rule 4: what is read.
        row("a lone 0 is nothing typed", kFebruary, "0/3", QDate(2027, 3, 28), "28/03/2027", 0);
        row("the day cut to the month", kFebruary, "31/4", QDate(2027, 4, 30), "31/04/2027", 0);
        row("a two-digit year", QDate(2027, 11, 28), "1/8/26", QDate(2026, 8, 1), "01/08/26", 0);
        row("a one-digit year", QDate(2027, 11, 28), "1/8/9", QDate(2009, 8, 1), "01/08/9", 0);
        refusedRow("three year digits refused", kNovember, "5/4/202T", "05/04/202", 1);
        row("refused, then a digit", kNovember, "5/4/202T6", QDate(2026, 4, 5), "05/04/2026", 1);
        row("refused, the whole date again", kNovember, "5/4/202T5/4/2026", QDate(2025, 4, 5), "05/04/2025", 6);
        row("refused, another date again", kNovember, "5/4/202T1/5/2026", QDate(2021, 4, 5), "05/04/2021", 6);
        row("Left waits for the year", kNovember, "5/4/202L6", QDate(2026, 4, 5), "05/04/2026", 1);
        row("a click waits for the year", kNovember, "5/4/202m6", QDate(2026, 4, 5), "05/04/2026", 1);
        refusedRow("a year before 1752", kNovember, "5/4/0202", "05/04/0202", 0);
        refusedRow("a year before 1752, Tab", kNovember, "5/4/0202T", "05/04/0202", 1);
        row("a year before 1752, Tab, the year again", kNovember, "5/4/0202T2026", QDate(2026, 4, 5), "05/04/2026", 1);
        refusedRow("a year before 1752, Tab, Backspace in the year", kNovember, "5/4/0202TB", "05/04/020", 1);
        refusedRow("the month ended, a refused Tab, Backspace in the year", kNovember, "5/3/0202TB", "05/03/020", 1);
        refusedRow("a year before 1752, Tab, Home, another day", kNovember, "5/4/0202TH6", "06/04/0202", 1);
        row("the earliest day", kNovember, "14/9/1752", QDate(1752, 9, 14), "14/09/1752", 0);
        refusedRow("the day before the earliest", kNovember, "13/9/1752T", "13/09/1752", 1);
        refusedRow("no date: the day that stands for none", none, "14/9/1752T", "14/09/1752", 1);
        row("no date: the day after it", none, "15/9/1752", QDate(1752, 9, 15), "15/09/1752", 0);
        // Rule 5: steps and Backspace.
        row("1, Up", kNovember, "1U", QDate(2024, 11, 2), "02/11/2024", 0);
        row("1, the wheel", kNovember, "1W", QDate(2024, 11, 2), "02/11/2024", 0);
        row("the month 1, Up", kNovember, "R1U", QDate(2024, 2, 28), "28/02/2024", 0);
        row("the day stops at the month's end", QDate(2027, 1, 31), "U", QDate(2027, 1, 31), "31/01/2027", 0);
        row("PageDown on the year", kNovember, "Ep", QDate(2014, 11, 28), "28/11/2014", 0);
        refusedRow("a year of three digits steps not", kNovember, "E202U", "28/11/202", 1);
        row("31, Up over February", kFebruary, "31U", QDate(2027, 3, 31), "31/03/2027", 0);
        row("31, Up over April", april30, "31U", QDate(2027, 5, 31), "31/05/2027", 0);
        row("29, Down over February", kFebruary, "29D", QDate(2027, 1, 29), "29/01/2027", 0);
        row("31, PageUp over February", kFebruary, "31P", QDate(2027, 12, 31), "31/12/2027", 0);
        row("31, the wheel down over April", april30, "31w", QDate(2027, 3, 31), "31/03/2027", 0);
        row("31 over February, Left, Up", kFebruary, "31LU", kFebruary, "28/02/2027", 0);
        row("31 over February, Left, Down", kFebruary, "31LD", kFebruary, "28/02/2027", 0);
        row("31/4, Left, Up cuts after the step", kFebruary, "31/4LU", QDate(2027, 5, 31), "31/05/2027", 0);
        row("the 29th held, a year without it, Up", QDate(2028, 2, 29), "E2027U", QDate(2028, 2, 29), "29/02/2028", 0);
        row("a year before 1752 steps from the earliest", kNovember, "5/4/0202U", QDate(1753, 9, 14), "14/09/1753",
            0);
        row("Backspace in the day", kNovember, "3B1/", QDate(2024, 11, 1), "01/11/2024", 0);
        row("12, Backspace, 5", may5, "12B5", QDate(2026, 5, 15), "15/05/2026", 0);
        row("12, Backspace", may5, "12B", QDate(2026, 5, 1), "1/05/2026", 0);
        row("8, Backspace", kFebruary, "8B", kFebruary, "28/02/2027", 0);
        row("the month ended, Backspace, 0", kFebruary, "1/12B0", QDate(2027, 10, 1), "01/10/2027", 0);
        row("12, Backspace, a separator", may5, "12B/", QDate(2026, 5, 1), "01/05/2026", 0);
        row("12, the move made, Backspace takes nothing", may5, "12/B5", QDate(2026, 5, 12), "12/05/2026", 0);
        row("Backspace taking nothing, a separator", kFebruary, "B/3", QDate(2027, 3, 28), "28/03/2027", 0);
        row("12, Left, Backspace", kFebruary, "12LB", QDate(2027, 2, 1), "1/02/2027", 0);
        row("Left onto a day not typed, Backspace", kFebruary, "/LB5", QDate(2027, 2, 5), "05/02/2027", 0);
        row("no date: 5, Backspace", none, "5B", none, "", 0);
        refusedRow("Backspace to three year digits", kNovember, "E2026B", "28/11/202", 0);
        row("no date: a step shows today", none, "U", kToday, "15/12/2026", 0);
        row("no date: a digit starts from today", none, "5", QDate(2026, 12, 5), "05/12/2026", 0);
        row("no date: a separator does nothing", none, "/", QDate(), "", 0);
        row("no date: a digit taken back", none, "3B", QDate(), "", 0);
        row("no date: a lone 0", none, "0", QDate(), "0/12/2026", 0);
        row("no date: a digit, then none set again", none, "3S", QDate(), "", 0);
        row("no date: 0, Up shows today", none, "0U", kToday, "15/12/2026", 0);
        row("no date: 0, the month, Up shows today at the day", none, "0/U5", QDate(2026, 12, 5), "05/12/2026", 0);
        // Rule 6: a date set again forgets what was typed.
        row("the same date set again", kNovember, "3SR8", QDate(2024, 8, 28), "28/08/2024", 0);
        row("no date: 5, none set again, another date, Up", none, "5SNU", QDate(2025, 6, 11), "11/06/2025", 0);
    }
    void rulesByHand() {
        QFETCH(QDate, held);
        QFETCH(QString, keys);
        QFETCH(bool, refused);
        QFETCH(QDate, read);
        QFETCH(QString, shown);
        QFETCH(int, refusals);
        const std::optional<QDate> expected = refused ? std::nullopt : std::optional<QDate>(read);
        for (const auto& [who, typed] :
             {std::pair{"the rules", typeByTheRules(held, keys)}, std::pair{"the model", typeIntoModel(held, keys)}}) {
            QVERIFY2(describe(typed.read) == describe(expected),
                     qPrintable(QStringLiteral("%1 read %2").arg(who, describe(typed.read))));
            QVERIFY2(typed.shown == shown, qPrintable(QStringLiteral("%1 show %2").arg(who, typed.shown)));
            QVERIFY2(typed.refusals == refusals, qPrintable(QStringLiteral("%1 refuse %2").arg(who).arg(typed.refusals)));
        }
    }

    // What shows highlighted: the part chosen whole, or the cursor after the digits being typed.
    void highlight_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("entered") << "" << 0 << 2;
        QTest::newRow("a day half typed") << "1" << 1 << 0;
        QTest::newRow("the day ended") << "15" << 3 << 2;
        QTest::newRow("the year chosen") << "E" << 6 << 4;
        QTest::newRow("the year typed") << "E20" << 8 << 0;
        QTest::newRow("a year of three digits refused") << "E202T" << 9 << 0;
        QTest::newRow("the day half typed, the month chosen") << "1/" << 3 << 2;
    }
    void highlight() {
        QFETCH(QString, keys);
        QFETCH(int, start);
        QFETCH(int, length);
        DateTyping model = modelOver(kNovember);
        for (const QChar key : keys) pressOnModel(model, key);
        QCOMPARE(model.highlight().start, start);
        QCOMPARE(model.highlight().length, length);
    }

    // A read-only box takes no date from a key; the dates beyond the box's bounds are brought
    // within them.
    void readOnlyAndBounds() {
        DateTyping model = modelOver(kNovember);
        model.setReadOnly(true);
        for (const QChar key : QStringLiteral("5/4/2026UB")) pressOnModel(model, key);
        QCOMPARE(model.read(), std::optional<QDate>(kNovember));
        DateTyping blank = modelOver(QDate());
        blank.setReadOnly(true);
        QCOMPARE(blank.step(1), DateTyping::Outcome::Ignored);
        QCOMPARE(blank.digit(5), DateTyping::Outcome::Ignored);
        QCOMPARE(blank.date(), QDate());
        DateTyping bounded = modelOver(QDate(2026, 4, 1));
        bounded.setRange(QDate(2026, 4, 1), QDate(2027, 3, 31));
        for (const QChar key : QStringLiteral("E2030")) pressOnModel(bounded, key);
        QCOMPARE(bounded.read(), std::optional<QDate>(QDate(2027, 3, 31)));
    }

    // Every sequence of up to four keys over four dates: the model reads, shows and refuses as the
    // rules do, before Tab and after it; a digit typed into the day never changes the month or
    // the year, one typed into the month never the year.
    void everyShortSequence_data() { addShortSequenceDates(); }
    void everyShortSequence() {
        QFETCH(QDate, held);
        const QStringList wrong = disagreements(held, everySequence(kShortSequenceKeys, 4));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A fixed sample of longer sequences (6 to 10 keys) from every key the box takes, and of
    // sequences that first type a date before the box's earliest, over the four dates and a box
    // showing no date: the same as the rules. The real box is held to the first
    // of them.
    void longSequences_data() { addLongSequenceDates(); }
    void longSequences() {
        QFETCH(QDate, held);
        const QStringList wrong =
            disagreements(held, sampleSequences(kLongSequenceKeys, 20000, 6, 10, kLongSequenceSeed)
                                    + earlyDateSequences(5000, kLongSequenceSeed));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestDateTyping)
#include "test_datetyping.moc"
