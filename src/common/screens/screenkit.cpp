#include "common/screens/screenkit.h"

#include "common/screens/fieldhelpers.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <algorithm>

namespace bahi {

namespace {

bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, int key, std::function<void()> action)
        : QObject(parent), key_(key), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == key_ || (key_ == Qt::Key_Return && key == Qt::Key_Enter)) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int key_;
    std::function<void()> action_;
};

// A key's release, Enter's press taken.
class KeyUpHook : public QObject {
public:
    KeyUpHook(QObject* parent, std::function<void(int)> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::KeyRelease) action_(key);
        return event->type() == QEvent::KeyPress && (key == Qt::Key_Return || key == Qt::Key_Enter);
    }

private:
    std::function<void(int)> action_;
};

class FocusHook : public QObject {
public:
    FocusHook(QObject* parent, QEvent::Type type, std::function<void(Qt::FocusReason)> action)
        : QObject(parent), type_(type), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) action_(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void(Qt::FocusReason)> action_;
};

}  // namespace

double twipsScaleFor(double averageCharWidth, double lineHeight) {
    const double grown = std::max(averageCharWidth / kDesignCharWidth, lineHeight / kDesignLineHeight);
    const double largest = std::min(1366.0 * 15 / kLargestScreenWidthTwips, 768.0 * 15 / kLargestScreenHeightTwips);
    return std::clamp(grown, 1.0, largest);
}

namespace {

// The application font's scale, measured once; 1 before the application (and its font) exists.
double applicationTwipsScale() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1.0;
    static const double scale = [] {
        const QFontMetricsF metrics(QApplication::font());
        return twipsScaleFor(metrics.averageCharWidth(), metrics.height());
    }();
    return scale;
}

}  // namespace

int pixels(int twips) {
    const double scale = applicationTwipsScale();
    if (scale == 1.0) return twips / 15;
    return int(twips * scale / 15);
}

void placeAt(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

int indexOfKey(const QComboBox* combo, const QVariant& key) {
    const int index = combo->findData(key);
    if (index >= 0 || !isNumber(key)) return index;
    // A key read from the database may be stored in another number type: compare by value.
    const bool whole = key.metaType().id() != QMetaType::Double;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        if (!isNumber(data)) continue;
        if (whole && data.metaType().id() != QMetaType::Double ? data.toLongLong() == key.toLongLong()
                                                                : data.toDouble() == key.toDouble())
            return i;
    }
    return -1;
}

bool selectByKey(QComboBox* combo, const QVariant& key) {
    const int index = indexOfKey(combo, key);
    combo->setCurrentIndex(index);
    return index >= 0;
}

qint64 comboKey(const QComboBox* combo) { return chosenKey(combo).value_or(0); }

std::optional<qint64> chosenKey(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0) return std::nullopt;
    return combo->currentData().toLongLong();
}

QListWidgetItem* addKeyedItem(QListWidget* list, const QString& text, qint64 key) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, key);
    return item;
}

std::optional<qint64> chosenKey(const QListWidget* list) {
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item) return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void fillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->clearContents();  // no cell keeps the text or look of an earlier fill
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        for (int column = 0; column < cells.size() && column < grid->columnCount(); ++column)
            setGridText(grid, row, column, cells.at(column));
    }
}

void refillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    const QSignalBlocker quiet(grid);
    grid->setRowCount(0);
    fillGrid(grid, rows);
}

bool runReportingErrors(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, {}, parent);
        return false;
    } catch (const std::exception& e) {
        // The last net: a figure beyond what the books hold (a damaged column) stops the action,
        // its transaction rolls back, and the screen stays.
        msgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical, {}, parent);
        return false;
    }
}

void addCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int columnSpan) {
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(field, row, column + 1, 1, columnSpan);
}

void onKey(QWidget* widget, int key, std::function<void()> action) {
    widget->installEventFilter(new KeyHook(widget, key, std::move(action)));
}

void onKeyUp(QWidget* widget, std::function<void(int key)> action) {
    widget->installEventFilter(new KeyUpHook(widget, std::move(action)));
}

void onFocusEntered(QWidget* widget, std::function<void(Qt::FocusReason)> action) {
    widget->installEventFilter(new FocusHook(widget, QEvent::FocusIn, std::move(action)));
}

void onFocusLeft(QWidget* widget, std::function<void(Qt::FocusReason)> action) {
    widget->installEventFilter(new FocusHook(widget, QEvent::FocusOut, std::move(action)));
}

bool movesWithinScreen(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QComboBox* makeComboBox(QWidget* parent, QAnyStringView objectName, bool editable) {
    auto* combo = makeWidget<QComboBox>(parent, objectName);
    combo->setEditable(editable);
    if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

}  // namespace bahi

namespace bahi {

namespace {

// Tab and Shift+Tab leave the box for the next or previous field, as from every other box; a
// typed separator ("/") ends the day or the month inside it, so that "05/06/2026" and "5/6/2026"
// typed from the day are that date; the arrows, digits and Left and Right work on the day, month
// or year. Alt+Down and F4, the drop-down keys, open the calendar and never change the date.
class DateBox : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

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
        QDateEdit::focusInEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        advancedByDigits_ = false;
        QDateEdit::mousePressEvent(event);
    }

private:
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

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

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
