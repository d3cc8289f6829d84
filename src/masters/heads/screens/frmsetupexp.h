#pragma once
// "Expense Setup": the eight expense posting slots with the head each posts to; Add or Edit
// opens the entry panel for the slot current in the grid, OK stores the chosen head into
// that slot. Nothing else of a slot changes.

#include "common/screens/modetoolbar.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmsetupexp : public QDialog {
    Q_OBJECT
public:
    explicit frmsetupexp(QWidget* parent = nullptr);

    // Lays the grid out with the eight slots and their captions.
    void fillgird();
    // Fills compost with every head, as stored, in the table's order.
    void fillheadacc();
    // Writes each slot's head name and code into the grid.
    void showdetail();
    // The entry panel for the current slot with no head chosen / with its present head chosen.
    void setposting();
    void editposting();
    // 1 entering: Add, Edit and Delete off; 2 browsing: Add and Edit on, Delete off.
    void button_status(int ButtonMode) { toolbar_.apply(ButtonMode); }

    // The slot the entry panel is setting (chosen at Add or Edit); 0 when none.
    int slotBeingSet() const { return slot_; }

    QTableWidget* MSFlexGrid1;
    QFrame* entryPanel;
    QLineEdit* txtexpen;
    QComboBox* compost;
    QPushButton* cmdok;
    QPushButton* Command1;  // "&Cancel"
    QPushButton* cmdAdd;
    QPushButton* Cmdeditcancel;  // "&Edit"
    QPushButton* cmdDel;
    QPushButton* cmdExit;

private:
    void startSetting(bool withPresentHead);
    void okClicked();
    void leavePanel();

    ModeToolbar toolbar_{ScreenFamily::ExpenseSlots};
    int slot_ = 0;
};

}  // namespace bahi
