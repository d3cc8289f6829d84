#pragma once
// The annexure of balances as on a date: the heads of a chosen group ("Group Wise") or the
// parties of a chosen station ("Station Wise", the mode it opens in), printed through
// annex.rpt with the net of the balances. No menu opens it; it is registered under its name.

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bahi {

class Annexture : public QDialog {
    Q_OBJECT
public:
    explicit Annexture(QWidget* parent = nullptr);

    QLabel* Label3;
    QLabel* Label1;
    QComboBox* macgrp;  // editable; item data the group's code in group mode
    QLabel* Label2;
    QDateEdit* mason;
    QRadioButton* OptLeg;
    QRadioButton* OptStn;
    QPushButton* btnok;
    QPushButton* Btnexit;
    ReportControl cr;

    void OptLeg_Click();
    void OptStn_Click();
    void fillacgrp();
    void btnok_Click();

private:
    void createqry();
    void createqty1();
};

}  // namespace bahi
