/*
 * A dialog that reposts one book's Ledger rows for a date range. The constructor fills the book
 * list for UserId with nothing chosen and, when the financial year is known, sets the range to
 * that year's start and end. cmdReposting_Click checks that a book is chosen. For a book with a
 * reposting it then checks the rights, asks for confirmation, shows the wait frame and runs
 * repostBook with progress callbacks; any other book goes straight to the messages. After the two
 * messages the dialog is accepted, while a refusal or an error leaves it open.
 */
#include "yearend/screens/frmreposting.h"

#include "common/databasefiles.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "platform/dates.h"
#include "shell/screens/screenregistry.h"
#include "yearend/reposting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

BAHI_REGISTER_SCREEN("frmReposting", bahi::frmReposting)

namespace bahi {

frmReposting::frmReposting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReposting"));
    setWindowTitle(QStringLiteral("Reposting"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("REPOSTING"));
    Label2->setAlignment(Qt::AlignCenter);
    Frame3 = makeWidget<QGroupBox>(this, "Frame3", QStringLiteral("Voucher Type"));
    cmdType = makeComboBox(Frame3, "cmdType");
    Frame2 = makeWidget<QGroupBox>(this, "Frame2", QStringLiteral("Date"));
    dtFrom = makeDateEdit(Frame2, "dtFrom");
    dtTo = makeDateEdit(Frame2, "dtTo");
    cmdReposting = makeWidget<QPushButton>(this, "cmdReposting", QStringLiteral("&Reposting"));
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("&Close"));
    markLeaves(cmdCancel);
    frmWait = makeWidget<QGroupBox>(this, "frmWait", QStringLiteral("Wait..."));
    ProBar = makeWidget<QProgressBar>(frmWait, "ProBar");

    auto* book = new QGridLayout(Frame3);
    addCaptioned(book, 0, 0, QStringLiteral("Select Book:"), cmdType);
    auto* dates = new QGridLayout(Frame2);
    addCaptioned(dates, 0, 0, QStringLiteral("From :"), dtFrom);
    addCaptioned(dates, 1, 0, QStringLiteral("To :"), dtTo);
    auto* wait = new QGridLayout(frmWait);
    wait->addWidget(ProBar, 0, 0);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0, 1, 2);
    layout->addWidget(Frame3, 1, 0, 1, 2);
    layout->addWidget(Frame2, 2, 0, 1, 2);
    layout->addWidget(frmWait, 3, 0, 1, 2);
    layout->addWidget(cmdReposting, 4, 0);
    layout->addWidget(cmdCancel, 4, 1);
    noAutoDefaultUnder(this);
    pressOnEnter(cmdReposting);
    pressOnEnter(cmdCancel);
    connect(cmdReposting, &QPushButton::clicked, this, &frmReposting::cmdReposting_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        filltype();
        // The dates are left as they are when the financial year cannot be reread or its year is
        // zero.
        if (rereadFinId() && finIdYear()) {
            dtFrom->setDate(finYearStart(finIdYear()));
            dtTo->setDate(finYearEnd(finIdYear()));
        }
    });
    frmWait->hide();
}

void frmReposting::filltype() {
    cmdType->clear();
    // Each item's data holds the book's VrType.
    for (const RepostingBook& b : repostingBooks(UserId)) cmdType->addItem(b.name, b.vrType);
    // Index -1 leaves no book chosen, so a run is refused until the user picks one.
    cmdType->setCurrentIndex(-1);
}

void frmReposting::cmdReposting_Click() {
    if (cmdType->currentIndex() < 0) {
        msgBox(kInvalidType, MsgButtons::Ok, MsgIcon::Critical, kRepostingTitle, this);
        cmdType->setFocus();
        return;
    }
    const int book = comboKey(cmdType);
    qint64 reposted = 0;
    if (bookReposts(book)) {
        // The rights are checked before the confirmation, so a user without them is never asked to
        // confirm.
        if (!acceptOrShow(requireEditAndDeleteRights(kNoRepostingRight), this)) return;
        if (!askConfirm(kRepostingTitle, MsgIcon::Question, true, this)) return;
        // The bar's steps as the books have always shown them: the cash book 1 to n of n, the
        // purchase book 1 to n of n + 1, the sale book 2 to n + 1 of n + 1; the journal none.
        RepostingProgress progress;
        if (book != 3) {
            progress.start = [this, book](int count) {
                // Example with 4 vouchers: cash gets range 0 to 4 and values 1 to 4; purchase gets
                // 0 to 5 and 1 to 4; sale gets 0 to 5 and 2 to 5. An empty range still starts with
                // a count of 1.
                ProBar->setRange(0, book == 1 ? count : count + 1);
                // Events are processed so the new range paints before the first voucher is posted.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
            progress.value = [this, book](int value) { ProBar->setValue(book == 5 ? value + 1 : value); };
        }
        frmWait->show();
        // The wait frame is painted before the run begins.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        SaveResult<> outcome;
        const bool ran = runReportingErrors(
            this, [&] { outcome = repostBook(dataFile(), book, dtFrom->date(), dtTo->date(), progress); });
        frmWait->hide();
        // A reported error or a refusal shown by acceptOrShow ends here, with no messages and the
        // screen left open.
        if (!ran || !acceptOrShow(outcome, this)) return;
        // key holds the number of vouchers reposted; it stays 0 for a book without a reposting.
        reposted = outcome.key;
    }
    msgBox(repostedText(book, reposted), MsgButtons::Ok, MsgIcon::Information, kRepostingTitle, this);
    msgBox(kCheckAllEntry, MsgButtons::Ok, MsgIcon::Information, kRepostingTitle, this);
    accept();
}

}  // namespace bahi
