#include "registers/screens/frmsaledos.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "registers/saleregister.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

frmSaleDos::frmSaleDos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaleDos"));
    setWindowTitle(QString());
    paintBack(this, Qt::white);
    setFixedSize(pixels(11400), pixels(8100));

    auto* heading = makeWidget<QLabel>(this, "Label3", QStringLiteral("REPORT TYPE "));
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    heading->setFont(bold);
    placeAt(heading, 240, 120, 2400, 285);
    placeAt(makeWidget<QLabel>(this, "Label1", QStringLiteral(" REPORT TYPE")), 240, 540, 1500, 285);
    cmbreporttype = makeComboBox(this, "cmbreporttype");
    placeAt(cmbreporttype, 1800, 480, 2640, 315);
    L1 = makeWidget<QLabel>(this, "L1", QStringLiteral("SELECT 1"));
    placeAt(L1, 240, 1020, 1500, 285);
    cmbsel1 = makeComboBox(this, "cmbsel1");
    placeAt(cmbsel1, 1800, 960, 3600, 315);
    placeAt(makeWidget<QLabel>(this, "Label4", QStringLiteral("From :")), 5760, 540, 700, 285);
    dtFrom = makeDateEdit(this, "dtFrom");
    placeAt(dtFrom, 6480, 480, 1600, 345);
    placeAt(makeWidget<QLabel>(this, "Label5", QStringLiteral("To:")), 8280, 540, 500, 285);
    dtTo = makeDateEdit(this, "dtTo");
    placeAt(dtTo, 8760, 480, 1600, 345);
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("&Show"));
    placeAt(CmdPrint, 6480, 960, 1215, 375);
    cmdShow = makeWidget<QPushButton>(this, "cmdShow", QStringLiteral("&Print"));
    placeAt(cmdShow, 7800, 960, 1215, 375);
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("&Exit"));
    placeAt(cmdExit, 9120, 960, 1215, 375);
    TxtDisplay = makeRegisterPreview(this);
    placeAt(TxtDisplay, 120, 1560, 11160, 6360);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbreporttype, cmbsel1, L1, CmdPrint, cmdShow, cmdExit})
        w->setFont(QFont(QStringLiteral("Verdana")));
    chainRegisterKind(this, cmbreporttype, cmbsel1, CmdPrint);
    setTabOrder(cmbreporttype, cmbsel1);
    setTabOrder(cmbsel1, cmdShow);
    setTabOrder(cmdShow, CmdPrint);
    setTabOrder(CmdPrint, cmdExit);
    setTabOrder(cmdExit, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, TxtDisplay);
    noAutoDefaultUnder(this);
    L1->hide();
    cmbsel1->hide();

    connect(cmbreporttype, &QComboBox::activated, this, [this] { cmbreporttype_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    const QStringList kinds = {QStringLiteral("Date Wise"), QStringLiteral("Party Wise"), QStringLiteral("Tax Wise"),
                               QStringLiteral("Company Wise")};
    for (int i = 0; i < kinds.size(); ++i) cmbreporttype->addItem(kinds.at(i).toUpper(), i + 1);
    cmbreporttype->setCurrentIndex(-1);
    // The period is the whole financial year at every opening.
    openBooksYear(this, dtFrom, dtTo);
    cmbreporttype->setFocus();
}

void frmSaleDos::cmbreporttype_Click() {
    const auto kind = SaleRegisterKind(comboKey(cmbreporttype));
    if (kind == SaleRegisterKind::Date) {
        L1->hide();
        cmbsel1->hide();
        return;
    }
    ListEntries items;
    if (!runReportingErrors(this, [&] {
            if (kind == SaleRegisterKind::Party) items = saleRegisterParties(dataFile());
            if (kind == SaleRegisterKind::Tax) items = taxClassChoices(dataFile());
            if (kind == SaleRegisterKind::Company) items = productCompanyChoices(dataFile());
        }))
        return;
    fillCombo(*cmbsel1, items);
    L1->setText(kind == SaleRegisterKind::Party ? QStringLiteral("Party")
                : kind == SaleRegisterKind::Tax ? QStringLiteral("Tax")
                                                : QStringLiteral("Company"));
    L1->show();
    cmbsel1->show();
}

void frmSaleDos::CmdPrint_Click() {
    const int kind = comboKey(cmbreporttype);
    if (kind == 0) {
        msgBox(QStringLiteral("Invalid Report Type."), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        return;
    }
    const SaleRegisterRequest request{SaleRegisterKind(kind), dtFrom->date(), dtTo->date(), comboKey(cmbsel1),
                                      cmbsel1->currentText()};
    const bool chosen = cmbsel1->currentIndex() >= 0;
    BookText text;
    QString refusal;
    if (!runReportingErrors(this, [&] {
            const std::optional<FirmProfile> firm = firmProfile(registerFile(), Company_id);
            if (request.kind == SaleRegisterKind::Party && !chosen)
                refusal = QStringLiteral("Invalid Party Name.");
            else if (request.kind == SaleRegisterKind::Tax && !chosen)
                refusal = QStringLiteral("Invalid Type.");
            else if (request.kind == SaleRegisterKind::Company && !chosen)
                refusal = QStringLiteral("Invalid Company Name.");
            text = refusal.isEmpty() ? saleRegister(dataFile(), firm, CompanyName, request).text
                                     : saleRegisterHeading(firm, CompanyName, request.from, request.to);
        }))
        return;
    // The file holds the heading block when the run is refused, as the register leaves it.
    if (!writeBookText(kSaleRegisterFile, text, this)) return;
    if (!refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        return;
    }
    loadRegisterPreview(TxtDisplay);
}

void frmSaleDos::cmdShow_Click() { printLastTextReport(this); }

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmSaleDos", bahi::frmSaleDos)
