#pragma once
// "INSTALL COMPANY": the product companies with name and alias. The company of the list's
// current row is the one shown and changed; a company that has products cannot be deleted.

#include "common/screens/listmaster.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmCompInstall : public ListMaster {
    Q_OBJECT
public:
    explicit frmCompInstall(QWidget* parent = nullptr);

    void fillgrid() override;
    void showDetails() override;
    bool Editshow(const QVariant& no) override;
    void reset_form() override;
    // Del in the list: the in-use refusal, "Confirm ?", the delete; then both fields emptied.
    void deleteCurrentRow();

    QLineEdit* mcompname;
    QLineEdit* malias;
    QPushButton* cmdinsert;
    QPushButton* cmdExit;
    QTableWidget* flexcomp;

protected:
    bool saveEntry(const QVariant& editKey) override;
};

}  // namespace bahi
