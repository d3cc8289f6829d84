#pragma once
// "Sales Man Installation": the salesmen, each a name. A click on the list picks a salesman for
// renaming; a double click deletes him after "Confirm ?". No Exit button: Esc in the name field
// closes the screen.

#include "common/screens/listmaster.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmsaleman : public ListMaster {
    Q_OBJECT
public:
    explicit frmsaleman(QWidget* parent = nullptr);

    void fillgrid() override;
    void showDetails() override;
    bool Editshow(const QVariant& id) override;
    void reset_form() override;
    // The double click: "Confirm ?" and the delete of the current row's salesman.
    void DeleteRow();

    QLineEdit* munit;
    QPushButton* btnok;
    QTableWidget* FlexRaw;

protected:
    bool saveEntry(const QVariant& editKey) override;
};

}  // namespace bahi
