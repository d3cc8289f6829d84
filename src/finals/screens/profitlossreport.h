#pragma once
// The profit and loss account as on a date, through profitact.rpt.

#include "finals/screens/statementscreen.h"

namespace bahi {

class ProfitLossReport : public StatementScreen {
    Q_OBJECT
public:
    explicit ProfitLossReport(QWidget* parent = nullptr);

protected:
    void createqry() override;
};

}  // namespace bahi
