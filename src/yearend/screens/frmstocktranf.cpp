#include "yearend/screens/frmstocktranf.h"

#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"

#include <QApplication>
#include <QPushButton>

BAHI_REGISTER_SCREEN("frmStockTranf", bahi::frmStockTranf)

namespace bahi {

frmStockTranf::frmStockTranf(QWidget* parent)
    : YearTransferScreen({QStringLiteral("frmStockTranf"), QStringLiteral("STOCK TRANSFER"),
                          QStringLiteral("&Transfer"), QStringLiteral("&Cancel"), QStringLiteral("ProBar")},
                         parent) {
    ProBar = progressBar();
    connect(cmdTranf, &QPushButton::clicked, this, [this] {
        batchesLeft_.clear();
        runTransfer([this](const TransferProgress& p) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restore {
                ~Restore() { QApplication::restoreOverrideCursor(); }
            } restore;
            return transferStock(p, &batchesLeft_);
        });
    });
}

void frmStockTranf::transferred() {
    if (!batchesLeft_.isEmpty())
        msgBox(batchesLeftText(batchesLeft_), MsgButtons::Ok, MsgIcon::Information, kTransferTitle, this);
    msgBox(kStockTransferred, MsgButtons::Ok, MsgIcon::Information, kTransferTitle, this);
}

}  // namespace bahi
