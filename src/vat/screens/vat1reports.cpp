/*
 * The VAT report screen: a list of report types, a period and Show, Print and Exit above a
 * read-only preview of the report text. On opening it reads the company and data files, sets the
 * period to the financial year when one is found, and reads the VAT switches once. Show passes the
 * chosen type to writeVatReport, which writes "ledger.log" page by page, and then previews the
 * file at the font size the report list gives for that type. Each report builds a fresh VatRun
 * from the date fields, those switches and the register file's company. Print works only once the
 * preview holds text.
 */
#include "vat/screens/vat1reports.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/previewfont.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "platform/screens/screens.h"
#include "print/screens/pagedreport.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "vat/olderlists.h"
#include "vat/vatreports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

VAT1Reports::VAT1Reports(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VAT1Reports"));
    auto* Label3 = makeWidget<QLabel>(this, "Label3", QStringLiteral("VAT REPORTS"));
    QFont titleFont = Label3->font();
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    auto* frame = new QGroupBox(this);
    CboReportType = makeComboBox(frame, "CboReportType");
    mfrom = makeDateEdit(frame, "mfrom");
    mto = makeDateEdit(frame, "mto");
    cmdShow = makeWidget<QPushButton>(frame, "cmdShow", QStringLiteral("&Show"));
    CmdPrint = makeWidget<QPushButton>(frame, "CmdPrint", QStringLiteral("&Print"));
    cmdExit = makeWidget<QPushButton>(frame, "cmdExit", QStringLiteral("&Exit"));
    markLeaves(cmdExit);
    RtbDisplay = makeWidget<QPlainTextEdit>(frame, "RtbDisplay");
    RtbDisplay->setReadOnly(true);
    RtbDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    RtbDisplay->setFont(textPreviewFont());
    // Only the list, the dates and the buttons get this font; the preview keeps the report font
    // set above.
    const QFont verdana(QStringLiteral("Verdana"));
    for (QWidget* w : std::initializer_list<QWidget*>{CboReportType, mfrom, mto, cmdShow, CmdPrint, cmdExit})
        w->setFont(verdana);

    auto* top = new QGridLayout;
    top->addWidget(makeWidget<QLabel>(frame, "Label4", QStringLiteral("SELECT REPORT :")), 0, 0);
    top->addWidget(makeWidget<QLabel>(frame, "Label1", QStringLiteral("From :")), 0, 1);
    top->addWidget(makeWidget<QLabel>(frame, "Label2", QStringLiteral("To :")), 0, 2);
    top->addWidget(CboReportType, 1, 0);
    top->addWidget(mfrom, 1, 1);
    top->addWidget(mto, 1, 2);
    top->addWidget(cmdShow, 1, 3);
    top->addWidget(CmdPrint, 1, 4);
    top->addWidget(cmdExit, 1, 5);
    top->setColumnStretch(0, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    frameLayout->addWidget(RtbDisplay, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3, 0, Qt::AlignHCenter);
    layout->addWidget(frame, 1);
    resize(pixels(15000), pixels(9000));

    // Enter walks the choice, the period and Show; the screen sees Esc before its controls and
    // closes on it from every one of them.
    auto* chain = new FieldChain(this, {CboReportType, mfrom, mto, cmdShow});
    // Enter on the report list moves on to the dates only after a report is chosen; otherwise
    // reportChosen warns and keeps focus on the list.
    chain->setEnterCheck(CboReportType, [this] { return reportChosen(); });
    closeOnEsc(*this);
    setTabOrder(cmdShow, CmdPrint);
    setTabOrder(CmdPrint, cmdExit);
    noAutoDefaultUnder(this);
    // Enter on a focused button presses it, in place of any dialog default button.
    for (QPushButton* b : {cmdShow, CmdPrint, cmdExit}) pressOnEnter(b);
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // Load: the period is the run's financial year; the switches are read once.
    fillTaxReport();
    // Errors in loading are reported by runReportingErrors instead of leaving the constructor.
    // When rereadFinId fails, the dates keep the values makeDateEdit gave them.
    runReportingErrors(this, [&] {
        OpenCompInfo();
        OpenDataFile();
        if (rereadFinId()) {
            mfrom->setDate(finYearStart(finIdYear()));
            mto->setDate(finYearEnd(finIdYear()));
        }
        // The switches are read only here, so a switch changed while the screen is open takes
        // effect only after it is reopened.
        switches_ = readVatSwitches(dataFile());
    });
}

void VAT1Reports::fillTaxReport() {
    CboReportType->clear();
    // Each item's data is the report type; comboKey reads it back when Show dispatches.
    for (const VatReportEntry& e : vatReportList()) CboReportType->addItem(e.text, e.type);
    // No report starts selected, so Enter and Show both refuse until the user picks one.
    CboReportType->setCurrentIndex(-1);
}

bool VAT1Reports::reportChosen() {
    if (CboReportType->currentIndex() >= 0) return true;
    msgBox(QStringLiteral("Invalid Selection"), MsgButtons::Ok, MsgIcon::Information, QString(), this);
    CboReportType->setFocus(Qt::OtherFocusReason);
    return false;
}

void VAT1Reports::cmdShow_Click() {
    // Show can be clicked without passing through the list's Enter check, so it checks the choice
    // again.
    if (CboReportType->currentIndex() < 0) {
        msgBox(QStringLiteral("Invalid Report."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning..."),
               this);
        CboReportType->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The old preview is cleared first; if writing the file or reading it back fails,
    // previewReport returns and the preview stays empty.
    RtbDisplay->clear();
    // For example, choosing "Retail Summary" gives 9, which writeVatReport passes on to
    // RetailSaleSummary.
    const int type = comboKey(CboReportType);
    // The report goes to "ledger.log" page by page.
    writePagedReport(
        kVatReportFile, this, [&](PagedText& out) { writeVatReport(type, dataFile(), currentRun(), out); },
        [&](TextReportFile& report) { previewReport(report, vatPreviewSize(type)); });
    // Focus goes back to the list so the next report can be chosen at once.
    CboReportType->setFocus(Qt::OtherFocusReason);
}

// Built again on every report, so dates changed after opening count, and the company is read from
// the register file each time.
VatRun VAT1Reports::currentRun() const {
    VatRun run;
    run.from = mfrom->date();
    run.to = mto->date();
    run.switches = switches_;
    run.company = readVatCompany(registerFile());
    run.today = QDate::currentDate();
    return run;
}

// If build throws, runReportingErrors reports it and returns false, and "ledger.log" is neither
// rewritten nor shown.
void VAT1Reports::showInTextWindow(const std::function<QString(Database&, const VatRun&)>& build, double previewSize) {
    QString text;
    if (!runReportingErrors(this, [&] { text = build(dataFile(), currentRun()); })) return;
    TextReportFile report(kVatReportFile);
    report.write(text);
    showTextReport(report, this, previewSize);
}

void VAT1Reports::TaxPeriodSummary() {
    showInTextWindow(
        [](Database& data, const VatRun& run) {
            // The print type is read from the register file each time this report runs.
            return bahi::TaxPeriodSummary(data, run, GetPrintType(registerFile()));
        },
        7);
}

void VAT1Reports::PurchaseListForm24() { showInTextWindow(bahi::PurchaseListForm24, 7); }

void VAT1Reports::SaleBillList() { showInTextWindow(bahi::SaleBillList); }

void VAT1Reports::VatSaleListForm23() {
    showInTextWindow(bahi::VatSaleListForm23, 7);
    // After the VAT-23 list, focus moves to Print instead of staying on the list.
    CmdPrint->setFocus(Qt::OtherFocusReason);
}

// The file must close without error before it is read back; a failure shows the report's error
// text and returns.
void VAT1Reports::previewReport(TextReportFile& report, double previewSize) {
    if (!report.close()) {
        msgBox(report.errorText(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning..."), this);
        return;
    }
    QFile file(DosPrintFile);
    // A file that cannot be opened leaves the preview as cleared, with no message.
    if (!file.open(QIODevice::ReadOnly)) return;
    // The bytes are decoded as CP1252, and controlsForPreview prepares the printer controls for
    // display.
    RtbDisplay->setPlainText(controlsForPreview(fromCp1252(file.readAll())));
    RtbDisplay->setFont(textPreviewFont(previewSize));
}

void VAT1Reports::CmdPrint_Click() {
    // An empty preview, or one of only whitespace, prints nothing, so Print works only after a
    // Show that produced text.
    if (RtbDisplay->toPlainText().trimmed().isEmpty()) return;
    frmdosprint window(this);
    window.print_Click();
}

void VAT1Reports::cmdExit_Click() { close(); }

}  // namespace bahi

// Registers the screen under the name "VAT1Reports".
BAHI_REGISTER_SCREEN("VAT1Reports", bahi::VAT1Reports)
