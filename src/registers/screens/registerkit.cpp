/*
 * Provides helpers shared by the book screens: painting a back colour, a white title, and loading
 * the financial year into a period. It also writes a BookText to a text report, either shown or
 * only closed. For the register screens it holds the preview loaded from DosPrintFile, printing
 * the last report through a hidden text-print window, and the Enter/Esc chain of the kind box.
 */
#include "registers/screens/registerkit.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/previewfont.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "platform/screens/dialogs.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

void paintBack(QWidget* widget, const QColor& color) {
    QPalette back = widget->palette();
    back.setColor(QPalette::Window, color);
    widget->setPalette(back);
    // Without autoFillBackground, Qt does not paint a child widget's Window colour, so the palette
    // change would not show.
    widget->setAutoFillBackground(true);
}

QLabel* makeBooksTitle(QWidget* parent, const char* objectName, const QString& text, double pointSize) {
    auto* title = makeWidget<QLabel>(parent, objectName, text);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    title->setFont(font);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    return title;
}

bool openBooksYear(QWidget* screen, QDateEdit* from, QDateEdit* to) {
    return runReportingErrors(screen, [&] {
        OpenDataFile();
        OpenCompInfo();
        // A missing year row is not an error. The lambda returns without touching the pickers, and
        // this is not reported as a failure.
        if (!rereadFinId()) return;
        from->setDate(finYearStart(finIdYear()));
        to->setDate(finYearEnd(finIdYear()));
    });
}

namespace {

// When endsOpen is set, the last line is written without a line end. For example, with three lines
// the first two use writeLine and the third uses write.
void writeLines(TextReportFile& report, const BookText& text) {
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        if (text.endsOpen && i + 1 == text.lines.size())
            report.write(text.lines.at(i));
        else
            report.writeLine(text.lines.at(i));
    }
}

}  // namespace

void showBookText(const char* fileName, const BookText& text, QWidget* parent) {
    TextReportFile report(QString::fromLatin1(fileName));
    writeLines(report, text);
    // The close result is not checked here. The report goes straight to the text-print window.
    showTextReport(report, parent);
}

bool writeBookText(const char* fileName, const BookText& text, QWidget* parent) {
    TextReportFile report(QString::fromLatin1(fileName));
    writeLines(report, text);
    // The close result decides the outcome. A failed close shows the report's error text and gives
    // false.
    if (report.close()) return true;
    msgBox(report.errorText(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), parent);
    return false;
}

QPlainTextEdit* makeRegisterPreview(QWidget* parent, double pointSize) {
    auto* preview = makeWidget<QPlainTextEdit>(parent, "TxtDisplay");
    preview->setReadOnly(true);
    preview->setFont(textPreviewFont(pointSize));
    // Without wrapping, wide register columns stay aligned and scroll sideways.
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    return preview;
}

void loadRegisterPreview(QPlainTextEdit* preview) {
    QFile file(DosPrintFile);
    // A missing or unreadable file leaves the preview showing what it had.
    if (!file.open(QIODevice::ReadOnly)) return;
    QString text = fromCp1252(file.readAll());
    // The bytes are decoded as CP-1252 and CRLF becomes LF before controlsForPreview sees the
    // text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    preview->setPlainText(controlsForPreview(text));
}

void printLastTextReport(QWidget* parent) {
    // The window is never shown. It prints and is destroyed when this function returns.
    frmdosprint window(parent);
    window.print_Click();
}

void chainRegisterKind(QWidget* screen, QComboBox* kind, QComboBox* selection, QPushButton* run,
                       bool selectionEscCloses) {
    // The chain is parented to the screen, so it is freed with the screen.
    auto* chain = new FieldChain(screen, {kind, selection, run});
    chain->setEnterCheck(kind, [kind] { return comboKey(kind) != 0; });
    if (selectionEscCloses)
        chain->setEscCloses(selection);
    else
        chain->setEscAction(selection, {});
    chain->setEscAction(run, {});
}

}  // namespace bahi
