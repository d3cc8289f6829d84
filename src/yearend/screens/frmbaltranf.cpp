/*
 * A year-transfer screen that carries balances forward. The shared YearTransferScreen builds it
 * from the object name, title, button captions, bar name and the balance-transfer right. This
 * screen adds the red notice and wires the transfer button to runTransfer with transferBalances on
 * the data file; transferred shows the success message.
 */
#include "yearend/screens/frmbaltranf.h"

#include "common/databasefiles.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

BAHI_REGISTER_SCREEN("frmBalTranf", bahi::frmBalTranf)

namespace bahi {

frmBalTranf::frmBalTranf(QWidget* parent)
    : YearTransferScreen({QStringLiteral("frmBalTranf"), QStringLiteral("BALANCE TRANSFER"), QStringLiteral("Transfer"),
                          QStringLiteral("Cancel"), QStringLiteral("ProgressBar1"), kNoBalanceTransferRight},
                         parent) {
    ProgressBar1 = progressBar();
    Label5 = makeWidget<QLabel>(this, "Label5", QStringLiteral("You have to Adjust Net Profit/Loss Manually"));
    Label5->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // The notice goes in row 3 of the base screen's grid, spanning both columns.
    static_cast<QGridLayout*>(layout())->addWidget(Label5, 3, 0, 1, 2);
    connect(cmdTranf, &QPushButton::clicked, this,
            [this] { runTransfer([](const TransferProgress& p) { return transferBalances(dataFile(), p); }); });
}

void frmBalTranf::transferred() {
    msgBox(kBalanceTransferred, MsgButtons::Ok, MsgIcon::Information, kTransferTitle, this);
}

}  // namespace bahi
