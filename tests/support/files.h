#pragma once
// Reading files a test has made the program write, and writing the files a test hands it.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bahi::test {

// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// The SHA-256 digest of a file's bytes; empty when it cannot be read.
QByteArray fileDigest(const QString& path);

// Writes the bytes as the whole file; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);

// Report lines as the program writes them to a text file: Windows-1252, each line ended by
// CR LF.
QByteArray reportBytes(const QStringList& lines);

// Overwrites the page that holds a table's first rows (its root page) with the byte repeated,
// as a damaged disk leaves a page; false when the table's page cannot be found or written.
bool overwriteTablePage(const QString& path, const QString& table, char byte);

// Commits the statements into a database file's log on a connection that never copies the log
// back, as a copy killed after its save leaves them: in the "-wal" only.
bool commitInLogOnly(const QString& path, const char* statements);

}  // namespace bahi::test
