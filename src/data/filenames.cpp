/*
 * Builds and reads the name of a company's data file for a year: "acctsC", the company number, the
 * year's last two digits and ".mdb".
 */
#include "data/filenames.h"

#include "platform/db.h"

#include <QRegularExpression>

namespace bahi {

QString dataFileNameFor(int companyId, const QString& finId) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (companyId <= 0) throw DbError(QStringLiteral("Invalid company number %1.").arg(companyId));
    if (!fourDigits.match(finId).hasMatch()) throw DbError(QStringLiteral("Invalid financial year \"%1\".").arg(finId));
    // Company 3 with year "0712" gives "acctsC312.mdb"; only the last two digits of the year go
    // into the name.
    return QStringLiteral("acctsC%1%2.mdb").arg(companyId).arg(finId.right(2));
}

std::optional<DataFileParts> parseDataFileName(const QString& fileName) {
    // The year takes exactly the last two digits and the company the digits before them, so
    // "acctsC312.mdb" reads as company 3, year "12".
    static const QRegularExpression pattern(QStringLiteral("^acctsC([1-9][0-9]*)([0-9]{2})\\.mdb$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch()) return std::nullopt;
    return DataFileParts{match.captured(1).toInt(), match.captured(2)};
}

}  // namespace bahi
