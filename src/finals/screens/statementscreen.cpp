/*
 * The shared dialog for the year-end statements. A subclass gives it the heading, the button
 * captions, the row build (createqry) and whether a printer is chosen. Ok runs the build and the
 * print through runFinalsPrint, and the dialog stays open.
 */
#include "finals/screens/statementscreen.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "finals/screens/finalskit.h"
#include "finals/trialdata.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace bahi {

StatementScreen::StatementScreen(QWidget* parent, const QString& name, const QString& heading, const QString& ok,
                                 const QString& cancel)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Verdana")));

    auto* layout = new QGridLayout(this);
    // An empty heading makes no label, so Label2 stays null and row 0 stays empty.
    if (!heading.isEmpty()) {
        Label2 = makeWidget<QLabel>(this, "Label2", heading);
        QFont bold = Label2->font();
        bold.setBold(true);
        Label2->setFont(bold);
        layout->addWidget(Label2, 0, 0, 1, 3, Qt::AlignHCenter);
    }
    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("As On :"));
    mDate = makeDatePicker(this, QStringLiteral("mDate"));
    Command1 = makeWidget<QPushButton>(this, "Command1", ok);
    Command2 = makeWidget<QPushButton>(this, "Command2", cancel);
    markLeaves(Command2);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(mDate, 1, 1, 1, 2);
    layout->addWidget(Command1, 2, 1);
    layout->addWidget(Command2, 2, 2);
    resize(340, 130);

    noAutoDefaultUnder(this);
    keepOpenOnEsc(*this);  // the statements bind no keys of their own
    pressOnEnter(Command1);
    pressOnEnter(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // If a step fails, a warning is shown and the dialog still opens, keeping today's date unless
    // the year's end was already set.
    runStep(this, [this] {
        OpenCompInfo();
        // Without the year's row the picker keeps its date.
        if (rereadFinId()) mDate->setDate(yearEndDate());
        OpenDataFile();
    });
}

void StatementScreen::Command1_Click() {
    runFinalsPrint(
        [this] {
            // This hourglass covers only the row build. A second one covers the start of the
            // report after any printer choice, so neither is up while the printer dialog is open.
            BusyCursor busy;
            createqry();
        },
        [this] {
            if (selectsPrinter()) SelectPrinter();
            BusyCursor busy;
            cr.Action = 1;
        });
}

}  // namespace bahi
