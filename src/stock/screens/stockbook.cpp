/*
 * Builds the stock reports menu: eight buttons in one column, each opening a report screen by its
 * registered name. The company-statement, item-wise and register buttons first set the global
 * StockReportMode, which the opened screen reads at load to choose what it builds, so the mode
 * must be set before openScreen. cmdstockdetail leaves the mode at whatever an earlier button set.
 */
#include "stock/screens/stockbook.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"

#include <QPushButton>

namespace bahi {

StockBook::StockBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockBook"));
    // rest is the inactive window colour. It is the normal back colour of every button except
    // cmdProductDateWise, which gets a fixed light blue.
    const QColor rest = palette().color(QPalette::Inactive, QPalette::Window);
    cmdCompStatement = makeWidget<QPushButton>(this, "cmdCompStatement", QStringLiteral("&Company Wise"));
    exit = makeWidget<QPushButton>(this, "exit", QStringLiteral("E&xit"));
    cmdProductDateWise = makeWidget<QPushButton>(this, "cmdProductDateWise", QStringLiteral("Product Wise"));
    cmdstockdetail = makeWidget<QPushButton>(this, "cmdstockdetail", QStringLiteral("Stock &Detail"));
    CmdStock = makeWidget<QPushButton>(this, "CmdStock", QStringLiteral("Stock &Valuation"));
    cmdProductRegister = makeWidget<QPushButton>(this, "cmdProductRegister", QStringLiteral("Product &Register"));
    cmdStockSummary = makeWidget<QPushButton>(this, "cmdStockSummary", QStringLiteral("Stock &Summary"));
    cmdCloseStock = makeWidget<QPushButton>(this, "cmdCloseStock", QStringLiteral("C&losing Stock Valuation"));
    // One column, 600 twips apart, with "E&xit" last.
    const QList<QPushButton*> column = {cmdCompStatement,   cmdProductDateWise, CmdStock,      cmdstockdetail,
                                        cmdProductRegister, cmdStockSummary,    cmdCloseStock, exit};
    // Button i sits 360 + i * 600 twips from the top, so with eight buttons the last is at 4560;
    // the dialog height is 360 + 8 * 600 + 120 = 5280 twips.
    for (int i = 0; i < column.size(); ++i) placeAt(column.at(i), 360, 360 + i * 600, 2775, 495);
    resize(pixels(3525), pixels(360 + int(column.size()) * 600 + 120));
    setBackColor(cmdProductDateWise, QColor(202, 225, 251));
    setBackColor(CmdStock, rest);
    useFocusBackColor({cmdCompStatement, cmdstockdetail, exit, cmdProductRegister, cmdStockSummary, cmdCloseStock},
                      rest);
    // The tab order differs from the column: after the company statement come Stock Valuation and
    // Product Wise, then Exit, and only then Stock Detail, the register, the summary and the
    // closing stock.
    setTabOrder(cmdCompStatement, CmdStock);
    setTabOrder(CmdStock, cmdProductDateWise);
    setTabOrder(cmdProductDateWise, exit);
    setTabOrder(exit, cmdstockdetail);
    setTabOrder(cmdstockdetail, cmdProductRegister);
    setTabOrder(cmdProductRegister, cmdStockSummary);
    setTabOrder(cmdStockSummary, cmdCloseStock);

    noAutoDefaultUnder(this);
    for (QPushButton* b : column) pressOnEnter(b);
    connect(cmdCompStatement, &QPushButton::clicked, this, [this] { cmdCompStatement_Click(); });
    connect(cmdProductDateWise, &QPushButton::clicked, this, [this] { cmdProductDateWise_Click(); });
    connect(CmdStock, &QPushButton::clicked, this, [this] { CmdStock_Click(); });
    connect(cmdstockdetail, &QPushButton::clicked, this, [this] { cmdstockdetail_Click(); });
    connect(cmdProductRegister, &QPushButton::clicked, this, [this] { cmdProductRegister_Click(); });
    connect(cmdStockSummary, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("StockGroupWise"), this); });
    connect(cmdCloseStock, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("CloseStock"), this); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts on the first button, so Enter acts on the company statement at once.
    cmdCompStatement->setFocus(Qt::OtherFocusReason);
}

void StockBook::cmdCompStatement_Click() {
    StockReportMode = 1;
    openScreen(QStringLiteral("StockItemWisedetail"), this);
}

void StockBook::cmdProductDateWise_Click() {
    StockReportMode = 2;
    openScreen(QStringLiteral("StockItemWise"), this);
}

void StockBook::CmdStock_Click() {
    StockReportMode = 3;
    openScreen(QStringLiteral("StockItemWise"), this);
}

// The register opens in whatever mode the last mode-setting button left in StockReportMode.
void StockBook::cmdstockdetail_Click() { openScreen(QStringLiteral("StockItemWise"), this); }

void StockBook::cmdProductRegister_Click() {
    // The statement screen builds the product-wise register in any mode but 1 and 2.
    StockReportMode = 3;
    openScreen(QStringLiteral("StockItemWisedetail"), this);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("StockBook", bahi::StockBook)
