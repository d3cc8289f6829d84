/*
 * Implements the shared base of the two year-transfer screens. The constructor builds the layout
 * from the subclass's Captions, then opens the company info and the data file and shows the
 * current and next year spans. cmdTranf is not connected here; subclasses call the protected
 * runTransfer with their own transfer. runTransfer checks the delete right and asks for
 * confirmation. It then hands the transfer a TransferProgress whose callbacks drive the bar and
 * the mismatch labels, and calls transferred() only when the run completed and acceptOrShow
 * accepted its outcome.
 */
#include "yearend/screens/yeartransfer.h"

#include "common/databasefiles.h"
#include "common/rights.h"
#include "common/screens/fieldhelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace bahi {

YearTransferScreen::YearTransferScreen(const Captions& c, QWidget* parent)
    : QDialog(parent), rightRefusal_(c.rightRefusal) {
    setObjectName(c.objectName);
    Label1 = makeWidget<QLabel>(this, "Label1", c.heading);
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label3 = makeWidget<QLabel>(this, "Label3");
    Label4 = makeWidget<QLabel>(this, "Label4");
    LblCac = makeWidget<QLabel>(this, "LblCac");
    LblNac = makeWidget<QLabel>(this, "LblNac");
    // The bar's object name comes from the captions; it stays hidden until progress.start shows
    // it.
    bar = makeWidget<QProgressBar>(this, c.barName);
    bar->hide();
    cmdTranf = makeWidget<QPushButton>(this, "cmdTranf", c.transfer);
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", c.cancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    addCaptioned(layout, 1, 0, QStringLiteral("Current Year :"), Label3);
    addCaptioned(layout, 2, 0, QStringLiteral("Next Year :"), Label4);
    layout->setRowMinimumHeight(3, 8);
    layout->addWidget(LblCac, 4, 0, 1, 2);
    layout->addWidget(LblNac, 5, 0, 1, 2);
    layout->addWidget(bar, 6, 0, 1, 2);
    layout->addWidget(cmdTranf, 7, 0);
    layout->addWidget(cmdCancel, 7, 1);
    noAutoDefaultUnder(this);
    pressOnEnter(cmdTranf);
    pressOnEnter(cmdCancel);
    useFocusBackColor({cmdTranf, cmdCancel}, QColor(198, 203, 222));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        const TransferYears years = transferYears();
        // When transferYears gives no current year, both year labels stay empty.
        if (years.current) {
            Label3->setText(yearSpan(years.current));
            Label4->setText(yearSpan(years.next));
        }
    });
}

void YearTransferScreen::runTransfer(const std::function<SaveResult<>(const TransferProgress&)>& transfer) {
    if (!acceptOrShow(requireDeleteRight(rightRefusal_), this)) return;
    if (!askConfirm(kTransferTitle, MsgIcon::Question, true, this)) return;
    TransferProgress progress;
    // Setting the value to 1 at once makes the bar show movement as soon as it appears.
    progress.start = [this](int maximum) {
        bar->setRange(0, maximum);
        bar->setValue(1);
        bar->show();
    };
    // The value is clamped, so extra steps cannot pass the range: with maximum 5, a step at 5
    // stays at 5.
    progress.step = [this] { bar->setValue(qMin(bar->value() + 1, bar->maximum())); };
    // The message comes first; the two names then remain in the labels after the run ends.
    progress.nameMismatch = [this](const QString& current, const QString& next) {
        msgBox(kAccountNameMismatch, MsgButtons::Ok, MsgIcon::Information, kTransferTitle, this);
        LblCac->setText(QStringLiteral("Current Year Account Name   :   ") + current);
        LblNac->setText(QStringLiteral("Next    Year Account Name   :   ") + next);
    };
    SaveResult<> outcome;
    // If the transfer throws, ran is false and outcome keeps its default, so transferred() is
    // skipped.
    const bool ran = runReportingErrors(this, [&] { outcome = transfer(progress); });
    // The bar is hidden whether the run succeeded, was refused or threw.
    bar->hide();
    if (ran && acceptOrShow(outcome, this)) transferred();
}

}  // namespace bahi
