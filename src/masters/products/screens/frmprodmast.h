#pragma once
// "PRODUCT INSTALLATION": the products of one product company at a time, with tax class,
// category, unit, rates, opening stock and rate basis. The list below shows the chosen
// company's products and finds them by the start of their names. A product that a batch, bill
// or return line names cannot be deleted. The rate-basis box sets the run's RateBasis.

#include "common/screens/listmaster.h"
#include "common/screens/screenkit.h"
#include "masters/products/productmaster.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FieldChain;
class FindBox;

class frmProdmast : public ListMaster {
    Q_OBJECT
public:
    explicit frmProdmast(QWidget* parent = nullptr);

    void fillgrid() override;
    // The chosen company's products whose names begin with the find text (all when the find box
    // is empty or still shows "FIND PRODUCT"); the header row only when no company is chosen.
    void showDetails() override;
    bool Editshow(const QVariant& id) override;
    // After a save: name, rates and opening stock emptied, no tax class chosen; company, unit,
    // category and rate basis stay.
    void reset_form() override;
    // The Delete key in the list.
    void DeleteRow();
    // "...": the unit screen, then the units again with none chosen.
    void createUnit();

    QComboBox* cmbcomp;
    QFrame* framedit;
    QLineEdit* txtProdname;
    QComboBox* CboUnit;
    QPushButton* cmdCreateUnit;
    QComboBox* CboCategory;
    QComboBox* comtax;
    QLineEdit* txtpurrate;
    QLineEdit* txtsalerate;
    QLineEdit* txtopqty;
    QLineEdit* txtPacking;
    QLineEdit* txtwt;
    QComboBox* cboRateType;
    QPushButton* cmdok;
    QPushButton* cmdExit;
    QLineEdit* txtFind;
    QTableWidget* FlexRaw;

protected:
    std::optional<Refusal> checkEntry() override;
    bool saveEntry(const QVariant& editKey) override;

private:
    FieldWidgets<ProductField> fieldWidgets() const;

    FieldChain* chain_ = nullptr;
    FindBox* find_ = nullptr;
    bool findTouched_ = false;  // the find box has had the focus ("FIND PRODUCT" is gone)
};

}  // namespace bahi
