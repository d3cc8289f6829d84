#pragma once
// The names of the files in a backup archive, sorted; "<cannot open>" when it is no archive.

#include <QStringList>
#include <quazip.h>

namespace bahi::test {

inline QStringList archiveNames(const QString& archive) {
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) return {QStringLiteral("<cannot open>")};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

}  // namespace bahi::test
