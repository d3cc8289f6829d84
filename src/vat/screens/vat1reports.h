#pragma once
// The VAT report screen "VAT REPORTS": the user picks a statutory VAT statement and a period;
// Show writes it into "ledger.log" and previews it, Print sends that file to the printer port.

#include "vat/vattext.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

class VAT1Reports : public QDialog {
    Q_OBJECT
public:
    explicit VAT1Reports(QWidget* parent = nullptr);

    void cmdShow_Click();
    void CmdPrint_Click();
    void cmdExit_Click();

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
    void CboReportType_Enter();
    // Writes the text into "ledger.log" and previews that file; a failure to write is told
    // and leaves the preview empty.
    void showReportText(const QString& text, double previewSize);
    VatSwitches switches_;
};

}  // namespace bahi
