/*
 * A dialog that runs the closing-stock processing as on the date in its date box. The constructor
 * builds the date box and the two buttons, opens the data file and sets today's date. Ok checks
 * that a date is filled and then calls createqry, which opens the data file again, runs
 * processClosingStock on it and reports completion only when no error was reported.
 */
#include "yearend/screens/finalprocessing.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "shell/screens/screenregistry.h"
#include "yearend/closingstock.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>

BAHI_REGISTER_SCREEN("FinalProcessing", bahi::FinalProcessing)

namespace bahi {

FinalProcessing::FinalProcessing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinalProcessing"));
    mdate = makeDateEdit(this, "mdate");
    // The box may show no date, so btnok_Click must check for one before running.
    allowNoDate(mdate);
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("Ok"));
    btncancel = makeWidget<QPushButton>(this, "btncancel", QStringLiteral("Cancel"));
    markLeaves(btncancel);
    auto* layout = new QGridLayout(this);
    addCaptioned(layout, 0, 0, QStringLiteral("As On :"), mdate);
    layout->addWidget(btnok, 1, 0);
    layout->addWidget(btncancel, 1, 1);
    noAutoDefaultUnder(this);
    pressOnEnter(btnok);
    pressOnEnter(btncancel);
    connect(btnok, &QPushButton::clicked, this, &FinalProcessing::btnok_Click);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    // An error opening the data file is reported, but the dialog is still built.
    runReportingErrors(this, [] { OpenDataFile(); });
    mdate->setDate(QDate::currentDate());
}

void FinalProcessing::clearDate() { setDateOrNone(mdate, {}); }

void FinalProcessing::btnok_Click() {
    // dateOrNone gives an invalid date when the box shows no date; the run is refused and focus
    // goes back to the box.
    if (!dateOrNone(mdate).isValid()) {
        msgBox(kDateNotFilled, MsgButtons::Ok, MsgIcon::None, {}, this);
        mdate->setFocus();
        return;
    }
    createqry();
}

void FinalProcessing::createqry() {
    // When the work reports an error, runReportingErrors returns false and the completion message
    // is skipped.
    if (!runReportingErrors(this, [this] {
            OpenDataFile();
            processClosingStock(dataFile(), mdate->date());
        }))
        return;
    msgBox(kProcessingCompleted, MsgButtons::Ok, MsgIcon::None, kProcessingTitle, this);
}

}  // namespace bahi
