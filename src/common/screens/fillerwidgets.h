#pragma once
// The list fillers and combo procedures that screens call: each filler empties its control and
// adds one item per row of the run's data file (common/fillers.h), the item data (Qt::UserRole, which
// QComboBox::currentData() reads) holding the row's key. No item is chosen afterwards.

#include "common/fillers.h"

#include <functional>

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QObject;

namespace bahi {

// From a combo's key-up handler: a letter key (key codes 65 to 90, Qt::Key_A to Qt::Key_Z)
// opens the combo's list; any other key does nothing. The typed text stays as it is and no item
// is chosen. The typing goes on in the box while the list is open: letters, digits, Backspace
// and the other editing keys reach the box (a drop-down list, which cannot be typed into, finds
// its item by what is typed), the arrows move in the list, Esc closes it, and Enter and Tab close
// it and reach the box (the field's own Enter, the next field), after taking the item the user
// moved to with the arrows, if any.
void DropDownCombo(QComboBox& combo, int keyCode);
// Sets up an editable combo the way DropDownCombo's screens type into it: the list opens on a
// letter (DropDownCombo at every key-up), the box neither completes what is typed nor adds it
// to the list.
void dropDownOnLetters(QComboBox& combo);
// True while the combo's list is open from DropDownCombo (opened by typing): it hands Enter on to
// the box. A list opened otherwise takes its keys as every drop-down list (common/screens/screenkeys.h).
bool typesIntoOpenList(const QComboBox& combo);
// The index of the first item whose item data is the value; 0 when none is (or the combo is empty).
int FindItemIndex(const QComboBox& combo, qint64 value);

void fillTaxCombo(QComboBox& combo);
void fillCompanyCombo(QComboBox& combo);
void fillProductCombo(QComboBox& combo, qint32 productCompany);
void fillStationCombo(QComboBox& combo);
void fillUnitCombo(QComboBox& combo);
void fillCategoryCombo(QComboBox& combo);
void fillList(QListWidget& list, const ListQuery& query, const QString& displayField, const QString& idField,
              const QString& secondField = {});

// Empties the combo and adds the entries, each carrying its key; chooses none.
void fillCombo(QComboBox& combo, const ListEntries& entries);

// The one road by which a list box's or a list grid's row is chosen: a click chooses the row
// clicked, once (also where the press moved the current row), and the keyboard chooses as the
// screen says. The screen's own settings of the current row choose nothing: a screen that makes a
// row current and wants it chosen runs its choice itself.
enum class ListChoice {
    MoveOrEnter,  // a keyboard move to a row chooses it, as does Enter (the list stays open)
    Move,         // a keyboard move chooses; Enter is the screen's (its FieldChain, its default button)
    Enter,        // the arrows only highlight; Enter chooses (a list that closes on its choice)
    Click,        // only a click chooses; the keys are the screen's
};
// `chosen` runs with the row of the item a click takes, of the row the keyboard moves to
// (arrows, Page keys, Home, End, a typed letter) where `choice` says so, and of the highlighted
// row on Enter where it says so (with none highlighted Enter chooses nothing). Each key reaches
// the list once. A list has one such road: a second call replaces the first. The first Down on
// a list box with nothing chosen takes its first item (common/screens/screenkeys.h).
void onListChosen(QAbstractItemView& list, QObject* context, std::function<void(int row)> chosen,
                  ListChoice choice = ListChoice::MoveOrEnter);

// The list's current row where it is shown highlighted (selected); -1 when there is none, or
// when the current row is not shown (what Edit and Delete act on is the row the user sees).
int shownRow(const QAbstractItemView* list);

}  // namespace bahi
