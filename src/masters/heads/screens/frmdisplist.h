#pragma once
// The account-list selection: the account groups by name, narrowed as the start of a name is
// typed; the chosen group's heads open in FormAccounts (through SelectedId).

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace bahi {

class frmdisplist : public QDialog {
    Q_OBJECT
public:
    explicit frmdisplist(QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* txtComp;
    QListWidget* listComp;

private:
    // The list's first name takes the focus (nothing when the list is empty).
    void enterList();
    void search();
    void chooseSelected();
};

}  // namespace bahi
