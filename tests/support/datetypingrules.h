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
//
// Written as the box looks: the text it shows, which of its characters the user typed, and the
// part the user is in (highlighted whole, or typed into with the cursor after its digits). The
// date read is the text parsed as it would show with the part being typed left; a step parses
// it the same way.
//
// Where the rules leave a point open, these readings are taken:
// - A box showing no date shows no parts: the day is the only place to type, and a separator, a
//   move or a click does nothing there. A box that comes to show none puts the user back there.
// - Every key that chooses a part (Left, Right, Home, End, a click, a separator) highlights it
//   whole, so the next digit starts it over; Left in the day and Right in the year choose the
//   part they are in.
// - The date stepped to is the date the box holds at once, as a date set, and what was typed is
//   forgotten: Backspace after a step takes nothing. The part chosen stays chosen, whole, as it
//   does when a date is set from outside; the first step of a box reading none shows today with
//   the day chosen, as a box entered.
// - A step moves only the part chosen and keeps it within its own bounds: the month stays within
//   1 to 12 (December, Up is December), the day within 1 and the month's last day.
// - The separator or Right that was the move already made is a key of its own: Backspace after
//   it no longer goes back into the part that ended.
// - A lone "0" left is typed, though it reads as nothing: a box showing no date keeps showing the
//   parts over today's date until it is read (and then reads none) or the 0 is taken back.
// - A key of no effect is one after which the text, its typed characters, the part chosen, its
//   highlight and the date held are as they were. A key refused, or one that chooses a part, is
//   never one: a click on the month the day's digits moved on to is a choice, and a separator
//   after it moves on; after a refused Tab, Backspace takes from the year then chosen.

#include <QDate>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace bahi::test {

class DateTypingRules {
public:
    explicit DateTypingRules(const QDate& held, const QDate& today = QDate(2026, 12, 15))
        : held_(held), today_(today), earliest_(held.isValid() ? kEarliest : kEarliest.addDays(1)) {
        showHeld();
    }

    static inline const QDate kAnotherDate{2025, 6, 10};

    // Every key of the sequence in turn; Tab reads.
    void type(QStringView keys) {
        for (const QChar key : keys) press(key);
    }

    void press(QChar key) {
        const auto before = looks();
        const int refusedBefore = refusals_;
        const bool ended = std::exchange(ended_, false);
        if (ended && (isSeparator(key) || key == u'R')) return;  // the move already made
        act(key, ended);
        // A key of no effect does not count; a key refused, or one that chooses a part (even the
        // part the user is in), does.
        if (ended && looks() == before && refusals_ == refusedBefore && !QStringView(u"LHEdmy").contains(key))
            ended_ = true;
    }

    // The date the text reads now; nothing when refused, an invalid date for none.
    std::optional<QDate> read() const {
        if (yearWaits()) return std::nullopt;
        if (!held_.isValid() && !anythingCounts()) return QDate();
        const Numbers parsed = parse();
        if (beforeEarliest(parsed)) return std::nullopt;
        const int last = QDate(parsed.year, parsed.month, 1).daysInMonth();
        return std::min(QDate(parsed.year, parsed.month, std::min(parsed.day, last)), kLatest);
    }

    // The text the box shows; empty when it shows no date.
    QString text() const { return text_; }

    QDate held() const { return held_; }
    int refusals() const { return refusals_; }
    bool refusedLastRead() const { return refusedRead_; }
    // Which part each digit that was taken went into: the day 0, the month 1, the year 2.
    const QString& digitParts() const { return digitParts_; }

private:
    static constexpr int kDay = 0, kMonth = 1, kYear = 2;
    static inline const QDate kEarliest{1752, 9, 14};
    static inline const QDate kLatest{9999, 12, 31};
    // How each character of the text came there: typed, not typed, or shown over a lone "0" typed.
    static constexpr QChar kTyped = u't', kNotTyped = u'.', kOverZero = u'z';

    struct Numbers {
        int day, month, year;
    };

    static bool isSeparator(QChar key) { return QStringView(u"/-. ").contains(key); }

    void act(QChar key, bool ended) {
        const ushort k = key.unicode();
        if (k >= '0' && k <= '9') return digit(QChar(k));
        if (isSeparator(key)) return separator();
        switch (k) {
        case 'R': return move(std::min(at_ + 1, int(kYear)));
        case 'L': return move(std::max(at_ - 1, int(kDay)));
        case 'H':
        case 'd': return move(kDay);
        case 'E': return move(kYear);
        case 'm': return move(kMonth);
        case 'y': return move(kYear);
        case 'B': return backspace(ended);
        case 'U':
        case 'W': return step(1);
        case 'D':
        case 'w': return step(-1);
        case 'P': return step(10);
        case 'p': return step(-10);
        case 'S': return forget();
        case 'N':
            held_ = kAnotherDate;
            return forget();
        case 'T': return tab();
        case 'X':  // each reads; both taken, the box is left and entered again
            tab();
            return tab();
        default: return;
        }
    }

    // What a key of no effect leaves as it was.
    std::tuple<QString, QString, int, bool, QDate> looks() const { return {text_, marks_, at_, typing_, held_}; }

    // The text of a date.
    static QString shown(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

    // The date the parts nothing was typed into show: the one held, or over a box showing no
    // date, today's.
    QDate under() const { return held_.isValid() ? held_ : today_; }

    // Where a part lies in the text: its first character and its length.
    std::pair<int, int> span(int part) const {
        int start = 0;
        for (int p = 0; p < part; ++p) start = int(text_.indexOf(u'/', start)) + 1;
        const int slash = int(text_.indexOf(u'/', start));
        return {start, (slash < 0 ? int(text_.size()) : slash) - start};
    }

    // The characters of a part the user put there, in order.
    QString typedInto(int part) const {
        if (text_.isEmpty()) return {};
        const auto [start, length] = span(part);
        QString typed;
        for (int i = start; i < start + length; ++i)
            if (marks_.at(i) == kTyped) typed += text_.at(i);
        return typed.isEmpty() && marks_.mid(start, length).contains(kOverZero) ? QStringLiteral("0") : typed;
    }

    // How a part shows once left, from the digits typed into it: a lone "0" or nothing as the
    // date underneath, a day or month of one digit with a 0 before it, a year of one or two
    // digits in the 2000s, any other year as typed.
    QString leftAs(int part, const QString& typed) const {
        if (typed.isEmpty() || typed == u"0") {
            const QString all = shown(under());
            return part == kDay ? all.mid(0, 2) : part == kMonth ? all.mid(3, 2) : all.mid(6);
        }
        if (part != kYear) return typed.rightJustified(2, u'0');
        if (typed.size() <= 2) return QString::number(2000 + typed.toInt());
        return typed;
    }

    // A part written anew with the digits typed into it, shown as typed while the user types into
    // it, else as it shows once left. A box that may show no date shows none while no character
    // of it was typed.
    void write(int part, const QString& typed, bool typing) {
        if (text_.isEmpty()) {
            text_ = shown(under());
            marks_ = QString(text_.size(), kNotTyped);
        }
        const QString now = typing ? typed : leftAs(part, typed);
        // The digits typed end what the part shows, unless it shows the date underneath.
        QString marks;
        if (!typing && typed == u"0")
            marks = QString(now.size(), kOverZero);
        else
            marks = QString(now.size() - typed.size(), kNotTyped) + QString(typed.size(), kTyped);
        const auto [start, length] = span(part);
        text_.replace(start, length, now);
        marks_.replace(start, length, marks);
        if (!held_.isValid() && !marks_.contains(kTyped) && !marks_.contains(kOverZero)) forget();
    }

    // The date held shown, nothing typed; the part chosen stays, whole.
    void forget() {
        text_ = held_.isValid() ? shown(held_) : QString();
        marks_ = QString(text_.size(), kNotTyped);
        if (text_.isEmpty()) at_ = kDay;
        typing_ = false;
        ended_ = false;
    }

    // The box entered: the date held shown, the day chosen whole.
    void showHeld() {
        forget();
        at_ = kDay;
    }

    // The part being typed is left as it reads, and the part given is chosen whole.
    void choose(int part) {
        const int left = std::exchange(at_, part);
        if (std::exchange(typing_, false)) write(left, typedInto(left), false);
    }

    // A year of three digits waits for its fourth.
    bool yearWaits() const { return !text_.isEmpty() && span(kYear).second == 3; }

    bool anythingCounts() const {
        for (int part = kDay; part <= kYear; ++part)
            if (const QString typed = typedInto(part); !typed.isEmpty() && typed != u"0") return true;
        return false;
    }

    // The numbers of the text as it shows with the part being typed left: the day not yet cut to
    // the month.
    Numbers parse() const {
        QString all = text_.isEmpty() ? shown(under()) : text_;
        if (typing_ && !text_.isEmpty()) {
            const auto [start, length] = span(at_);
            all.replace(start, length, leftAs(at_, typedInto(at_)));
        }
        const QStringList parts = all.split(u'/');
        return {parts.at(kDay).toInt(), parts.at(kMonth).toInt(), parts.at(kYear).toInt()};
    }

    bool beforeEarliest(const Numbers& n) const {
        return std::tuple(n.year, n.month, n.day) < std::tuple(earliest_.year(), earliest_.month(), earliest_.day());
    }

    void refuse() { ++refusals_; }

    // A digit is taken when what the part then holds is a value of it, or could be with one more
    // digit; a part that could take no more is left, and the next chosen.
    void digit(QChar d) {
        const QString typed = (typing_ ? typedInto(at_) : QString()) + d;
        if (at_ == kYear) {
            if (typed.size() > 4) return refuse();
            digitParts_ += QChar(u'0' + at_);
            typing_ = true;
            return write(kYear, typed, true);
        }
        const int most = at_ == kDay ? 31 : 12;
        const auto isValue = [most](const QString& t) { return t.toInt() >= 1 && t.toInt() <= most; };
        bool couldGrow = false;
        for (char e = '0'; typed.size() < 2 && e <= '9'; ++e) couldGrow = couldGrow || isValue(typed + QChar(e));
        if (!couldGrow && !isValue(typed)) return refuse();
        digitParts_ += QChar(u'0' + at_);
        typing_ = couldGrow;
        write(at_, typed, couldGrow);
        if (!couldGrow) {
            ++at_;
            ended_ = true;
        }
    }

    void separator() {
        if (at_ != kYear && !text_.isEmpty()) choose(at_ + 1);
    }

    // Left, Right, Home, End, a click: refused while the year waits for a digit.
    void move(int part) {
        if (yearWaits()) return refuse();
        if (!text_.isEmpty()) choose(part);
    }

    void backspace(bool ended) {
        const int part = ended ? at_ - 1 : at_;
        QString typed = typedInto(part);
        if (typed.isEmpty()) return;
        typed.chop(1);
        at_ = part;
        typing_ = !typed.isEmpty();
        write(part, typed, typing_);
    }

    // The date stepped to, held.
    void step(int by) {
        if (yearWaits()) return refuse();
        QDate to;
        if (!held_.isValid() && !anythingCounts()) {
            held_ = today_;  // a box showing no date starts from today's, entered again
            return showHeld();
        } else {
            Numbers n = parse();
            if (beforeEarliest(n)) n = {earliest_.day(), earliest_.month(), earliest_.year()};
            (at_ == kDay ? n.day : at_ == kMonth ? n.month : n.year) += by;
            n.month = std::clamp(n.month, 1, 12);
            n.year = std::clamp(n.year, 1, kLatest.year());
            n.day = std::clamp(n.day, 1, QDate(n.year, n.month, 1).daysInMonth());
            to = std::clamp(QDate(n.year, n.month, n.day), earliest_, kLatest);
        }
        held_ = to;
        forget();
    }

    // Tab: the date read is held and the box left, or the read refused and the box kept: a year
    // of three digits as typed, for the next digit to finish it, and a date before the earliest
    // with its year chosen whole.
    void tab() {
        const std::optional<QDate> date = read();
        refusedRead_ = !date;
        if (!date) {
            refuse();
            if (!yearWaits()) choose(kYear);
            return;
        }
        held_ = *date;
        showHeld();
    }

    QDate held_;
    QDate today_;
    QDate earliest_;
    QString text_;          // what the box shows, the parts split by "/"; empty for none
    QString marks_;         // for each character of the text, how it came there
    int at_ = kDay;         // the part the user is in
    bool typing_ = false;   // typing into it, the cursor after its digits; else highlighted whole
    bool ended_ = false;    // the last key that counted was a digit that ended its part
    int refusals_ = 0;
    bool refusedRead_ = false;
    QString digitParts_;
};

}  // namespace bahi::test
