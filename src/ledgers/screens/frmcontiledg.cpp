/*
 * A dialog that prints the continuous ledger of one group for a chosen date range. The constructor
 * builds the date fields, the group combo and two buttons, sets the ledger year's start and end as
 * the default period and fills the combo from contiGroups. The print button refuses until a group
 * is chosen, then hands the combo's key, both dates and CompanyName to writeContiLedger, whose
 * output goes to kContiLedgerFile and is shown in the text-print window.
 */
#include "ledgers/screens/frmcontiledg.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "ledgers/bazaarprint.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace bahi {

frmContiLedg::frmContiLedg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Continue Ledger Printing "));
    auto* grid = new QGridLayout(this);
    frdate = makeDateEdit(this, "frdate");
    trdate = makeDateEdit(this, "trdate");
    auto* frame = makeWidget<QGroupBox>(this, "Frame1");
    auto* fl = new QGridLayout(frame);
    macgrp = makeComboBox(frame, "macgrp");
    fl->addWidget(new QLabel(QStringLiteral("SELECT GROUP "), frame), 0, 0);
    fl->addWidget(macgrp, 0, 1);
    cmddostprint = makeWidget<QPushButton>(this, "cmddostprint", QStringLiteral("&PRINT"));
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("E&xit"));
    markLeaves(ok);
    grid->addWidget(new QLabel(QStringLiteral("From  :"), this), 0, 0);
    grid->addWidget(frdate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To :"), this), 0, 2);
    grid->addWidget(trdate, 0, 3);
    grid->addWidget(frame, 1, 0, 1, 4);
    grid->addWidget(cmddostprint, 2, 2);
    grid->addWidget(ok, 2, 3);
    // Enter in the group box goes to Dos-Print; Esc does nothing there.
    auto* chain = new FieldChain(this, {macgrp});
    // Enter in the group combo moves straight to the print button, which pressOnEnter below lets
    // Enter press.
    chain->setEnterTarget(macgrp, cmddostprint);
    chain->setEscAction(macgrp, {});
    noAutoDefaultUnder(this);
    for (QPushButton* b : {cmddostprint, ok}) pressOnEnter(b);
    keepOpenOnEsc(*this);  // "E&xit" closes the screen; Esc has no binding

    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);

    // The period defaults to the whole ledger year; the user may narrow it before printing.
    frdate->setDate(ledgerYearStart());
    trdate->setDate(ledgerYearEnd());
    fillacgrp();
}

void frmContiLedg::fillacgrp() {
    macgrp->clear();
    QList<GroupEntry> groups;
    // A failed read is reported by runReportingErrors and leaves groups empty, so the combo stays
    // empty and every print is refused.
    runReportingErrors(this, [&] { groups = contiGroups(dataFile()); });
    for (const GroupEntry& g : groups) macgrp->addItem(g.name, g.code);
    // No group is preselected, so the user must pick one before printing.
    macgrp->setCurrentIndex(-1);
}

void frmContiLedg::cmddostprint_Click() {
    // An index of -1 means no group is chosen, including when the combo is empty.
    if (macgrp->currentIndex() < 0) {
        msgBox(QStringLiteral("Invalid Selection !...."), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Warning !....."), this);
        // Focus goes back to the combo only when it can take it.
        if (macgrp->isEnabled() && macgrp->isVisible()) macgrp->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing is shown for a group without party heads: the print writes nothing.
    showPagedText(kContiLedgerFile, this, [this](PagedText& out) {
        // The dates and the group key are read only when the print callback runs, so they are the
        // values on screen at the time of the click.
        writeContiLedger(out, dataFile(), comboKey(macgrp), frdate->date(), trdate->date(), CompanyName);
    });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmContiLedg", bahi::frmContiLedg)
