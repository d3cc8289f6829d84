#pragma once
// What a date box does with the keys, clicks and wheel turns a user gives it, with no widget in
// it: the date box (common/screens/datebox) hands every key and click to it, and shows its text,
// its highlight and the date it reads.
//
//   DateTyping typing;
//   typing.setDate(QDate(2027, 2, 28));
//   typing.enter();                         // the day chosen, highlighted whole
//   typing.digit(3); typing.right(); typing.digit(3);
//   typing.read();                          // 03/03/2027
//
// The rules:
// 1. The box entered by any road chooses the day, highlighted whole, nothing typed; a date that
//    could not be read (rule 4) stays as typed, its year chosen.
// 2. A digit goes to the part chosen. The day takes digits while one more could still make a day
//    of 1 to 31 ("3" waits, in February too; "4" to "9" and a second digit end it), the month
//    likewise with 1 to 12, and a part ended by its own digits moves on to the next. A digit
//    that would make no day or month ("35", "13", "00") is refused and changes nothing. The year
//    takes four digits at most; a fifth is refused and changes nothing. An input method's text
//    types character by character as the same keys do.
// 3. A separator ends the part being typed and moves on (in the year it changes nothing); Right,
//    Left, Home, End and a click choose a part. A separator or Right right after a part ended by
//    its own digits is the move already made; keys of no effect between them do not count.
// 4. What is read: each part as typed, or as held where nothing was typed into it (a lone "0" is
//    nothing typed); a year of one or two digits is of the 2000s; a day the month read has not is
//    its last day; a date beyond the box's latest is its latest. Two readings are refused: a year
//    of three digits, the digits staying as typed for the next digit to finish, Left, Right,
//    Home, End and a click waiting for it; and a date before the box's earliest (a year before
//    1752), its year chosen whole for the digits typed next to make it again.
// 5. Up, Down, PageUp, PageDown and the wheel step the part chosen from the parts as typed (a day
//    the month has not is cut only after the step: "31", Up over February is 31 March); the date
//    stepped to is cut to its month and brought within the box's dates. A date before the
//    box's earliest steps from the earliest, a year of three digits steps not, and a box showing
//    no date starts from today's. Backspace takes back the last digit typed into the part; right
//    after a part ended by its own digits it goes back into that part and takes its last digit.
// 6. A box showing no date holds none until what was typed is read: digits typed into it show over
//    today's date, and taken back, or only a lone "0", it shows and reads none.
// 7. A date set from outside (the screen's code, the calendar, the focus leaving) forgets what was
//    typed, also when it is the date already held.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace bahi {

class DateTyping {
public:
    enum class Part { Day, Month, Year };
    // What became of a key or a click: taken, refused (the box beeps) or of no effect.
    enum class Outcome { Taken, Refused, Ignored };
    // The part highlighted whole, or where none is, the cursor (length 0).
    struct Highlight {
        int start = 0;
        int length = 0;
    };

    // The dates the box can hold; what is read or stepped beyond them is brought within them.
    void setRange(const QDate& earliest, const QDate& latest);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The date a box showing no date starts from; the machine's date when none is set.
    void setToday(const QDate& today) { today_ = today; }

    // The date held, set from outside; invalid for none. What was typed is forgotten.
    void setDate(const QDate& date);
    QDate date() const { return held_; }
    // What was typed is forgotten, the date held kept (the focus left the box).
    void forget() { setDate(held_); }

    // The box entered: the day chosen whole, nothing typed; a year left at three digits stays
    // chosen as typed, for the next digit to finish.
    void enter();

    Outcome digit(int digit);
    Outcome separator();
    Outcome left();
    Outcome right();
    Outcome choose(Part part);  // Home, End, a click on the part
    Outcome backspace();
    Outcome step(int steps);  // Up and Down 1, PageUp and PageDown 10, the wheel

    // The date what was typed makes; nothing when it is refused (a year of three digits, a date
    // before the box's earliest), an invalid date when the box shows none and nothing that counts
    // was typed into it.
    std::optional<QDate> read() const;
    // Reads the date and holds it, forgetting what was typed; refused, left as typed with the
    // year chosen (rule 4).
    Outcome commit();

    Part part() const { return part_; }
    bool yearUnfinished() const { return typed(Part::Year).size() == 3; }
    // What was typed cannot be read now: the keys that would read it are refused.
    bool unreadable() const { return !read(); }
    // The text shown (empty when the box shows no date), and what of it is highlighted.
    QString text() const;
    Highlight highlight() const;
    // The part at a cursor position in the text (a click between two characters).
    Part partAt(int position) const;

private:
    // A date as typed: its day not yet cut to its month, its year not yet brought within the box's.
    struct Parts {
        int year = 0, month = 0, day = 0;
    };
    static QDate cut(const Parts& parts);

    static int index(Part part) { return int(part); }
    const QString& typed(Part part) const { return typed_[index(part)]; }
    QString& typed(Part part) { return typed_[index(part)]; }
    // What the parts not typed show and read as: the date held, or in a box showing no date with
    // digits typed into it, today's; invalid when the box shows none.
    QDate base() const;
    bool showsNone() const { return !base().isValid(); }
    QDate today() const;
    QDate bounded(const QDate& date) const;
    // The parts typed, or held where nothing that counts was typed; the year of three digits aside.
    Parts typedParts() const;
    // What was typed and refused stays for the year to be finished or typed again.
    void holdForYear();
    // The text of one part: as being typed, as typed, or as held.
    QString partText(Part part) const;
    void startFromToday();
    void moveTo(Part part);

    QDate held_;
    QDate earliest_{1752, 9, 14};
    QDate latest_{9999, 12, 31};
    QDate today_;
    bool readOnly_ = false;
    Part part_ = Part::Day;
    std::array<QString, 3> typed_;  // the digits typed into each part
    bool fresh_ = true;             // the next digit starts the chosen part over
    bool justMoved_ = false;        // the last key, a digit, ended its part and moved on
};

}  // namespace bahi
