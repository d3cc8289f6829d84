/*
 * Lets the user pick a first and a last sale bill number and an as-on date, then prepares the
 * invoice query over that range and fills a report control with the invoice template, the data
 * file and the company name. The constructor fills both number boxes from the sale numbers of
 * DataDb, and the Ok click reads them back; a range that yields no rows stops at a warning.
 */
#include "sales/screens/invoice.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "print/screens/reportcontrol.h"
#include "sales/invoicequery.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace bahi {

invoice::invoice(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("invoice"));
    setWindowTitle(QStringLiteral("Invoice"));
    auto* form = new QFormLayout(this);
    mfrom = makeComboBox(this, "mfrom");
    mto = makeComboBox(this, "mto");
    mDate = makeDateEdit(this, "mDate");
    mDate->setDate(QDate::currentDate());
    form->addRow(QStringLiteral("Inv. From :"), mfrom);
    form->addRow(QStringLiteral("Inv. To :"), mto);
    form->addRow(QStringLiteral("As On :"), mDate);
    auto* buttons = new QHBoxLayout;
    Command1 = makeWidget<QPushButton>(this, "Command1", QStringLiteral("Ok"));
    Command2 = makeWidget<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    markLeaves(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    form->addRow(buttons);
    noAutoDefaultUnder(this);
    // Both the Ok click and the first fill of the boxes run through runReportingErrors with this
    // dialog as parent.
    connect(Command1, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    runReportingErrors(this, [this] {
        fillfrom();
        fillto();
    });
}

void invoice::fillfrom() {
    mfrom->clear();
    // Each item shows the number as text and keeps the number itself as item data; the To box is
    // filled the same way.
    for (qint64 n : saleNumbers(*DataDb)) mfrom->addItem(QString::number(n), n);
}

void invoice::fillto() {
    mto->clear();
    for (qint64 n : saleNumbers(*DataDb)) mto->addItem(QString::number(n), n);
}

void invoice::Command1_Click() {
    // Both boxes must read as numbers; if either does not, rows stays 0 and no query is prepared.
    // For texts 12 and 15 the query runs with 12, 15 and the chosen date.
    const bool haveRange = readsAsNumber(mfrom->currentText()) && readsAsNumber(mto->currentText());
    const int rows = haveRange ? prepareInvoiceQuery(*DataDb, qint64(leadingNumber(mfrom->currentText())),
                                                     qint64(leadingNumber(mto->currentText())), mDate->date())
                               : 0;
    if (rows == 0) {
        msgBox(QString::fromLatin1(kRecordsNotFound), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning.."), this);
        return;
    }
    // The template and the data file are both looked up in the program folder; compname carries
    // the run's company name.
    ReportControl cr;
    cr.ReportFileName = programFile(QString::fromLatin1(kInvoiceTemplate));
    cr.DataFiles = {programFile(DataFileName)};
    cr.Formulas = {{QStringLiteral("compname"), CompanyName}};
    cr.WindowState = 2;
    cr.Action = 1;
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("invoice", bahi::invoice)
