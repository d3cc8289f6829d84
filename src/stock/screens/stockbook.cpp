#include "stock/screens/stockbook.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"

#include <QPushButton>

namespace bahi {

StockBook::StockBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockBook"));
    const QColor rest = palette().color(QPalette::Inactive, QPalette::Window);
    cmdCompStatement = makeWidget<QPushButton>(this, "cmdCompStatement", QStringLiteral("&Company Wise"));
    exit = makeWidget<QPushButton>(this, "exit", QStringLiteral("E&xit"));
    cmdProductDateWise = makeWidget<QPushButton>(this, "cmdProductDateWise", QStringLiteral("Product Wise"));
    cmdstockdetail = makeWidget<QPushButton>(this, "cmdstockdetail", QStringLiteral("Stock &Detail"));
    CmdStock = makeWidget<QPushButton>(this, "CmdStock", QStringLiteral("Stock &Valuation"));
    placeAt(cmdCompStatement, 360, 360, 2775, 495);
    placeAt(exit, 360, 960, 2775, 495);
    placeAt(cmdProductDateWise, 360, 960, 2775, 495);
    placeAt(cmdstockdetail, 360, 1920, 2775, 495);
    placeAt(CmdStock, 360, 2760, 2775, 495);
    resize(pixels(3525), pixels(1575));
    setBackColor(cmdProductDateWise, QColor(202, 225, 251));
    setBackColor(CmdStock, rest);
    useFocusBackColor({cmdCompStatement, cmdstockdetail, exit}, rest);
    for (QPushButton* hidden : {cmdProductDateWise, cmdstockdetail, CmdStock}) hidden->hide();
    setTabOrder(cmdCompStatement, exit);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {cmdCompStatement, exit, cmdProductDateWise, cmdstockdetail, CmdStock}) pressOnEnter(b);
    connect(cmdCompStatement, &QPushButton::clicked, this, [this] { cmdCompStatement_Click(); });
    connect(cmdProductDateWise, &QPushButton::clicked, this, [this] { cmdProductDateWise_Click(); });
    connect(CmdStock, &QPushButton::clicked, this, [this] { CmdStock_Click(); });
    connect(cmdstockdetail, &QPushButton::clicked, this, [this] { cmdstockdetail_Click(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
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

void StockBook::cmdstockdetail_Click() { openScreen(QStringLiteral("StockItemWise"), this); }

}  // namespace bahi

BAHI_REGISTER_SCREEN("StockBook", bahi::StockBook)
