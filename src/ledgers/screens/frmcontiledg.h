#pragma once
// "Continue Ledger Printing ": the ledgers of every party head of one group, one after the
// other, as one paged text (ledger.txt) shown in the text-print window.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace bahi {

class frmContiLedg : public QDialog {
    Q_OBJECT
public:
    explicit frmContiLedg(QWidget* parent = nullptr);

    void fillacgrp();
    void cmddostprint_Click();  // "&PRINT"

    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QComboBox* macgrp = nullptr;
    QPushButton* cmddostprint = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace bahi
