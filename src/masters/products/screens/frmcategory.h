#pragma once
// "Sub Category  Master": the sub-categories of products, each under a main category. Choosing a
// main category lists its sub-categories; the find box lists those whose description begins
// with its text. Sub-categories are added and changed, never deleted ("To Delete Call Vendor").

#include "masters/products/screens/descriptionmaster.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FindBox;

class frmcategory : public DescriptionMaster {
    Q_OBJECT
public:
    explicit frmcategory(QWidget* parent = nullptr);

    void fillMainCate();
    void fillgrid() override;
    // Every sub-category whose main category exists, with that main category.
    void showDetails() override;
    // The sub-categories of the chosen main category; the "Main Cate" column hides for good.
    void showdetail();
    bool Editshow(const QVariant& id) override;
    // "......": the code-and-description master on the list MasterTable names, then the main
    // categories again (none chosen).
    void openMainCategories();

    QComboBox* cbostate;
    QPushButton* cmddist;

protected:
    bool saveEntry(const QVariant& editKey) override;
    void okClicked() override;

private:
    FindBox* find_ = nullptr;
};

}  // namespace bahi
