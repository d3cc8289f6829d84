#pragma once
// The purchase register screen: a kind (date, supplier, product company or tax class), its
// selection and a period; "&Show" writes LEDGER.LOG and shows it in the screen's own preview,
// "&Print" sends the last text report written to the printer port.

#include "registers/screens/registerscreen.h"

namespace bahi {

class frmpurchaserepor : public RegisterScreen {
    Q_OBJECT
public:
    explicit frmpurchaserepor(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;  // "&Print"
};

}  // namespace bahi
