/*
 * Test helpers for files: reading, hashing and writing whole files, building report bytes as the
 * program writes them, and two SQLite helpers that leave a database file damaged or
 * half-committed. commitInLogOnly commits on a connection whose checkpoints are all turned off, so
 * the changes stay in the log beside the file. overwriteTablePage goes the other way: it first
 * copies that log into the file, looks up the table's root page and the page size, closes the
 * connection, and only then overwrites the page through QFile.
 */
#include "support/files.h"

#include "print/textreport.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

namespace bahi::test {

bool commitInLogOnly(const QString& path, const char* statements) {
    sqlite3* db = nullptr;
    // The chain stops at the first step that fails; turning off the checkpoint on close and the
    // automatic one both keep SQLite from copying the log back.
    const bool committed = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Called on every path: sqlite3_open can hand back a handle even when it fails, and closing
    // null does nothing.
    sqlite3_close(db);
    return committed;
}

bool overwriteTablePage(const QString& path, const QString& table, char byte) {
    // Both stay 0 when a step fails or no table has that name, and the check below turns that into
    // false.
    qint64 page = 0, pageSize = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    const QByteArray name = table.toUtf8();
    // What a log beside the file holds is copied into it first, so that the page written is the
    // one read.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db,
                              "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                              "WHERE name = ?",
                              -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        page = sqlite3_column_int64(st, 0);
        pageSize = sqlite3_column_int64(st, 1);
    }
    // Finalize and close run on every path; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema, so a table reported there is refused.
    if (page < 2 || pageSize <= 0) return false;
    QFile f(path);
    // Pages count from 1: page 5 at 4096 bytes starts at (5 - 1) * 4096 = 16384.
    return f.open(QIODevice::ReadWrite) && f.seek((page - 1) * pageSize)
        && f.write(QByteArray(pageSize, byte)) == pageSize;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fileDigest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate drops the old bytes, so a shorter file leaves no tail behind; a short write gives
    // false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray reportBytes(const QStringList& lines) {
    QByteArray bytes;
    // The last line is ended too: "A" and "B" give "A\r\nB\r\n"; no lines give no bytes.
    for (const QString& line : lines) bytes += toCp1252(line) + "\r\n";
    return bytes;
}

}  // namespace bahi::test
