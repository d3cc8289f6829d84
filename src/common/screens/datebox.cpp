#include "common/screens/datebox.h"

#include "common/datetyping.h"
#include "common/screens/screenkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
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

// The box types by a model of its own (DateTyping): every key, click and wheel turn goes to it,
// and the box shows its text and highlight. Qt's own typing into the parts of a date decides
// nothing: the date the box holds (QDateEdit's date, what the screen reads) changes only when
// the model reads what was typed (Tab, Enter, a screen's key or button, the calendar), steps it,
// or the screen's code sets it.
//
// The focus comes in at the day however it comes (Tab, Shift+Tab, a click, a message box or the
// calendar giving it back). Tab and Shift+Tab leave the box for the next or previous field, as
// from every other box; Alt+Down and F4 open the calendar and never change the date: a day taken
// from it is the date, and closed by Esc or a click outside it, it leaves the date it opened on.
//
// Ahead of the screen's and the kit's handlers, every key that is not typing (Tab, Enter, a step,
// a shortcut, an access key) and every press in the window outside the box's text reads the date
// typed into the date held. A year of three digits, or a date before the box's earliest, reads as
// no date: the box keeps the keyboard, refusing with a beep what would read it, the digits left
// as typed with the year chosen for the next digits to finish or replace; Esc and the buttons
// marked as leaving without reading a date (markLeaves: Exit, a report's closing Ok, an entry's
// Cancel) go on as with a whole date. Another window taking the keyboard leaves such a date as
// typed, to be finished on coming back; a field the screen gives the focus to leaves the box
// showing the date it holds. An input method's text types as the same keys do.
class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent)
        : QDateEdit(parent),
          leavingGuard_([this](QObject* watched, QEvent* event) { return guardLeaving(watched, event); }),
          calendarWatch_([this](QObject* watched, QEvent* event) { return watchCalendar(watched, event); }),
          calendarKeys_([this](QObject* watched, QEvent* event) { return watchCalendarKeys(watched, event); }) {
        lineEdit()->installEventFilter(this);
        // The text shown is the model's as it stands ("3/02/2027" while the day is typed): Qt's
        // validator would write it as a date of its own.
        lineEdit()->setValidator(nullptr);
        // The screen's code choosing a part (setSelectedSection) or setting a date, the same date
        // too (Qt then writes its text again): what was typed is forgotten.
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { qtActed(ChosePart); });
        connect(lineEdit(), &QLineEdit::selectionChanged, this, [this] { qtActed(ChosePart); });
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { qtActed(SetDate); });
    }
    ~DateBox() override {
        qApp->removeEventFilter(&leavingGuard_);
        qApp->removeEventFilter(&calendarKeys_);
    }

    // A date the screen's code set through the kit: what was typed is forgotten now, before any
    // date set after it (Qt tells no one of no date set again over a box showing none).
    void takeDateSet() {
        qtActed_ |= SetDate;
        sync();
    }

protected:
    bool event(QEvent* event) override {
        // Qt's spin box hands an input method's text to its line of text unseen, to be read by
        // Qt's own typing: it goes to the model instead.
        if (event->type() == QEvent::InputMethod) {
            inputMethodEvent(static_cast<QInputMethodEvent*>(event));
            return true;
        }
        // Tab leaves the box, from any part.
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
        sync();
        const std::optional<DateTyping::Outcome> outcome = typeKey(*event);
        if (!outcome) {
            // Not the box's: Enter and Esc go on to the screen, as every key the box has no use for.
            event->ignore();
            return;
        }
        event->accept();
        showOutcome(*outcome);
    }

    void focusInEvent(QFocusEvent* event) override {
        sync();
        // A click gives the focus before its press arrives: that press chooses no part.
        pressBringsFocus_ = event->reason() == Qt::MouseFocusReason;
        asQt([&] { QDateEdit::focusInEvent(event); });
        typing_.enter();
        showOutcome(DateTyping::Outcome::Taken);
        // Put before every other filter, the screen's keys and the kit's among them.
        qApp->installEventFilter(&leavingGuard_);
    }

    void focusOutEvent(QFocusEvent* event) override {
        qApp->removeEventFilter(&leavingGuard_);
        sync();
        // Another window taking the keyboard reads the date, or leaves a date that cannot be read
        // as typed for the user's return; a field the screen gives the focus to (Esc moving it on,
        // Exit pressed) leaves the box showing the date held, the one the screen reads.
        const bool windowLeft =
            event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        if (!windowLeft)
            typing_.forget();
        else
            typing_.commit();  // refused: the year stays as typed
        asQt([&] { QDateEdit::focusOutEvent(event); });
        showOutcome(DateTyping::Outcome::Taken);
    }

    void showEvent(QShowEvent* event) override {
        sync();
        asQt([&] { QDateEdit::showEvent(event); });
        render();
    }

    void changeEvent(QEvent* event) override {
        sync();
        asQt([&] { QDateEdit::changeEvent(event); });
        render();
    }

    void wheelEvent(QWheelEvent* event) override {
        sync();
        // The focus a wheel turn brings is no press: the next click chooses the part clicked.
        pressBringsFocus_ = false;
        const int turn = event->angleDelta().y();
        if (turn == 0) {
            event->ignore();
            return;
        }
        event->accept();
        showOutcome(typing_.step(turn > 0 ? 1 : -1));
    }

    // Steps asked otherwise than by a key or the wheel (the box's menu).
    void stepBy(int steps) override {
        sync();
        showOutcome(typing_.step(steps));
    }

    // No menu of the box's own: its Paste and Delete would type past the model.
    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }

    // Each character an input method gives types as its key does; what it is still composing
    // types nothing.
    void inputMethodEvent(QInputMethodEvent* event) override {
        event->accept();
        sync();
        for (const QChar typed : event->commitString()) {
            if (typed.isDigit())
                showOutcome(typing_.digit(typed.digitValue()));
            else if (kSeparators.contains(typed))
                showOutcome(typing_.separator());
        }
    }

    // Qt writes the date held into the box's text when it is set, the same date too: a date set
    // by the screen's code.
    QString textFromDateTime(const QDateTime& dateTime) const override {
        if (!driving_ && dateTime == this->dateTime()) const_cast<DateBox*>(this)->qtActed(SetDate);
        return QDateEdit::textFromDateTime(dateTime);
    }

    // Qt writes the earliest and latest dates to measure the box, the earliest being the date held
    // while a box showing none is typed into: no date set.
    QSize sizeHint() const override {
        const QScopedValueRollback<bool> driving(driving_, true);
        return QDateEdit::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QScopedValueRollback<bool> driving(driving_, true);
        return QDateEdit::minimumSizeHint();
    }

    // A press on the box's frame or drop-down arrow.
    void mousePressEvent(QMouseEvent* event) override {
        sync();
        pressBringsFocus_ = false;
        watchCalendarPopup();  // the press may open it
        asQt([&] { QDateEdit::mousePressEvent(event); });
        render();
    }

    // The box's text takes no click, drag, menu or drop of its own: a press chooses the part
    // clicked, and the press that brings the focus leaves the day chosen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != lineEdit()) return QDateEdit::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            sync();
            const auto* press = static_cast<QMouseEvent*>(event);
            const bool bringsFocus = std::exchange(pressBringsFocus_, false);
            if (press->button() == Qt::LeftButton && hasFocus() && !bringsFocus) {
                const int position = lineEdit()->cursorPositionAt(press->position().toPoint());
                showOutcome(typing_.choose(typing_.partAt(position)));
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: event->accept(); return true;
        case QEvent::InputMethod: inputMethodEvent(static_cast<QInputMethodEvent*>(event)); return true;
        default: return QDateEdit::eventFilter(watched, event);
        }
    }

private:
    static constexpr QStringView kSeparators = u"/-. ";

    // A key that changes how the others type, held or locked: it types and reads nothing.
    static bool isModifierKey(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
            || key == Qt::Key_Meta || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
    }

    static bool isStepKey(int key) {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }

    // What the key does to what is typed; nothing for a key the box has no use for.
    std::optional<DateTyping::Outcome> typeKey(const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (isModifierKey(key.key())) return DateTyping::Outcome::Ignored;
        const bool dropDownKey = (modifiers == Qt::AltModifier && key.key() == Qt::Key_Down)
            || (modifiers == Qt::NoModifier && key.key() == Qt::Key_F4);
        if (dropDownKey) {
            openCalendar();
            return DateTyping::Outcome::Ignored;
        }
        if (modifiers & ~Qt::ShiftModifier) return std::nullopt;
        if (const QChar typed = key.text().size() == 1 ? key.text().at(0) : QChar(); !typed.isNull()) {
            if (typed.isDigit()) return typing_.digit(typed.digitValue());
            if (kSeparators.contains(typed)) return typing_.separator();
        }
        if (modifiers != Qt::NoModifier) return DateTyping::Outcome::Ignored;  // Shift with a key
        switch (key.key()) {
        case Qt::Key_Left: return typing_.left();
        case Qt::Key_Right: return typing_.right();
        case Qt::Key_Home: return typing_.choose(DateTyping::Part::Day);
        case Qt::Key_End: return typing_.choose(DateTyping::Part::Year);
        case Qt::Key_Backspace: return typing_.backspace();
        case Qt::Key_Up: return typing_.step(1);
        case Qt::Key_Down: return typing_.step(-1);
        case Qt::Key_PageUp: return typing_.step(10);
        case Qt::Key_PageDown: return typing_.step(-10);
        case Qt::Key_Delete: return DateTyping::Outcome::Ignored;
        default: break;
        }
        // Letters and the like type nothing; Enter, Esc and the function keys are the screen's.
        if (!key.text().isEmpty() && key.text().at(0).isPrint()) return DateTyping::Outcome::Ignored;
        return std::nullopt;
    }

    // The keys that type into the box, or act with no date read: digits, separators, the moves
    // between parts, the steps (from the parts as typed), Backspace, Esc, and the access key of a
    // button that leaves unread.
    bool readsNothing(const QKeyEvent& key) const {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (isModifierKey(key.key()) || key.key() == Qt::Key_Escape) return true;
        if (modifiers != Qt::NoModifier) return leavesUnread(key);
        if (isStepKey(key.key())) return true;
        switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Delete: return true;
        default: break;
        }
        const QString text = key.text();
        return text.size() == 1 && text.at(0).isPrint();  // a digit, a separator, a letter
    }

    // The date held as the model knows it: invalid for a box showing none.
    QDate held() const { return showsNoDate() ? QDate() : date(); }

    // The model's bounds and the date held as the box has them; anything the screen's code did
    // since (a date set, a part chosen) forgets what was typed.
    void sync() {
        const bool noDateAllowed = !specialValueText().isEmpty();
        typing_.setRange(noDateAllowed ? minimumDate().addDays(1) : minimumDate(), maximumDate());
        typing_.setReadOnly(isReadOnly());
        const int acted = std::exchange(qtActed_, 0);
        if (acted == 0 && held() == typing_.date()) return;
        const DateTyping::Part part = typing_.part();
        typing_.setDate(held());
        if (acted & ChosePart)
            typing_.choose(partOf(currentSection()));
        else if (typing_.date().isValid())
            typing_.choose(part);
        render();
    }

    static DateTyping::Part partOf(Section section) {
        switch (section) {
        case MonthSection: return DateTyping::Part::Month;
        case YearSection: return DateTyping::Part::Year;
        default: return DateTyping::Part::Day;
        }
    }

    enum Acted { SetDate = 1, ChosePart = 2 };
    // Qt changed the box outside the model: noted, and taken in now or at the next key.
    void qtActed(Acted what) {
        if (driving_) return;
        qtActed_ |= what;
        if (syncQueued_) return;
        syncQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                syncQueued_ = false;
                sync();
            },
            Qt::QueuedConnection);
    }

    // Shows what the model did: a refusal beeps; the date held, where it changed, is the box's.
    void showOutcome(DateTyping::Outcome outcome) {
        if (outcome == DateTyping::Outcome::Refused) QApplication::beep();
        const QDate modelDate = typing_.date();
        if (modelDate != held()) {
            {
                const QScopedValueRollback<bool> driving(driving_, true);
                setDate(modelDate.isValid() ? modelDate : minimumDate());
            }
            // The screen's handler of the change may have set a date of its own.
            if (held() != modelDate) {
                const DateTyping::Part part = typing_.part();
                typing_.setDate(held());
                if (typing_.date().isValid()) typing_.choose(part);
            }
        }
        render();
    }

    // The model's text in the box, and while it has the keyboard, its part highlighted or the
    // cursor after the digits being typed.
    void render() {
        const QScopedValueRollback<bool> driving(driving_, true);
        const QSignalBlocker quiet(lineEdit());
        const QString text = typing_.text().isEmpty() ? specialValueText() : typing_.text();
        if (lineEdit()->text() != text) lineEdit()->setText(text);
        const DateTyping::Highlight highlight = typing_.highlight();
        if (!hasFocus() || typing_.text().isEmpty()) {
            lineEdit()->deselect();
        } else if (highlight.length > 0) {
            lineEdit()->setSelection(highlight.start, highlight.length);
        } else {
            lineEdit()->deselect();
            lineEdit()->setCursorPosition(highlight.start);
        }
        update();
    }

    // Qt's own handling of an event, run over the date held as Qt writes it, so that it reads no
    // half-typed text; the model's text is shown again afterwards.
    void asQt(const std::function<void()>& handle) {
        const QScopedValueRollback<bool> driving(driving_, true);
        {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(showsNoDate() ? specialValueText() : textFromDateTime(dateTime()));
        }
        handle();
    }

    // Reads what was typed into the date held, ahead of a key or a press that goes on to act on
    // it; false when it cannot be read (rule 4 of the typing), the refusal shown.
    bool readTyped() {
        sync();
        const DateTyping::Outcome outcome = typing_.commit();
        showOutcome(outcome);
        return outcome != DateTyping::Outcome::Refused;
    }

    // Ahead of the screen's and the kit's handlers (a field chain's Enter, an access key), a key
    // that is not typing, and a press in the window outside the box's text, read the date typed.
    // While what was typed cannot be read they are refused, and no shortcut takes a key from the
    // box; Esc, and a button that leaves without reading the date (a click, its access key), go
    // on as with a whole date in the box.
    bool guardLeaving(QObject* watched, QEvent* event) {
        if (!hasFocus()) return false;
        const QEvent::Type type = event->type();
        if (watched == this && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (readsNothing(*key)) return false;
            if (type == QEvent::ShortcutOverride && typing_.unreadable()) {
                event->accept();  // the key comes to the box, taken by no shortcut
                return true;
            }
            return !readTyped();
        }
        if (watched != window()->windowHandle()) return false;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto* press = static_cast<QMouseEvent*>(event);
            QWidget* under = window()->childAt(press->position().toPoint());
            if (under && (under == lineEdit() || lineEdit()->isAncestorOf(under))) return false;  // a part chosen
            if (leavesUnread(*press)) return false;
            return !readTyped();
        }
        if (type == QEvent::Wheel && typing_.unreadable()) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QWidget* under = window()->childAt(wheel->position().toPoint());
            if (under && (under == this || isAncestorOf(under))) return false;  // the box refuses it
            QApplication::beep();
            return true;
        }
        return false;
    }

    // The access key of a button of the window that leaves without reading the date.
    bool leavesUnread(const QKeyEvent& key) const {
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || isModifierKey(key.key())) return false;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
        const QList<QAbstractButton*> buttons = window()->findChildren<QAbstractButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
            return bahi::leavesWithoutReading(button) && QKeySequence::mnemonic(button->text()) == pressed;
        });
    }

    // A press on a button of the window that leaves without reading the date.
    bool leavesUnread(const QMouseEvent& press) const {
        for (QWidget* under = window()->childAt(press.position().toPoint()); under && under != window();
             under = under->parentWidget())
            if (auto* button = qobject_cast<QAbstractButton*>(under)) return bahi::leavesWithoutReading(button);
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

    DateTyping typing_;
    FilterBy leavingGuard_;          // on the application while the box has the keyboard
    FilterBy calendarWatch_;         // on the calendar pop-up's window
    FilterBy calendarKeys_;          // on the application while the calendar is shown
    QWidget* calendarPopup_ = nullptr;
    QDate dateBeforeCalendar_;       // the date the calendar opened on
    bool calendarCancelled_ = false;  // the calendar shown is closed by Esc or a click outside it
    bool pressBringsFocus_ = false;  // a click is giving the focus, its press still to come
    mutable bool driving_ = false;   // the box itself is changing Qt's date or text, or measuring it
    int qtActed_ = 0;                // what Qt changed outside the model (Acted), not yet taken in
    bool syncQueued_ = false;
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

void setDateOrNone(QDateEdit* box, const QDate& date) {
    box->setDate(date.isValid() ? date : kNoDate);
    if (auto* dateBox = dynamic_cast<DateBox*>(box)) dateBox->takeDateSet();
}

QDate dateOrNone(const QDateEdit* box) { return box->date() == kNoDate ? QDate() : box->date(); }

}  // namespace bahi
