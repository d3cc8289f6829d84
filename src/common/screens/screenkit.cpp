/*
 * Implements the screen kit: twips turned into pixels by a scale taken from the application font,
 * combo and list items chosen and read by a whole-number key held as item data, grids filled from
 * rows of cell texts, actions run with their errors shown in a message box, and small event
 * filters that hand a widget's key or focus events to a callback. Each filter is made a child of
 * the widget it watches, so it is deleted with that widget. The font scale is measured on the
 * first call made after the QApplication exists, and kept for every later call.
 */
#include "common/screens/screenkit.h"

#include "common/screens/fieldhelpers.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace bahi {

namespace {

// The integer types and Double that indexOfKey compares by value; any other variant type, such as
// a string, is not a number here.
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

// Takes the press of one key and runs the action instead of the widget's handling. Its release,
// and every other event, still reach the widget.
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
    // Every release goes to the action, Enter's included, and then on to the widget. Of the
    // presses, only Return and Enter are taken, so any other key still types or moves as usual.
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
    // Runs the action for its one focus event type and never takes the event, so the widget still
    // sees it.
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
    // Example: an 8.4-pixel character and 13-pixel line give grown = max(1.2, 1.0) = 1.2. The cap
    // is min(1366·15/15000, 768·15/9000) = min(1.366, 1.28) = 1.28, so the result is 1.2. A
    // 10-pixel character (1.43) would be held to 1.28.
    const double grown = std::max(averageCharWidth / kDesignCharWidth, lineHeight / kDesignLineHeight);
    const double largest = std::min(1366.0 * 15 / kLargestScreenWidthTwips, 768.0 * 15 / kLargestScreenHeightTwips);
    return std::clamp(grown, 1.0, largest);
}

namespace {

// The application font's scale, measured once; 1 before the application (and its font) exists.
double applicationTwipsScale() {
    // Without a QApplication the result is 1 and nothing is cached, so a call made after the
    // application starts still measures the real font.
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
    // At scale 1, integer division keeps the design layout: 1095 twips give 73 pixels. At 1.2 the
    // result is truncated: 1095·1.2/15 = 87.6 gives 87.
    if (scale == 1.0) return twips / 15;
    return int(twips * scale / 15);
}

void placeAt(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

int indexOfKey(const QComboBox* combo, const QVariant& key) {
    const int index = combo->findData(key);
    // An exact match from findData, or a key that is no number, is returned as found, which is -1
    // when nothing matched.
    if (index >= 0 || !isNumber(key)) return index;
    // A key read from the database may be stored in another number type: compare by value.
    const bool whole = key.metaType().id() != QMetaType::Double;
    // When key and data are both whole, they compare as 64-bit integers. When either is a Double,
    // they compare as doubles, so key 5 matches data 5.0 but not 5.5.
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
    // An index of -1 clears the choice, so a missing key leaves no item chosen.
    combo->setCurrentIndex(index);
    return index >= 0;
}

// Gives 0 both for no choice and for an item keyed 0; chosenKey tells the two apart.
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
    // Rows beyond the new count are dropped. A row with fewer cells than columns leaves the rest
    // empty, and cells beyond the grid's columns are ignored.
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        for (int column = 0; column < cells.size() && column < grid->columnCount(); ++column)
            setGridText(grid, row, column, cells.at(column));
    }
}

void refillGrid(QTableWidget* grid, const QList<QStringList>& rows) {
    // Signals come back when the blocker leaves scope. Emptying the grid first leaves no cell
    // current once it is refilled.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(0);
    fillGrid(grid, rows);
}

bool runReportingErrors(QWidget* parent, const std::function<void()>& action) {
    try {
        // DbError is caught before std::exception so that its own message is shown. An exception
        // of any other kind still escapes.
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
    // The label is made without a parent; adding it to the layout places it in the layout's
    // widget.
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(field, row, column + 1, 1, columnSpan);
}

void onKey(QWidget* widget, int key, std::function<void()> action) {
    // When several hooks are on one widget, Qt calls the last installed first, so a later onKey
    // for the same key takes it before an earlier one.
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
    // Only a change of active window or a pop-up opening counts as leaving the screen; Tab, a
    // click or a programmatic focus move count as moves within it.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

namespace {
// The dynamic property that marks a button as leaving without reading.
constexpr char kLeavesProperty[] = "leavesWithoutReading";
}  // namespace

void markLeaves(QAbstractButton* button, bool leaves) {
    if (button) button->setProperty(kLeavesProperty, leaves);
}

bool leavesWithoutReading(const QAbstractButton* button) {
    // A marked button that is hidden or disabled does not count as leaving without reading.
    return button && button->isVisible() && button->isEnabled() && button->property(kLeavesProperty).toBool();
}

QComboBox* makeComboBox(QWidget* parent, QAnyStringView objectName, bool editable) {
    auto* combo = makeWidget<QComboBox>(parent, objectName);
    combo->setEditable(editable);
    // With NoInsert, Enter in the edit box never adds the typed text as a new item.
    if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Override cursors stack, so nested BusyCursors each restore one level on destruction.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace bahi
