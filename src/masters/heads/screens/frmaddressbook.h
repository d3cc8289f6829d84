#pragma once
// "Address Book": the contact card of one party of groups 11 and 7, printed through the report
// template addressbook.rpt.

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bahi {

class frmaddressbook : public QDialog {
    Q_OBJECT
public:
    explicit frmaddressbook(QWidget* parent = nullptr);

    QComboBox* mpartyname;  // the parties; item data HeadCode
    QLineEdit* maddress;
    QLineEdit* mvillage;  // captioned "Mobile :"; shows Range
    QLineEdit* mcst;
    QLineEdit* mphoneoff;
    QLineEdit* mphoneresi;
    QLineEdit* mfax;
    QLineEdit* memail;
    QLineEdit* mstation;
    QPushButton* cmdok;
    QPushButton* mprint;
    ReportControl reportControl;  // the screen's report control; its pages are the last print's

    void fillparty();
    void disableall();

private:
    void showCard(int index);
    void printCard();
};

}  // namespace bahi
