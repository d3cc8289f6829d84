#pragma once
// "ACCOUNT HEAD INSTALLATION": the heads of one account group (SelectedId), with their
// opening balances, tax types and, for the groups whose heads are parties (keepsPartyDetails),
// party details; a find box, "Find All" across groups, and the station master on "....".

#include "common/screens/screenkit.h"
#include "masters/heads/heads.h"

#include <QDialog>
#include <QList>

#include <utility>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace bahi {

class FieldChain;

class FormAccounts : public QDialog {
    Q_OBJECT
public:
    explicit FormAccounts(QWidget* parent = nullptr);

    void fillAccGps();
    void filltype();
    // Refills the head grid with the heads of the screen's group that match the find box.
    void showDetails();
    // Opens a head for editing (0: no head; only the party fields are emptied).
    void showform(qint64 code);
    // Empties the nine party text fields.
    void resetform();
    void fillFindAll();

    bool isEditing() const { return editing_; }
    qint64 partyOwner() const { return owner_; }

    // Group frame.
    QComboBox* cmbAccGp;
    // Head frame.
    QLineEdit* txtAccHead;
    QLineEdit* txtBal;
    QComboBox* cmbBal;
    QComboBox* cmbType;
    QLineEdit* txtDiscount;
    // Head list frame.
    QFrame* FrameAcHd;
    QLineEdit* mFindAcchead;
    QPushButton* cmdSearch;
    QTableWidget* FlexAcHd;
    // Party frame.
    QGroupBox* frmDetail;
    QLineEdit* txtAdd1;
    QLineEdit* txtAdd2;
    QComboBox* selstation;
    QPushButton* cmdstat;
    QLineEdit* txtPanNo;
    QLineEdit* txtSTNo;
    QLineEdit* txtPhoff;
    QLineEdit* txtPhRes;
    QLineEdit* txtFax;
    QLineEdit* txtMobile;
    QLineEdit* txtEmail;
    QPushButton* btnexit;
    // Search panel.
    QFrame* FrmSearch;
    QLineEdit* txtFind;
    QTableWidget* FlexFindAll;
    QPushButton* cmdExit;

protected:

private:
    void buildControls();
    void buildKeys();
    void load();
    int screenGroup() const;
    void setPartyFrame(bool shown);
    void clearHeadFields();
    FieldWidgets<HeadField> fieldWidgets() const;
    // The party fields with the members of PartyEntry they show, in the order of the chain.
    QList<std::pair<QLineEdit*, QString PartyEntry::*>> partyFields() const;
    void saveHead();
    void savePartyDetails();
    void deleteCurrentHead();
    void openCurrentRow();
    void openGridRow(int row);
    void chooseFindAllRow(int row);
    void showSearchPanel();
    void hideSearchPanel();
    void createStation();

    QStackedWidget* pages_ = nullptr;
    FieldChain* chain_ = nullptr;
    bool editing_ = false;     // a head is open for change; otherwise adding
    qint64 opened_ = 0;        // the code of the opened head
    qint64 lastInserted_ = 0;  // the number given to the head inserted last
    qint64 owner_ = 0;         // the head the party fields belong to; 0 for none
};

}  // namespace bahi
