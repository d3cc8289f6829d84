/*
 * Makes one left click at a widget's point through xdotool: the pointer is moved there with
 * --sync, clicked, then given a fixed 150 ms to arrive.
 */
#include "support/baredisplaymouse.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace bahi::test {

bool clickOnDisplay(const QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                   QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    // False when xdotool has not ended within 5 s or exits non-zero; it is then killed.
    const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
    if (!done) xdotool.kill();
    QTest::qWait(150);  // the display hands the click to the program
    return done;
}

}  // namespace bahi::test
