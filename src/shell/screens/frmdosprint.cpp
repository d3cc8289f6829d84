/*
 * Shows a text report in a preview and copies it, or a selection of it, to the printer port. In
 * the preview each printer control character is replaced by one visible sign, and a highlighter
 * marks the text those characters affect. controlsForPreview and controlsFromPreview swap
 * character for character in each direction, so the columns line up and a selection can be turned
 * back into printer text. Print reloads the file named in DosPrintFile and sends that file rather
 * than the preview. Selected Print writes the selection out in CP1252 before sending it.
 * showTextReport closes a report's file and then shows this window modally.
 */
#include "shell/screens/frmdosprint.h"

#include "common/runstate.h"
#include "common/screens/previewfont.h"
#include "common/screens/screenkit.h"
#include "platform/printerport.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"
#include "print/textreport.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace bahi {

namespace {

// The signs of the control characters in the preview: "↔" where wide printing begins, "►" and
// "◄" where condensed printing begins and ends. None of them is a character of the code page,
// so a sign always stands for its control character.
constexpr char16_t kWideSign = 0x2194;
constexpr char16_t kCondensedSign = 0x25BA;
constexpr char16_t kCondensedOffSign = 0x25C4;

const QString kWarningTitle = QStringLiteral("Warning ...");

// Shows where printing turns wide (bold to the end of the line) and where condensed printing
// runs (in another colour, across lines, until it is switched off).
class ControlHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Wide printing lasts to the end of its line, while condensed printing crosses lines through
    // the block state: 1 carries it into the next line. For "ab↔cd►ef", "cd" turns bold and "ef"
    // turns bold and green, and the next line starts condensed.
    void highlightBlock(const QString& text) override {
        QTextCharFormat sign;
        sign.setForeground(QColor(0, 0, 200));
        sign.setBackground(QColor(255, 245, 190));
        // The first block has no previous state (-1), so it starts neither wide nor condensed.
        bool condensed = previousBlockState() == 1;
        bool wide = false;
        for (int i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c == kWideSign) wide = true;
            if (c == kCondensedSign) condensed = true;
            if (c == kCondensedOffSign) condensed = false;
            // The sign itself takes the sign format, not the bold or the colour of the text around
            // it.
            if (c == kWideSign || c == kCondensedSign || c == kCondensedOffSign) {
                setFormat(i, 1, sign);
                continue;
            }
            if (!wide && !condensed) continue;
            QTextCharFormat f;
            if (wide) f.setFontWeight(QFont::Bold);
            if (condensed) f.setForeground(QColor(0, 110, 90));
            setFormat(i, 1, f);
        }
        setCurrentBlockState(condensed ? 1 : 0);
    }
};

}  // namespace

// Each replacement swaps one character for one, so the text keeps its length and every column
// stays where the printer puts it.
QString controlsForPreview(const QString& text) {
    QString out = text;
    out.replace(QChar(kWideOn), QChar(kWideSign));
    out.replace(QChar(kCondensedOn), QChar(kCondensedSign));
    out.replace(QChar(kCondensedOff), QChar(kCondensedOffSign));
    return out;
}

// Turns signs in a preview selection back into control characters, so a selected part prints with
// the same wide and condensed switches.
QString controlsFromPreview(const QString& text) {
    QString out = text;
    out.replace(QChar(kWideSign), QChar(kWideOn));
    out.replace(QChar(kCondensedSign), QChar(kCondensedOn));
    out.replace(QChar(kCondensedOffSign), QChar(kCondensedOff));
    return out;
}

frmdosprint::frmdosprint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmdosprint"));
    setWindowTitle(QStringLiteral("Dos Print"));
    resize(900, 600);

    menu_ = makeWidget<QMenuBar>(this, "mnuBar");
    QMenu* file = menu_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    auto add = [&](const QString& name, const QString& caption, void (frmdosprint::*handler)()) {
        QAction* a = file->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
    };
    QAction* print = file->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("print"));
    connect(print, &QAction::triggered, this, [this] { print_Click(); });
    file->addSeparator();
    add(QStringLiteral("mprintsetup"), QStringLiteral("&Selected Print"), &frmdosprint::mprintsetup_Click);
    add(QStringLiteral("mselprinter"), QStringLiteral("&Select Printer"), &frmdosprint::mselprinter_Click);
    file->addSeparator();
    add(QStringLiteral("mexit"), QStringLiteral("E&xit"), &frmdosprint::mexit_Click);

    RichTextBox1 = makeWidget<QPlainTextEdit>(this, "RichTextBox1");
    RichTextBox1->setFont(textPreviewFont());
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The highlighter's parent is the document, which owns it, so the pointer is not kept.
    new ControlHighlighter(RichTextBox1->document());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu_);
    layout->addWidget(RichTextBox1);

    loadWindow();
}

void frmdosprint::loadWindow() {
    // path_ is taken afresh from DosPrintFile on every load, so an empty path_ afterwards means
    // there is no report.
    path_ = DosPrintFile;
    QFile file(path_);
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly)) return;  // the preview stays as it was
    // The file is decoded as CP1252. "\r\n" must be replaced before a lone "\r", or each CRLF
    // would become two line breaks.
    QString text = fromCp1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    RichTextBox1->setPlainText(controlsForPreview(text));
}

bool frmdosprint::SelPrintToPort(const QString& path) {
    // A failed copy shows the port's own message. The caller only gets false.
    const PortResult result = copyFileToPort(path);
    if (!result) msgBox(result.message, MsgButtons::Ok, MsgIcon::Critical, kWarningTitle, this);
    return result.ok;
}

bool frmdosprint::print_Click() {
    // The file is reloaded so that a DosPrintFile set after the window was made is the one
    // printed.
    loadWindow();
    if (path_.isEmpty()) {
        msgBox(QStringLiteral("There is no report to print."), MsgButtons::Ok, MsgIcon::Warning, kWarningTitle, this);
        return false;
    }
    if (!SelPrintToPort(path_)) return false;
    // The window closes as accepted only after the whole file reached the port.
    accept();
    return true;
}

void frmdosprint::mprintsetup_Click() {
    QString selected = RichTextBox1->textCursor().selectedText();
    // QTextCursor::selectedText marks line breaks with U+2029 or U+2028. Both become CRLF for the
    // printer.
    selected.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    selected.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));

    const QString path = programFileNoCase(QStringLiteral("tmpselledger.txt"));
    QFile file(path);
    const QByteArray bytes = toCp1252(controlsFromPreview(selected));
    // Opening, writing every byte and flushing are each checked, so a short write is reported
    // instead of sending a partial file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        msgBox(QStringLiteral("The selection could not be written to %1: %2")
                   .arg(QDir::toNativeSeparators(path), file.errorString()),
               MsgButtons::Ok, MsgIcon::Critical, kWarningTitle, this);
        return;
    }
    file.close();
    // A failed copy is already shown inside SelPrintToPort. The window stays open either way.
    SelPrintToPort(path);
}

void frmdosprint::mselprinter_Click() {
    // The dialog edits the program's current printer object in place.
    QPrintDialog CD(&currentPrinter(), this);
    CD.setObjectName(QStringLiteral("CD"));
    showModal(CD);  // the choice, or a cancel, changes nothing of where the text goes
}

void frmdosprint::mexit_Click() { reject(); }

bool showTextReport(TextReportFile& report, QWidget* parent, double previewPointSize) {
    // The report's file is closed first, so that everything written is on disk before the window
    // loads it. A failed close opens no window.
    if (!report.close()) {
        msgBox(report.errorText(), MsgButtons::Ok, MsgIcon::Critical, kWarningTitle, parent);
        return false;
    }
    frmdosprint window(parent);
    // The font is set after construction, so it changes only the preview's display, not what the
    // file holds.
    window.RichTextBox1->setFont(textPreviewFont(previewPointSize));
    showModal(window);
    return true;
}

}  // namespace bahi
