#pragma once
// "LEDGER": every account head with its station, found by the beginning of its name, and the
// closing balance of the head under the cursor. Enter or a double click on a head closes the
// list and goes on to the head's month-wise balances.

#include <QDialog>
#include <QHash>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FindBox;

class frmShowClosing : public QDialog {
    Q_OBJECT
public:
    explicit frmShowClosing(QWidget* parent = nullptr);

    void fillgrid();
    void showDetails();
    // Enter or a double click on the grid: a row that holds a head sets MonthlyHeadCode and
    // MonthlyFromTrial (false), keeps the head for the month-wise screen and closes the list.
    void chooseRow(int row);

    struct Chosen {
        qint64 headCode = 0;
        QString name;
        QString station;
    };
    std::optional<Chosen> chosen() const { return chosen_; }
    // When the list is not run by the road of ledgerroad.h, it goes on to the chosen head's
    // month-wise balances by itself after closing.
    void setGoesOnByItself(bool on) { goesOn_ = on; }
    void done(int result) override;

    QLabel* Label1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtClosBalace = nullptr;
    QTableWidget* FlexGrid = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void showClosing(int row);
    // Every head's closing balance, read in one pass when the list opens and at Refresh.
    void readBalances();
    QHash<qint64, double> balances_;
    FindBox* findBox_ = nullptr;
    bool FindChanged = false;
    bool filling_ = false;
    std::optional<Chosen> chosen_;
    bool goesOn_ = true;
};

}  // namespace bahi
