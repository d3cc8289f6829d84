#pragma once
// "ADDRESS OF PARTY": asks for the first address line of the party PickedHeadCode names and
// writes it into the party's details when Enter is pressed.

#include <QDialog>

class QLineEdit;

namespace bahi {

class frmAddress : public QDialog {
    Q_OBJECT
public:
    explicit frmAddress(QWidget* parent = nullptr);

    QLineEdit* txtAddress;
};

}  // namespace bahi
