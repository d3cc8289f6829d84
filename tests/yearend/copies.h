#pragma once
// Other copies of the program for the year-end tests: the yearend_copy program beside the test,
// started on the test's program folder.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <memory>

namespace bahi::test {

// A copy that starts its step at the moment given (ms since the epoch).
inline std::unique_ptr<QProcess> startCopy(const QString& folder, qint64 startAt, const QStringList& step) {
    auto copy = std::make_unique<QProcess>();
    copy->setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("yearend_copy")));
    copy->setArguments(QStringList{folder, QString::number(startAt)} + step);
    copy->setProcessChannelMode(QProcess::SeparateChannels);
    copy->start();
    return copy;
}

// A copy that holds a lock until it is killed; nullptr when it could not take it.
inline std::unique_ptr<QProcess> holdingCopy(const QString& folder, const QStringList& what) {
    auto copy = startCopy(folder, 0, what);
    if (!copy->waitForReadyRead(30000) || copy->readLine().trimmed() != "held") return nullptr;
    return copy;
}

// What a finished copy printed: "ok" or its message; "<exit N>" with any other end.
inline QString copyOutcome(QProcess& copy) {
    if (!copy.waitForFinished(60000)) return QStringLiteral("<still running>");
    const QString printed = QString::fromLocal8Bit(copy.readAllStandardOutput()).trimmed();
    if (copy.exitStatus() != QProcess::NormalExit) return QStringLiteral("<killed>");
    if (copy.exitCode() > 1) return QStringLiteral("<exit %1> %2").arg(copy.exitCode()).arg(printed);
    return printed;
}

inline qint64 momentFromNow(int ms) { return QDateTime::currentMSecsSinceEpoch() + ms; }

}  // namespace bahi::test
