/*
 * Dialog that asks for an account group or a station and a date, then builds the annexure and
 * sends it to print. The two radio buttons decide what the single combo box lists and which build
 * runs. Group mode fills it with group names keyed by code and builds by that code. Station mode
 * fills it with station names and builds by the picked text. Setup opens the data and company
 * files and starts in station mode.
 */
#include "finals/screens/annexture.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "finals/annexure.h"
#include "finals/screens/finalskit.h"
#include "finals/trialdata.h"
#include "platform/screens/dialogs.h"
#include "print/screens/printerselect.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace bahi {

Annexture::Annexture(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Annexture"));
    setWindowTitle(QString());
    useFinalsLook(this, QColor(98, 138, 198));

    Label3 = makeWidget<QLabel>(this, "Label3", QStringLiteral("ANNEXURE"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label3->setStyleSheet(QStringLiteral("color: white; background-color: rgb(96,112,138);"));
    Label1 = makeWidget<QLabel>(this, "Label1");
    macgrp = makeComboBox(this, "macgrp", true);
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("Date :"));
    mason = makeDatePicker(this, QStringLiteral("mason"));
    auto* frame = new QGroupBox(this);
    OptLeg = makeWidget<QRadioButton>(frame, "OptLeg", QStringLiteral("Group Wise"));
    OptStn = makeWidget<QRadioButton>(frame, "OptStn", QStringLiteral("Station Wise"));
    auto* options = new QHBoxLayout(frame);
    options->addWidget(OptLeg);
    options->addWidget(OptStn);
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));
    markLeaves(Btnexit);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label3, 0, 0, 1, 3);
    layout->addWidget(frame, 1, 0, 1, 3);
    layout->addWidget(Label1, 2, 0);
    layout->addWidget(macgrp, 2, 1, 1, 2);
    layout->addWidget(Label2, 3, 0);
    layout->addWidget(mason, 3, 1, 1, 2);
    layout->addWidget(btnok, 4, 1);
    layout->addWidget(Btnexit, 4, 2);
    layout->setColumnStretch(1, 1);
    resize(440, 200);

    noAutoDefaultUnder(this);
    pressOnEnter(btnok);
    pressOnEnter(Btnexit);
    connect(OptLeg, &QRadioButton::clicked, this, [this] { OptLeg_Click(); });
    connect(OptStn, &QRadioButton::clicked, this, [this] { OptStn_Click(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnok_Click(); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);

    // Setup runs as one step: the data and company files are opened before the station list is
    // filled, so the dialog starts in station mode.
    runStep(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        OptStn->setChecked(true);
        OptStn_Click();
        // The date is preset to the year end only when rereadFinId returns true.
        if (rereadFinId()) mason->setDate(yearEndDate());
    });
}

void Annexture::OptLeg_Click() {
    Label1->setText(QStringLiteral("Select Group A/c :"));
    // Group mode fills the combo with group names whose item data is the group code; createqry
    // later reads that key through comboKey.
    runStep(this, [this] { fillacgrp(); });
}

void Annexture::OptStn_Click() {
    macgrp->clear();
    Label1->setText(QStringLiteral("Select Station :"));
    // The stations are the destinations of the parties of group 7.
    runStep(this, [this] {
        macgrp->addItems(annexStations(dataFile()));
        // Nothing is picked after the fill, so btnok_Click warns until the user chooses a station.
        macgrp->setCurrentIndex(-1);
    });
}

void Annexture::fillacgrp() {
    macgrp->clear();
    for (const ListEntry& e : annexGroups(dataFile())) macgrp->addItem(e.text, e.key);
    // The same empty pick holds after the group list is filled.
    macgrp->setCurrentIndex(-1);
}

void Annexture::createqry() {
    // The report's grpname is the picked combo text: the group name here, and the station name in
    // createqty1.
    const QString diff = buildAnnexByGroup(dataFile(), comboKey(macgrp), mason->date());
    setUpReport(cr, QString::fromLatin1(kAnnexTemplate),
                annexFormulas(CompanyName, mason->date(), macgrp->currentText(), diff));
}

void Annexture::createqty1() {
    // The picked entry's text, bound as a value.
    const QString diff = buildAnnexByStation(dataFile(), macgrp->itemText(macgrp->currentIndex()), mason->date());
    setUpReport(cr, QString::fromLatin1(kAnnexTemplate),
                annexFormulas(CompanyName, mason->date(), macgrp->currentText(), diff));
}

void Annexture::btnok_Click() {
    // An index of -1, as each refill leaves it, means nothing has been chosen.
    if (macgrp->currentIndex() < 0) {
        const bool groupMode = OptLeg->isChecked();
        msgBox(groupMode ? QStringLiteral("Account Group Not Selected.") : QStringLiteral("Station Not Selected."),
               MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning.."), this);
        // Group mode returns focus to the combo; station mode sends it to the date picker instead.
        if (groupMode)
            macgrp->setFocus(Qt::OtherFocusReason);
        else
            mason->setFocus(Qt::OtherFocusReason);
        return;
    }
    // runFinalsPrint gets the build and the printer step as separate actions. The first fills
    // Annexture and sets up cr for the checked mode under a busy cursor. The second selects a
    // printer and sets cr.Action.
    runFinalsPrint(
        [this] {
            BusyCursor busy;
            if (OptLeg->isChecked())
                createqry();
            else
                createqty1();
        },
        [this] {
            SelectPrinter();
            cr.Action = 1;
        });
}

}  // namespace bahi

// Registers the dialog under the same name it sets as its object name.
BAHI_REGISTER_SCREEN("Annexture", bahi::Annexture)
