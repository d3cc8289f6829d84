#pragma once
// "Payment Due": what each customer owes as on a date, by the age of the party's account, with
// a name and a bazaar filter, the column totals and the text print "ledger.txt".

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

struct DueRow;

class PaymentDue1 : public QDialog {
    Q_OBJECT
public:
    explicit PaymentDue1(QWidget* parent = nullptr);

    void showdetail();  // rebuilds PaymentDue for the date, then the totals and the full list
    void fillstation();
    void mFindParty_Change();
    void mstation_Click();
    void mprint_Click();

    QDateEdit* AsDate = nullptr;
    QLineEdit* mFindParty = nullptr;
    QComboBox* mstation = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* mtotal1 = nullptr;
    QLineEdit* mtotal2 = nullptr;
    QLineEdit* mtotal3 = nullptr;
    QLineEdit* mtotal4 = nullptr;
    QPushButton* mprint = nullptr;
    QPushButton* mexit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(const QList<DueRow>& rows, int partyTwips);
    void placeTotals();  // each total box under its age column of the grid, as wide as it

    QWidget* totalsRow_ = nullptr;  // the strip under the grid that holds the total boxes
    QLabel* totalCaption_ = nullptr;
};

}  // namespace bahi
