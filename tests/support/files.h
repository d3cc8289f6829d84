#pragma once
// Reading files a test has made the program write.

#include <QByteArray>
#include <QString>

namespace bahi::test {

// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

}  // namespace bahi::test
