/*
 * Gives the company and login screens their shared look: styleWelcomeScreen sets the window flags,
 * maximised size, white background and font, and welcomePicture adds a label showing the picture
 * from the program folder.
 */
#include "shell/screens/welcomescreen.h"

#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "platform/screens/screens.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>

namespace bahi {

void styleWelcomeScreen(QDialog& screen) {
    // With CustomizeWindowHint and only the title hint, the title bar has no close, minimise or
    // maximise buttons.
    screen.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    maximizeScreen(screen);
    QPalette pal = screen.palette();
    pal.setColor(QPalette::Window, Qt::white);
    screen.setPalette(pal);
    screen.setAutoFillBackground(true);
    screen.setFont(QFont(QStringLiteral("Verdana"), 9));
}

QLabel* welcomePicture(QDialog& screen) {
    auto* picture = makeWidget<QLabel>(&screen, "Image1");
    const QPixmap pixmap(programFile(QStringLiteral("new.gif")));
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    return picture;
}

}  // namespace bahi
