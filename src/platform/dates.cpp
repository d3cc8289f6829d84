/*
 * Date text both ways: a pattern formatter with English month names, a strict reader of
 * day/month/year text, ISO yyyy-MM-dd reading and writing for the database, and the bounds of a
 * financial year. Both readers check each number part with readDigits, which takes only ASCII
 * digits within a length range, and leave the range of day and month to QDate, which gives an
 * invalid date for one out of range.
 */
#include "platform/dates.h"

#include <QStringList>

namespace bahi {
namespace {

const char* const kMonthShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// Zero-padded, never cut: padded(5, 2) gives "05", padded(2007, 2) gives "2007".
QString padded(int number, int width) { return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')); }

// Reads `part` as minDigits to maxDigits ASCII digits and nothing else.
bool readDigits(const QString& part, int minDigits, int maxDigits, int& out) {
    // The length is checked first, so an empty part fails though it holds no wrong character; four
    // digits at most keep the value far from overflow.
    if (part.size() < minDigits || part.size() > maxDigits) return false;
    int value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        value = value * 10 + (c.unicode() - '0');
    }
    out = value;
    return true;
}

}  // namespace

QString dmyText(const QDate& date) { return formatDate(date, QStringLiteral("dd/mm/yyyy")); }

// Letters d, m and y in either case are fields; a run of the same letter picks the form:
// d, dd (day); m, mm (month number), mmm, mmmm (month name); yy, yyyy (year).
// Every other character is copied as it stands.
QString formatDate(const QDate& date, const QString& pattern) {
    if (!date.isValid()) return QString();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        // Lowercased, so "YYYY" and "MM" read as "yyyy" and "mm"; "dd-mmm-yyyy" splits into the
        // runs dd, -, mmm, -, yyyy.
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        if (c == QLatin1Char('d')) {
            out += run >= 2 ? padded(date.day(), 2) : QString::number(date.day());
        } else if (c == QLatin1Char('m')) {
            // Five or more m's also give the long name.
            if (run >= 4)
                out += QLatin1String(kMonthLong[date.month() - 1]);
            else if (run == 3)
                out += QLatin1String(kMonthShort[date.month() - 1]);
            else if (run == 2)
                out += padded(date.month(), 2);
            else
                out += QString::number(date.month());
        } else if (c == QLatin1Char('y')) {
            // yy keeps the last two digits: 2007 gives "07"; three y's or more give four digits.
            out += run >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QDate parseDmy(const QString& text) {
    const QString s = text.trimmed();
    QChar separator;
    for (QChar c : s) {
        // Only the first of these characters sets the separator, so "05/04-2007" splits into two
        // parts and is refused.
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            separator = c;
            break;
        }
    }
    if (separator.isNull()) return QDate();
    const QStringList parts = s.split(separator);
    int day = 0, month = 0, year = 0;
    // Day and month take one or two digits, the year exactly four: "5/4/07" is refused.
    if (parts.size() != 3 || !readDigits(parts[0], 1, 2, day) || !readDigits(parts[1], 1, 2, month)
        || !readDigits(parts[2], 4, 4, year))
        return QDate();
    return QDate(year, month, day);  // invalid for 31/02 and the like
}

QString isoText(const QDate& date) {
    if (!date.isValid()) return QString();
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-')
        + padded(date.day(), 2);
}

QDate fromIso(const QString& text) {
    const QString s = text.trimmed();
    int year = 0, month = 0, day = 0;
    // Fixed positions: ten characters with dashes at 4 and 7, so "2007-4-5" is refused.
    if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-') || !readDigits(s.mid(0, 4), 4, 4, year)
        || !readDigits(s.mid(5, 2), 2, 2, month) || !readDigits(s.mid(8, 2), 2, 2, day))
        return QDate();
    return QDate(year, month, day);
}

// finId 2007 gives 1 April 2007 here and 31 March 2008 below.
QDate finYearStart(int finId) { return QDate(finId, 4, 1); }

QDate finYearEnd(int finId) { return QDate(finId + 1, 3, 31); }

}  // namespace bahi
