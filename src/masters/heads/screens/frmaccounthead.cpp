#include "masters/heads/screens/frmaccounthead.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/findbox.h"
#include "common/screens/screenkit.h"
#include "masters/heads/picker.h"
#include "masters/heads/screens/selectacgrp.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace bahi {

frmAccountHead::frmAccountHead(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAccountHead"));
    setWindowTitle(QStringLiteral("SELECT ACCOUNT HEAD"));

    auto* title = new QLabel(QStringLiteral("SELECT ACCOUNT HEAD"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    txtFindAccHead = makeWidget<QLineEdit>(this, "txtFindAccHead");
    upperCaseAsTyped(txtFindAccHead);
    caretToEndOnFocus(txtFindAccHead);
    SeleAccHead = makeWidget<QTableWidget>(this, "SeleAccHead");
    lblBal = makeWidget<QLabel>(this, "lblBal");

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(txtFindAccHead, 1, 0, 1, 3);
    layout->addWidget(SeleAccHead, 2, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Balance :"), this), 3, 0);
    layout->addWidget(lblBal, 3, 1);
    layout->setColumnStretch(2, 1);
    // Wide enough for the list's columns (500 + 6000 + 3000 twips) with its scroll bar.
    resize(pixels(10800), pixels(6000));
    // Enter in the list takes its head and closes the picker; Esc steps back from the list to
    // the find box and closes the picker from there. Enter in the find box does nothing.
    auto* chain = new FieldChain(this, {txtFindAccHead, SeleAccHead});
    chain->setEnterAction(txtFindAccHead, {});
    chain->setEnterAction(SeleAccHead, [this] {
        const int row = SeleAccHead->currentRow();
        if (row < 0) return;
        chooseRow(row);
        accept();
    });
    onKey(txtFindAccHead, Qt::Key_Down, [this] { enterList(); });

    connect(SeleAccHead, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_ && row >= 0) chooseRow(row);
    });
    findBox_ = new FindBox(txtFindAccHead, [this](const QString&) { showDetails(); });
    fillgrid();
}

void frmAccountHead::load() {
    // The list is filled when the picker is shown, with the filter and the search text the
    // caller has set by then; a picker shown again (the receipt screen's) is filled anew.
    bool opened = false;
    runReportingErrors(this, [&] {
        OpenCompInfo();
        OpenDataFile();
        opened = true;
    });
    fillgrid();
    {
        const QSignalBlocker quiet(txtFindAccHead);
        txtFindAccHead->clear();
    }
    if (opened) showDetails();
    activate();
}

void frmAccountHead::fillgrid() {
    setGridColumns(SeleAccHead, {{QString(), 500}, {QString(), 0}, {QString(), 6000}, {QString(), 3000}});
    SeleAccHead->setRowCount(0);
}

void frmAccountHead::showDetails() {
    const bool vatFilter = VATFilter;
    QList<PickerRow> rows;
    runReportingErrors(this, [&] { rows = pickerRows(dataFile(), txtFindAccHead->text(), vatFilter, SaleType); });

    filling_ = true;
    SeleAccHead->clearSelection();
    SeleAccHead->setCurrentCell(-1, -1);
    SeleAccHead->setRowCount(0);
    const QStringList headers = pickerHeaders(vatFilter);
    setGridColumns(SeleAccHead,
                   {{headers.at(0), 500}, {headers.at(1), 0}, {headers.at(2), 6000}, {headers.at(3), 3000}});
    SeleAccHead->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(SeleAccHead, i, 0, QString::number(i + 1));
        setGridText(SeleAccHead, i, 1, QString::number(rows.at(i).code));
        setGridText(SeleAccHead, i, 2, rows.at(i).name);
        setGridText(SeleAccHead, i, 3, rows.at(i).station);
    }
    SeleAccHead->setCurrentCell(-1, -1);
    filling_ = false;
    // No row is highlighted after a refill, so no balance is shown.
    lblBal->clear();

    if (rows.isEmpty()) offerNewHead();
}

void frmAccountHead::offerNewHead() {
    if (msgBox(QStringLiteral("Sush Head Not Preasent ..Do you want new a/c head?"), MsgButtons::YesNo,
               MsgIcon::Warning, QStringLiteral("Warning ..."), this)
        != MsgAnswer::Yes)
        return;
    SelectAcGrp dialog(this);
    dialog.machd->setText(txtFindAccHead->text());
    const bool saved = showModal(dialog) == QDialog::Accepted;
    // A head saved under the very text of the find box is listed too.
    if (saved && txtFindAccHead->text() == SearchText)
        showDetails();
    else
        activate();
}

void frmAccountHead::activate() { txtFindAccHead->setText(SearchText); }

void frmAccountHead::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        load();
        txtFindAccHead->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void frmAccountHead::chooseRow(int row) {
    const QTableWidgetItem* item = SeleAccHead->item(row, 1);
    if (!item) return;
    PickedHeadCode = item->text().toLongLong();
    runReportingErrors(this, [&] { lblBal->setText(pickerBalanceText(dataFile(), PickedHeadCode)); });
}

void frmAccountHead::enterList() {
    if (SeleAccHead->rowCount() == 0) return;
    filling_ = true;
    SeleAccHead->setCurrentCell(0, 2);
    SeleAccHead->selectRow(0);
    filling_ = false;
    SeleAccHead->setFocus(Qt::OtherFocusReason);
    chooseRow(0);
}

}  // namespace bahi
