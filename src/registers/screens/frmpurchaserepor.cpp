#include "registers/screens/frmpurchaserepor.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "registers/purchaseregister.h"
#include "registers/saleregister.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

frmpurchaserepor::frmpurchaserepor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmpurchaserepor"));
    setWindowTitle(QString());
    setFixedSize(pixels(11400), pixels(8100));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(9.75);

    auto* title = makeWidget<QLabel>(this, "Label3", QStringLiteral("PURCHASE REPORTS "));
    QFont big(QStringLiteral("Verdana"));
    big.setPointSizeF(15.75);
    big.setBold(true);
    title->setFont(big);
    placeAt(title, 3600, 60, 4200, 420);
    placeAt(makeWidget<QLabel>(this, "Label2", QStringLiteral("REPORT TYPE :")), 120, 600, 1560, 285);
    cmbreporttype = makeComboBox(this, "cmbreporttype");
    placeAt(cmbreporttype, 1680, 540, 2640, 315);
    placeAt(makeWidget<QLabel>(this, "Label6", QStringLiteral("From Date :")), 4560, 600, 1300, 285);
    dtFrom = makeDateEdit(this, "dtFrom");
    placeAt(dtFrom, 5880, 540, 1600, 345);
    placeAt(makeWidget<QLabel>(this, "Label7", QStringLiteral("To :")), 7680, 600, 500, 285);
    dtTo = makeDateEdit(this, "dtTo");
    placeAt(dtTo, 8280, 540, 1600, 345);
    L1 = makeWidget<QLabel>(this, "L1", QStringLiteral("SELECT 1"));
    placeAt(L1, 120, 1080, 1560, 285);
    cmbsel1 = makeComboBox(this, "cmbsel1");
    placeAt(cmbsel1, 1680, 1020, 3600, 315);
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("&Show"));
    placeAt(CmdPrint, 6480, 1000, 1215, 375);
    Command1 = makeWidget<QPushButton>(this, "Command1", QStringLiteral("&Print"));
    placeAt(Command1, 7800, 1000, 1215, 375);
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("&Exit"));
    placeAt(cmdExit, 9120, 1000, 1215, 375);
    TxtDisplay = makeRegisterPreview(this, 9.75);
    placeAt(TxtDisplay, 120, 1560, 11160, 6360);
    for (QWidget* w : findChildren<QWidget*>())
        if (w != TxtDisplay && w != title) w->setFont(verdana);
    QFont bold = verdana;
    bold.setBold(true);
    for (QPushButton* b : {CmdPrint, Command1, cmdExit}) b->setFont(bold);
    noAutoDefaultUnder(this);
    L1->hide();
    cmbsel1->hide();

    connect(cmbreporttype, &QComboBox::activated, this, [this] { cmbreporttype_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { printLastTextReport(this); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    chainRegisterKind(this, cmbreporttype, cmbsel1, CmdPrint);
    // Tab keeps the order of the screen: the period before the selection.
    setTabOrder(cmbreporttype, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, cmbsel1);

    const QStringList kinds = {QStringLiteral("Date Wise"), QStringLiteral("Party Wise"),
                               QStringLiteral("Company Wise"), QStringLiteral("Tax Wise")};
    for (int i = 0; i < kinds.size(); ++i) cmbreporttype->addItem(kinds.at(i), i + 1);
    cmbreporttype->setCurrentIndex(-1);
    openBooksYear(this, dtFrom, dtTo);
    cmbreporttype->setFocus();
}

void frmpurchaserepor::cmbreporttype_Click() {
    const auto kind = PurchaseRegisterKind(comboKey(cmbreporttype));
    if (kind == PurchaseRegisterKind::Date) {
        L1->hide();
        cmbsel1->hide();
        return;
    }
    ListEntries items;
    if (!runReportingErrors(this, [&] {
            if (kind == PurchaseRegisterKind::Party) items = purchaseRegisterParties(dataFile());
            if (kind == PurchaseRegisterKind::Company) items = purchaseCompanyChoices(dataFile());
            if (kind == PurchaseRegisterKind::Tax) items = taxClassChoices(dataFile());
        }))
        return;
    fillCombo(*cmbsel1, items);
    L1->setText(kind == PurchaseRegisterKind::Party     ? QStringLiteral("Select Party")
                : kind == PurchaseRegisterKind::Company ? QStringLiteral("Company")
                                                        : QStringLiteral("Tax"));
    L1->show();
    cmbsel1->show();
}

void frmpurchaserepor::CmdPrint_Click() {
    const int kind = comboKey(cmbreporttype);
    if (kind == 0) {
        msgBox(QStringLiteral("Invalid Report Type."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."),
               this);
        return;
    }
    const PurchaseRegisterRequest request{PurchaseRegisterKind(kind), dtFrom->date(), dtTo->date(), comboKey(cmbsel1),
                                          cmbsel1->currentText()};
    QString refusal;
    if (request.kind != PurchaseRegisterKind::Date && cmbsel1->currentIndex() < 0)
        refusal = request.kind == PurchaseRegisterKind::Party     ? QStringLiteral("Invalid Party Name.")
                  : request.kind == PurchaseRegisterKind::Company ? QStringLiteral("Invalid Company Name.")
                                                                  : QStringLiteral("Invalid Tax Name.");
    BookText text;
    if (!runReportingErrors(this, [&] {
            const std::optional<FirmProfile> firm = firmProfile(registerFile(), Company_id);
            text = refusal.isEmpty() ? purchaseRegister(dataFile(), firm, CompanyName, request).text
                                     : purchaseRegisterHeader(firm, CompanyName, request.from, request.to);
        }))
        return;
    // The file holds the page header when the run is refused.
    if (!writeBookText(kPurchaseRegisterFile, text, this)) return;
    if (!refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
        cmbsel1->setFocus();
        return;
    }
    loadRegisterPreview(TxtDisplay);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurchaserepor", bahi::frmpurchaserepor)
