#pragma once
// "CATEGORY INSTALL" / "STATION INSTALL": one screen for the code-and-description lists, the
// product categories and the stations. The caller names the list in MasterTable before opening
// it by the name "frmMaincategory"; a MasterTable that names neither list opens nothing and says
// why. Rows are added and renamed, never deleted ("To Delete Call Vendor").

#include "masters/products/codelists.h"
#include "masters/products/screens/descriptionmaster.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FindBox;

class frmMaincategory : public DescriptionMaster {
    Q_OBJECT
public:
    // The list is the one MasterTable names; the screen must not be made for any other value
    // (the registered factory refuses it).
    explicit frmMaincategory(QWidget* parent = nullptr);

    void fillgrid() override;
    void showDetails() override;
    bool Editshow(const QVariant& id) override;
    void reset_form() override;

    CodeList list() const { return list_; }

    QLabel* lblTitle;

protected:
    bool saveEntry(const QVariant& editKey) override;

private:
    void fillRows(const QList<CodeRow>& rows);

    CodeList list_ = CodeList::Category;
    FindBox* find_ = nullptr;
};

}  // namespace bahi
