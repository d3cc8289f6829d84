/*
 * Gives single widgets small behaviours by installing event filter objects. Most of these objects
 * are parented to the widget they watch, so they go with it. Filters here colour a field while it
 * has the focus, and upper-case typed letters. Others keep a combo's choice fixed, zero or refuse
 * non-numbers when the focus leaves, select all or move the caret to the end on focus, and press
 * buttons on Enter. The refuse, select and caret filters act again through whenFocusSettles. Back
 * colours are set through the palette, with a filter keeping a scroll area's viewport on the
 * area's palette. The grid helpers set columns from twips widths and create read-only items on
 * first write. They also fit a layout-held grid to its columns on its first show.
 */
#include "common/screens/fieldhelpers.h"

#include "common/screens/focussettle.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace bahi {

namespace {

// A focus change that stays inside the screen (not a switch of window, not a pop-up list).
bool movesWithinScreen(const QFocusEvent* e) { return bahi::movesWithinScreen(e->reason()); }

class FocusColour : public QObject {
public:
    FocusColour(QWidget* w, QColor focus, QColor leave) : QObject(w), focus_(std::move(focus)), leave_(std::move(leave)) {}

protected:
    // Never takes the event, so the widget still gets its own focus handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && event->type() == QEvent::FocusIn)
            setBackColor(w, focus_);
        else if (w && event->type() == QEvent::FocusOut)
            setBackColor(w, leave_);
        return false;
    }

private:
    QColor focus_;
    QColor leave_;
};

// Typed letters become capitals at the keystroke, through the box's own insert.
class UpperCaser : public QObject {
public:
    // The read-only test and the insert are passed in, so one filter serves a line edit and a
    // plain text box.
    UpperCaser(QObject* owner, QWidget* box, std::function<bool()> readOnly, std::function<void(const QString&)> insert)
        : QObject(owner), box_(box), readOnly_(std::move(readOnly)), insert_(std::move(insert)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // box_ is a QPointer: once the box is deleted, the filter lets everything through.
        if (event->type() != QEvent::KeyPress || !box_ || readOnly_()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        // Keys with no text (arrows, function keys) and control characters such as Backspace pass
        // unchanged.
        if (text.isEmpty() || !text.at(0).isPrint()) return false;
        const QString upper = text.toUpper();
        // Digits, capitals and punctuation pass to the box as usual. Only a key whose text
        // changes, "a" to "A", is replaced.
        if (upper == text) return false;
        insert_(upper);
        // The key is taken, so the lower-case letter is never inserted as well.
        return true;
    }

private:
    QPointer<QWidget> box_;
    std::function<bool()> readOnly_;
    std::function<void(const QString&)> insert_;
};

UpperCaser* upperCaserOf(QObject* owner, QLineEdit* edit) {
    return new UpperCaser(
        owner, edit, [edit] { return edit->isReadOnly(); }, [edit](const QString& text) { edit->insert(text); });
}

// Keeps a combo at the choice the screen gives it. Clicks, double clicks and the wheel are
// swallowed. Every key but Esc, Tab and Backtab is swallowed too, so the focus can still leave and
// Esc still reaches the screen.
class ChoiceOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default: return false;
        }
    }
};

class ZeroWhenNotNumber : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only focus moves inside the screen count, so a switch of window or an open pop-up leaves
        // the text as typed.
        if (event->type() == QEvent::FocusOut && movesWithinScreen(static_cast<QFocusEvent*>(event))) {
            auto* edit = qobject_cast<QLineEdit*>(watched);
            // A number too long to keep stays as typed, for the field's own check to refuse.
            if (edit && !isNumericText(edit->text()) && !isNumberText(QString(edit->text()).remove(u',')))
                edit->setText(QStringLiteral("0"));
        }
        return false;
    }
};

class RefuseNonNumber : public QObject {
public:
    RefuseNonNumber(QLineEdit* edit, QString message, bool clearText, QString title)
        : QObject(edit), edit_(edit), message_(std::move(message)), title_(std::move(title)), clear_(clearText) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // pending_ keeps a second FocusOut from queuing a second check before the first has run.
        if (event->type() == QEvent::FocusOut && movesWithinScreen(static_cast<QFocusEvent*>(event)) && !pending_) {
            pending_ = true;
            whenFocusSettles(this, [this] { check(); });
        }
        return false;
    }

private:
    void check() {
        // Cleared first, so a FocusOut caused by the message box below can queue the next check.
        pending_ = false;
        // Nothing is shown once the field or its window is gone or hidden, such as when the same
        // move closed the screen.
        if (!edit_ || !edit_->isVisible() || !edit_->window()->isVisible()) return;
        const QString text = edit_->text();
        // An empty field is accepted. Only text that readAmount refuses brings the message.
        if (text.isEmpty() || isNumericText(text)) return;
        msgBox(message_, MsgButtons::Ok, MsgIcon::None, title_, edit_);
        if (clear_) edit_->clear();
        // The focus goes back to the field, so the entry is corrected before moving on.
        edit_->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QLineEdit> edit_;
    QString message_;
    QString title_;
    bool clear_;
    bool pending_ = false;
};

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QLineEdit> edit = qobject_cast<QLineEdit*>(watched);
            if (edit) {
                edit->selectAll();
                // A mouse press that gave the focus places the cursor after this event.
                whenFocusSettles(edit, [edit] {
                    if (edit && edit->hasFocus()) edit->selectAll();
                });
            }
        }
        return false;
    }
};

// Enter (Return or the keypad's Enter) on a push or tool button presses it once, where nothing
// else answers the key: Qt presses a dialog's auto-default and default buttons itself, and a
// FieldChain decides what Enter does on its own buttons. True when the key was taken here.
bool pressOnEnterKey(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // A chained button's Enter is the FieldChain's. Check boxes and radio buttons are not pressed
    // here.
    if (!button || button->property(kChainedFieldProperty).toBool()) return false;
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return false;
    if (auto* push = qobject_cast<QPushButton*>(button); push && (push->autoDefault() || push->isDefault()))
        return false;
    // Taken here, so that neither the button nor its window presses anything a second time.
    if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible()) button->click();
    return true;
}

class PressOnEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return pressOnEnterKey(watched, event); }
};

class CaretToEndOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                whenFocusSettles(box, [box] {
                    box->deselect();
                    box->end(false);
                });
        return false;
    }
};

QPalette::ColorRole colourRole(const QWidget* w) {
    // Buttons draw their face with the Button role and other controls with Base. backColor and
    // setBackColor share this choice.
    return qobject_cast<const QAbstractButton*>(w) ? QPalette::Button : QPalette::Base;
}

// The drawn part of a many-line box, a list or a grid (its viewport) keeps the box's palette. Qt
// hands a palette on to no child that a style sheet styles, and every control of a screen with a
// style sheet of its own is such a child: without this the box's back colour never reaches what
// is drawn, which stays white.
const QString kViewportKeepsPalette = QStringLiteral("bahiViewportKeepsPalette");

class ViewportKeepsPalette : public QObject {
public:
    explicit ViewportKeepsPalette(QAbstractScrollArea* area) : QObject(area), area_(area) {
        // The object name marks the area as already followed, so that viewportKeepsPalette
        // attaches one filter per area.
        setObjectName(kViewportKeepsPalette);
        area->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Copies again on every palette change of the area, so later colour changes reach the
        // viewport too.
        if (event->type() == QEvent::PaletteChange) follow();
        return false;
    }

private:
    void follow() {
        if (QWidget* viewport = area_->viewport(); viewport && viewport->palette() != area_->palette())
            viewport->setPalette(area_->palette());
    }

    QAbstractScrollArea* area_;
};

void viewportKeepsPalette(QWidget* widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    // Only direct children are searched for the marker, so repeated colour changes do not stack
    // filters.
    if (area && !area->findChild<QObject*>(kViewportKeepsPalette, Qt::FindDirectChildrenOnly))
        new ViewportKeepsPalette(area);
}

}  // namespace

QColor backColor(const QWidget* widget) { return widget->palette().color(colourRole(widget)); }

void setBackColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(colourRole(widget), color);
    // A drop-down list (not editable) draws its face with the Button role.
    if (qobject_cast<QComboBox*>(widget)) p.setColor(QPalette::Button, color);
    // Attached before setPalette, so the PaletteChange that setPalette sends is caught and the
    // viewport takes the new colour. Widgets that are not scroll areas are left alone.
    viewportKeepsPalette(widget);
    widget->setPalette(p);
}

void useFocusBackColor(QWidget* widget, std::optional<QColor> leaveColor, const QColor& focusColor) {
    if (!widget) return;
    // Without a leave colour, a button returns to the colour it has now and any other control to
    // kWhite. Each call installs one more filter.
    QColor leave = leaveColor ? *leaveColor : (qobject_cast<QAbstractButton*>(widget) ? backColor(widget) : kWhite);
    widget->setProperty(kFocusBackColorProperty, true);
    widget->installEventFilter(new FocusColour(widget, focusColor, leave));
}

void useFocusBackColor(std::initializer_list<QWidget*> widgets, std::optional<QColor> leaveColor,
                       const QColor& focusColor) {
    for (QWidget* w : widgets) useFocusBackColor(w, leaveColor, focusColor);
}

void upperCaseAsTyped(QLineEdit* field) {
    if (field) field->installEventFilter(upperCaserOf(field, field));
}

void showChoiceOnly(QComboBox* combo) {
    if (combo) combo->installEventFilter(new ChoiceOnly(combo));
}

void upperCaseAsTyped(QPlainTextEdit* text) {
    if (!text) return;
    text->installEventFilter(new UpperCaser(
        text, text, [text] { return text->isReadOnly(); }, [text](const QString& typed) { text->insertPlainText(typed); }));
}

void caretToEndOnFocus(QLineEdit* box) {
    if (box) box->installEventFilter(new CaretToEndOnFocus(box));
}

void upperCaseAsTyped(QComboBox* editableCombo) {
    if (!editableCombo || !editableCombo->lineEdit()) return;
    // One filter on both the combo and its text box. Keys reaching either are inserted into the
    // text box.
    auto* filter = upperCaserOf(editableCombo, editableCombo->lineEdit());
    editableCombo->installEventFilter(filter);
    editableCombo->lineEdit()->installEventFilter(filter);
}

bool isNumericText(const QString& text) {
    bool ok = false;
    // True exactly when readAmount accepts the text. The amount read is not used.
    readAmount(text, &ok);
    return ok;
}

void zeroWhenNotNumber(QLineEdit* field) {
    if (field) field->installEventFilter(new ZeroWhenNotNumber(field));
}

void refuseNonNumberOnLeave(QLineEdit* field, const QString& message, bool clearText, const QString& title) {
    if (field) field->installEventFilter(new RefuseNonNumber(field, message, clearText, title));
}

void selectAllOnFocus(QLineEdit* field) {
    if (field) field->installEventFilter(new SelectAllOnFocus(field));
}

void noAutoDefault(QAbstractButton* button) {
    // Only push buttons have these flags. With them off, a dialog's Enter no longer presses the
    // button, and pressOnEnterKey, which passes over default buttons, can take the key for it.
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setAutoDefault(false);
        push->setDefault(false);
    }
}

void noAutoDefaultUnder(QWidget* root) {
    if (!root) return;
    for (QPushButton* b : root->findChildren<QPushButton*>()) noAutoDefault(b);
}

void pressOnEnter(QAbstractButton* button) {
    if (button) button->installEventFilter(new PressOnEnter(button));
}

namespace {
// A QPointer, so the guard sees the filter gone once it is deleted with the application object.
QPointer<PressOnEnter> applicationPressOnEnter;
}

void pressFocusedButtonsOnEnter() {
    // The application object as the QObject it is: a run without widgets has a core one.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || applicationPressOnEnter) return;
    applicationPressOnEnter = new PressOnEnter(app);
    // Installed on the application, the filter sees every key press of every object. A second call
    // does nothing while the first filter lives.
    app->installEventFilter(applicationPressOnEnter);
}

bool focusedButtonsPressOnEnter() { return !applicationPressOnEnter.isNull(); }

namespace {

// Searches nested layouts too, so a grid in a row layout inside the parent's column layout is
// found.
bool holds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return true;
        if (item->layout() && holds(item->layout(), widget)) return true;
    }
    return false;
}

// A grid a layout sizes grows to its columns when first shown: the kit's twips columns grow with
// the font, and the layout's own width does not. A grid placed in twips keeps its place.
class FitInLayoutOnShow : public QObject {
public:
    explicit FitInLayoutOnShow(QTableWidget* grid) : QObject(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts on the first Show only. A grid outside its parent's layout, placed in twips, is not
        // fitted. Either way the filter removes and deletes itself.
        if (event->type() == QEvent::Show) {
            // The filter is installed only by setGridColumns, on a table widget.
            auto* grid = static_cast<QTableWidget*>(watched);
            const QWidget* parent = grid->parentWidget();
            if (parent && parent->layout() && holds(parent->layout(), grid)) fitGridToColumns(grid);
            grid->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void setGridColumns(QTableWidget* grid, const QList<GridColumn>& columns) {
    // The property makes repeated calls install the fit filter just once.
    if (!grid->property("bahiFitInLayout").toBool()) {
        grid->setProperty("bahiFitInLayout", true);
        grid->installEventFilter(new FitInLayoutOnShow(grid));
    }
    grid->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const GridColumn& c : columns) headers << c.header;
    grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        const int twips = columns.at(i).twips;
        // A width of zero or less hides the column. A width such as 1440 twips is converted with
        // pixels().
        grid->setColumnHidden(i, twips <= 0);
        if (twips > 0) grid->setColumnWidth(i, pixels(twips));
    }
    // Cells are read-only, and one whole row is selected at a time. There are no row numbers.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
}

void setGridText(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid->item(row, column);
    // An item is created on first write, selectable and enabled but without ItemIsEditable.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void styleRow(QTableWidget* grid, int row, int first, bool bold, const QColor& text, const QColor& back) {
    for (int col = first; col < grid->columnCount(); ++col) {
        QTableWidgetItem* item = grid->item(row, col);
        // Empty cells get a blank item so the style has something to hold. Columns before first
        // are left unstyled.
        if (!item) {
            setGridText(grid, row, col, QString());
            item = grid->item(row, col);
        }
        QFont font = item->font();
        font.setBold(bold);
        item->setFont(font);
        // An invalid colour, QColor(), leaves that colour of the cells as it was.
        if (text.isValid()) item->setForeground(text);
        if (back.isValid()) item->setBackground(back);
    }
}

QString gridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    // An empty cell reads as an empty string.
    return item ? item->text() : QString();
}

void useSetupLook(QWidget* screen) {
    screen->setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette back = screen->palette();
    back.setColor(QPalette::Window, QColor(98, 138, 198));
    screen->setPalette(back);
    // Without auto-fill the Window colour set above would not be painted behind the controls.
    screen->setAutoFillBackground(true);
}

bool askConfirm(const QString& title, MsgIcon icon, bool noIsDefault, QWidget* parent) {
    // noIsDefault picks which button Enter answers. Any answer but Yes, such as the box being
    // closed, returns false.
    return msgBox(QStringLiteral("Confirm ?"), MsgButtons::YesNo, icon, title,
                  noIsDefault ? MsgAnswer::No : MsgAnswer::Yes, parent)
        == MsgAnswer::Yes;
}

}  // namespace bahi
