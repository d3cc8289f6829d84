#pragma once
// The ledger of one head opened from the detailed trial balance, from the first day of the
// year to the as-on date: the account text, group and head are handed to the ledger screen.

#include <QDate>
#include <QString>

class QWidget;

namespace bahi {

struct LedgerHandOver {
    QString account;  // the head's text as the grid shows it (name, " , ", destination)
    qint64 groupCode = 0;
    qint64 headCode = 0;
    QDate from;
    QDate to;
};

// Makes TmpTrail anew, sets LedgerAccount and shows the ledger screen with the head's ledger of
// the period, modally. Throws DbError.
void openHeadLedger(const LedgerHandOver& handOver, QWidget* parent);

}  // namespace bahi
