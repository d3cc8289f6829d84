#pragma once
// The purchase register screen: a kind (date, supplier, product company or tax class), its
// selection and a period; "&Show" writes LEDGER.LOG and shows it in the screen's own preview,
// "&Print" sends the last text report written to the printer port.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

class frmpurchaserepor : public QDialog {
    Q_OBJECT
public:
    explicit frmpurchaserepor(QWidget* parent = nullptr);

    void cmbreporttype_Click();
    void CmdPrint_Click();  // "&Show"

    QComboBox* cmbreporttype = nullptr;
    QLabel* L1 = nullptr;
    QComboBox* cmbsel1 = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* CmdPrint = nullptr;  // "&Show"
    QPushButton* Command1 = nullptr;  // "&Print"
    QPushButton* cmdExit = nullptr;
    QPlainTextEdit* TxtDisplay = nullptr;
};

}  // namespace bahi
