#include "registers/screens/registerkit.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"

#include <QDateEdit>
#include <QLabel>
#include <QPalette>

namespace bahi {

void paintBack(QWidget* widget, const QColor& color) {
    QPalette back = widget->palette();
    back.setColor(QPalette::Window, color);
    widget->setPalette(back);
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
        if (!rereadFinId()) return;
        from->setDate(finYearStart(finIdYear()));
        to->setDate(finYearEnd(finIdYear()));
    });
}

void showBookText(const char* fileName, const BookText& text, QWidget* parent) {
    TextReportFile report(QString::fromLatin1(fileName));
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        if (text.endsOpen && i + 1 == text.lines.size())
            report.write(text.lines.at(i));
        else
            report.writeLine(text.lines.at(i));
    }
    showTextReport(report, parent);
}

}  // namespace bahi
