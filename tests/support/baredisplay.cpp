#include "support/baredisplay.h"

#include "platform/screens/screens.h"
#include "support/ledgerbuilders.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace bahi::test {

namespace {
bool bareDisplay = false;
QByteArray displayProblem;  // why an installed Xvfb gave no display

// The display hands the program its keys and clicks in the order they were made, and so a change
// made after them to a window of the test's own (its name) reaches the program after them: once
// the program has read that change, it has been handed them all, whichever window had the
// keyboard (a key to a window a modal screen blocks is handed over and dropped, as for a user).
class HandedOverMark : public QAbstractNativeEventFilter {
public:
    HandedOverMark() {
        window_.create();
        qApp->installNativeEventFilter(this);
    }
    ~HandedOverMark() override { qApp->removeNativeEventFilter(this); }

    QString windowId() const { return QString::number(window_.winId()); }
    int arrived = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_.winId() && change->atom == XCB_ATOM_WM_NAME) ++arrived;
        return false;
    }

private:
    QWindow window_;  // never shown
};

std::unique_ptr<HandedOverMark> mark;  // made on the first use, gone with the application

HandedOverMark& handedOverMark() {
    if (!mark) mark = std::make_unique<HandedOverMark>();
    return *mark;
}

// Runs xdotool to its end; false, with a warning saying why, when it could not start, failed or
// did not end within kShowDeadlineMs (it is then killed and waited for).
bool runXdotool(const QStringList& arguments) {
    const QByteArray run = "xdotool " + arguments.join(QLatin1Char(' ')).toLocal8Bit();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(kShowDeadlineMs)) {
        if (xdotool.state() == QProcess::NotRunning) {
            qWarning("%s: %s", run.constData(), qPrintable(xdotool.errorString()));
            return false;
        }
        qWarning("%s did not end within %d ms", run.constData(), kShowDeadlineMs);
        xdotool.kill();
        xdotool.waitForFinished(kShowDeadlineMs);
        return false;
    }
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        qWarning("%s failed (exit %d): %s", run.constData(), xdotool.exitCode(),
                 xdotool.readAllStandardError().trimmed().constData());
        return false;
    }
    return true;
}

// Makes what the arguments say through xdotool, then the mark; true once the program has been
// handed both.
bool makeThroughTheDisplay(const QStringList& arguments) {
    HandedOverMark& handed = handedOverMark();
    const int marked = handed.arrived + 1;
    if (!runXdotool(arguments)
        || !runXdotool({QStringLiteral("set_window"), QStringLiteral("--name"), QStringLiteral("mark %1").arg(marked),
                        handed.windowId()}))
        return false;
    if (waitUntil([&] { return handed.arrived >= marked; })) return true;
    qWarning("the program was not handed \"%s\" within %d ms", qPrintable(arguments.join(QLatin1Char(' '))),
             kShowDeadlineMs);
    return false;
}
}  // namespace

bool onBareDisplay() { return bareDisplay; }

const char* bareDisplayProblem() { return displayProblem.isEmpty() ? nullptr : displayProblem.constData(); }

bool haveXdotool() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

bool typeKeys(const QStringList& keys) {
    return makeThroughTheDisplay(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")}
                                 + keys);
}

bool typeText(const QString& text) {
    return makeThroughTheDisplay({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

namespace {
// Presses the pointer's button (1 the left, 4 and 5 the wheel up and down) at a point of the widget
// the given number of times. The pointer is moved first and seen there: xdotool's own wait for a
// move (mousemove --sync) waits some 15 s, and longer on a loaded machine, when the pointer is
// already where it is sent, as after a click on the same point.
bool pressOnDisplay(const QWidget* widget, QPoint at, int button, int times) {
    const QPoint global = widget->mapToGlobal(at);
    if (!runXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}))
        return false;
    if (!waitUntil([&] { return QCursor::pos() == global; })) {
        qWarning("the pointer did not come to (%d, %d) within %d ms; it is at (%d, %d)", global.x(), global.y(),
                 kShowDeadlineMs, QCursor::pos().x(), QCursor::pos().y());
        return false;
    }
    return makeThroughTheDisplay({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                                  QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}
}  // namespace

bool clickOnDisplay(const QWidget* widget, QPoint at, int clicks) { return pressOnDisplay(widget, at, 1, clicks); }

bool turnWheelOnDisplay(const QWidget* widget, QPoint at, int notches) {
    return notches == 0 || pressOnDisplay(widget, at, notches > 0 ? 4 : 5, std::abs(notches));
}

bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kShowDeadlineMs); }

bool waitForFocus(const QWidget* widget) {
    if (waitUntil([widget] { return widget->hasFocus(); })) return true;
    qWarning("the focus did not come to \"%s\"; \"%s\" has it", qPrintable(widget->objectName()),
             qPrintable(focusName()));
    return false;
}

Opener::Opener() {
    window.resize(400, 300);
    window.show();
    window.activateWindow();
}

bool Opener::ready() { return QTest::qWaitForWindowActive(&window, kShowDeadlineMs); }

SmallBookOnDisplay::SmallBookOnDisplay() { buildSmallBook(); }

bool SmallBookOnDisplay::ready() { return opener.ready(); }

bool showAndWork(QDialog& screen, const std::function<void()>& steps) {
    bool cutOff = false, worked = false;
    QTimer::singleShot(kCutOffMs, &screen, [&] {
        cutOff = true;
        screen.reject();
    });
    QTimer::singleShot(0, &screen, [&] {
        const bool failedBefore = QTest::currentTestFailed();
        const bool up =
            waitUntil([&] { return screen.isVisible() && screen.isActiveWindow(); }) && postedEventsHandled();
        if (up) steps();
        worked = up && QTest::currentTestFailed() == failedBefore;
        if (!up)
            QTest::qFail(
                qPrintable(QStringLiteral("the screen %1 never came up with the keyboard").arg(screen.objectName())),
                __FILE__, __LINE__);
        if (!worked) screen.reject();
    });
    showModal(screen);
    if (cutOff)
        QTest::qFail(qPrintable(QStringLiteral("the screen %1 was still open after %2 ms and was closed")
                                    .arg(screen.objectName())
                                    .arg(kCutOffMs)),
                     __FILE__, __LINE__);
    return worked && !cutOff;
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
        // No auto-repeat ("-r"): a key xdotool holds longer than the repeat delay, as on a loaded
        // machine that keeps it from running between the press and the release, is typed once.
        xvfb.start(server,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1366x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-r")});
        QByteArray display;
        const QDeadlineTimer deadline(kShowDeadlineMs);
        while (!display.contains('\n') && xvfb.state() != QProcess::NotRunning && !deadline.hasExpired())
            if (xvfb.waitForReadyRead(100)) display += xvfb.readAllStandardOutput();
        bool numbered = false;
        display.trimmed().toInt(&numbered);
        if (numbered) {
            qputenv("DISPLAY", ":" + display.trimmed());
            qputenv("QT_QPA_PLATFORM", "xcb");
            bareDisplay = true;
        } else {
            displayProblem = "Xvfb gave no display within " + QByteArray::number(kShowDeadlineMs)
                + " ms: " + xvfb.readAllStandardError().trimmed().right(400);
            xvfb.kill();
            xvfb.waitForFinished(kShowDeadlineMs);
        }
    }
    if (!bareDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        result = makeAndRun(argc, argv);
        mark.reset();
    }
    if (bareDisplay) {
        xvfb.terminate();
        if (!xvfb.waitForFinished(5000)) xvfb.kill();
    }
    return result;
}

}  // namespace bahi::test
