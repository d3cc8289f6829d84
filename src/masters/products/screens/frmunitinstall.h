#pragma once
// "UNIT SETUP": the units with their multi factors. The unit field is also the find box of the
// list below it. A unit that a product names cannot be deleted.

#include "common/screens/listmaster.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmUnitInstall : public ListMaster {
    Q_OBJECT
public:
    explicit frmUnitInstall(QWidget* parent = nullptr);

    void fillgrid() override;
    // Every unit whose name begins with the unit field's text (all of them when it is empty).
    void showDetails() override;
    bool Editshow(const QVariant& id) override;
    // Empties the unit field only (the factor stays for the next unit).
    void reset_form() override;
    // Del in the list: "Confirm ?", then the in-use refusal, the delete, both fields emptied.
    void deleteCurrentRow();

    QLineEdit* munit;
    QLineEdit* mmf;
    QPushButton* btnok;
    QTableWidget* FlexRaw;

protected:
    bool saveEntry(const QVariant& editKey) override;
};

}  // namespace bahi
