/*
 * Prints the trial balance as on a date, in the order the TrialGroupWise flag picks. Construction
 * opens the data and company files and sets the date to the year's first day. Ok checks the date
 * and hands two steps to runFinalsPrint. The first is createqry, which rebuilds the rows for the
 * flag and date and points the report control at the matching template; the second is the printer
 * step. The hidden text print reruns createqry before writing its file.
 */
#include "finals/screens/trialbalgroupwise.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/trialdata.h"
#include "finals/trialprints.h"
#include "platform/dates.h"
#include "platform/screens/dialogs.h"
#include "print/screens/printerselect.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace bahi {

TrialBalGroupWise::TrialBalGroupWise(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrialBalGroupWise"));
    setWindowTitle(QString());
    useFinalsLook(this, QColor(98, 138, 198));

    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Group Wise Trial"));
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("As On :"));
    mto = makeDatePicker(this, QStringLiteral("mto"));
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    mdosprint = makeWidget<QPushButton>(this, "mdosprint", QStringLiteral("DOS Printing"));
    mdosprint->setVisible(false);
    btncancel = makeWidget<QPushButton>(this, "btncancel", QStringLiteral("Exit"));
    markLeaves(btncancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 3, Qt::AlignHCenter);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(mto, 1, 1, 1, 2);
    layout->addWidget(btnok, 2, 0);
    layout->addWidget(mdosprint, 2, 1);
    layout->addWidget(btncancel, 2, 2);
    resize(360, 140);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {btnok, mdosprint, btncancel}) pressOnEnter(b);
    connect(btnok, &QPushButton::clicked, this, [this] { btnok_Click(); });
    connect(mdosprint, &QPushButton::clicked, this, [this] { mdosprint_Click(); });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    runStep(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        // Without the year's row the picker keeps its date.
        if (rereadFinId()) mto->setDate(yearStartDate());
    });
}

void TrialBalGroupWise::createqry() {
    BusyCursor busy;
    // The flag is read at build time, so the value the chooser set before opening this screen
    // decides both the order of the rows and the template.
    buildPrintedTrial(dataFile(), TrialGroupWise, mto->date());
    setUpReport(cr, TrialGroupWise ? QStringLiteral("trialgrp.rpt") : QStringLiteral("trialalpha.rpt"),
                {{QStringLiteral("compname"), CompanyName}, {QStringLiteral("todt"), dmyText(mto->date())}});
}

void TrialBalGroupWise::btnok_Click() {
    // A cleared date stops here with a warning and the focus back on the picker; nothing is built
    // or printed.
    if (!mto->date().isValid()) {
        msgBox(QStringLiteral("Date As On Not Filled"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning.."),
               this);
        mto->setFocus(Qt::OtherFocusReason);
        return;
    }
    runFinalsPrint([this] { createqry(); },
                   [this] {
                       SelectPrinter();
                       cr.Action = 1;
                   });
}

void TrialBalGroupWise::mdosprint_Click() {
    runStep(this, [this] {
        TextReportFile out(QString::fromLatin1(kGpDetailFile));
        // Runs before the text is written so the file holds the rows of this date rather than
        // those of an earlier build.
        createqry();
        // Uses the same flag and date as createqry, so the text follows the same order as the
        // printed report.
        writePrintedTrialText(dataFile(), out, TrialGroupWise, CompanyName, mto->date());
        showTextReport(out, this);
    });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TrialBalGroupWise", bahi::TrialBalGroupWise)
