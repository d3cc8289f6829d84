#include "sales/screens/frmprintrange.h"

#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "print/textreport.h"
#include "sales/saleinvoice.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace bahi {

namespace {
const QString kWarning = QStringLiteral("Warning ...");
constexpr int kTwip = 15;

template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left / kTwip, top / kTwip, width / kTwip, height / kTwip);
    return widget;
}
}  // namespace

frmPrintRange::frmPrintRange(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(99, 136, 197));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    Label1 = place(new QLabel(QStringLiteral("PRINT RANGE"), this), "Label1", 1920, 0, 1740, 270);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    place(new QLabel(QStringLiteral("Sale Book :"), this), "Label4", 120, 480, 1200, 240)->setFont(bold);
    CboSaleBook = place(new QComboBox(this), "CboSaleBook", 1440, 480, 1815, 360);
    place(new QLabel(QStringLiteral("Start Vrno :"), this), "Label2", 120, 960, 1245, 240)->setFont(bold);
    txtStartVrno = place(new QLineEdit(this), "txtStartVrno", 1440, 960, 1215, 375);
    place(new QLabel(QStringLiteral("End Vrno :"), this), "Label3", 2880, 960, 1110, 240)->setFont(bold);
    txtEndVrno = place(new QLineEdit(this), "txtEndVrno", 3960, 960, 1215, 375);
    CmdPrint = place(new QPushButton(QStringLiteral("&Print"), this), "CmdPrint", 2040, 1560, 1335, 375);
    cmdCancel = place(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 3840, 1560, 1335, 375);
    CmdDetails = place(new QPushButton(QStringLiteral("&Details >>"), this), "CmdDetails", 120, 1560, 1335, 375);
    Label5 = place(new QLabel(QStringLiteral("Pending Vrno"), this), "Label5", 120, 2160, 1335, 255);
    ListPending = place(new QListWidget(this), "ListPending", 120, 2400, 5415, 3660);
    for (QPushButton* b : {CmdPrint, cmdCancel, CmdDetails}) {
        setBackColor(b, kButtonGrey);
        noAutoDefault(b);
        pressOnEnter(b);
    }
    useFocusBackColor({txtStartVrno, txtEndVrno});

    loadBook();
    CboSaleBook->setCurrentIndex(1);
    setFixedSize(5700 / kTwip, 2175 / kTwip);

    auto* chain = new FieldChain(this, {CboSaleBook, txtStartVrno, txtEndVrno, CmdPrint});
    chain->setEnterCheck(CboSaleBook, [this] {
        if (CboSaleBook->currentIndex() < 0) return false;
        SaleType = CboSaleBook->currentData().toInt();
        return true;
    });
    chain->setEnterCheck(txtStartVrno, [this] { return leadingNumber(txtStartVrno->text()) > 0; });
    chain->setEnterCheck(txtEndVrno, [this] { return leadingNumber(txtEndVrno->text()) > 0; });
    chain->setEscAction(txtStartVrno, [this] { reject(); });
    chain->setEscAction(txtEndVrno, [this] { reject(); });
    chain->setEnterAction(CmdPrint, [this] { runReportingErrors(this, [this] { CmdPrint_Click(); }); });

    connect(CmdPrint, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { CmdPrint_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdDetails, &QPushButton::clicked, this, [this] {
        setFixedSize(5700 / kTwip, 6360 / kTwip);
        runReportingErrors(this, [this] { fillPendingVrno(); });
    });
}

void frmPrintRange::loadBook() {
    CboSaleBook->clear();
    CboSaleBook->addItem(QStringLiteral("V.A.T Sale"), 1);
    CboSaleBook->addItem(QStringLiteral("Retail Sale"), 2);
}

void frmPrintRange::fillPendingVrno() {
    ListPending->clear();
    ListPending->addItems(pendingSaleBills(QDate::currentDate()));
}

void frmPrintRange::CmdPrint_Click() {
    const double start = leadingNumber(txtStartVrno->text());
    const double end = leadingNumber(txtEndVrno->text());
    if (CboSaleBook->currentIndex() < 0) {
        msgBox(QStringLiteral("Invalid Sale Book."), MsgButtons::Ok, MsgIcon::Critical, kWarning, this);
        CboSaleBook->setFocus();
        return;
    }
    SaleType = CboSaleBook->currentData().toInt();
    const SaveResult<> checked = checkSaleRange(SaleType, qint64(start), qint64(end));
    if (!checked) {
        msgBox(checked.message, MsgButtons::Ok, MsgIcon::Critical, kWarning, this);
        txtEndVrno->setFocus();
        return;
    }
    TextReportFile report(kRangePrintFile);
    QStringList skipped;
    writeSaleRange(SaleType, qint64(start), qint64(end), report, skipped);
    if (!skipped.isEmpty())
        msgBox(QStringLiteral("These bills could not be read and were left out:\n") + skipped.join(u'\n'),
               MsgButtons::Ok, MsgIcon::Warning, kWarning, this);
    showTextReport(report, this);
    accept();
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmPrintRange", bahi::frmPrintRange)
