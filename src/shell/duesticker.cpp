#include "shell/duesticker.h"

#include "platform/db.h"
#include "shell/startup.h"

namespace bahi {

DuesTicker::DuesTicker(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("DuesTicker")); }

QString DuesTicker::next(const QString& shown, const std::function<Database&()>& dataFile) {
    QString text = shown;
    if (text.isEmpty() && (!sinceRead_.isValid() || sinceRead_.elapsed() >= rereadAfterMs_)) {
        sinceRead_.start();
        ++reads_;
        try {
            // The window's own thread reads: it must not wait for another copy's save.
            Database& db = dataFile();
            BusyTimeout noWait(db, 0);
            text = duesTickerText(db);
        } catch (const DbError&) {
            // No data file open, no dues table, or the file is locked: empty until the next read.
        }
    }
    return rotateTicker(text);
}

}  // namespace bahi
