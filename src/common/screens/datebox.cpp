#include "common/screens/datebox.h"

#include "common/screens/screenkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace bahi {

namespace {

// An event filter that hands every event to a function.
class FilterBy : public QObject {
public:
    explicit FilterBy(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

// The box works as a date picker: while it has the keyboard one part of the date (the day, the
// month or the year) shows highlighted whole, or as typed so far, and that part is the one the
// next digit fills and Up and Down step. The focus comes in at the day, however it comes (Tab, Shift+Tab, a click, a
// message box or the calendar giving it back); Left and Right move from part to part, Home to the
// day and End to the year, and a click in the box that has the focus chooses the part clicked.
// A part filled by its digits moves on to the next part by itself; a typed separator ("/", or
// "-", "." or a space) ends the day or the month, so that "05/06/2026" and "5/6/2026" typed from
// the day are that date. Up and Down step a part half typed from what was typed.
// Tab and Shift+Tab leave the box for the next or previous field, as from every other box; Alt+Down
// and F4, the drop-down keys, open the calendar and never change the date: a day taken from it is
// the date, and closed by Esc or a click outside it, it leaves the date it opened on.
//
// A year typed with one or two digits is of the 2000s ("1/8/26" is 01/08/2026), written whole
// before anything reads or steps the date. A year of three digits reads as no year: until it is
// finished the box keeps the keyboard, refusing with a beep the keys and clicks that would leave
// it, step the date or open the calendar, the digits left as typed with the cursor after them for
// the next digit to finish; where the focus is taken all the same (another window) the year stays
// as typed. Esc and the screen's Exit or Cancel read no date and do what they do with a whole one.
//
// A box showing no date steps from today's date, and its calendar opens on today: no key shows
// the hidden date that stands for none. What was half typed is forgotten alike however the date
// is stepped or set (the screen's code, the calendar, the focus leaving or coming in); the day
// typed is kept for the month typed after it, however the month is chosen.
class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent)
        : QDateEdit(parent),
          leavingGuard_([this](QObject* watched, QEvent* event) { return guardLeaving(watched, event); }),
          calendarWatch_([this](QObject* watched, QEvent* event) { return watchCalendar(watched, event); }),
          calendarKeys_([this](QObject* watched, QEvent* event) { return watchCalendarKeys(watched, event); }) {
        lineEdit()->installEventFilter(this);
        // A date set by the screen's code (the next record shown, the calendar) forgets what was
        // half typed: the digits typed next start from the date it set.
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!handlingKey_) forgetTyping();
        });
    }
    ~DateBox() override {
        qApp->removeEventFilter(&leavingGuard_);
        qApp->removeEventFilter(&calendarKeys_);
    }

protected:
    bool event(QEvent* event) override {
        // Qt's date box walks its day, month and year on Tab as on a separator; here Tab leaves.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                QWidget::focusNextPrevChild(forward);
                event->accept();
                return true;
            }
        }
        return QDateEdit::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Shift or AltGr alone, pressed for the character after it, is no key of the date's.
        if (isModifierKey(event->key())) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        if (const QChar typed = event->text().size() == 1 ? event->text().at(0) : QChar();
            typed != kSeparator && kOtherSeparators.contains(typed) && !typed.isNull()) {
            // "1-8-2026", "1.8.2026" and "1 8 2026" are typed as "1/8/2026".
            QKeyEvent separator(QEvent::KeyPress, Qt::Key_Slash, event->modifiers(), QString(kSeparator),
                                event->isAutoRepeat());
            keyPressEvent(&separator);
            event->setAccepted(separator.isAccepted());
            return;
        }
        const QScopedValueRollback<bool> handling(handlingKey_, true);
        const Typing last = std::exchange(typing_, typing_.dayOnly());
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const bool dropDownKey = (modifiers == Qt::AltModifier && event->key() == Qt::Key_Down)
            || (modifiers == Qt::NoModifier && event->key() == Qt::Key_F4);
        if (dropDownKey) {
            forgetTyping();
            completeShortYear();
            event->accept();
            openCalendar();
            return;
        }
        if (isStepKey(event->key()) && modifiers == Qt::NoModifier && showsNoDate() && !isReadOnly()) {
            // A box showing no date steps from no hidden date: its first step shows today's.
            startFromToday();
            event->accept();
            return;
        }
        if (const int part = partMovedTo(event->key()); part >= 0 && modifiers == Qt::NoModifier && !showsNoDate()) {
            choosePart(sectionAt(part));
            event->accept();
            return;
        }
        if (isStepKey(event->key()) && !showsNoDate()) {
            // A part half typed ("1" in the day) is stepped from what was typed.
            const Section part = currentSection();
            forgetTyping();
            if (!showsWholeDate()) choosePart(part);
        }
        const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
        if (digit && last.yearRolls && currentSection() == YearSection) {
            rollIntoYear(event->text().at(0));
            event->accept();
            return;
        }
        // A part filled by its digits ("05") moves on to the next part by itself; the separator
        // typed after it ends the part just filled, and must not skip the next one as well.
        const bool separator = isSeparator(*event);
        if (last.advancedByDigits && separator) {
            event->accept();
            return;
        }
        if (digit && last.dayMayGoOn && currentSection() == MonthSection) {
            // The day's second digit, typed after a "3" that Qt ended at once for February.
            if (event->text().at(0) <= u'1')
                takeSecondDigitOfDay(event->text().at(0).digitValue());
            else
                typing_ = last;  // "35" makes no day: the digit is dropped, as from a day of any month
            event->accept();
            return;
        }
        if (digit && showsNoDate() && !isReadOnly()) {
            // A box showing no date takes no digit of its own: typing starts from today's date,
            // the day selected to be typed over.
            startFromToday();
        }
        const Section before = currentSection();
        noteTypedDay(before, digit, separator, event->text());
        QDateEdit::keyPressEvent(event);
        typing_.advancedByDigits = digit && currentSection() != before;
        typing_.dayMayGoOn = typing_.advancedByDigits && before == DaySection && typing_.dayDigits == u"3";
        keepTypedDay();
        showPartWhole(currentSection());
    }

    void focusInEvent(QFocusEvent* event) override {
        forgetTyping();
        // A click gives the focus before its press arrives: that press chooses no part.
        pressBringsFocus_ = event->reason() == Qt::MouseFocusReason;
        keepingUnfinishedYear([&] { QDateEdit::focusInEvent(event); });
        if (yearUnfinished())
            keepYearToFinish();
        else if (!showsNoDate())
            setSelectedSection(DaySection);
        // Put before every other filter, the screen's keys and the kit's among them.
        qApp->installEventFilter(&leavingGuard_);
    }

    void focusOutEvent(QFocusEvent* event) override {
        qApp->removeEventFilter(&leavingGuard_);
        forgetTyping();
        completeShortYear();
        // Another window taking the keyboard leaves a year unfinished as typed, to be finished on
        // coming back; a field of the screen given the focus (Esc moving it on, Exit pressed)
        // shows the date held, the one the screen reads.
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            keepingUnfinishedYear([&] { QDateEdit::focusOutEvent(event); });
        else
            QDateEdit::focusOutEvent(event);
    }

    // The wheel turned over a box showing no date shows today's, as a step key does.
    void wheelEvent(QWheelEvent* event) override {
        if (showsNoDate() && !isReadOnly()) {
            startFromToday();
            event->accept();
            return;
        }
        forgetTyping();
        QDateEdit::wheelEvent(event);
    }

    // A year of one or two digits being typed is one of the 2000s, whatever its first digit: Qt
    // would read "0" as the year 0000 and refuse the digit after it ("1/8/09").
    QValidator::State validate(QString& input, int& pos) const override {
        if (shortYear(input)) return QValidator::Intermediate;
        return QDateEdit::validate(input, pos);
    }

    // A press on the box's frame or drop-down arrow.
    void mousePressEvent(QMouseEvent* event) override {
        pressBringsFocus_ = false;
        forgetTyping();
        watchCalendarPopup();  // the press may open it
        QDateEdit::mousePressEvent(event);
    }

    // A press on the date's text puts the cursor in the part clicked, which is then chosen whole;
    // the press that brings the focus leaves the day chosen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (watched != lineEdit() || !press) return QDateEdit::eventFilter(watched, event);
        const bool bringsFocus = std::exchange(pressBringsFocus_, false);
        static_cast<QObject*>(lineEdit())->event(event);
        if (hasFocus() && !showsNoDate()) choosePartByMouse(bringsFocus ? DaySection : currentSection());
        return true;
    }

private:
    static constexpr QChar kSeparator = u'/';
    // Typed between the parts, each counts as the separator.
    static constexpr QStringView kOtherSeparators = u"-. ";

    static bool isModifierKey(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
            || key == Qt::Key_Meta;
    }

    static bool isStepKey(int key) {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }

    // The part (its index) a key moves to: Left and Right the one before or after the current
    // part, Home the first and End the last; -1 for any other key.
    int partMovedTo(int key) const {
        const int current = qMax(0, currentSectionIndex());
        switch (key) {
        case Qt::Key_Left: return qMax(0, current - 1);
        case Qt::Key_Right: return qMin(sectionCount() - 1, current + 1);
        case Qt::Key_Home: return 0;
        case Qt::Key_End: return sectionCount() - 1;
        default: return -1;
        }
    }

    // The text shown is the date held, no part half typed.
    bool showsWholeDate() const { return lineEdit()->text() == textFromDateTime(dateTime()); }

    // A day or month half typed ("1/11/2024") taken as it stands before a key moves to another part.
    void settleTyping() {
        if (!showsWholeDate()) interpretText();
    }

    // The part shown highlighted whole where nothing is, the date shown whole.
    void showPartWhole(Section part) {
        if (hasFocus() && !showsNoDate() && !lineEdit()->hasSelectedText() && showsWholeDate())
            setSelectedSection(part);
    }

    // A part chosen by a key, a click or a step: a part half typed is taken as it stands, and the
    // digits typed next begin the part chosen; the day typed is kept for the month typed next,
    // however the month is chosen.
    void choosePart(Section part) {
        typing_ = typing_.dayOnly();
        settleTyping();
        setSelectedSection(part);
    }

    // Chosen with the mouse: highlighted from its start, so that a drag on from the press widens
    // the highlight.
    void choosePartByMouse(Section part) {
        choosePart(part);
        QLineEdit* text = lineEdit();
        text->setSelection(text->selectionStart(), int(text->selectedText().size()));
    }

    // The year of a date's text ("202" in "01/08/202"); null when the text is no date's (the
    // blank of no date).
    static QString yearOf(const QString& text) {
        if (text.count(kSeparator) != 2) return QString();
        return text.mid(text.lastIndexOf(kSeparator) + 1);
    }

    // The text's year has one or two digits, of a year of the 2000s.
    static bool shortYear(const QString& text) {
        const QString year = yearOf(text);
        return (year.size() == 1 || year.size() == 2) && year.at(0).isDigit() && year.back().isDigit();
    }

    // A year typed with one or two digits written whole ("01/08/26" becomes 01/08/2026, "01/08/09"
    // 01/08/2009) before the box reads its text as it is left, or before a key moves away or steps.
    void completeShortYear() {
        const QString text = lineEdit()->text();
        if (!shortYear(text)) return;
        const QString year = yearOf(text);
        lineEdit()->setText(text.left(text.size() - year.size()) + QString::number(2000 + year.toInt()));
    }

    // The year typed so far has three digits, which read as no year.
    bool yearUnfinished() const { return yearOf(lineEdit()->text()).size() == 3; }

    // The year to be finished shows as typed with the cursor after it: the digit typed next goes
    // on from it ("202", then "6", is 2026), and a whole year typed there rolls in from the right
    // ("2027" typed after "202" is 2027).
    void keepYearToFinish() {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
        typing_.yearRolls = true;
    }

    // A digit typed into a year left to be finished: the year's last four digits with it.
    void rollIntoYear(QChar digit) {
        const QString text = lineEdit()->text();
        const QString year = yearOf(text);
        lineEdit()->setText(text.left(text.size() - year.size()) + (year + digit).right(4));
        keepYearToFinish();
    }

    // A box showing no date that a digit or a step begins: today's date, its day chosen.
    void startFromToday() {
        forgetTyping();
        setDate(QDate::currentDate());
        setSelectedSection(DaySection);
    }

    // Qt puts back the date held as the focus leaves or comes in; a year unfinished stays as typed.
    void keepingUnfinishedYear(const std::function<void()>& handle) {
        if (!yearUnfinished()) {
            handle();
            return;
        }
        const QString typed = lineEdit()->text();
        handle();
        if (lineEdit()->text() != typed) lineEdit()->setText(typed);
    }

    // Ahead of the screen's and the kit's handlers (a field chain's Enter, an access key), a key
    // that would leave the box, step the date or act on it, and a press or wheel turn in its window,
    // find a short year written whole. While the year is unfinished the box refuses them all, and
    // no shortcut takes a key from it: the refusal beeps and leaves the year to be finished. Esc,
    // and the screen's Exit or Cancel (a click, its access key), read no date and go on as with a
    // whole date in the box.
    bool guardLeaving(QObject* watched, QEvent* event) {
        if (!hasFocus()) return false;
        const QEvent::Type type = event->type();
        const bool key = watched == this && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride);
        const bool leavingKey = key && leavesOrSteps(*static_cast<QKeyEvent*>(event));
        const bool mouse =
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel)
            && watched == window()->windowHandle();
        if (!yearUnfinished()) {
            if (leavingKey || mouse) completeShortYear();
            return false;
        }
        if (key && leavesUnread(*static_cast<QKeyEvent*>(event))) return false;
        if (mouse && type != QEvent::Wheel && leavesUnread(*static_cast<QMouseEvent*>(event))) return false;
        if (key && type == QEvent::ShortcutOverride) {
            event->accept();  // the key comes to the box, taken by no shortcut
            return true;
        }
        if (!leavingKey && !mouse) return false;
        QApplication::beep();
        keepYearToFinish();
        return true;
    }

    static bool leavesOrSteps(const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (modifiers != Qt::NoModifier) return !isModifierKey(key.key());  // Alt+Down, the calendar's, too
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4: return true;  // the calendar, which shows the date held
        default: return isStepKey(key.key());
        }
    }

    // A button that leaves the screen or the entry without reading the date, whatever its
    // caption: marked so by the screen kit where the screen makes it.
    static bool leavesWithoutReading(const QAbstractButton* button) { return bahi::leavesWithoutReading(button); }

    // Esc, or the access key of the window's Exit or Cancel.
    bool leavesUnread(const QKeyEvent& key) const {
        if (key.key() == Qt::Key_Escape) return true;
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || isModifierKey(key.key())) return false;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
        const QList<QAbstractButton*> buttons = window()->findChildren<QAbstractButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
            return leavesWithoutReading(button) && QKeySequence::mnemonic(button->text()) == pressed;
        });
    }

    // A press on the window's Exit or Cancel.
    bool leavesUnread(const QMouseEvent& press) const {
        for (QWidget* under = window()->childAt(press.position().toPoint()); under && under != window();
             under = under->parentWidget())
            if (auto* button = qobject_cast<QAbstractButton*>(under)) return leavesWithoutReading(button);
        return false;
    }

    // Qt opens the calendar only on a press of the box's drop-down arrow: the press is made here,
    // on the arrow's own rectangle as the style lays it out.
    void openCalendar() {
        if (!calendarPopup() || isReadOnly()) return;
        QStyleOptionComboBox arrowOption;
        arrowOption.initFrom(this);
        arrowOption.editable = true;
        arrowOption.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &arrowOption, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
    }

    // A box allowing no date shows none as its blank special value at its earliest date.
    bool showsNoDate() const { return !specialValueText().isEmpty() && date() == minimumDate(); }

    // A character between the parts of the date ("/" in dd/MM/yyyy).
    bool isSeparator(const QKeyEvent& key) const {
        const QString text = key.text();
        return text.size() == 1 && !text.at(0).isLetterOrNumber() && text.at(0).isPrint()
            && displayFormat().contains(text);
    }

    // Qt cuts a day typed beyond the month shown to that month's last day (31 typed while the box
    // shows November gives 30) and keeps it cut when the month is typed next, so "31/12/2025"
    // typed over 28/11/2024 would give 30/12/2025. The day typed is noted here and given back to
    // the date once the month and year typed after it can hold it.
    void noteTypedDay(Section before, bool digit, bool separator, const QString& text) {
        QString& day = typing_.dayDigits;
        if (before == DaySection && digit) {
            if (lineEdit()->hasSelectedText() || day.size() >= 2) day.clear();
            day += text;
        } else if (!digit && !separator) {
            forgetTyping();  // any other key (Backspace, a step) leaves the date as it then stands
        }
    }

    // The date stepped or set (by the screen's code, the calendar, the focus leaving or coming
    // in) forgets what was typed, whatever set it.
    void forgetTyping() { typing_ = {}; }
    // The day the digits typed into it make; 0 when none is being kept.
    int typedDay() const { return typing_.dayDigits.toInt(); }

    // Qt ends a day begun with "3" at once where the month shown has no 30th (February) and moves
    // on to the month; the 0 or 1 typed next is the day's all the same, as in every other month
    // ("31/3/2027" typed over February is 31 March). The month shown then has its last day, until
    // the month typed after it can hold the day typed.
    void takeSecondDigitOfDay(int digit) {
        typing_.dayDigits += QString::number(digit);
        const QDate held = date();
        setDate(QDate(held.year(), held.month(), qMin(typedDay(), held.daysInMonth())));
        setSelectedSection(MonthSection);
        typing_.advancedByDigits = true;
    }

    // A day the month has not is its last day ("31/11/2026" is 30/11/2026), as Qt cuts it.
    void keepTypedDay() {
        const int day = typedDay();
        if (day < 1 || day > 31 || date().day() == day) return;
        if (!showsWholeDate()) return;  // a part is half typed
        const QDate held = date();
        const QDate typed(held.year(), held.month(), qMin(day, held.daysInMonth()));
        if (typed != held && typed >= minimumDate() && typed <= maximumDate()) setDate(typed);
    }

    // The calendar pop-up, made as it first opens: closed by Esc or a click outside it, it leaves
    // the date it opened on; a day taken from it (Enter, a click on the day) is the date.
    void watchCalendarPopup() {
        if (!calendarPopup() || isReadOnly()) return;
        QCalendarWidget* calendar = calendarWidget();
        if (!calendar || calendar->window() == calendarPopup_) return;
        calendarPopup_ = calendar->window();
        calendarPopup_->installEventFilter(&calendarWatch_);
        // Digits typed into the calendar would edit a date of its own, begun from the month it
        // last showed: a date is typed into the box, and the calendar takes a day by the arrows,
        // Enter or a click.
        calendar->setDateEditEnabled(false);
    }

    // The calendar shown notes the date it opens on; closed by Esc or a click outside it, it
    // puts it back (moving in it has shown each day in the box).
    bool watchCalendar(QObject*, QEvent* event) {
        switch (event->type()) {
        case QEvent::Show:
            dateBeforeCalendar_ = date();
            calendarCancelled_ = false;
            qApp->installEventFilter(&calendarKeys_);
            // A box showing no date opens its calendar on today, never on the date that stands
            // for none; left by Esc it shows none again.
            if (showsNoDate()) calendarWidget()->setSelectedDate(QDate::currentDate());
            break;
        case QEvent::MouseButtonPress:
            if (!calendarPopup_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                calendarCancelled_ = true;
            break;
        case QEvent::Hide:
            qApp->removeEventFilter(&calendarKeys_);
            // Put back once the pop-up is closed, not while it closes.
            if (calendarCancelled_ && dateBeforeCalendar_.isValid())
                QMetaObject::invokeMethod(
                    this, [this, before = dateBeforeCalendar_] { setDate(before); }, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

    // Esc, to whichever part of the calendar it comes.
    bool watchCalendarKeys(QObject* watched, QEvent* event) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == calendarPopup_)
                calendarCancelled_ = true;
        return false;
    }

    FilterBy leavingGuard_;          // on the application while the box has the keyboard
    FilterBy calendarWatch_;         // on the calendar pop-up's window
    FilterBy calendarKeys_;          // on the application while the calendar is shown
    QWidget* calendarPopup_ = nullptr;
    QDate dateBeforeCalendar_;       // the date the calendar opened on
    bool calendarCancelled_ = false;  // the calendar shown is closed by Esc or a click outside it
    bool pressBringsFocus_ = false;  // a click is giving the focus, its press still to come
    bool handlingKey_ = false;       // a key typed into the box is being taken

    // What the keys typed so far leave for the next one.
    struct Typing {
        bool advancedByDigits = false;  // the last key, a digit, filled a part and moved to the next
        bool dayMayGoOn = false;        // that digit was a day's "3" that Qt ended for a short month
        bool yearRolls = false;         // the year was left to be finished: digits roll into it
        QString dayDigits;              // the digits typed into the day since it was selected
        // What the next key keeps of it whatever it is: the day typed.
        Typing dayOnly() const { return {.dayDigits = dayDigits}; }
    };
    Typing typing_;
};

}  // namespace

QDateEdit* makeDateEdit(QWidget* parent, QAnyStringView objectName) {
    QDateEdit* date = makeWidget<DateBox>(parent, objectName);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    return date;
}

namespace {
// The date a box allowing none shows as blank: its earliest, shown as its special value.
const QDate kNoDate(1752, 9, 14);
}  // namespace

void allowNoDate(QDateEdit* box) {
    box->setMinimumDate(kNoDate);
    box->setSpecialValueText(QStringLiteral(" "));
}

void setDateOrNone(QDateEdit* box, const QDate& date) { box->setDate(date.isValid() ? date : kNoDate); }

QDate dateOrNone(const QDateEdit* box) { return box->date() == kNoDate ? QDate() : box->date(); }

}  // namespace bahi
