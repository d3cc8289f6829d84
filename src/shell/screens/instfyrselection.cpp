/*
 * Lists the run's company's financial years in a dialog with OK and Cancel, and on OK switches the
 * run to the chosen year. The list's rows, years_ and YearSlnos are filled in the same loop and
 * order, so one row index addresses all three. OK first has checkChoice judge the chosen year,
 * then switchToChoice apply it, and accepts only when both succeed. Cancel only rejects.
 */
#include "shell/screens/instfyrselection.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

BAHI_REGISTER_SCREEN("InstFyrSelection", InstFyrSelection)

InstFyrSelection::InstFyrSelection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InstFyrSelection"));
    setWindowTitle(programTitle());
    ListBox = makeWidget<QListWidget>(this, "ListBox");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    btnok->setAutoDefault(false);
    btncancel = makeWidget<QPushButton>(this, "btncancel", QStringLiteral("Cancel"));
    btncancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(ListBox);
    outer->addLayout(buttons);

    connect(btnok, &QPushButton::clicked, this, &InstFyrSelection::btnok_Click);
    connect(btncancel, &QPushButton::clicked, this, &InstFyrSelection::reject);

    OpenCompInfo();
    years_ = companyYears(Company_id);
    for (const YearRow& y : years_) {
        addKeyedItem(ListBox, y.finYr, y.finId.toInt());
        YearSlnos.append(y.slno);
    }
    // With no years the list has no current row (-1), which btnok_Click turns into a null year for
    // checkChoice to refuse.
    if (!years_.isEmpty()) ListBox->setCurrentRow(0);
}

void InstFyrSelection::btnok_Click() {
    const int row = ListBox->currentRow();
    // Any row outside years_, such as -1, gives nullptr rather than an out-of-range read.
    const YearRow* year = row >= 0 && row < years_.size() ? &years_.at(row) : nullptr;
    const ChoiceCheck check = checkChoice({CompanyName, Company_id}, year);
    if (!check.accepted()) {
        msgBox(check.message, MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    // An empty result means the switch worked; otherwise the text is the reason, and the dialog
    // stays open for another choice.
    const QString failure = switchToChoice(check.choice);
    if (!failure.isEmpty()) {
        msgBox(QStringLiteral("The data file %1 could not be opened.\n\n%2").arg(check.choice.dataFileName, failure),
               MsgButtons::Ok, MsgIcon::Critical, {}, this);
        return;
    }
    accept();
}

}  // namespace bahi
