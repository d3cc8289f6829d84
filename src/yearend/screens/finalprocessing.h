#pragma once
// The closing-stock processing as on a date (yearend/closingstock.h). The date box may hold no
// date: its lowest date shows empty.

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace bahi {

class FinalProcessing : public QDialog {
    Q_OBJECT
public:
    explicit FinalProcessing(QWidget* parent = nullptr);

    // The processing as on the date box's date.
    void createqry();
    // Empties the date box (no date).
    void clearDate();

    QDateEdit* mdate;
    QPushButton* btnok;
    QPushButton* btncancel;

private:
    void btnok_Click();
};

}  // namespace bahi
