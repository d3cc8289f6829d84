#pragma once
// Golden files: the exact bytes a text report or printed bill must have, kept beside the test
// that writes them (e.g. tests/print/golden/annexure.txt). BAHI_COMPARE_GOLDEN compares byte
// for byte and, on a difference, fails the test with a line diff in which control characters
// are shown (\r, \x0C). With BAHI_UPDATE_GOLDEN=1 in the environment it writes the golden file
// anew from the actual bytes instead, and the test passes; review the change with git diff.
//
//     BAHI_COMPARE_GOLDEN(readFile(folder.file("annex.txt")), "golden/annex.txt");
//
// A relative golden path is taken from the folder of the test's source file; an absolute path
// is used as it is.

#include <QByteArray>
#include <QString>
#include <QTest>

namespace bahi::test {

// Empty when actual equals the golden file (or the file was written anew); else the message
// with the diff. sourceFile locates a relative goldenPath (pass __FILE__).
QString goldenDifference(const QByteArray& actual, const QString& goldenPath, const char* sourceFile);

// The readable form of a line of bytes: control characters and bytes above 0x7E escaped.
QString visibleBytes(const QByteArray& line);

}  // namespace bahi::test

#define BAHI_COMPARE_GOLDEN(actual, goldenPath)                                                           \
    do {                                                                                                  \
        const QString bahiGoldenDiff_ = ::bahi::test::goldenDifference((actual), (goldenPath), __FILE__); \
        QVERIFY2(bahiGoldenDiff_.isEmpty(), qPrintable(bahiGoldenDiff_));                                 \
    } while (false)
