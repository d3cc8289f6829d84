#pragma once
// The head index: the user chooses an account group and the index of its heads is printed
// through the report template acindex.rpt, as on the last day of the financial year. No menu
// button opens it; it is registered under its name.

#include "print/screens/reportcontrol.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QPushButton;

namespace bahi {

class AcHdIndex : public QDialog {
    Q_OBJECT
public:
    explicit AcHdIndex(QWidget* parent = nullptr);

    QComboBox* macgrp;  // the groups; item data GpCode
    QPushButton* btnok;
    QPushButton* Btnexit;
    ReportControl reportControl;  // the screen's report control; its pages are the last print's

    // The as-on date worked out when the screen loaded.
    QDate asOnDate() const { return asOn_; }

    void fillacgrp();

private:
    void createqry();
    void printIndex();
    QDate asOn_;
};

}  // namespace bahi
