/*
 * Reads and writes single values in the program folder's INI file, opening it anew on each call;
 * setSetting syncs at once, so the next read sees the value.
 */
#include "platform/settings.h"

#include "platform/programfolder.h"

#include <QSettings>

namespace bahi {

namespace {
QSettings open() { return QSettings(programFile(QString::fromLatin1(kSettingsFileName)), QSettings::IniFormat); }
}  // namespace

QVariant setting(const QString& key, const QVariant& defaultValue) { return open().value(key, defaultValue); }

void setSetting(const QString& key, const QVariant& value) {
    QSettings s = open();
    s.setValue(key, value);
    s.sync();
}

}  // namespace bahi
