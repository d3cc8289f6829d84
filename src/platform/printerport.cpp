#include "platform/printerport.h"

#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace bahi {

namespace {

const QString kQueuePrefix = QStringLiteral("queue:");

QString& spoolOverride() {
    static QString program;
    return program;
}

// The system's spooler, looked up in the system's own folders only.
QString spoolProgram() {
    if (!spoolOverride().isEmpty()) return spoolOverride();
    return QStandardPaths::findExecutable(QStringLiteral("lp"),
                                          {QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                           QStringLiteral("/usr/local/bin")});
}

}  // namespace

void setSpoolProgram(const QString& program) { spoolOverride() = program; }

QString PortTarget::describe() const {
    const QString port = QString::fromLatin1(kPrinterPortName);
    if (kind == Kind::Queue) return QStringLiteral("%1 (print queue %2)").arg(port, queue);
    return QStringLiteral("%1 (%2)").arg(port, QDir::toNativeSeparators(path));
}

PortTarget printerPortTarget() {
    const QString value = setting(keys::printerPort).toString().trimmed();
    PortTarget target;
    if (value.isEmpty()) {
        target.kind = PortTarget::Kind::File;
        target.path = programFile(QString::fromLatin1(kPortFileName));
    } else if (value.startsWith(kQueuePrefix, Qt::CaseInsensitive)) {
        target.kind = PortTarget::Kind::Queue;
        target.queue = value.mid(kQueuePrefix.size()).trimmed();
    } else {
        target.kind = PortTarget::Kind::Device;
        target.path = value;
    }
    return target;
}

PrinterPort::PrinterPort(PortTarget target) : target_(std::move(target)) {}

PrinterPort::~PrinterPort() {
    if (file_.isOpen()) file_.close();
}

bool PrinterPort::fail(const QString& what, const QString& why) {
    error_ = QStringLiteral("The printer port %1 %2: %3").arg(target_.describe(), what, why);
    open_ = false;
    job_.clear();
    if (file_.isOpen()) file_.close();
    return false;
}

bool PrinterPort::open() {
    error_.clear();
    lines_ = 0;
    job_.clear();
    switch (target_.kind) {
    case PortTarget::Kind::Queue:
        if (target_.queue.isEmpty())
            return fail(QStringLiteral("cannot be opened"), QStringLiteral("no print queue is named after \"queue:\""));
        break;
    case PortTarget::Kind::File:
    case PortTarget::Kind::Device: {
        file_.setFileName(target_.path);
        // The port file collects every print. A device is written as it stands and must be
        // there: a printer that is unplugged has no device file, and a file made in its place
        // would swallow the print as if it had been sent.
        const QIODevice::OpenMode mode = target_.kind == PortTarget::Kind::File
                                             ? QIODevice::WriteOnly | QIODevice::Append
                                             : QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly;
        if (!file_.open(mode)) return fail(QStringLiteral("cannot be opened"), file_.errorString());
        break;
    }
    }
    open_ = true;
    return true;
}

bool PrinterPort::writeLine(const QByteArray& line) {
    if (!open_) return false;
    QByteArray bytes = line;
    bytes.append("\r\n");
    if (target_.kind == PortTarget::Kind::Queue) {
        job_.append(bytes);
    } else if (file_.write(bytes) != bytes.size()) {
        return fail(QStringLiteral("stopped after %1 line(s)").arg(lines_), file_.errorString());
    }
    ++lines_;
    return true;
}

bool PrinterPort::close() {
    if (!open_) return error_.isEmpty();
    open_ = false;
    if (target_.kind != PortTarget::Kind::Queue) {
        const bool flushed = file_.flush();
        const QString why = file_.errorString();
        file_.close();
        if (!flushed) return fail(QStringLiteral("could not be written"), why);
        return true;
    }

    const QString program = spoolProgram();
    if (program.isEmpty())
        return fail(QStringLiteral("cannot be reached"), QStringLiteral("the print spooler (lp) is not installed"));
    QProcess spooler;
    spooler.setProgram(program);
    spooler.setArguments({QStringLiteral("-d"), target_.queue, QStringLiteral("-o"), QStringLiteral("raw")});
    spooler.start();
    if (!spooler.waitForStarted(10000)) return fail(QStringLiteral("cannot be reached"), spooler.errorString());
    spooler.write(job_);
    spooler.closeWriteChannel();
    if (!spooler.waitForFinished(60000)) {
        spooler.kill();
        spooler.waitForFinished(1000);
        return fail(QStringLiteral("did not take the job"), QStringLiteral("the print spooler did not answer"));
    }
    if (spooler.exitStatus() != QProcess::NormalExit || spooler.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(spooler.readAllStandardError()).trimmed();
        if (why.isEmpty()) why = QStringLiteral("the print spooler ended with code %1").arg(spooler.exitCode());
        return fail(QStringLiteral("did not take the job"), why);
    }
    job_.clear();
    return true;
}

QList<QByteArray> textLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n') continue;
        lines.append(content.mid(start, i - start));
        if (c == '\r' && i + 1 < n && content.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(content.mid(start));
    return lines;
}

PortResult copyFileToPort(const QString& path) {
    PortResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.message = QStringLiteral("The report file %1 cannot be read: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    const QList<QByteArray> lines = textLines(file.readAll());
    file.close();
    if (lines.isEmpty()) return result;

    PrinterPort port;
    bool sent = port.open();
    for (const QByteArray& line : lines) {
        if (!sent) break;
        sent = port.writeLine(line);
    }
    if (sent) sent = port.close();
    result.ok = sent;
    result.linesSent = sent ? port.linesWritten() : 0;
    if (!sent) result.message = port.errorText();
    return result;
}

}  // namespace bahi
