#include "data/filenames.h"

#include "platform/db.h"

#include <QRegularExpression>

namespace bahi {

QString dataFileNameFor(int companyId, const QString& finId) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (companyId <= 0) throw DbError(QStringLiteral("Invalid company number %1.").arg(companyId));
    if (!fourDigits.match(finId).hasMatch()) throw DbError(QStringLiteral("Invalid financial year \"%1\".").arg(finId));
    return QStringLiteral("acctsC%1%2.mdb").arg(companyId).arg(finId.right(2));
}

}  // namespace bahi
