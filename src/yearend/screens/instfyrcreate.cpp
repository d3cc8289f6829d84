/*
 * Builds the new-financial-year dialog, with two year combo boxes filled from
 * financialYearChoices. Picking a From year sets To to the year after it, and To cannot be picked
 * by hand. Create first checks that a From year is chosen, then asks newYearRefusal whether that
 * year may be made, asks for confirmation, and calls createFinancialYear on the register file,
 * stopping at the first refusal. OpenCompInfo runs inside runReportingErrors before the lists are
 * filled.
 */
#include "yearend/screens/instfyrcreate.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "shell/screens/screenregistry.h"
#include "yearend/newyear.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

BAHI_REGISTER_SCREEN("InstFyrCreate", bahi::InstFyrCreate)

namespace bahi {

InstFyrCreate::InstFyrCreate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InstFyrCreate"));
    mfrom = makeComboBox(this, "mfrom");
    mto = makeComboBox(this, "mto");
    // To only follows From through mfrom_Click, so it stays disabled.
    mto->setEnabled(false);
    btncreate = makeWidget<QPushButton>(this, "btncreate", QStringLiteral("Create"));
    Command1 = makeWidget<QPushButton>(this, "Command1", QStringLiteral("Exit"));

    auto* layout = new QGridLayout(this);
    addCaptioned(layout, 0, 0, QStringLiteral("From :"), mfrom);
    addCaptioned(layout, 1, 0, QStringLiteral("To :"), mto);
    layout->addWidget(btncreate, 2, 0);
    layout->addWidget(Command1, 2, 1);
    noAutoDefaultUnder(this);
    pressOnEnter(btncreate);
    pressOnEnter(Command1);
    connect(mfrom, &QComboBox::activated, this, &InstFyrCreate::mfrom_Click);
    connect(btncreate, &QPushButton::clicked, this, &InstFyrCreate::btncreate_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [] { OpenCompInfo(); });
    fillYear();
}

void InstFyrCreate::fillYear() {
    const QStringList years = financialYearChoices(QDate::currentDate().year());
    mfrom->addItems(years);
    mto->addItems(years);
    // Index -1 leaves both boxes blank, so From must be chosen explicitly; btncreate_Click refuses
    // while it is still -1.
    mfrom->setCurrentIndex(-1);
    mto->setCurrentIndex(-1);
}

void InstFyrCreate::mfrom_Click() {
    if (mfrom->currentIndex() < 0) return;
    // For example, From "2007" gives "2008".
    const QString next = QString::number(mfrom->currentText().toInt() + 1);
    // The year after the last one of the list is shown all the same.
    if (mto->findText(next) < 0) mto->addItem(next);
    mto->setCurrentIndex(mto->findText(next));
}

void InstFyrCreate::btncreate_Click() {
    // Nothing chosen: a message is shown and focus returns to From.
    if (mfrom->currentIndex() < 0) {
        msgBox(kFromNotSelected, MsgButtons::Ok, MsgIcon::None, kNewYearTitle, this);
        mfrom->setFocus();
        return;
    }
    const int from = mfrom->currentText().toInt();
    runReportingErrors(this, [&] {
        // The refusal is checked before confirmation, so no one is asked to confirm a year that
        // cannot be made; each acceptOrShow that returns false ends the click.
        if (!acceptOrShow(newYearRefusal(registerFile(), from), this)) return;
        if (!askConfirm(kNewYearTitle, MsgIcon::Question, true, this)) return;
        if (!acceptOrShow(createFinancialYear(registerFile(), from), this)) return;
        msgBox(kYearCreated, MsgButtons::Ok, MsgIcon::None, kNewYearTitle, this);
    });
}

}  // namespace bahi
