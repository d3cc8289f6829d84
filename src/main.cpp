// The start of the program: the main form, whose first activation runs the start-up (company
// and year, login, data file), and the event loop until the run ends.

#include "common/runstate.h"
#include "common/screens/screenkeys.h"
#include "shell/screens/mainform.h"
#include "shell/startup.h"

#include <QApplication>

using namespace bahi;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bahi"));
    // The run ends through the main form (QUIT, a farewell, a refused login), which hands the
    // exit code back here.
    QApplication::setQuitOnLastWindowClosed(false);
    installScreenKeys();

    int exitCode = 0;
    {
        Main form;
        if (runEnded()) {
            exitCode = runExitCode();  // the register could not be opened; the form said so
        } else {
            QObject::connect(&form, &Main::runFinished, &app, [](int code) { QCoreApplication::exit(code); });
            form.show();
            exitCode = app.exec();
        }
    }
    resetRunState();  // closes the register and the data file
    return exitCode;
}
