// The whole process of one report, for timing beside another program on the same book: starts,
// opens the register and the data file of a kept program folder as the program does (its first
// company, that company's last year, with the checks of a first opening), builds one report and
// writes it to stdout.
//
//   bench_report FOLDER closing          the closing balances of every head
//   bench_report FOLDER trial            the group-wise trial balance as on the year's end
//   bench_report FOLDER ledger HEAD      the ledger of one head for the year, as ledger.txt
//
// Exits 0 when the report was written, 2 when the folder cannot be opened, 1 on wrong use.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "finals/trialdata.h"
#include "ledgers/closingbalances.h"
#include "ledgers/ledgertext.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "shell/companychoice.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace bahi;

namespace {

// Opens the folder's first company in its last year; the message when that cannot be done.
QString openFirstCompany(const QString& folder) {
    setProgramFolder(QDir(folder).absolutePath());
    OpenCompInfo();
    const QList<CompanyRow> companies = registerCompanies();
    if (companies.isEmpty()) return QStringLiteral("the register holds no company");
    const QList<YearRow> years = companyYears(companies.front().companyId);
    const ChoiceCheck check = checkChoice(companies.front(), years.isEmpty() ? nullptr : &years.back());
    if (!check.accepted()) return check.message;
    return switchToChoice(check.choice);
}

QStringList closingLines() {
    Database& db = dataFile();
    Transaction read(db, Transaction::Begin::Deferred);
    const QHash<qint64, double> balances = closingBalances(db);
    QStringList lines;
    for (const ClosingHeadRow& r : closingHeads(db))
        lines << r.headCode + u'\t' + r.headName + u'\t' + r.station + u'\t'
                + QString::number(balances.value(r.headCode.toLongLong()), 'f', 2);
    return lines;
}

QStringList groupTrialLines() {
    buildGroupTrial(dataFile(), yearEndDate());
    QStringList lines;
    for (const TrialGridLine& line : groupTrialGrid(dataFile())) lines << line.cells.join(u'\t');
    return lines;
}

QStringList headLedgerLines(qint64 head) {
    Database& db = dataFile();
    const QDate from = yearStartDate(), to = yearEndDate();
    Statement q = db.query(QStringLiteral("SELECT GpCode, HeadName FROM AccountHeads WHERE HeadCode = ?"), {head});
    if (!q.next()) return {};
    const qint64 gp = q.toInt64(0);
    const QString name = q.toText(1);
    const HeadLedger ledger = buildHeadLedger(db, gp, head, from, to, headOpeningBalance(db, gp, head));
    return ledgerTextLines(db, {CompanyName, from, to, name, QString()}, tmpTrailLines(ledger));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString report = args.value(2);
    const bool known = report == QLatin1String("closing") || report == QLatin1String("trial")
        || (report == QLatin1String("ledger") && args.size() == 4);
    if (args.size() < 3 || !known) {
        std::fprintf(stderr, "usage: bench_report FOLDER closing | trial | ledger HEAD\n");
        return 1;
    }
    try {
        if (const QString wrong = openFirstCompany(args[1]); !wrong.isEmpty()) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(wrong));
            return 2;
        }
        const QStringList lines = report == QLatin1String("closing") ? closingLines()
            : report == QLatin1String("trial")                       ? groupTrialLines()
                                                                     : headLedgerLines(args[3].toLongLong());
        const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_report: %s\n", qPrintable(e.message()));
        return 2;
    }
    return 0;
}
