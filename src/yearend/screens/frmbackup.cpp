/*
 * A dialog that writes a backup archive, while a timer ticks a busy display. The path is either
 * the default one named after a day or one chosen in a save dialog when the box is ticked.
 * cmdbackup_Click sets running_, disables both buttons, starts Timer1 and gets the path. It then
 * calls writeBackup with a callback that processes pending events other than user input.
 * Afterwards it stops the timer, shows the outcome and calls finish. finish records whether an
 * archive was written, clears running_ and closes the dialog, accepted only when an archive was
 * written.
 */
#include "yearend/screens/frmbackup.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "yearend/backup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

BAHI_REGISTER_SCREEN("frmBackUp", bahi::frmBackUp)

namespace bahi {

frmBackUp::frmBackUp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBackUp"));
    setWindowTitle(QString());

    Label3 = makeWidget<QLabel>(this, "Label3", QStringLiteral("BACK UP"));
    QFont heading = Label3->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    Label3->setFont(heading);
    Label3->setAlignment(Qt::AlignCenter);
    mChek = makeWidget<QCheckBox>(this, "mChek", QStringLiteral("Ask Me For Location"));
    cmdbackup = makeWidget<QPushButton>(this, "cmdbackup", QStringLiteral("BackUp"));
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("&Cancel"));
    ProgressBar1 = makeWidget<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Label1 = makeWidget<QLabel>(this, "Label1");
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("%"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The ticks are only delivered while events are processed, which during writing happens
    // through the writeBackup callback.
    Timer1->setInterval(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label3, 0, 0, 1, 4);
    layout->addWidget(mChek, 1, 0, 1, 4);
    layout->addWidget(ProgressBar1, 2, 0, 1, 2);
    layout->addWidget(Label1, 2, 2, Qt::AlignRight);
    layout->addWidget(Label2, 2, 3);
    layout->addWidget(cmdbackup, 3, 0);
    layout->addWidget(cmdCancel, 3, 1);
    layout->setColumnStretch(1, 1);
    resize(420, 170);

    noAutoDefaultUnder(this);
    pressOnEnter(cmdbackup);
    pressOnEnter(cmdCancel);
    connect(Timer1, &QTimer::timeout, this, &frmBackUp::Timer1_Timer);
    connect(cmdbackup, &QPushButton::clicked, this, &frmBackUp::cmdbackup_Click);
    // Cancel is ignored while running_ is set, besides being disabled then; otherwise it closes
    // the dialog rejected.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (!running_) finish(false);
    });

    // Load.
    runReportingErrors(this, [] {
        OpenCompInfo();
        OpenDataFile();
    });
}

void frmBackUp::Timer1_Timer() {
    if (counter_ > 100) counter_ = 1;
    ProgressBar1->setValue(counter_);
    counter_ += 50;
    // Label1 reads the bar's value rather than counter_, so both always show the same number.
    Label1->setText(QString::number(ProgressBar1->value()));
}

QString frmBackUp::askLocation() {
    QFileDialog dialog(this, QStringLiteral("BackUp"), backupFolder());
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QStringLiteral("BackUp"));
    // A cancelled dialog, or one with no selected file, gives an empty path, which cmdbackup_Click
    // treats as no backup.
    if (showModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void frmBackUp::cmdbackup_Click() {
    // A second click while a backup runs is ignored.
    if (running_) return;
    running_ = true;
    cmdbackup->setEnabled(false);
    cmdCancel->setEnabled(false);
    Timer1->start();

    // A folder that exists already, or cannot be made, is no reason to stop here: writing the
    // archive says what went wrong.
    QDir().mkpath(backupFolder());
    // today_ is only set through setToday; otherwise the current date names the archive.
    const QDate day = today_.isValid() ? today_ : QDate::currentDate();
    const QString path = mChek->checkState() == Qt::Checked ? askLocation() : defaultBackupPath(day);
    if (path.isEmpty()) {
        // The save dialog was cancelled: no backup.
        Timer1->stop();
        finish(false);
        return;
    }

    BackupOutcome outcome;
    try {
        // The callback lets timer and paint events through but excludes user input, so the busy
        // display moves while no control can be used.
        outcome = writeBackup(path, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    } catch (const std::exception& e) {
        // An exception from writing becomes a failed outcome carrying its text, so the dialog
        // still closes through finish.
        outcome = {false, QString::fromLocal8Bit(e.what())};
    }
    Timer1->stop();
    if (outcome.written) {
        // The display ends full when the archive is written, wherever the ticks left it.
        ProgressBar1->setValue(ProgressBar1->maximum());
        Label1->setText(QString::number(ProgressBar1->value()));
    }
    if (outcome.written)
        msgBox(QStringLiteral("Created BackUp Successfully"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Warning ..."), this);
    else
        msgBox(outcome.message, MsgButtons::Ok, MsgIcon::None, {}, this);
    finish(outcome.written);
}

void frmBackUp::finish(bool written) {
    written_ = written;
    running_ = false;
    // done closes the dialog Accepted only for a written archive, matching what backupWritten then
    // reports.
    done(written ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace bahi
