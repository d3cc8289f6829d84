#pragma once
// The day book screen: a period, and OK writes the day book of that period as ledger.txt and
// shows it in the text-print window. The screen stays open for another period.

#include <QDialog>

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

namespace bahi {

class frmDayBook : public QDialog {
    Q_OBJECT
public:
    explicit frmDayBook(QWidget* parent = nullptr);

    // "&OK": the rows of the period into TmpDayBook, then ledger.txt in the text-print window.
    void cmdok_Click();

    QLabel* Label1 = nullptr;  // "DAY BOOK"
    QFrame* Frame1 = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* cmdok = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace bahi
