/*
 * Copies text reports to the printer port, which a setting points at a file in the program folder,
 * a character device or a raw print queue. A PrinterPort takes open, then writeLine for each line,
 * then close. File and device lines are written at once through a non-blocking descriptor that
 * waits on poll with a timeout, while queue lines gather in job_ and reach the lp spooler only at
 * close. Every failure goes through fail, which records the message, drops the job and closes the
 * descriptor.
 */
#include "platform/printerport.h"

#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

const QString kQueuePrefix = QStringLiteral("queue:");

QString& spoolOverride() {
    static QString program;
    return program;
}

int& portTimeout() {
    static int ms = kPortTimeoutMs;
    return ms;
}

// The system's spooler, looked up in the system's own folders only.
QString spoolProgram() {
    // A program set by setSpoolProgram wins; otherwise lp is looked for only in these three
    // folders, not along PATH, and an empty result means none was found.
    if (!spoolOverride().isEmpty()) return spoolOverride();
    return QStandardPaths::findExecutable(
        QStringLiteral("lp"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/local/bin")});
}

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What a path that is no printer device is, in words.
QString notADevice(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("it is a folder");
    if (S_ISREG(mode)) return QStringLiteral("it is an ordinary file, which printing would overwrite");
    if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("it is a socket");
    if (S_ISBLK(mode)) return QStringLiteral("it is a disk");
    return QStringLiteral("it is no printer device");
}

QString deviceAdvice() {
    return QStringLiteral(
               "; name a printer device such as /dev/usb/lp0, or a print queue as queue:NAME, under %1 in %2")
        .arg(keys::printerPort, QString::fromLatin1(kSettingsFileName));
}

}  // namespace

void setSpoolProgram(const QString& program) { spoolOverride() = program; }

void setPortTimeout(int ms) { portTimeout() = ms > 0 ? ms : kPortTimeoutMs; }

QString PortTarget::describe() const {
    const QString port = QString::fromLatin1(kPrinterPortName);
    if (kind == Kind::Queue) return QStringLiteral("%1 (print queue %2)").arg(port, queue);
    return QStringLiteral("%1 (%2)").arg(port, QDir::toNativeSeparators(path));
}

PortTarget printerPortTarget() {
    const QString value = setting(keys::printerPort).toString().trimmed();
    const QString portFile = programFile(QString::fromLatin1(kPortFileName));
    PortTarget target;
    // An empty setting, or one naming the port file itself, leads to the port file; both are
    // compared as absolute paths, so a relative spelling of the port file matches too.
    if (value.isEmpty() || QFileInfo(value).absoluteFilePath() == QFileInfo(portFile).absoluteFilePath()) {
        target.kind = PortTarget::Kind::File;
        target.path = portFile;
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

PrinterPort::~PrinterPort() { closeFd(); }

void PrinterPort::closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool PrinterPort::fail(const QString& what, const QString& why) {
    error_ = QStringLiteral("The printer port %1 %2: %3").arg(target_.describe(), what, why);
    // A queue job goes out whole or not at all, so the lines counted into it are cancelled; for a
    // file or device the count stays and tells how many went out before the failure.
    if (target_.kind == PortTarget::Kind::Queue) lines_ = 0;  // a job not taken sent nothing
    open_ = false;
    job_.clear();
    closeFd();
    return false;
}

bool PrinterPort::open() {
    // Each open starts afresh: the earlier error, count, job and descriptor are cleared, so one
    // PrinterPort can be opened again after a failure.
    error_.clear();
    lines_ = 0;
    job_.clear();
    closeFd();
    const QString cannotOpen = QStringLiteral("cannot be opened");
    switch (target_.kind) {
    case PortTarget::Kind::Queue:
        if (target_.queue.isEmpty())
            return fail(cannotOpen, QStringLiteral("no print queue is named after \"queue:\""));
        break;
    case PortTarget::Kind::File: {
        // The port file collects every print; it is made when missing, readable by its owner
        // only, and it must be an ordinary file (not a link, a pipe or a folder put in its place).
        const QByteArray path = QFile::encodeName(target_.path);
        // O_NOFOLLOW makes the open fail on a symbolic link, O_CREAT with 0600 makes a missing
        // file readable by its owner only, and O_NONBLOCK keeps the open from waiting, as it would
        // on a named pipe with no reader.
        fd_ = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd_ < 0) return fail(cannotOpen, errnoText(errno));
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return fail(cannotOpen, errnoText(errno));
        if (!S_ISREG(st.st_mode)) return fail(cannotOpen, notADevice(st.st_mode));
        break;
    }
    case PortTarget::Kind::Device: {
        // Only a character device (a printer's port) is written. An ordinary file would be
        // overwritten, a named pipe nobody reads would hang the window: both are refused before
        // a byte is written. A device must be there: a printer that is unplugged has no device
        // file, and none is made in its place.
        const QByteArray path = QFile::encodeName(target_.path);
        struct stat st {};
        // The path is checked before it is opened, so a missing device gives the system's reason
        // and nothing is created (this open has no O_CREAT).
        if (::stat(path.constData(), &st) != 0) return fail(cannotOpen, errnoText(errno));
        if (!S_ISCHR(st.st_mode)) return fail(QStringLiteral("was not used"), notADevice(st.st_mode) + deviceAdvice());
        fd_ = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return fail(cannotOpen, errnoText(errno));
        // The check is repeated on the opened descriptor, since the path may have been replaced
        // between stat and open.
        if (::fstat(fd_, &st) != 0) return fail(cannotOpen, errnoText(errno));
        if (!S_ISCHR(st.st_mode)) return fail(QStringLiteral("was not used"), notADevice(st.st_mode) + deviceAdvice());
        break;
    }
    }
    open_ = true;
    return true;
}

bool PrinterPort::writeAll(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes; the pointer and count advance by what it took,
        // and the loop goes on until all are out.
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            writeError_ = errnoText(errno);
            return false;
        }
        // The device takes no more for now: wait for it, but never for ever.
        pollfd p{fd_, POLLOUT, 0};
        int ready;
        do {
            // poll waits up to the port timeout for room to write, retrying when a signal cuts the
            // wait short; the default 30000 ms gives "30 seconds" in the message, and qMax keeps a
            // timeout under one second from reading as 0 seconds.
            ready = ::poll(&p, 1, portTimeout());
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            writeError_ = QStringLiteral("the printer took nothing for %1 seconds (is it switched on, with paper?)")
                              .arg(qMax(1, portTimeout() / 1000));
            return false;
        }
        if (ready < 0) {
            writeError_ = errnoText(errno);
            return false;
        }
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            writeError_ = QStringLiteral("the device stopped taking bytes");
            return false;
        }
    }
    return true;
}

bool PrinterPort::writeLine(const QByteArray& line) {
    if (!open_) return false;
    QByteArray bytes = line;
    bytes.append("\r\n");
    // A queue line is only appended to the job; it is counted now, but fail clears the count if
    // the spooler later refuses the job.
    if (target_.kind == PortTarget::Kind::Queue) {
        job_.append(bytes);
    } else if (!writeAll(bytes)) {
        return fail(QStringLiteral("stopped after %1 line(s)").arg(lines_), writeError_);
    }
    ++lines_;
    return true;
}

bool PrinterPort::close() {
    // Closing a port that is not open writes nothing: it reports success unless an earlier step
    // failed, so close after a failed open or write still returns false.
    if (!open_) return error_.isEmpty();
    open_ = false;
    if (target_.kind != PortTarget::Kind::Queue) {
        const int rc = ::close(fd_);
        // errno is taken at once, before anything else can change it; EINTR from close counts as
        // done, the descriptor being given up either way.
        const int error = errno;
        fd_ = -1;
        if (rc != 0 && error != EINTR) return fail(QStringLiteral("could not be written"), errnoText(error));
        return true;
    }

    const QString program = spoolProgram();
    if (program.isEmpty())
        return fail(QStringLiteral("cannot be reached"), QStringLiteral("the print spooler (lp) is not installed"));
    QProcess spooler;
    spooler.setProgram(program);
    // -d names the queue, and -o raw asks the spooler to pass the bytes on untouched, control
    // characters included.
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
        // CR followed by LF is one line end, and a lone CR or LF is one too, so two CRs between a
        // and b give three lines, the middle one empty.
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
    // A file with no lines returns ok without opening the port, so an empty report never creates
    // the port file.
    if (lines.isEmpty()) return result;

    PrinterPort port;
    bool sent = port.open();
    for (const QByteArray& line : lines) {
        if (!sent) break;
        sent = port.writeLine(line);
    }
    if (sent) sent = port.close();
    result.ok = sent;
    // What went out before a failure, as its message says ("stopped after 12 line(s)").
    result.linesSent = port.linesWritten();
    if (!sent) result.message = port.errorText();
    return result;
}

}  // namespace bahi
