#pragma once
// What the three year-end statements share: "As On :", the date, "Ok" and "Cancel". "Ok"
// builds the statement's rows and shows them through its template; the screen stays open for
// another date.

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace bahi {

class StatementScreen : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;
    QLabel* Label2 = nullptr;  // the heading, where the statement has one
    QDateEdit* mDate;
    QPushButton* Command1;
    QPushButton* Command2;
    ReportControl cr;

    void Command1_Click();

protected:
    StatementScreen(QWidget* parent, const QString& name, const QString& heading, const QString& ok,
                    const QString& cancel);
    // Builds the rows and sets the report control up.
    virtual void createqry() = 0;
    virtual bool selectsPrinter() const { return false; }
};

}  // namespace bahi
