#pragma once
// "TAX SETUP": the tax classes in a list, with one entry panel that inserts a new class or,
// after a class was picked in the list, modifies that class. No class is ever deleted.
// Opened by the name "TaxSetup" (its table is TaxSetUp).

#include "common/screens/listmaster.h"
#include "common/screens/screenkit.h"
#include "masters/heads/taxclasses.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FieldChain;

class TaxSetupScreen : public ListMaster {
    Q_OBJECT
public:
    explicit TaxSetupScreen(QWidget* parent = nullptr);

    // Lays the list out: header row only.
    void fillgrid() override;
    // Refills the list from TaxSetUp, in the table's order.
    void showDetails() override;
    // Fills the three posting-head combos and the outside-state combo.
    void fillpost();
    // Loads one class into the fields and sets the OK caption to "&Modify"; false (nothing
    // changed) when no class has the id.
    bool Editshow(const QVariant& TaxId) override;
    // After a save: empty description and rate, no item chosen in the four combos.
    void reset_form() override;

    QLineEdit* mdesc;
    QLineEdit* mtaxrate;
    QComboBox* mpost;
    QComboBox* cmbSale;
    QComboBox* cmbPur;
    QComboBox* cmdOutSide;
    QPushButton* btnok;
    QTableWidget* FlexRaw;
    QLabel* lblDelete;  // "To Delete Call Vendor "

protected:
    std::optional<Refusal> checkEntry() override;
    FieldWidgets<TaxField> fieldWidgets() const;
    bool saveEntry(const QVariant& editKey) override;

private:
};

}  // namespace bahi
