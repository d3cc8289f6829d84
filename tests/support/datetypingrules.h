#pragma once
// The date box's typing rules written out on their own, apart from the box's model, for the
// tests to hold the model and the real box to. Keys are one character each:
//   0-9 digits, "/" "-" "." " " separators, R Right, L Left, H Home, E End, B Backspace,
//   U Up, D Down, P PageUp, p PageDown, W the wheel turned up, w down,
//   d m y a click on the day, the month, the year, S the same date set again by the screen,
//   N another date (10/06/2025) set by the screen, T Tab (the date read), X Tab and then
//   Shift+Tab back into the box.
// A box held over no date (an invalid date) is one that may show none: its earliest day stands
// for none, and the earliest it reads is the day after.
// What the rules give for a sequence: the date read at the end (as Tab reads it), or a refusal,
// the text shown before that read, and how many keys were refused.

#include <QDate>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

namespace bahi::test {

class DateTypingRules {
public:
    explicit DateTypingRules(const QDate& held, const QDate& today = QDate(2026, 12, 15))
        : held_(held), today_(today), earliest_(held.isValid() ? kEarliest : kEarliest.addDays(1)) {}

    static inline const QDate kAnotherDate{2025, 6, 10};

    // Every key of the sequence in turn; Tab reads.
    void type(QStringView keys) {
        for (const QChar key : keys) press(key);
    }

    void press(QChar key) {
        const ushort k = key.unicode();
        if (k >= '0' && k <= '9') return digit(k - '0');
        switch (k) {
        case '/':
        case '-':
        case '.':
        case ' ': return separator();
        case 'R': return right();
        case 'L': return choose(std::max(0, part_ - 1));
        case 'H': return choose(kDay);
        case 'E': return choose(kYear);
        case 'B': return backspace();
        case 'U':
        case 'W': return step(1);
        case 'D':
        case 'w': return step(-1);
        case 'P': return step(10);
        case 'p': return step(-10);
        case 'd': return choose(kDay);
        case 'm': return choose(kMonth);
        case 'y': return choose(kYear);
        case 'S': return setByCode(held_);
        case 'N': return setByCode(kAnotherDate);
        case 'T': return tab();
        case 'X':  // each reads; both taken, the box is entered again (rule 1)
            tab();
            return tab();
        default: return;
        }
    }

    // The date the typing reads now; nothing when refused.
    std::optional<QDate> read() const {
        if (digits_[kYear].size() == 3) return std::nullopt;
        const auto nothing = [](const QString& d) { return d.isEmpty() || d == u"0"; };
        if (!held_.isValid() && std::all_of(digits_.begin(), digits_.end(), nothing)) return QDate();
        const QDate from = base();
        const auto value = [&](int part, int held) {
            const QString& d = digits_[part];
            return nothing(d) ? held : d.toInt();
        };
        int year = value(kYear, from.year());
        if (!digits_[kYear].isEmpty() && digits_[kYear] != u"0" && digits_[kYear].size() <= 2) year += 2000;
        year = std::max(year, 1);
        const int month = value(kMonth, from.month());
        const int day = std::min(value(kDay, from.day()), QDate(year, month, 1).daysInMonth());
        const QDate date(year, month, day);
        if (date < earliest_) return std::nullopt;  // too early: refused
        return std::min(date, kLatest);
    }

    // The text the box shows.
    QString text() const {
        const QDate from = base();
        if (!from.isValid()) return QString();
        QString shown;
        for (int part = kDay; part <= kYear; ++part) {
            if (part > kDay) shown += u'/';
            const QString& d = digits_[part];
            const int width = part == kYear ? 4 : 2;
            const int heldValue = part == kDay ? from.day() : part == kMonth ? from.month() : from.year();
            if (part == part_ && !startsOver_ && !d.isEmpty())
                shown += d;
            else if (d.isEmpty() || d == u"0")
                shown += QStringLiteral("%1").arg(heldValue, width, 10, QChar(u'0'));
            else if (part == kYear && d.size() <= 2)
                shown += QString::number(2000 + d.toInt());
            else if (part == kYear)
                shown += d;
            else
                shown += QStringLiteral("%1").arg(d.toInt(), 2, 10, QChar(u'0'));
        }
        return shown;
    }

    QDate held() const { return held_; }
    int refusals() const { return refusals_; }
    bool refusedLastRead() const { return refusedRead_; }
    // Which part each digit that was taken went into: the day 0, the month 1, the year 2.
    const QString& digitParts() const { return digitParts_; }

private:
    static constexpr int kDay = 0, kMonth = 1, kYear = 2;
    static inline const QDate kEarliest{1752, 9, 14};
    static inline const QDate kLatest{9999, 12, 31};

    bool yearHalfTyped() const { return digits_[kYear].size() == 3; }

    // What the parts not typed show and read as: the date held, or in a box showing no date with
    // digits typed into it, today's. A box showing no date holds none until what is typed is read.
    QDate base() const {
        if (held_.isValid()) return held_;
        const bool typed = std::any_of(digits_.begin(), digits_.end(), [](const QString& d) { return !d.isEmpty(); });
        return typed ? today_ : QDate();
    }

    void refuse() { ++refusals_; }

    // Rule 2.
    void digit(int d) {
        const QString typed = (startsOver_ ? QString() : digits_[part_]) + QChar(u'0' + d);
        const int largest = part_ == kDay ? 31 : 12;
        const bool makes = part_ == kYear ? typed.size() <= 4
                                          : typed.size() == 1 || (typed.toInt() >= 1 && typed.toInt() <= largest);
        if (!makes) return refuse();
        digits_[part_] = typed;
        digitParts_ += QChar(u'0' + part_);
        startsOver_ = false;
        movedByDigits_ = false;
        const bool noMore = part_ != kYear && (typed.size() == 2 || typed.toInt() * 10 > largest);
        if (noMore) {
            ++part_;
            startsOver_ = true;
            movedByDigits_ = true;
        }
    }

    // Rule 3.
    void separator() {
        if (movedByDigits_) {
            movedByDigits_ = false;
            return;
        }
        if (!base().isValid() || part_ == kYear) return;
        ++part_;
        startsOver_ = true;
    }
    void right() {
        if (yearHalfTyped()) return refuse();
        if (!base().isValid()) return;
        if (movedByDigits_) {
            movedByDigits_ = false;
            return;
        }
        choose(std::min(kYear, part_ + 1));
    }
    void choose(int part) {
        if (yearHalfTyped()) return refuse();  // rule 4: they wait for the year
        if (!base().isValid()) return;
        part_ = part;
        startsOver_ = true;
        movedByDigits_ = false;
    }

    // Rule 5.
    void backspace() {
        if (!base().isValid()) return;
        if (movedByDigits_) --part_;  // back into the part its digits ended
        movedByDigits_ = false;
        if (digits_[part_].isEmpty()) return;
        digits_[part_].chop(1);
        startsOver_ = false;
        movedByDigits_ = false;
    }
    void step(int by) {
        if (yearHalfTyped()) return refuse();
        if (const std::optional<QDate> reads = read(); reads && !reads->isValid()) {  // no date: today's shown
            setByCode(today_);
            part_ = kDay;
            return;
        }
        // The parts as typed, the day not cut to the month; a date out of the box's range steps
        // from the date it is brought to.
        const QDate from = base();
        const auto value = [](const QString& d, int held) { return d.isEmpty() || d == u"0" ? held : d.toInt(); };
        int year = value(digits_[kYear], from.year());
        if (digits_[kYear].size() == 1 || (digits_[kYear].size() == 2)) year = 2000 + digits_[kYear].toInt();
        if (digits_[kYear] == u"0") year = from.year();
        year = std::max(year, 1);
        int month = value(digits_[kMonth], from.month());
        int day = value(digits_[kDay], from.day());
        const QDate typed(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
        if (typed < earliest_ || typed > kLatest) {
            const QDate within = std::clamp(typed, earliest_, kLatest);
            year = within.year();
            month = within.month();
            day = within.day();
        }
        if (part_ == kDay)
            day = std::clamp(day + by, 1, QDate(year, month, 1).daysInMonth());
        else if (part_ == kMonth)
            month = std::clamp(month + by, 1, 12);
        else
            year = std::clamp(year + by, 1, 9999);
        const int part = part_;
        setByCode(std::clamp(QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth())), earliest_, kLatest));
        part_ = part;
    }

    // Rule 6. A box left showing no date shows no part to choose (none can be, rule 3): what is
    // typed into it next starts at the day, as in a blank box entered (rule 1).
    void setByCode(const QDate& date) {
        held_ = date;
        digits_ = {};
        startsOver_ = true;
        movedByDigits_ = false;
        if (!date.isValid()) part_ = kDay;
    }

    // Rule 4: Tab reads; a year of three digits is refused and stays to be finished.
    void tab() {
        const std::optional<QDate> date = read();
        refusedRead_ = !date;
        if (!date) {
            part_ = kYear;
            startsOver_ = !yearHalfTyped();  // a whole year too early is chosen whole
            movedByDigits_ = false;
            return refuse();
        }
        setByCode(*date);
        part_ = kDay;  // Tab leaves; coming back chooses the day (rule 1)
    }

    QDate held_;
    QDate today_;
    QDate earliest_;
    int part_ = kDay;
    std::array<QString, 3> digits_;
    bool startsOver_ = true;     // the next digit starts the part chosen over
    bool movedByDigits_ = false;  // the last key was a digit that ended its part
    int refusals_ = 0;
    bool refusedRead_ = false;
    QString digitParts_;
};

}  // namespace bahi::test
