/*
 * Produces a formatted report and answers its failures. fill loads the template, reads rows from
 * the named data file or the run's DataDb, and lays out pages. setAction(1) clears the last run,
 * fills, and shows a modal print preview. The preview's paint handler can read the rows again,
 * paints the pages, and records a printer or PDF failure in printError_, which is thrown as
 * ReportError once the preview closes. runReportPrint runs a screen's prepare and print, maps each
 * exception to a ReportFailure, and lets the variant decide between one retry, a message or
 * silence.
 */
#include "print/screens/reportcontrol.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/reportpaint.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace bahi {

namespace {

// Keeps the engine's own message in brackets after the user text; runReportPrint reuses this text
// for a busy DbError raised outside fill.
ReportError busyError(const DbError& e) {
    return ReportError(
        ReportFailure::DataBusy,
        QStringLiteral("The data file is in use by another program; please try again. (%1)").arg(e.message()));
}

// The data file a report reads: the one named in DataFiles, or the run's own.
DbPtr reportDatabase(const QStringList& dataFiles) {
    // Only the first entry counts, and backslashes become slashes. DataDb is reused when no file
    // is named or the named file is the same file by canonical path. This matters because the TEMP
    // work tables and views the screen prepared exist only on that connection, so another
    // connection would read the data file's own tables.
    QString path = dataFiles.isEmpty() ? QString() : dataFiles.first().trimmed();
    path.replace(u'\\', u'/');
    if (path.isEmpty()
        || (DataDb && QFileInfo(path).canonicalFilePath() == QFileInfo(DataDb->path()).canonicalFilePath())) {
        if (!DataDb) throw ReportError(ReportFailure::Other, QStringLiteral("No data file is open."));
        return DataDb;
    }
    // Checked before opening, so a missing path gets its own message instead of whatever opening
    // it would give.
    if (!QFileInfo(path).isFile())
        throw ReportError(ReportFailure::Other,
                          QStringLiteral("The data file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    try {
        return Database::open(path);
    } catch (const DbError& e) {
        if (e.isBusy()) throw busyError(e);
        throw ReportError(
            ReportFailure::Other,
            QStringLiteral("The data file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), e.message()));
    }
}

void addSavePdf(QPrintPreviewDialog& preview, const ReportControl& report) {
    QToolBar* bar = preview.findChild<QToolBar*>();
    if (!bar) return;
    bar->addSeparator();
    QAction* save = bar->addAction(QStringLiteral("Save as PDF"));
    save->setObjectName(QStringLiteral("savePdf"));
    save->setToolTip(QStringLiteral("Save the report as a PDF file"));
    // The slot's context is the preview, so the slot goes away with it. report is the *this of
    // setAction, which stays blocked in showModal until the preview closes.
    QObject::connect(save, &QAction::triggered, &preview, [&preview, &report] {
        QFileDialog dialog(&preview, QStringLiteral("Save as PDF"), programFolder(),
                           QStringLiteral("PDF files (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (showModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        QString error;
        // Saves pages_ as it stands, including any FreshData refill the preview made, without
        // reading rows itself.
        if (!writeReportPdf(report.pages(), report.pageLength(), dialog.selectedFiles().first(), &error))
            msgBox(error, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Warning ..."), &preview);
    });
}

}  // namespace

// Action is built pointing at the new object rather than copied, because its owner_ is what
// assigning to it calls into; ActionSetting's own copy is deleted.
ReportControl::ReportControl(const ReportControl& other)
    : ReportFileName(other.ReportFileName),
      DataFiles(other.DataFiles),
      WindowState(other.WindowState),
      Formulas(other.Formulas),
      FreshData(other.FreshData),
      Action(this, other.Action.value_),
      pages_(other.pages_),
      pageLength_(other.pageLength_),
      printError_(other.printError_) {}

ReportControl& ReportControl::operator=(const ReportControl& other) {
    ReportFileName = other.ReportFileName;
    DataFiles = other.DataFiles;
    WindowState = other.WindowState;
    Formulas = other.Formulas;
    FreshData = other.FreshData;
    // Only the stored value is copied, since assigning through Action would run setAction and
    // start a print.
    Action.value_ = other.Action.value_;
    pages_ = other.pages_;
    pageLength_ = other.pageLength_;
    printError_ = other.printError_;
    return *this;
}

// The value is stored before setAction runs, so Action reads back the new value even when
// setAction throws.
ReportControl::ActionSetting& ReportControl::ActionSetting::operator=(short action) {
    value_ = action;
    owner_->setAction(action);
    return *this;
}

// The template is loaded outside the try, so whatever loadReportTemplate throws passes through
// unchanged. Only a DbError from opening or reading becomes a ReportError.
void ReportControl::fill() {
    const ReportTemplate tmpl = loadReportTemplate(ReportFileName);
    try {
        const DbPtr db = reportDatabase(DataFiles);
        const ReportRows rows = readReportRows(*db, tmpl);
        // pages_ and pageLength_ change only after the rows are read and laid out, so a failed
        // refill from the preview leaves the earlier pages in place.
        pages_ = fillReport(tmpl, rows, Formulas);
        pageLength_ = tmpl.pageLength;
    } catch (const DbError& e) {
        if (e.isBusy()) throw busyError(e);
        throw ReportError(ReportFailure::Other, e.message());
    }
}

// Any action other than 1 returns at once and leaves the pages and the error as they were.
void ReportControl::setAction(short action) {
    if (action != 1) return;
    // Cleared first, so a failed fill leaves no pages of an earlier run behind and an old printer
    // error is never thrown again.
    pages_.clear();
    printError_.clear();
    fill();

    QPrintPreviewDialog preview(&currentPrinter());
    preview.setObjectName(QStringLiteral("reportPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this](QPrinter* printer) {
        // Runs on every paint request. Exceptions are caught because this handler runs inside Qt's
        // signal dispatch, so a failed refill is only logged.
        if (FreshData) {
            try {
                fill();
            } catch (const std::exception& e) {
                qWarning("report rows not read again: %s", e.what());  // the pages read before stay
            }
        }
        // The preview itself always paints; a failure is the printer's, or the file's when the
        // preview prints into a PDF.
        if (paintReportPages(*printer, pages_, pageLength_) || !printError_.isEmpty()) return;
        // Reached only when painting failed and no error was recorded yet, so only the first
        // failure is kept. The message names the PDF file when the preview printed into one,
        // otherwise the printer.
        if (printer->outputFormat() == QPrinter::PdfFormat)
            printError_ = QStringLiteral("The report could not be written to %1.")
                              .arg(QDir::toNativeSeparators(printer->outputFileName()));
        else
            printError_ =
                QStringLiteral("The report could not be printed on the printer %1.").arg(printer->printerName());
    });
    addSavePdf(preview, *this);
    // A WindowState of 2 maximizes the preview, 1 minimizes it, and any other value leaves it as
    // it opens.
    if (WindowState == 2)
        maximizeScreen(preview);
    else if (WindowState == 1)
        preview.setWindowState(Qt::WindowMinimized);
    showModal(preview);

    // The printer failure is thrown only after the preview has closed; runReportPrint sorts it
    // into the printer column.
    if (!printError_.isEmpty()) throw ReportError(ReportFailure::PrinterFailed, printError_);
}

bool runReportPrint(PrintErrorVariant variant, const std::function<void()>& prepare,
                    const std::function<void()>& print) {
    // afterRetry is false on the first pass and true on each later one, and printErrorOutcome
    // never answers Retry when it is true, so the loop runs at most twice.
    for (bool afterRetry = false;; afterRetry = true) {
        ReportFailure failure = ReportFailure::Other;
        QString text;
        try {
            prepare();
            print();
            return true;
        } catch (const ReportError& e) {
            failure = e.failure();
            text = e.message();
        } catch (const DbError& e) {
            // A DbError here came from prepare or print outside fill; a busy one is given the same
            // user text as a busy error from fill.
            failure = e.isBusy() ? ReportFailure::DataBusy : ReportFailure::Other;
            text = e.isBusy() ? busyError(e).message() : e.message();
        } catch (const std::exception& e) {
            // Any other exception counts as Other, with its what() text read in the local 8-bit
            // encoding.
            text = QString::fromLocal8Bit(e.what());
        }
        // Example: variant C with a missing template falls in the NoReport column, gives
        // ShowRecordsNotFound, shows the fixed message and returns false.
        switch (printErrorOutcome(variant, failure, afterRetry)) {
        case PrintOutcome::Retry: continue;
        case PrintOutcome::ShowOwnText:
            msgBox(text, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Warning ..."));
            return false;
        case PrintOutcome::ShowRecordsNotFound:
            msgBox(QStringLiteral("Records Not Found"), MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Warning.."));
            return false;
        // Silent still logs the failure text, so it is not lost.
        case PrintOutcome::Silent: qWarning("report print ended without a message: %s", qPrintable(text)); return false;
        }
        return false;
    }
}

}  // namespace bahi
