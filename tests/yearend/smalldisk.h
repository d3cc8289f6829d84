#pragma once
// A small file system of its own at a folder, for the tests of writers that meet a full disk or
// a folder that cannot be written.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace bahi::test {

// Mounts made by this test program go into a mount namespace of its own, so that they go with
// the program however that ends. Why there is none (a test run without the right to mount);
// empty when there is.
inline QString ownMountNamespace() {
    static const QString problem = [] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return problem;
}

// A small file system of its own (in memory) at a folder while it lives (ownMountNamespace).
// problem() says why there is none.
class SmallDisk {
public:
    // Of that many KiB, and of that many files and folders where inodes is not 0.
    SmallDisk(const QString& folder, int kib, int inodes = 0) : folder_(QFile::encodeName(folder)) {
        problem_ = ownMountNamespace();
        QByteArray size = "size=" + QByteArray::number(kib) + 'k';
        if (inodes > 0) size += ",nr_inodes=" + QByteArray::number(inodes);
        if (problem_.isEmpty() && ::mount("tmpfs", folder_.constData(), "tmpfs", 0, size.constData()) != 0)
            problem_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (problem_.isEmpty()) ::umount2(folder_.constData(), MNT_DETACH);
    }
    QString problem() const { return problem_; }
    bool makeReadOnly() { return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    // Fills what room is left with the file, but for the bytes to be left free.
    static void fill(const QString& file, qint64 leftFree = 0) {
        QFile filler(file);
        if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) return;
        for (const int block : {1 << 16, 1 << 12, 1})
            while (filler.write(QByteArray(block, 'x')) == block) {}
        filler.resize(qMax<qint64>(0, filler.size() - leftFree));
    }
    // Takes every file and folder the disk can still hold but the ones left with empty files in
    // the folder; their names.
    static QStringList takeNames(const QString& folder, int left) {
        QStringList names;
        for (int i = 0;; ++i) {
            const QString name = QStringLiteral("taken-%1").arg(i, 3, 10, QLatin1Char('0'));
            QFile file(QDir(folder).filePath(name));
            if (!file.open(QIODevice::WriteOnly)) break;
            names << name;
        }
        for (int i = 0; i < left && !names.isEmpty(); ++i) QFile::remove(QDir(folder).filePath(names.takeLast()));
        return names;
    }

private:
    QByteArray folder_;
    QString problem_;
};

}  // namespace bahi::test
