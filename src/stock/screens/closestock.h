#pragma once
// The closing-stock valuation: the closing quantity of every product with its remembered rate
// and amount; a double click on a row opens its rate and amount for typing.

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
    void updaterateamt();
    void Flex_DblClick();
    void txtrate_KeyUp(int key);
    void txtAmt_KeyUp(int key);

    QTableWidget* Flex = nullptr;
    QLineEdit* txtrate = nullptr;
    QLineEdit* txtAmt = nullptr;
    QLabel* totclosing = nullptr;
    QPushButton* Btnexit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEditor(QLineEdit* editor, int column);
};

}  // namespace bahi
