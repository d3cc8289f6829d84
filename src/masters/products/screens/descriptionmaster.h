#pragma once
// DescriptionMaster: the list masters of descriptions (the sub-categories, and the categories
// and stations of frmMaincategory). Under the heading, "Description : " with Add and Exit,
// "Find :", the list (serial number, description, the hidden key in the third column) and
// "To Delete Call Vendor": rows are added and renamed, never deleted. The description and the
// find box take capitals as typed; Enter in the description goes to Add; Esc in the list returns
// to the description.
//
// A screen derived from it makes its own controls first (they come first in the tab order),
// then calls buildDescriptionParts(heading, firstRow) and adds its own rows above firstRow to
// the entry grid it returns.

#include "common/screens/listmaster.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class DescriptionMaster : public ListMaster {
    Q_OBJECT
public:
    QLineEdit* mDescr = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* Btnexit = nullptr;
    QLineEdit* txtFindDistt = nullptr;
    QTableWidget* FlexRaw = nullptr;

protected:
    using ListMaster::ListMaster;

    QGridLayout* buildDescriptionParts(QWidget* heading, int firstRow);
    // The load: the description emptied, add mode, then the screen's own filling.
    void loadDescriptions(const std::function<void()>& fill);
};

}  // namespace bahi
