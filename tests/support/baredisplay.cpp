#include "support/baredisplay.h"

#include "platform/screens/screens.h"
#include "support/ledgerbuilders.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/prctl.h>

namespace bahi::test {

namespace {
bool bareDisplay = false;

bool runXdotool(const QStringList& arguments, int settleMs = 150) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
    if (!done) xdotool.kill();
    QTest::qWait(settleMs);  // the display hands the keys or the click to the program
    return done;
}
}  // namespace

bool onBareDisplay() { return bareDisplay; }

bool haveXdotool() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

bool typeKeys(const QStringList& keys) {
    return runXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

bool typeText(const QString& text) {
    return runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

bool clickOnDisplay(const QWidget* widget, QPoint at, int clicks) {
    const QPoint global = widget->mapToGlobal(at);
    return runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                       QString::number(global.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                       QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")},
                      clicks > 1 ? 300 : 150);
}

Opener::Opener() {
    window.resize(400, 300);
    window.show();
    window.activateWindow();
}

SmallBookOnDisplay::SmallBookOnDisplay() { buildSmallBook(); }

bool SmallBookOnDisplay::ready() { return QTest::qWaitForWindowActive(&opener.window); }

bool showAndWork(QDialog& screen, const std::function<void()>& steps) {
    bool cutOff = false;
    QTimer::singleShot(15000, &screen, [&] {
        cutOff = true;
        screen.reject();
    });
    QTimer::singleShot(0, &screen, [&] {
        if (!QTest::qWaitFor([&] { return screen.isVisible(); }, 5000)) return;
        QTest::qWait(300);  // as a user who sees the screen before typing
        steps();
    });
    showModal(screen);
    return !cutOff;
}

ScreenWatch::ScreenWatch(QString name, std::function<void(QDialog*)> opened)
    : name_(std::move(name)), opened_(std::move(opened)) {
    qApp->installEventFilter(this);
}

bool ScreenWatch::eventFilter(QObject* watched, QEvent* event) {
    auto* screen = qobject_cast<QDialog*>(watched);
    if (event->type() == QEvent::Show && screen && screen->isWindow() && screen->objectName() == name_) opened_(screen);
    return false;
}

int runOnBareDisplay(int argc, char** argv, const std::function<int(int, char**)>& makeAndRun) {
    QProcess xvfb;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!server.isEmpty()) {
        xvfb.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });  // ends with the test
        xvfb.start(server,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1366x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray display;
        for (int tries = 0; tries < 100 && !display.contains('\n') && xvfb.state() != QProcess::NotRunning; ++tries)
            if (xvfb.waitForReadyRead(100)) display += xvfb.readAllStandardOutput();
        bool numbered = false;
        display.trimmed().toInt(&numbered);
        if (numbered) {
            qputenv("DISPLAY", ":" + display.trimmed());
            qputenv("QT_QPA_PLATFORM", "xcb");
            bareDisplay = true;
        } else {
            xvfb.kill();
            xvfb.waitForFinished(2000);
        }
    }
    if (!bareDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        result = makeAndRun(argc, argv);
    }
    if (bareDisplay) {
        xvfb.terminate();
        if (!xvfb.waitForFinished(5000)) xvfb.kill();
    }
    return result;
}

}  // namespace bahi::test
