#pragma once
// The interest statement of one account head over a period, printed through interest.rpt.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace bahi {

class Interest : public QDialog {
    Q_OBJECT
public:
    explicit Interest(QWidget* parent = nullptr);

    void fillachead();
    void Command1_Click();  // "Ok": checks, calculates, prints

    QComboBox* machead = nullptr;
    QLineEdit* mrate = nullptr;
    QLineEdit* mgracedays = nullptr;
    QLineEdit* mdays = nullptr;
    QDateEdit* mfrom = nullptr;
    QDateEdit* mto = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace bahi
