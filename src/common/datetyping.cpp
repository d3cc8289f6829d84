#include "common/datetyping.h"

#include <algorithm>
#include <utility>

namespace bahi {

namespace {

using Part = DateTyping::Part;
using Outcome = DateTyping::Outcome;

constexpr QChar kSeparator = u'/';

// The largest value of a day or a month; the year has no such bound.
int largest(Part part) { return part == Part::Day ? 31 : 12; }

// Digits that make a day or month, or may still (a lone digit, "0" included).
bool makesPart(Part part, const QString& digits) {
    if (part == Part::Year) return digits.size() <= 4;
    if (digits.size() == 1) return true;
    const int value = digits.toInt();
    return digits.size() == 2 && value >= 1 && value <= largest(part);
}

// The day or month can take no further digit: two typed, or one that a second would carry past
// its largest value ("4" in the day, "2" in the month).
bool endedByDigits(Part part, const QString& digits) {
    if (part == Part::Year) return false;
    return digits.size() == 2 || digits.toInt() * 10 > largest(part);
}

// A part with digits typed into it that count: a lone "0" is nothing typed.
bool counts(const QString& digits) { return !digits.isEmpty() && digits != u"0"; }

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); }

}  // namespace

void DateTyping::setRange(const QDate& earliest, const QDate& latest) {
    earliest_ = earliest;
    latest_ = latest;
}

void DateTyping::setDate(const QDate& date) {
    held_ = date.isValid() ? date : QDate();
    typed_ = {};
    fresh_ = true;
    justMoved_ = false;
    if (showsNone()) part_ = Part::Day;
}

void DateTyping::enter() {
    if (unreadable()) return holdForYear();
    setDate(held_);
    part_ = Part::Day;
}

void DateTyping::holdForYear() {
    // A year of three digits waits for its fourth, the cursor after them; a whole year that makes
    // a date too early is chosen whole, for the digits typed next to replace it.
    part_ = Part::Year;
    fresh_ = !yearUnfinished();
    justMoved_ = false;
}

QDate DateTyping::today() const { return bounded(today_.isValid() ? today_ : QDate::currentDate()); }

QDate DateTyping::base() const {
    if (held_.isValid()) return held_;
    const bool typed = std::any_of(typed_.begin(), typed_.end(), [](const QString& digits) { return !digits.isEmpty(); });
    return typed ? today() : QDate();
}

QDate DateTyping::bounded(const QDate& date) const { return std::clamp(date, earliest_, latest_); }

void DateTyping::startFromToday() {
    setDate(today());
    part_ = Part::Day;
}

void DateTyping::moveTo(Part part) {
    part_ = part;
    fresh_ = true;
    justMoved_ = false;
}

Outcome DateTyping::digit(int digit) {
    if (readOnly_ || digit < 0 || digit > 9) return Outcome::Ignored;
    const QString digits = (fresh_ ? QString() : typed(part_)) + QChar(u'0' + digit);
    if (!makesPart(part_, digits)) return Outcome::Refused;
    typed(part_) = digits;
    fresh_ = false;
    justMoved_ = false;
    if (endedByDigits(part_, digits)) {
        moveTo(Part(index(part_) + 1));
        justMoved_ = true;
    }
    return Outcome::Taken;
}

Outcome DateTyping::separator() {
    if (std::exchange(justMoved_, false)) return Outcome::Taken;  // the move already made
    if (showsNone() || part_ == Part::Year) return Outcome::Ignored;
    moveTo(Part(index(part_) + 1));
    return Outcome::Taken;
}

Outcome DateTyping::left() { return choose(part_ == Part::Day ? Part::Day : Part(index(part_) - 1)); }

Outcome DateTyping::right() {
    if (yearUnfinished()) return Outcome::Refused;
    if (showsNone()) return Outcome::Ignored;
    if (std::exchange(justMoved_, false)) return Outcome::Taken;  // the move already made
    return choose(part_ == Part::Year ? Part::Year : Part(index(part_) + 1));
}

Outcome DateTyping::choose(Part part) {
    if (yearUnfinished()) return Outcome::Refused;
    if (showsNone()) return Outcome::Ignored;
    moveTo(part);
    return Outcome::Taken;
}

Outcome DateTyping::backspace() {
    if (readOnly_ || showsNone()) return Outcome::Ignored;
    // Right after a part ended by its own digits, the part ended is the one taken back from.
    if (std::exchange(justMoved_, false)) part_ = Part(index(part_) - 1);
    if (typed(part_).isEmpty()) return Outcome::Ignored;
    typed(part_).chop(1);
    fresh_ = false;
    justMoved_ = false;
    return Outcome::Taken;
}

Outcome DateTyping::step(int steps) {
    if (readOnly_ || steps == 0) return Outcome::Ignored;
    if (yearUnfinished()) return Outcome::Refused;
    const std::optional<QDate> reads = read();
    if (reads && !reads->isValid()) {  // no date: today's shown
        startFromToday();
        return Outcome::Taken;
    }
    // From the parts as typed; a date beyond the box's dates steps from the date it is brought to.
    Parts from = typedParts();
    if (const QDate date = cut(from); date != bounded(date)) {
        const QDate within = bounded(date);
        from = {within.year(), within.month(), within.day()};
    }
    switch (part_) {
    case Part::Day: from.day = std::clamp(from.day + steps, 1, QDate(from.year, from.month, 1).daysInMonth()); break;
    case Part::Month: from.month = std::clamp(from.month + steps, 1, 12); break;
    case Part::Year: from.year = std::clamp(from.year + steps, 1, 9999); break;
    }
    const Part part = part_;
    setDate(bounded(cut(from)));
    part_ = part;
    return Outcome::Taken;
}

QDate DateTyping::cut(const Parts& parts) {
    return QDate(parts.year, parts.month, std::min(parts.day, QDate(parts.year, parts.month, 1).daysInMonth()));
}

DateTyping::Parts DateTyping::typedParts() const {
    const QDate from = base();
    const QString& year = typed(Part::Year);
    const int y = !counts(year) ? from.year() : year.size() <= 2 ? 2000 + year.toInt() : std::max(1, year.toInt());
    const int m = counts(typed(Part::Month)) ? typed(Part::Month).toInt() : from.month();
    const int d = counts(typed(Part::Day)) ? typed(Part::Day).toInt() : from.day();
    return {y, m, d};
}

std::optional<QDate> DateTyping::read() const {
    if (yearUnfinished()) return std::nullopt;
    if (!held_.isValid() && std::none_of(typed_.begin(), typed_.end(), counts)) return QDate();
    const QDate date = cut(typedParts());
    if (date < earliest_) return std::nullopt;
    return std::min(date, latest_);
}

Outcome DateTyping::commit() {
    const std::optional<QDate> date = read();
    if (!date) {
        holdForYear();
        return Outcome::Refused;
    }
    const Part part = part_;
    setDate(*date);
    if (!showsNone()) part_ = part;
    return Outcome::Taken;
}

QString DateTyping::partText(Part part) const {
    const QString& digits = typed(part);
    if (part == part_ && !fresh_ && !digits.isEmpty()) return digits;  // being typed
    if (!counts(digits)) {
        const QDate from = base();
        switch (part) {
        case Part::Day: return padded(from.day(), 2);
        case Part::Month: return padded(from.month(), 2);
        case Part::Year: return padded(from.year(), 4);
        }
    }
    if (part != Part::Year) return padded(digits.toInt(), 2);
    if (digits.size() <= 2) return QString::number(2000 + digits.toInt());
    return digits;
}

QString DateTyping::text() const {
    if (showsNone()) return QString();
    return partText(Part::Day) + kSeparator + partText(Part::Month) + kSeparator + partText(Part::Year);
}

DateTyping::Highlight DateTyping::highlight() const {
    if (showsNone()) return {};
    int start = 0;
    for (int i = 0; i < index(part_); ++i) start += int(partText(Part(i)).size()) + 1;
    const int length = int(partText(part_).size());
    if (fresh_) return {start, length};
    return {start + length, 0};
}

Part DateTyping::partAt(int position) const {
    const int dayEnd = int(partText(Part::Day).size());
    const int monthEnd = dayEnd + 1 + int(partText(Part::Month).size());
    if (position <= dayEnd) return Part::Day;
    if (position <= monthEnd) return Part::Month;
    return Part::Year;
}

}  // namespace bahi
