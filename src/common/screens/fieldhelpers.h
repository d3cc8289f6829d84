#pragma once
// Small behaviours that the entry screens give their fields, each switched on with one call in
// the screen's constructor:
//
//   useFocusBackColor({txtName, cmbType, btnok});      // RGB(250,240,190) while focused
//   upperCaseAsTyped(txtName);                          // typed letters become capitals
//   zeroWhenNotNumber(mqty);                            // left with no number: "0"
//   refuseNonNumberOnLeave(rcptamt, "Please check out for amount ...", true);
//   selectAllOnFocus(txtBal);
//   setGridColumns(FlexRaw, {{"", 500}, {"Description", 2000}, {"", 0}});
//   if (askConfirm("Warning ...")) ...                  // "Confirm ?" with Yes and No
//
// Every QPushButton of a screen has autoDefault off (noAutoDefault), so that Enter never
// presses a button twice; a screen sets a default button on purpose where it has one.
// Enter on a focused button presses it once, on every screen: the program installs one
// application-wide filter at start-up (pressFocusedButtonsOnEnter).

#include "common/screens/screenkit.h"
#include "platform/screens/dialogs.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace bahi {

// FocusBackColor: RGB(250,240,190).
inline const QColor kFocusBackColor = QColor(250, 240, 190);
inline const QColor kWhite = QColor(255, 255, 255);
inline const QColor kButtonGrey = QColor(224, 224, 224);

// The property useFocusBackColor sets on its widgets (the screen keys colour other buttons).
inline constexpr char kFocusBackColorProperty[] = "bahiFocusBackColor";

// The widget takes kFocusBackColor (or the screen's own focus colour given) when it gets the
// focus and `leaveColor` when it loses it.
// Without a leave colour, text boxes and combos return to white and buttons to the colour they
// had when this was called. The colour is the palette's Base (text boxes, combos) or Button role.
void useFocusBackColor(QWidget* widget, std::optional<QColor> leaveColor = std::nullopt,
                       const QColor& focusColor = kFocusBackColor);
void useFocusBackColor(std::initializer_list<QWidget*> widgets, std::optional<QColor> leaveColor = std::nullopt,
                       const QColor& focusColor = kFocusBackColor);
// The back colour a widget shows now (the role useFocusBackColor sets).
QColor backColor(const QWidget* widget);
// Sets a widget's back colour in that role; a many-line box, a list or a grid draws it on the
// whole of its inside, also under a screen's style sheet.
void setBackColor(QWidget* widget, const QColor& color);

// Every character typed becomes its capital at the keystroke; the cursor stays
// where it was. Text the screen sets itself is shown as it is.
void upperCaseAsTyped(QLineEdit* field);
void upperCaseAsTyped(QComboBox* editableCombo);
void upperCaseAsTyped(QPlainTextEdit* text);
// The box shows a choice its screen makes, which the user does not change: the mouse, the wheel
// and every key but Tab, Shift+Tab and Esc do nothing in it. It keeps its Tab stop.
void showChoiceOnly(QComboBox* combo);
// Each time the box takes the focus its caret goes to the end of its text, nothing selected
// (after the box's own focus handling, which may select the text).
void caretToEndOnFocus(QLineEdit* box);

// Reads as a number as the numeric fields take it: plain ("1500.5") or with grouping
// ("1,500.50"); an empty text is no number.
bool isNumericText(const QString& text);

// A quantity-like field: when it loses the focus holding text that is not a number, its text
// becomes "0"; a number too long to keep is left as typed for the field's check to refuse.
void zeroWhenNotNumber(QLineEdit* field);
// An amount or number field: when it loses the focus holding text that is neither empty nor a
// number, the message is shown (OK, title as given) and the focus goes back to it; with
// clearText the box is emptied first. The check runs once the focus has settled elsewhere in
// the screen; moving to another window or closing the screen does not run it.
void refuseNonNumberOnLeave(QLineEdit* field, const QString& message, bool clearText = false,
                            const QString& title = QStringLiteral("Warning ..."));

// The field selects its whole text when it gets the focus.
void selectAllOnFocus(QLineEdit* field);

// autoDefault off on the button (and on every QPushButton under a widget).
void noAutoDefault(QAbstractButton* button);
void noAutoDefaultUnder(QWidget* root);
// Enter (Return or the keypad's Enter) on the focused button presses it, once. With autoDefault
// off Qt would leave the key unanswered; a button in a FieldChain takes Enter from its chain instead.
// A dialog's auto-default or default button (a message box's) is left to Qt, which presses it
// once. Check boxes and option buttons are not pressed.
void pressOnEnter(QAbstractButton* button);
// The same for every push and tool button of the program, through one filter on the
// application (installed once; the program's start and the screen tests call it).
void pressFocusedButtonsOnEnter();
bool focusedButtonsPressOnEnter();
// The property a FieldChain sets on its fields.
inline constexpr char kChainedFieldProperty[] = "bahiChainedField";

// A list grid's columns: header text and width in twips (pixels()); width 0 hides the
// column (a key column). The grid shows whole rows, one selected at a time, and is never typed in.
// Its header row is the widget's horizontal header, so the n-th data row is row n - 1.
struct GridColumn {
    QString header;
    int twips = 0;
};
void setGridColumns(QTableWidget* grid, const QList<GridColumn>& columns);
// Writes one cell's text (creating the item), read-only.
void setGridText(QTableWidget* grid, int row, int column, const QString& text);
// Bold, text and back colour on the cells of a row from column `first` on.
void styleRow(QTableWidget* grid, int row, int first, bool bold, const QColor& text = QColor(),
              const QColor& back = QColor());
// One cell's text; empty when the cell holds no item.
QString gridText(const QTableWidget* grid, int row, int column);

// The look of the setup screens: Verdana 8 on the blue back colour RGB(98,138,198).
void useSetupLook(QWidget* screen);

// "Confirm ?" with Yes and No; true only for Yes. An empty title gives the program's title.
bool askConfirm(const QString& title = {}, MsgIcon icon = MsgIcon::None, bool noIsDefault = false,
                QWidget* parent = nullptr);

}  // namespace bahi
