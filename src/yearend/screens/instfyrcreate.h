#pragma once
// The new financial year: the user chooses the From year (To follows as the year after it) and
// Create makes and registers the year's data file (yearend/newyear.h).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace bahi {

class InstFyrCreate : public QDialog {
    Q_OBJECT
public:
    explicit InstFyrCreate(QWidget* parent = nullptr);

    // Both year lists: 2000 to the current year + 1.
    void fillYear();

    QComboBox* mfrom;
    QComboBox* mto;
    QPushButton* btncreate;
    QPushButton* Command1;

private:
    void mfrom_Click();
    void btncreate_Click();
};

}  // namespace bahi
