#pragma once
// Named pipes put where the engine keeps its files beside a book, and calls that must not wait
// on them.

#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bahi::test {

inline bool makePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Whether a named pipe is at path (not followed where it is a link).
inline bool pipeAt(const QString& path) {
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs call on a thread of its own; true when it ended within the deadline. A call still running
// then is let go of the pipes it may wait on (each is opened at both ends and closed, again and
// again, until it ends), so that a test that meets a wait fails rather than hangs.
inline bool endsBesidePipes(const std::function<void()>& call, const QStringList& pipes, int deadlineMs = 60000) {
    std::atomic<bool> done{false};
    std::thread running([&] {
        call();
        done = true;
    });
    QDeadlineTimer deadline(deadlineMs);
    while (!done && !deadline.hasExpired()) QThread::msleep(2);
    const bool ended = done;
    while (!done) {
        for (const QString& pipe : pipes) {
            const int end = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (end >= 0) ::close(end);
        }
        QThread::msleep(5);
    }
    running.join();
    return ended;
}

}  // namespace bahi::test
