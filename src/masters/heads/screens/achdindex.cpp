/*
 * Implements a dialog that prints the head index of one chosen account group. The load step opens
 * the data and company files, fills the group combo and works out the as-on date once. Ok first
 * checks that a group is chosen. It then hands runReportPrint two steps: createqry prepares the
 * index data and fills reportControl, and the second step selects a printer and sets the report's
 * Action.
 */
#include "masters/heads/screens/achdindex.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "masters/heads/headindex.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "print/screens/printerselect.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace bahi {

AcHdIndex::AcHdIndex(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AcHdIndex"));
    setWindowTitle(QStringLiteral("Account Head Index"));
    setFont(QFont(QStringLiteral("Verdana")));

    macgrp = makeComboBox(this, "macgrp");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));

    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("A/c Group :"), this);
    label->setBuddy(macgrp);
    layout->addWidget(label, 0, 0);
    layout->addWidget(macgrp, 0, 1, 1, 2);
    layout->addWidget(btnok, 1, 1);
    layout->addWidget(Btnexit, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    resize(420, 110);

    noAutoDefaultUnder(this);
    // Enter on either button presses it, since auto-default is turned off for every button under
    // the dialog.
    pressOnEnter(btnok);
    pressOnEnter(Btnexit);
    connect(btnok, &QPushButton::clicked, this, [this] { printIndex(); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    runReportingErrors(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        fillacgrp();
        // The date is computed only at load, so every print made from this dialog uses the same
        // date, however long it stays open.
        asOn_ = headIndexAsOn();
    });
}

void AcHdIndex::fillacgrp() { fillCombo(*macgrp, headIndexGroups(dataFile())); }

void AcHdIndex::createqry() {
    // The index data for the chosen group is prepared before the report is pointed at the data
    // file, so the template reads the selected group's rows.
    prepareHeadIndex(dataFile(), comboKey(macgrp));
    reportControl.ReportFileName = programFile(QString::fromLatin1(kHeadIndexTemplate));
    reportControl.DataFiles = {programFile(DataFileName)};
    // The formulas pass the company name, the load-time date and the group caption shown in the
    // combo.
    reportControl.Formulas = headIndexFormulas(CompanyName, asOn_, macgrp->currentText());
    reportControl.WindowState = 2;
}

void AcHdIndex::printIndex() {
    // Without a chosen group, nothing is prepared or printed, and focus returns to the combo.
    if (macgrp->currentIndex() < 0) {
        msgBox(QStringLiteral("Account Group Not Selected"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning.."),
               this);
        macgrp->setFocus(Qt::OtherFocusReason);
        return;
    }
    // createqry runs in the first step, and printer selection with Action set to 1 runs in the
    // second.
    runReportPrint(
        PrintErrorVariant::A, [this] { createqry(); },
        [this] {
            SelectPrinter();
            reportControl.Action = 1;
        });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("AcHdIndex", bahi::AcHdIndex)
