/*
 * Builds the company and year dialog and carries an accepted choice on to the login. The
 * constructor lays out both lists and fills the company list. Choosing a company refills the year
 * list through list(), which keeps years_ and YearSlnos aligned by position with ListBox rows. OK
 * checks the selected pair, applies it, accepts, and then shows the login modally, so the caller's
 * Show returns only after the login has closed. Cancel, Esc and a close from the window system all
 * end in cmdCancel_Click.
 */
#include "shell/screens/compseledialog.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/frmlogin.h"
#include "shell/screens/welcomescreen.h"
#include "shell/startup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace bahi {

Comp_Sele_Dialog::Comp_Sele_Dialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Comp_Sele_Dialog"));
    setWindowTitle(programTitle());
    styleWelcomeScreen(*this);  // maximised, white, without a close box
    auto* picture = welcomePicture(*this);

    List1 = makeWidget<QListWidget>(this, "List1");
    ListBox = makeWidget<QListWidget>(this, "ListBox");
    cmdOK = makeWidget<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);  // Enter presses OK
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(makeWidget<QLabel>(this, "Label1", QStringLiteral("Select Company Name")), 0, 0);
    grid->addWidget(List1, 1, 0);
    grid->addWidget(makeWidget<QLabel>(this, "Label2", QStringLiteral("Select Year")), 0, 1);
    grid->addWidget(ListBox, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(picture);
    outer->addLayout(grid, 1);

    // A company is chosen by a click or a move of the keyboard in the list; Enter presses OK.
    onListChosen(
        *List1, this, [this](int) { companyChosen(); }, ListChoice::Move);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A double-click lists the company's years afresh and goes on with the first of them,
        // also when that company was already chosen and another of its years selected.
        if (!item || item->text().isEmpty()) return;
        {
            // The blocker keeps setCurrentItem from firing List1's change handler, so the years
            // are listed once, by companyChosen below.
            const QSignalBlocker block(List1);
            List1->setCurrentItem(item);
        }
        if (companyChosen()) cmdOK_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &Comp_Sele_Dialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Comp_Sele_Dialog::cmdCancel_Click);

    loadCompanies();
}

void Comp_Sele_Dialog::loadCompanies() {
    OpenCompInfo();
    NoYearFlag = false;
    const QList<CompanyRow> companies = registerCompanies();
    {
        // Signals stay blocked while filling, so selecting row 0 does not run companyChosen; the
        // first company's years are listed explicitly after the block.
        const QSignalBlocker block(List1);
        List1->clear();
        CompanyIds.clear();
        for (const CompanyRow& c : companies) {
            addKeyedItem(List1, c.name, c.companyId);
            CompanyIds.append(c.companyId);
        }
        if (List1->count() > 0) List1->setCurrentRow(0);
    }
    if (List1->count() > 0) list(CompanyIds.first());
    List1->setFocus();
}

bool Comp_Sele_Dialog::companyChosen() {
    // Choosing a company lists its years; the run's company changes only on an accepted OK.
    const int row = List1->currentRow();
    // With an empty list or no selection the row is -1 and nothing is listed.
    if (row < 0 || row >= CompanyIds.size()) return false;
    try {
        // An item without a key lists the years of company id 0.
        list(int(chosenKey(List1).value_or(0)));
    } catch (const DbError& e) {
        // On a read failure the year list, years_ and YearSlnos are emptied together, so OK cannot
        // pair the company with a year left over from before.
        ListBox->clear();
        years_.clear();
        YearSlnos.clear();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, {}, this);
        return false;
    }
    return true;
}

void Comp_Sele_Dialog::list(int companyId) {
    years_ = companyYears(companyId);
    ListBox->clear();
    YearSlnos.clear();
    if (years_.isEmpty()) {
        // Only loadCompanies clears this flag. Choosing a company that has years afterwards leaves
        // it set.
        NoYearFlag = true;
        return;
    }
    for (const YearRow& y : years_) {
        ListBox->addItem(y.finYr);
        YearSlnos.append(y.slno);
    }
    ListBox->setCurrentRow(0);
}

void Comp_Sele_Dialog::cmdOK_Click() {
    const int companyRow = List1->currentRow();
    if (companyRow < 0 || companyRow >= CompanyIds.size()) {
        msgBox(kSelectCompanyMessage, MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    const int yearRow = ListBox->currentRow();
    // With no year row selected, or no years at all, nullptr is passed, and checkChoice decides
    // whether that is accepted.
    const YearRow* year = yearRow >= 0 && yearRow < years_.size() ? &years_.at(yearRow) : nullptr;
    const ChoiceCheck check = checkChoice({List1->item(companyRow)->text(), CompanyIds.at(companyRow)}, year);
    if (!check.accepted()) {
        msgBox(check.message, MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    // The choice is applied before the login is built, so the login is constructed with the new
    // company and year already in force.
    applyChoice(check.choice);
    accept();
    try {
        frmLogin login(parentWidget());
        showModal(login);
    } catch (const DbError& e) {
        // Without the users of the register there is no way past the login.
        msgBox(QStringLiteral("The users could not be read from the company register.\n\n%1").arg(e.message()),
               MsgButtons::Ok, MsgIcon::Critical, {}, this);
        endRun(1);
    }
}

void Comp_Sele_Dialog::cmdCancel_Click() {
    // In change mode Cancel only closes, and the farewell question is not asked.
    if (ChangeCompanyMode) {
        QDialog::reject();
        return;
    }
    if (msgBox(kFarewellMessage, MsgButtons::OkCancel, MsgIcon::None, programTitle(), this) == MsgAnswer::Ok) {
        endRun(0);
        QDialog::reject();
    }
}

void Comp_Sele_Dialog::reject() { cmdCancel_Click(); }

void Comp_Sele_Dialog::closeEvent(QCloseEvent* event) {
    // No close box; a close from the window system counts as Cancel.
    event->ignore();
    // The event is always ignored. Cancel runs only while the dialog is shown and has not yet been
    // accepted or rejected.
    if (isVisible() && result() == 0) cmdCancel_Click();
}

}  // namespace bahi
