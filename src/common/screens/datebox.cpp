#include "common/screens/datebox.h"

#include "common/screens/screenkit.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <utility>

namespace bahi {

namespace {

// Tab and Shift+Tab leave the box for the next or previous field, as from every other box; a
// typed separator ("/") ends the day or the month inside it, so that "05/06/2026" and "5/6/2026"
// typed from the day are that date; the arrows, digits and Left and Right work on the day, month
// or year. Alt+Down and F4, the drop-down keys, open the calendar and never change the date.
//
// Qt leaves a part other than the day current as the focus comes in: the year after Shift+Tab,
// the part clicked, the part that was current before a message box or the calendar took the
// keyboard and gave it back. A digit typed first after the focus came in, however it came,
// starts the date at its day; any other key first (an arrow, Home, Backspace), or a click in the
// box that already has the focus, chooses a part on purpose, and the digits after it go there.
class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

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
        const bool freshlyEntered = std::exchange(freshlyEntered_, false);
        pressBringsFocus_ = false;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const bool dropDownKey = (modifiers == Qt::AltModifier && event->key() == Qt::Key_Down)
            || (modifiers == Qt::NoModifier && event->key() == Qt::Key_F4);
        if (dropDownKey) {
            advancedByDigits_ = false;
            event->accept();
            openCalendar();
            return;
        }
        // A part filled by its digits ("05") moves on to the next part by itself; the separator
        // typed after it ends the part just filled, and must not skip the next one as well.
        const bool separator = isSeparator(*event);
        const bool separatorEndingFilledPart = advancedByDigits_ && separator;
        advancedByDigits_ = false;
        if (separatorEndingFilledPart) {
            event->accept();
            return;
        }
        const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
        if (digit && showsNoDate()) {
            // A box showing no date takes no digit of its own: typing starts from today's date,
            // the day selected to be typed over.
            setDate(QDate::currentDate());
            setSelectedSection(DaySection);
        } else if (digit && freshlyEntered) {
            setSelectedSection(DaySection);  // the day typed over, whichever part Qt left current
        }
        const Section before = currentSection();
        noteTypedDay(before, digit, separator, event->text());
        QDateEdit::keyPressEvent(event);
        advancedByDigits_ = digit && currentSection() != before;
        keepTypedDay();
    }

    void focusInEvent(QFocusEvent* event) override {
        advancedByDigits_ = false;
        dayDigits_.clear();
        typedDay_ = 0;
        freshlyEntered_ = true;
        // A click gives the focus before its press arrives: that press chooses no part.
        pressBringsFocus_ = event->reason() == Qt::MouseFocusReason;
        QDateEdit::focusInEvent(event);
    }

    // A press on the box's frame or drop-down arrow.
    void mousePressEvent(QMouseEvent* event) override {
        notePress();
        QDateEdit::mousePressEvent(event);
    }

    // A press on the date's text, which puts the cursor in the part clicked.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) notePress();
        return QDateEdit::eventFilter(watched, event);
    }

private:
    static bool isModifierKey(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
            || key == Qt::Key_Meta;
    }

    void notePress() {
        advancedByDigits_ = false;
        if (!std::exchange(pressBringsFocus_, false)) freshlyEntered_ = false;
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
        if (before == DaySection && digit) {
            if (lineEdit()->hasSelectedText() || dayDigits_.size() >= 2) dayDigits_.clear();
            dayDigits_ += text;
            typedDay_ = dayDigits_.toInt();
        } else if (!digit && !separator) {
            dayDigits_.clear();
            typedDay_ = 0;  // any other key (an arrow, Backspace) leaves the date as it then stands
        }
    }

    void keepTypedDay() {
        if (typedDay_ < 1 || typedDay_ > 31 || date().day() == typedDay_) return;
        if (lineEdit()->text() != textFromDateTime(dateTime())) return;  // a part is half typed
        const QDate typed(date().year(), date().month(), typedDay_);
        if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) setDate(typed);
    }

    bool freshlyEntered_ = false;    // no key or click since the focus came in
    bool pressBringsFocus_ = false;  // a click is giving the focus, its press still to come
    bool advancedByDigits_ = false;  // the last key, a digit, filled a part and moved to the next
    QString dayDigits_;              // the digits typed into the day since it was selected
    int typedDay_ = 0;               // the day those digits make; 0 when none is being kept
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
