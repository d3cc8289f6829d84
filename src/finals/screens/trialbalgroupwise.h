#pragma once
// The printed trial balance as on a date, in group order (the groups numbered 1, 2, 3, ...,
// through trialgrp.rpt) or in alphabetical order of the heads with their destinations (through
// trialalpha.rpt), as the chooser's flag TrialGroupWise says. Its text print "gpdetail.txt"
// sits behind a button that stays hidden.

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace bahi {

class TrialBalGroupWise : public QDialog {
    Q_OBJECT
public:
    explicit TrialBalGroupWise(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QDateEdit* mto;
    QPushButton* btnok;
    QPushButton* mdosprint;  // created hidden
    QPushButton* btncancel;
    ReportControl cr;

    void btnok_Click();
    void mdosprint_Click();

private:
    void createqry();
};

}  // namespace bahi
