#pragma once
// "REPOSTING": the Ledger rows of one book rebuilt for a date range (yearend/reposting.h). The
// screen closes itself after a run; a run that could not post a voucher changes nothing, says
// which voucher, and leaves the screen open.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace bahi {

class frmReposting : public QDialog {
    Q_OBJECT
public:
    explicit frmReposting(QWidget* parent = nullptr);

    // Fills the book list for the run's user, nothing chosen.
    void filltype();

    QLabel* Label2;
    QGroupBox* Frame3;
    QComboBox* cmdType;
    QGroupBox* Frame2;
    QDateEdit* dtFrom;
    QDateEdit* dtTo;
    QPushButton* cmdReposting;
    QPushButton* cmdCancel;
    QGroupBox* frmWait;
    QProgressBar* ProBar;

private:
    void cmdReposting_Click();
};

}  // namespace bahi
