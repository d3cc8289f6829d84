#pragma once
// "CATEGORY ": the product categories by number and name, the name field also the find box of
// the list. A category that a product names cannot be deleted.

#include "common/screens/listmaster.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmCate : public ListMaster {
    Q_OBJECT
public:
    explicit frmCate(QWidget* parent = nullptr);

    void fillgrid() override;
    // The categories whose names begin with the name field's text (all when it is empty).
    void showDetails() override;
    bool Editshow(const QVariant& id) override;
    void reset_form() override;
    // Del in the list: the in-use refusal, "Confirm ?", the delete; then the field emptied.
    void DeleteRow();

    QLineEdit* munit;
    QPushButton* btnok;
    QPushButton* cmdExit;
    QTableWidget* FlexRaw;

protected:
    bool saveEntry(const QVariant& editKey) override;
};

}  // namespace bahi
