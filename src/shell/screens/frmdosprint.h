#pragma once
// The text-print window "Dos Print": shows a text report (the file named in DosPrintFile) and
// copies it line by line to the printer port "LPT1". Other screens may call print_Click on a
// window they never show.

#include "common/screens/previewfont.h"

#include <QDialog>
#include <QString>

class QMenuBar;
class QPlainTextEdit;

namespace bahi {

class TextReportFile;

class frmdosprint : public QDialog {
    Q_OBJECT
public:
    // Loads the window: takes DosPrintFile as its path and shows that file in the preview.
    explicit frmdosprint(QWidget* parent = nullptr);

    // "&Print": loads the window again from DosPrintFile, copies that file (not the preview's
    // text) to "LPT1" and closes the window. When the file or the port fails, says so and
    // stays open; false then.
    bool print_Click();
    // Copies a text file to "LPT1"; says what failed, false then.
    bool SelPrintToPort(const QString& path);

    // "&Selected Print": writes the preview's selected text to "tmpselledger.txt" and copies
    // that file to "LPT1". The window stays open.
    void mprintsetup_Click();
    // "&Select Printer": the system's printer dialog on the program's current printer.
    void mselprinter_Click();
    // "E&xit".
    void mexit_Click();

    QString path() const { return path_; }  // the file the window loaded

    QPlainTextEdit* RichTextBox1 = nullptr;

private:
    void loadWindow();
    QMenuBar* menu_ = nullptr;
    QString path_;
};

// Printer control characters as the preview shows them (one visible sign each, so that the
// columns stay in place), and back.
QString controlsForPreview(const QString& text);
QString controlsFromPreview(const QString& text);

// Step 4 of the text-print hand-over: closes the report's file and opens "Dos Print" on it.
// When the file could not be written the user is told so and no window opens, so that no
// earlier report is shown or printed as this one; false then. The preview shows the text at the
// size the report gives.
bool showTextReport(TextReportFile& report, QWidget* parent = nullptr, double previewPointSize = kTextPreviewPointSize);

}  // namespace bahi
