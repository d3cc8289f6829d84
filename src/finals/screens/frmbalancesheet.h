#pragma once
// The balance sheet as on a date, through balsheet.rpt.

#include "finals/screens/statementscreen.h"

namespace bahi {

class frmBalanceSheet : public StatementScreen {
    Q_OBJECT
public:
    explicit frmBalanceSheet(QWidget* parent = nullptr);

protected:
    void createqry() override;
    bool selectsPrinter() const override { return true; }
};

}  // namespace bahi
