#pragma once
// The sale register screen: a kind (date, party, tax class or product company), its selection
// and a period; "&Show" writes DosPt.txt and shows it in the screen's own preview, "&Print"
// sends the last text report written to the printer port.

#include "registers/screens/registerscreen.h"

namespace bahi {

class frmSaleDos : public RegisterScreen {
    Q_OBJECT
public:
    explicit frmSaleDos(QWidget* parent = nullptr);

    QPushButton* cmdShow = nullptr;  // "&Print"
};

}  // namespace bahi
