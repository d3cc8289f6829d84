// bahi-install DIR: lays down an installed program folder in DIR, with ADMIN's first
// password read as one line from standard input.
// bahi-install --admin-password DIR: gives ADMIN a new password (one line on standard input).

#include "data/install.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

using namespace bahi;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool changePassword = args.removeAll(QStringLiteral("--admin-password")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: bahi-install DIR            (ADMIN's first password on standard input)\n"
               "       bahi-install --admin-password DIR  (ADMIN's new password on standard input)\n";
        return 2;
    }
    // The password is kept exactly as typed; only a line end from another system goes.
    QTextStream in(stdin);
    QString password = in.readLine();
    if (password.endsWith(u'\r')) password.chop(1);
    try {
        if (changePassword) {
            setAdminPassword(args.first(), password);
            err << "ADMIN's password was changed.\n";
        } else {
            InstallOptions options;
            options.folder = args.first();
            options.adminPassword = password;
            options.withOfficeUser = true;
            options.templatesFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reports"));
            installProgramFolder(options);
            err << "Installed a program folder in " << QDir(options.folder).absolutePath() << "\n";
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
