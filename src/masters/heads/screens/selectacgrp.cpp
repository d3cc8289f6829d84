/*
 * Builds the new-head dialog, loads its combos from the data file and, on Ok, passes the typed
 * head to createHead. A created head's code goes to NewHeadCode and its name to SearchText before
 * the dialog is accepted. Enter walks the fields in the FieldChain's order and, on btnok, runs Ok.
 * Esc is swallowed everywhere. The group combo lists only the groups of HeadGroupSet as it stands
 * when the dialog is built, so that global must be set first.
 */
#include "masters/heads/screens/selectacgrp.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "masters/heads/picker.h"
#include "platform/screens/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

namespace {

// Copies each pair across in order, so the combo shows the items in the order the lookup returned
// them.
void fillKeyed(QComboBox* combo, const QList<KeyedItem>& items) {
    ListEntries entries;
    for (const KeyedItem& item : items) entries.append({item.first, item.second});
    fillCombo(*combo, entries);
}

}  // namespace

SelectAcGrp::SelectAcGrp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectAcGrp"));
    setWindowTitle(QStringLiteral("New Account Head Creation"));

    machd = makeWidget<QLineEdit>(this, "machd");
    CboStation = makeComboBox(this, "CboStation");
    txtadd1 = makeWidget<QLineEdit>(this, "txtadd1");
    txtadd2 = makeWidget<QLineEdit>(this, "txtadd2");
    cmbbazaar = makeComboBox(this, "cmbbazaar");
    macgrp = makeComboBox(this, "macgrp");
    CboVATType = makeComboBox(this, "CboVATType");
    txtTin = makeWidget<QLineEdit>(this, "txtTin");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    btncancel = makeWidget<QPushButton>(this, "btncancel", QStringLiteral("Cancel"));
    noAutoDefaultUnder(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Enter A/c Head :"), machd);
    form->addRow(QStringLiteral("Select Station :"), CboStation);
    // Wide enough to show an address.
    for (QLineEdit* address : {txtadd1, txtadd2}) address->setMinimumWidth(380);
    form->addRow(QStringLiteral("Address :"), txtadd1);
    form->addRow(QString(), txtadd2);
    form->addRow(QStringLiteral("Select Bazaar :"), cmbbazaar);
    form->addRow(QStringLiteral("Select Group :"), macgrp);
    form->addRow(QStringLiteral("VATType :"), CboVATType);
    form->addRow(QStringLiteral("TIN :"), txtTin);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    upperCaseAsTyped(machd);
    caretToEndOnFocus(machd);
    for (QComboBox* c : {CboStation, macgrp, CboVATType}) dropDownOnLetters(*c);

    chain_ = new FieldChain(this, {machd, CboStation, txtadd1, txtadd2, cmbbazaar, macgrp, CboVATType, txtTin, btnok});
    // Enter leaves the station combo only once a station is chosen. The other fields let Enter
    // through while still empty.
    chain_->setEnterCheck(CboStation, [this] { return CboStation->currentIndex() >= 0; });
    chain_->setEnterAction(btnok, [this] { okClicked(); });
    // Esc does nothing in this dialog.
    for (QWidget* field : chain_->fields()) chain_->setEscAction(field, {});
    onKey(this, Qt::Key_Escape, [] {});

    connect(btnok, &QPushButton::clicked, this, &SelectAcGrp::okClicked);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    NewHeadCode = 0;
    machd->clear();
    // A failure while opening or filling is reported through runReportingErrors, and the
    // constructor carries on to show the dialog.
    runReportingErrors(this, [this] {
        OpenDataFile();
        fillaccgrp();
        fillStationCombo(*CboStation);
        fillVATType();
        fillbazaar();
    });
    // Every combo starts with no item chosen, so nothing counts as a choice the user did not make.
    macgrp->setCurrentIndex(-1);
    CboStation->setCurrentIndex(-1);
    cmbbazaar->setCurrentIndex(-1);
    CboVATType->setCurrentIndex(-1);
    machd->setFocus(Qt::OtherFocusReason);
}

void SelectAcGrp::fillaccgrp() { fillKeyed(macgrp, groupsForHeadSet(dataFile(), HeadGroupSet)); }

void SelectAcGrp::fillVATType() {
    fillCombo(*CboVATType, {{QStringLiteral("V.A.T"), 1}, {QStringLiteral("T.O.T"), 2}});
}

void SelectAcGrp::fillbazaar() { fillKeyed(cmbbazaar, bazaarItems(dataFile())); }

void SelectAcGrp::okClicked() {
    NewHeadEntry entry;
    entry.name = machd->text();
    entry.group = int(comboKey(macgrp));
    entry.stationId = int(comboKey(CboStation));
    entry.address1 = txtadd1->text();
    entry.address2 = txtadd2->text();
    entry.bazaarId = int(comboKey(cmbbazaar));
    entry.vatType = int(comboKey(CboVATType));
    entry.tin = txtTin->text();

    NewHeadResult result;
    // A database error is reported and the dialog stays open. A refusal from createHead is shown
    // by acceptOrShow, which is given macgrp for a Group refusal and machd as its other widget,
    // and the dialog again stays open.
    if (!runReportingErrors(this, [&] { result = createHead(dataFile(), entry); })) return;
    if (!acceptOrShow(result, this, FieldWidgets<NewHeadField>({{NewHeadField::Group, macgrp}}, machd))) return;
    NewHeadCode = result.key;
    // The name goes back exactly as typed, in capitals from upperCaseAsTyped.
    SearchText = entry.name;
    accept();
}

}  // namespace bahi
