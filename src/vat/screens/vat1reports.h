#pragma once
// The VAT report screen "VAT REPORTS": the user picks a statutory VAT statement and a period;
// Show writes it into "ledger.log" and previews it, Print sends that file to the printer port.

#include "vat/vattext.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

class Database;
class TextReportFile;

class VAT1Reports : public QDialog {
    Q_OBJECT
public:
    explicit VAT1Reports(QWidget* parent = nullptr);

    void cmdShow_Click();
    void CmdPrint_Click();
    void cmdExit_Click();

    // The older statements, which no item of the list runs: each writes "ledger.log" and shows
    // it in the text-print window.
    void TaxPeriodSummary();
    void PurchaseListForm24();
    void SaleBillList();
    void VatSaleListForm23();

    // The switches read when the screen opened.
    VatSwitches switches() const { return switches_; }

    QComboBox* CboReportType = nullptr;
    QDateEdit* mfrom = nullptr;
    QDateEdit* mto = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPlainTextEdit* RtbDisplay = nullptr;

private:
    void fillTaxReport();
    // Enter in the report list: a report must be chosen first.
    bool reportChosen();
    // Previews the report written into "ledger.log"; a failure to write it is told and leaves
    // the preview empty.
    void previewReport(TextReportFile& report, double previewSize);
    // The run of the screen's period, switches and company.
    VatRun currentRun() const;
    // Writes an older statement's text and shows it in the text-print window.
    // Shows the report in the text-print window, its preview at the size the report gives.
    void showInTextWindow(const std::function<QString(Database&, const VatRun&)>& build, double previewSize = 8.25);
    VatSwitches switches_;
};

}  // namespace bahi
