#pragma once
// The trading account as on a date, through tradeact.rpt.

#include "finals/screens/statementscreen.h"

namespace bahi {

class TradingReport : public StatementScreen {
    Q_OBJECT
public:
    explicit TradingReport(QWidget* parent = nullptr);

protected:
    void createqry() override;
};

}  // namespace bahi
