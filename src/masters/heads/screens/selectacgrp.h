#pragma once
// "New Account Head Creation": creates a head with its party details in one step, from the
// account-head picker. On Ok the new name goes back to the picker in SearchText.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bahi {

class FieldChain;

class SelectAcGrp : public QDialog {
    Q_OBJECT
public:
    explicit SelectAcGrp(QWidget* parent = nullptr);

    // The dialog's fillers, called by its load.
    void fillaccgrp();
    void fillVATType();
    void fillbazaar();

    QLineEdit* machd;
    QComboBox* CboStation;
    QLineEdit* txtadd1;
    QLineEdit* txtadd2;
    QComboBox* cmbbazaar;
    QComboBox* macgrp;
    QComboBox* CboVATType;
    QLineEdit* txtTin;
    QPushButton* btnok;
    QPushButton* btncancel;

    // The code of the head created by Ok; 0 until then.
    qint64 NewHeadCode = 0;

protected:

private:
    void okClicked();

    FieldChain* chain_ = nullptr;
};

}  // namespace bahi
