#pragma once
// The change of the financial year of the run's company: lists the company's years and, on
// OK, switches the run to the chosen year and its data file. No menu path opens it; it is
// registered with the screen registry as "InstFyrSelection".

#include "shell/companychoice.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace bahi {

class InstFyrSelection : public QDialog {
    Q_OBJECT
public:
    explicit InstFyrSelection(QWidget* parent = nullptr);

    QListWidget* ListBox = nullptr;  // the years; item data FinID as a number
    QPushButton* btnok = nullptr;
    QPushButton* btncancel = nullptr;
    QList<int> YearSlnos;  // slno of the list's items, by position

private:
    void btnok_Click();

    QList<YearRow> years_;
};

}  // namespace bahi
