#pragma once
// The journal register screen: a period (and, hidden under the date boxes, a voucher-number
// range that only checks what is typed); "Win Print" prints journal.rpt, "Dos Print" the text
// register; in "Credit Details", "Cr Detail" lists the parties and its "Dos Print" writes the
// chosen party's credit lines.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace bahi {

class reportJournal : public QDialog {
    Q_OBJECT
public:
    explicit reportJournal(QWidget* parent = nullptr);

    void OKButton_Click();     // "Win Print"
    void cmddos_Click();       // "Dos Print" of the register
    void cmdcrdetail_Click();  // "Cr Detail"
    void cmdcrDos_Click();     // "Dos Print" of the party's credit lines

    QDateEdit* frdate = nullptr;
    QDateEdit* todate = nullptr;
    QLineEdit* fromNo = nullptr;
    QLineEdit* toNumber = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmddos = nullptr;
    QPushButton* cmdcrdetail = nullptr;
    QComboBox* cmbParty = nullptr;
    QPushButton* cmdcrDos = nullptr;
    QPushButton* CancelButton = nullptr;

protected:

private:
    void checkNumbers(QLineEdit* left);
};

}  // namespace bahi
