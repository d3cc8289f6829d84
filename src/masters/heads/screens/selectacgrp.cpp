#include "masters/heads/screens/selectacgrp.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "masters/heads/picker.h"
#include "platform/screens/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bahi {

namespace {

void fillKeyed(QComboBox* combo, const QList<KeyedItem>& items) {
    ListEntries entries;
    for (const KeyedItem& item : items) entries.append({item.first, item.second});
    fillCombo(*combo, entries);
}

}  // namespace

SelectAcGrp::SelectAcGrp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectAcGrp"));
    setWindowTitle(QStringLiteral("New Account Head Creation"));

    auto lineEdit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    auto combo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        return c;
    };
    machd = lineEdit(QStringLiteral("machd"));
    CboStation = combo(QStringLiteral("CboStation"));
    txtadd1 = lineEdit(QStringLiteral("txtadd1"));
    txtadd2 = lineEdit(QStringLiteral("txtadd2"));
    cmbbazaar = combo(QStringLiteral("cmbbazaar"));
    macgrp = combo(QStringLiteral("macgrp"));
    CboVATType = combo(QStringLiteral("CboVATType"));
    txtTin = lineEdit(QStringLiteral("txtTin"));
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancel"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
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
    machd->installEventFilter(this);
    for (QComboBox* c : {CboStation, macgrp, CboVATType}) c->installEventFilter(this);

    chain_ = new FieldChain(this, {machd, CboStation, txtadd1, txtadd2, cmbbazaar, macgrp, CboVATType, txtTin, btnok});
    chain_->setEnterCheck(CboStation, [this] { return CboStation->currentIndex() >= 0; });
    chain_->setEnterAction(btnok, [this] { okClicked(); });
    // Esc does nothing in this dialog.
    for (QWidget* field : chain_->fields()) chain_->setEscAction(field, {});

    connect(btnok, &QPushButton::clicked, this, &SelectAcGrp::okClicked);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    NewHeadCode = 0;
    machd->clear();
    runReportingErrors(this, [this] {
        OpenDataFile();
        fillaccgrp();
        fillStationCombo(*CboStation);
        fillVATType();
        fillbazaar();
    });
    macgrp->setCurrentIndex(-1);
    CboStation->setCurrentIndex(-1);
    cmbbazaar->setCurrentIndex(-1);
    CboVATType->setCurrentIndex(-1);
    machd->setFocus(Qt::OtherFocusReason);
}

void SelectAcGrp::fillaccgrp() { fillKeyed(macgrp, groupsForHeadSet(dataFile(), HeadGroupSet)); }

void SelectAcGrp::fillVATType() {
    CboVATType->clear();
    CboVATType->addItem(QStringLiteral("V.A.T"), 1);
    CboVATType->addItem(QStringLiteral("T.O.T"), 2);
    CboVATType->setCurrentIndex(-1);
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
    bool failed = true;
    runReportingErrors(this, [&] {
        result = createHead(dataFile(), entry);
        failed = false;
    });
    if (failed) return;
    if (!acceptOrShow(result, this, FieldWidgets<NewHeadField>({{NewHeadField::Group, macgrp}}, machd))) return;
    NewHeadCode = int(result.key);
    SearchText = entry.name;
    accept();
}

bool SelectAcGrp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == machd && event->type() == QEvent::FocusIn) {
        // The caret goes to the end of the name, nothing selected.
        QTimer::singleShot(0, machd, [box = machd] {
            box->deselect();
            box->end(false);
        });
    }
    if (event->type() == QEvent::KeyRelease)
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo != cmbbazaar)
            DropDownCombo(*combo, static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void SelectAcGrp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace bahi
