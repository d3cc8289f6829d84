#pragma once
// "Invoice": the invoices of a range of sale bills up to an as-on date, through the report
// template invoice.rpt. No menu path shows it; the dispatch reaches it by name.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace bahi {

class invoice : public QDialog {
    Q_OBJECT
public:
    explicit invoice(QWidget* parent = nullptr);

    void fillfrom();
    void fillto();
    void Command1_Click();

    QComboBox* mfrom;
    QComboBox* mto;
    QDateEdit* mDate;
    QPushButton* Command1;
    QPushButton* Command2;
};

}  // namespace bahi
