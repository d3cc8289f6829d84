#pragma once
// Drives the date box's model with the one-character keys of datetypingrules.h, and lists every
// sequence of keys from an alphabet.

#include "common/datetyping.h"
#include "support/datetypingrules.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTest>

namespace bahi::test {

// One key to the model; the outcome of it. Tab reads what was typed, and when that is taken the
// box is left and entered again.
inline DateTyping::Outcome pressOnModel(DateTyping& model, QChar key) {
    using Part = DateTyping::Part;
    const ushort k = key.unicode();
    if (k >= '0' && k <= '9') return model.digit(k - '0');
    const QString text = model.text();
    switch (k) {
    case '/':
    case '-':
    case '.':
    case ' ': return model.separator();
    case 'R': return model.right();
    case 'L': return model.left();
    case 'H': return model.choose(Part::Day);
    case 'E': return model.choose(Part::Year);
    case 'B': return model.backspace();
    case 'U':
    case 'W': return model.step(1);
    case 'D':
    case 'w': return model.step(-1);
    case 'P': return model.step(10);
    case 'p': return model.step(-10);
    // A click lands inside the part: the character after its first.
    case 'd': return model.choose(model.partAt(1));
    case 'm': return model.choose(model.partAt(int(text.indexOf(u'/')) + 2));
    case 'y': return model.choose(model.partAt(int(text.lastIndexOf(u'/')) + 2));
    case 'S': model.setDate(model.date()); return DateTyping::Outcome::Taken;
    case 'N': model.setDate(DateTypingRules::kAnotherDate); return DateTyping::Outcome::Taken;
    // Tab, then Shift+Tab back: read twice (refused, both are), the box entered again.
    case 'X': pressOnModel(model, u'T'); return pressOnModel(model, u'T');
    case 'T': {
        const DateTyping::Outcome read = model.commit();
        if (read == DateTyping::Outcome::Taken) {
            model.forget();
            model.enter();
        }
        return read;
    }
    default: return DateTyping::Outcome::Ignored;
    }
}

// Every sequence of up to `longest` keys from the alphabet, the empty one first.
inline QStringList everySequence(QStringView alphabet, int longest) {
    QStringList all{QString()};
    QStringList last{QString()};
    for (int length = 1; length <= longest; ++length) {
        QStringList next;
        next.reserve(last.size() * alphabet.size());
        for (const QString& start : last)
            for (const QChar key : alphabet) next << start + key;
        all << next;
        last = next;
    }
    return all;
}

// A fixed sample of `count` sequences of `shortest` to `longest` keys from the alphabet, the same
// for a seed on every run.
inline QStringList sampleSequences(QStringView alphabet, int count, int shortest, int longest, quint32 seed) {
    QRandomGenerator sample(seed);
    QStringList sequences;
    sequences.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString keys;
        for (int k = sample.bounded(shortest, longest + 1); k > 0; --k)
            keys += alphabet.at(sample.bounded(int(alphabet.size())));
        sequences << keys;
    }
    return sequences;
}

// The keys of the sampled long runs: every digit, "/" and ".", the moves, Backspace, every step
// and the wheel both ways, a click on each part, a read and return (Tab, Shift+Tab), and the
// screen setting the same date and another.
inline constexpr QStringView kLongSequenceKeys = u"0123456789/.RLHEBUDPpWwdmyXSN";
inline constexpr quint32 kLongSequenceSeed = 20261215;

// A fixed sample of sequences that first type a date before the box's earliest (a year typed
// whole before 1752, the day before the earliest), then 2 to 8 keys of the long runs'.
inline QStringList earlyDateSequences(int count, quint32 seed) {
    static const QStringList starts{QStringLiteral("5/4/0202"), QStringLiteral("E1700"), QStringLiteral("13/9/1752"),
                                    QStringLiteral("5/4/0202T"), QStringLiteral("y0001")};
    QRandomGenerator sample(seed);
    QStringList sequences;
    for (const QString& keys : sampleSequences(kLongSequenceKeys, count, 2, 8, seed))
        sequences << starts.at(sample.bounded(int(starts.size()))) + keys;
    return sequences;
}

// The keys of the exhaustive runs: the digits 0, 1, 2, 3, 5 and 9, "/", Right, Left, Home, End,
// Backspace, Up, a click on the month and a click on the year.
inline constexpr QStringView kShortSequenceKeys = u"012359/RLHEBUmy";

// The dates held that the short sequences are typed over, as a column "held" of rows: a short
// February, months of 31 and 30 days, and a leap February.
inline void addShortSequenceDates() {
    QTest::addColumn<QDate>("held");
    for (const QDate& held : {QDate(2027, 2, 28), QDate(2027, 1, 31), QDate(2027, 4, 30), QDate(2028, 2, 29)})
        QTest::newRow(qPrintable(held.toString(QStringLiteral("dd/MM/yyyy")))) << held;
}

// The short sequences' dates and a box showing no date (an invalid date).
inline void addLongSequenceDates() {
    addShortSequenceDates();
    QTest::newRow("no date") << QDate();
}

}  // namespace bahi::test
