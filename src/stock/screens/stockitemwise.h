#pragma once
// "Item Wise Details": one product's stock day by day over a period, printed through
// stkdtl.rpt ("&Winprint") or as text in "DosPt.txt" ("&Dosprint").

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace bahi {

class StockItemWise : public QDialog {
    Q_OBJECT
public:
    explicit StockItemWise(QWidget* parent = nullptr);

    void btndetail_Click();  // "&Winprint"
    void cmddos_Click();     // "&Dosprint"

    QDateEdit* mfrom = nullptr;
    QDateEdit* mto = nullptr;
    QComboBox* mitemname = nullptr;
    QPushButton* btndetail = nullptr;
    QPushButton* cmddos = nullptr;
    QPushButton* btnclose = nullptr;

private:
    bool productChosen();
    void createqry();
};

}  // namespace bahi
