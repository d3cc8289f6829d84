#pragma once
// The program folder: the folder of the executable, where the register, the data files,
// the settings, the report templates and the text reports live. Tests point it elsewhere.

#include <QString>

namespace bahi {

QString programFolder();
void setProgramFolder(const QString& folder);
// A file in the program folder; name is a plain file name (no folders).
QString programFile(const QString& name);

}  // namespace bahi
