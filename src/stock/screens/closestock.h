#pragma once
// The closing-stock valuation: the closing quantity of every product with its remembered rate
// and amount; a double click on a row opens its rate and amount for typing. The two editors act
// only while they are shown and write only to the row they were opened for; the grid itself
// takes no key of its own.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class CloseStock : public QDialog {
    Q_OBJECT
public:
    explicit CloseStock(QWidget* parent = nullptr);

    void fillgrid();
    void placesumclose();
    void updaterateamt();  // saves the rate and amount of the row being edited
    void Flex_DblClick();
    void txtrate_KeyUp(int key);
    void txtAmt_KeyUp(int key);

    QTableWidget* Flex = nullptr;
    QLineEdit* txtrate = nullptr;
    QLineEdit* txtAmt = nullptr;
    QLabel* totclosing = nullptr;
    QPushButton* Btnexit = nullptr;

protected:

private:
    void placeEditor(QLineEdit* editor, int column);
    // After an editor is closed: the keyboard goes to the other editor while it is open, else
    // back to the grid.
    void focusAfterEditing(QLineEdit* other);
    // The row the editors were opened for (-1 before the first double click).
    int editRow_ = -1;
};

}  // namespace bahi
