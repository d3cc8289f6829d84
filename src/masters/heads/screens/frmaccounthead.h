#pragma once
// "SELECT ACCOUNT HEAD": the account-head picker of every voucher and bill screen.
//
// Callers go through pickHead() (screens/headpicker.h), which follows the protocol: it clears
// PickedHeadCode, writes SearchText, HeadGroupSet, VATFilter and SaleType, shows the picker
// modally and reads PickedHeadCode: 0 means no head was chosen. The picker loads when it is
// shown, so what the caller set before the Show counts. Each data row that becomes the list's
// current row writes its code to PickedHeadCode; the picker never clears it. When no head
// matches, it offers to create one through SelectAcGrp, which hands the new name back in
// SearchText.

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace bahi {

class FindBox;

class frmAccountHead : public QDialog {
    Q_OBJECT
public:
    explicit frmAccountHead(QWidget* parent = nullptr);

    // Lays out the empty list.
    void fillgrid();
    // Searches for the find box's text and refills the list; asks to create a head when none
    // matches.
    void showDetails();

    QLineEdit* txtFindAccHead;
    QTableWidget* SeleAccHead;
    QLabel* lblBal;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // At every show: the files opened again, every head listed (the load's search with an empty
    // find box), then the find box takes SearchText.
    void load();
    // The find box takes SearchText (when the picker is shown, and after a new head was offered).
    void activate();
    void chooseRow(int row);
    // Down in the find box: the list's first head is chosen and the list takes the focus.
    void enterList();
    void offerNewHead();

    FindBox* findBox_ = nullptr;
    bool filling_ = false;
};

}  // namespace bahi
