/*
 * Runs the journal register for a period chosen in two date boxes. "Win Print" rebuilds the
 * journal query for that period and hands a ReportControl the data file, the company formulas and
 * the journal template. "Dos Print" builds the register text from the period's lines and shows it
 * as a text file. In the credit frame, "Cr Detail" fills and reveals the party list and enables
 * the second "Dos Print", which needs a chosen party and writes that party's credit lines for the
 * same period. So "Cr Detail" has to be pressed before that button does anything.
 */
#include "registers/screens/reportjournal.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/focussettle.h"
#include "common/screens/screenkit.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "print/screens/reportcontrol.h"
#include "registers/journalregister.h"
#include "registers/saleregister.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

namespace {
// The one warning shown by both number checks.
const QString kEntryMessage = QStringLiteral("Please check out your entry");
}

reportJournal::reportJournal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reportJournal"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);
    // Sizes are given in twips and turned into pixels, like every placeAt below.
    setFixedSize(pixels(6240), pixels(5400));

    placeAt(makeBooksTitle(this, "Label4", QStringLiteral("REPORT"), 12), 2280, 60, 1800, 330);
    placeAt(makeBooksTitle(this, "Label3", QStringLiteral("JOURNAL"), 12), 2220, 420, 1800, 330);
    placeAt(makeWidget<QLabel>(this, "Label1", QStringLiteral("From :")), 240, 960, 800, 285);
    fromNo = makeWidget<QLineEdit>(this, "fromNo");
    placeAt(fromNo, 1200, 900, 1800, 345);
    frdate = makeDateEdit(this, "frdate");
    placeAt(frdate, 1200, 900, 1800, 345);
    placeAt(makeWidget<QLabel>(this, "Label2", QStringLiteral("To :")), 240, 1440, 800, 285);
    toNumber = makeWidget<QLineEdit>(this, "toNumber");
    placeAt(toNumber, 1200, 1380, 1800, 345);
    todate = makeDateEdit(this, "todate");
    placeAt(todate, 1200, 1380, 1800, 345);

    auto* Frame3 = makeWidget<QGroupBox>(this, "Frame3", QStringLiteral("Normal"));
    placeAt(Frame3, 240, 1920, 2760, 1200);
    OKButton = makeWidget<QPushButton>(Frame3, "OKButton", QStringLiteral("Win Print"));
    placeAt(OKButton, 120, 360, 1215, 495);
    cmddos = makeWidget<QPushButton>(Frame3, "cmddos", QStringLiteral("Dos Print"));
    placeAt(cmddos, 1440, 360, 1215, 495);
    auto* Frame2 = makeWidget<QGroupBox>(this, "Frame2", QStringLiteral("Credit Details"));
    placeAt(Frame2, 3120, 1920, 2880, 2040);
    cmdcrdetail = makeWidget<QPushButton>(Frame2, "cmdcrdetail", QStringLiteral("Cr Detail"));
    placeAt(cmdcrdetail, 120, 360, 1215, 495);
    cmdcrDos = makeWidget<QPushButton>(Frame2, "cmdcrDos", QStringLiteral("Dos Print"));
    placeAt(cmdcrDos, 1560, 360, 1215, 495);
    cmbParty = makeComboBox(Frame2, "cmbParty");
    placeAt(cmbParty, 120, 1080, 2640, 315);
    CancelButton = makeWidget<QPushButton>(this, "CancelButton", QStringLiteral("Exit"));
    markLeaves(CancelButton);
    placeAt(CancelButton, 240, 3360, 2760, 495);
    // Tab goes from the start date straight to the end date.
    setTabOrder(frdate, todate);
    // The number boxes lie under the date boxes, which are drawn over them: hidden, so that Tab
    // never takes the keyboard there out of sight.
    fromNo->hide();
    toNumber->hide();
    noAutoDefaultUnder(this);
    // The credit part starts unusable: the party list is hidden and disabled, and its "Dos Print"
    // is disabled until "Cr Detail" has run.
    cmbParty->setVisible(false);
    cmbParty->setEnabled(false);
    cmdcrDos->setEnabled(false);
    // The numbers are checked on leaving, once the focus has settled elsewhere in this screen.
    for (QLineEdit* number : {fromNo, toNumber})
        onFocusSettledElsewhere(number, [this, number] { checkNumbers(number); });

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(cmddos, &QPushButton::clicked, this, [this] { cmddos_Click(); });
    connect(cmdcrdetail, &QPushButton::clicked, this, [this] { cmdcrdetail_Click(); });
    connect(cmdcrDos, &QPushButton::clicked, this, [this] { cmdcrDos_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    openBooksYear(this, frdate, todate);
}

// A non-empty box that does not read as a number is refused. Only when leaving toNumber is the
// range compared as well: from "20" and to "5" gives 20 > 5, so the warning shows and the focus
// goes back to toNumber. A refusal always returns the focus to the box being left.
void reportJournal::checkNumbers(QLineEdit* left) {
    const auto refuse = [&] {
        msgBox(kEntryMessage, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning ..."), this);
        left->setFocus(Qt::OtherFocusReason);
    };
    // An empty box passes this test, and returning here skips the range test.
    if (!left->text().isEmpty() && !isNumericText(left->text())) return refuse();
    if (left == toNumber && leadingNumber(fromNo->text()) > leadingNumber(toNumber->text())) refuse();
}

void reportJournal::OKButton_Click() {
    ReportControl cr;
    // The first callable rebuilds the journal query for the chosen period. The second fills cr,
    // which lives in this method's frame so the lambda can fill it by reference.
    runReportPrint(
        PrintErrorVariant::A, [&] { recreateJournalQuery(dataFile(), frdate->date(), todate->date()); },
        [&] {
            cr.DataFiles = {programFile(DataFileName)};
            cr.Formulas = journalFormulas(CompanyName);
            cr.ReportFileName = programFile(QString::fromLatin1(kJournalTemplate));
            cr.WindowState = 2;
            cr.Action = 1;
        });
}

void reportJournal::cmddos_Click() {
    BookText text;
    // Both dates are read once, so the text's heading and its lines use the same period.
    const QDate from = frdate->date();
    const QDate to = todate->date();
    // When the work reports a failure, nothing is shown.
    if (!runReportingErrors(this, [&] {
            text = journalRegisterText(CompanyName, from, to, journalRegisterLines(dataFile(), from, to));
        }))
        return;
    showBookText(kJournalTextFile, text, this);
}

void reportJournal::cmdcrdetail_Click() {
    ListEntries parties;
    if (!runReportingErrors(this, [&] { parties = creditDetailParties(dataFile()); })) return;
    // An empty result leaves any earlier list in place, but the list and its button are still
    // enabled below.
    if (!parties.isEmpty()) {
        cmbParty->clear();
        // Each entry keeps the party's key as its data; cmdcrDos_Click reads it back through
        // comboKey.
        for (const ListEntry& p : parties) cmbParty->addItem(p.text, p.key);
    }
    cmbParty->setEnabled(true);
    cmbParty->setVisible(true);
    cmdcrDos->setEnabled(true);
}

void reportJournal::cmdcrDos_Click() {
    // An index below zero means nothing is chosen, for example when the list was never filled.
    if (cmbParty->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select Party Name.."), MsgButtons::Ok, MsgIcon::Information, QString(), this);
        cmbParty->setFocus(Qt::OtherFocusReason);
        return;
    }
    BookText text;
    const qint64 party = comboKey(cmbParty);
    if (!runReportingErrors(this, [&] {
            // Whether a firm profile exists for Company_id in the register file decides the
            // company flag passed to the credit text.
            const bool company = firmProfile(registerFile(), Company_id).has_value();
            text = creditDetailText(CompanyName, company,
                                    partyCreditLines(dataFile(), party, frdate->date(), todate->date()));
        }))
        return;
    showBookText(kCreditDetailTextFile, text, this);
}

}  // namespace bahi

// Registers the screen under the name "reportJournal" in the screen registry.
BAHI_REGISTER_SCREEN("reportJournal", bahi::reportJournal)
