#pragma once
// The sale register screen: a kind (date, party, tax class or product company), its selection
// and a period; "&Show" writes DosPt.txt and shows it in the screen's own preview, "&Print"
// sends the last text report written to the printer port.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

class frmSaleDos : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleDos(QWidget* parent = nullptr);

    void cmbreporttype_Click();
    void CmdPrint_Click();  // "&Show"
    void cmdShow_Click();   // "&Print"

    QComboBox* cmbreporttype = nullptr;
    QLabel* L1 = nullptr;
    QComboBox* cmbsel1 = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* CmdPrint = nullptr;  // "&Show"
    QPushButton* cmdShow = nullptr;   // "&Print"
    QPushButton* cmdExit = nullptr;
    QPlainTextEdit* TxtDisplay = nullptr;
};

}  // namespace bahi
