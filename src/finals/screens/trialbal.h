#pragma once
// The trial-balance chooser: the detailed trial balance, the group-wise one on screen, and the
// printed one in group order or in alphabetical order of the heads. No menu opens it; it is
// registered under its name.

#include <QDialog>

class QPushButton;

namespace bahi {

class TrialBal : public QDialog {
    Q_OBJECT
public:
    explicit TrialBal(QWidget* parent = nullptr);

    QPushButton* detail;
    QPushButton* frmsummary;
    QPushButton* group;
    QPushButton* alphabetical;
    QPushButton* exit;

    void detail_Click();
    void frmsummary_Click();
    void group_Click();
    void alphabetical_Click();
};

}  // namespace bahi
