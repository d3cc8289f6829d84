/*
 * Builds the "PRINT RANGE" dialog with controls placed at fixed twip positions; it asks for a sale
 * book and a start and end voucher number and prints that run into the range report. The sale
 * book's item key becomes SaleType, both when Enter leaves the combo and again when printing
 * starts. Printing first checks the whole run with checkSaleRange, then writes it with
 * writeSaleRange, warns about any bills that could not be read, shows the report and closes the
 * dialog as accepted. The details button makes the window taller to reveal today's pending bills.
 */
#include "sales/screens/frmprintrange.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "sales/saleinvoice.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace bahi {

namespace {
const QString kWarning = QStringLiteral("Warning ...");

// A new control with its object name, placed in twips.
template <typename Widget, typename... Args>
Widget* placed(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args) {
    auto* widget = makeWidget<Widget>(parent, name, std::forward<Args>(args)...);
    placeAt(widget, left, top, width, height);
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
    Label1 = placed<QLabel>(this, "Label1", 1920, 0, 1740, 270, QStringLiteral("PRINT RANGE"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    placed<QLabel>(this, "Label4", 120, 480, 1200, 240, QStringLiteral("Sale Book :"))->setFont(bold);
    CboSaleBook = makeComboBox(this, "CboSaleBook");
    placeAt(CboSaleBook, 1440, 480, 1815, 360);
    placed<QLabel>(this, "Label2", 120, 960, 1245, 240, QStringLiteral("Start Vrno :"))->setFont(bold);
    txtStartVrno = placed<QLineEdit>(this, "txtStartVrno", 1440, 960, 1215, 375);
    placed<QLabel>(this, "Label3", 2880, 960, 1110, 240, QStringLiteral("End Vrno :"))->setFont(bold);
    txtEndVrno = placed<QLineEdit>(this, "txtEndVrno", 3960, 960, 1215, 375);
    CmdPrint = placed<QPushButton>(this, "CmdPrint", 2040, 1560, 1335, 375, QStringLiteral("&Print"));
    cmdCancel = placed<QPushButton>(this, "cmdCancel", 3840, 1560, 1335, 375, QStringLiteral("&Cancel"));
    CmdDetails = placed<QPushButton>(this, "CmdDetails", 120, 1560, 1335, 375, QStringLiteral("&Details >>"));
    Label5 = placed<QLabel>(this, "Label5", 120, 2160, 1335, 255, QStringLiteral("Pending Vrno"));
    ListPending = placed<QListWidget>(this, "ListPending", 120, 2400, 5415, 3660);
    for (QPushButton* b : {CmdPrint, cmdCancel, CmdDetails}) {
        setBackColor(b, kButtonGrey);
        noAutoDefault(b);
        pressOnEnter(b);
    }
    useFocusBackColor({txtStartVrno, txtEndVrno});

    loadBook();
    // Index 1 is "Retail Sale" (key 2), so the dialog opens on the retail book.
    CboSaleBook->setCurrentIndex(1);
    // The pending list lies below the screen's lower edge until "&Details >>": hidden, so that Tab
    // never takes the keyboard there out of sight.
    setFixedSize(pixels(5700), pixels(2175));
    Label5->hide();
    ListPending->hide();

    auto* chain = new FieldChain(this, {CboSaleBook, txtStartVrno, txtEndVrno, CmdPrint});
    // Enter on the book does not move on while nothing is chosen; otherwise it stores the book's
    // key (1 VAT, 2 retail) in SaleType.
    chain->setEnterCheck(CboSaleBook, [this] {
        if (CboSaleBook->currentIndex() < 0) return false;
        SaleType = int(comboKey(CboSaleBook));
        return true;
    });
    // Enter moves on from either number only when leadingNumber reads it as above zero; a click on
    // Print does not pass through these checks.
    chain->setEnterCheck(txtStartVrno, [this] { return leadingNumber(txtStartVrno->text()) > 0; });
    chain->setEnterCheck(txtEndVrno, [this] { return leadingNumber(txtEndVrno->text()) > 0; });
    // Enter on Print and a click on it take the same path, with any error reported through
    // runReportingErrors.
    chain->setEnterAction(CmdPrint, [this] { runReportingErrors(this, [this] { CmdPrint_Click(); }); });

    connect(CmdPrint, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { CmdPrint_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    closeOnEsc(*this);  // the screen sees Esc before its fields: it closes from all of them
    connect(CmdDetails, &QPushButton::clicked, this, [this] {
        setFixedSize(pixels(5700), pixels(6360));
        Label5->show();
        ListPending->show();
        // The list is filled again on each press, so a bill printed since the last press drops out
        // of it.
        runReportingErrors(this, [this] { fillPendingVrno(); });
    });
}

// The item data are the sale-type keys that comboKey reads back: 1 for V.A.T, 2 for retail.
void frmPrintRange::loadBook() {
    CboSaleBook->clear();
    CboSaleBook->addItem(QStringLiteral("V.A.T Sale"), 1);
    CboSaleBook->addItem(QStringLiteral("Retail Sale"), 2);
}

void frmPrintRange::fillPendingVrno() {
    ListPending->clear();
    // Lists the unprinted bills of both sale types for today's date, read from the clock when the
    // list is filled.
    ListPending->addItems(pendingSaleBills(dataFile(), QDate::currentDate()));
}

void frmPrintRange::CmdPrint_Click() {
    // Both numbers are doubles here and are cast to qint64 below, which drops any fraction.
    const double start = leadingNumber(txtStartVrno->text());
    const double end = leadingNumber(txtEndVrno->text());
    // A click can arrive without the book's Enter check having run, so the choice is checked again
    // here.
    if (CboSaleBook->currentIndex() < 0) {
        msgBox(QStringLiteral("Invalid Sale Book."), MsgButtons::Ok, MsgIcon::Critical, kWarning, this);
        CboSaleBook->setFocus();
        return;
    }
    SaleType = int(comboKey(CboSaleBook));
    // A refused run shows its message with the focus on the end number and prints nothing; an
    // empty run (start above end) is not refused.
    if (!acceptOrShow(checkSaleRange(dataFile(), SaleType, qint64(start), qint64(end)), this, txtEndVrno)) return;
    TextReportFile report(kRangePrintFile);
    QStringList skipped;
    // Unreadable bills are left out and their messages collected in skipped; the other bills are
    // still written.
    writeSaleRange(dataFile(), SaleType, qint64(start), qint64(end), report, skipped);
    // All skipped bills are named in one warning, and the report is still shown afterwards.
    if (!skipped.isEmpty())
        msgBox(QStringLiteral("These bills could not be read and were left out:\n") + skipped.join(u'\n'),
               MsgButtons::Ok, MsgIcon::Warning, kWarning, this);
    showTextReport(report, this);
    // The dialog closes as accepted once the report window returns, whatever that call returned.
    accept();
}

}  // namespace bahi

// Registers the dialog under its name so that it can be opened by that name.
BAHI_REGISTER_SCREEN("frmPrintRange", bahi::frmPrintRange)
