#pragma once
// Settings of the platform layers (database passwords, printer port, outside programs),
// kept in one INI file in the program folder.

#include <QString>
#include <QVariant>

namespace bahi {

inline constexpr const char* kSettingsFileName = "bahi.ini";

QVariant setting(const QString& key, const QVariant& defaultValue = {});
void setSetting(const QString& key, const QVariant& value);

// Keys used across the program.
namespace keys {
inline const QString registerPassword = QStringLiteral("database/registerPassword");
inline const QString dataPassword = QStringLiteral("database/dataPassword");
inline const QString printerPort = QStringLiteral("printer/LPT1");
inline const QString calculator = QStringLiteral("programs/calculator");
inline const QString notepad = QStringLiteral("programs/notepad");
}  // namespace keys

}  // namespace bahi
