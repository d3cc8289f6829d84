/*
 * Shared pieces of the ledger text prints. TrailCursor streams TmpTrail rows as TmpTrailLine
 * values for a writer. printedLines runs a writer into a throwaway PagedText and returns its
 * lines. The remaining functions build the fixed heading texts and the ruled total block.
 */
#include "ledgers/ledgerprint.h"

#include "print/pagedtext.h"
#include "print/textreport.h"
#include "print/booktext.h"

namespace bahi {

namespace {
Statement trailQuery(Database& db) {
    // The table is created first, so the query succeeds on a missing table and returns no lines.
    createTmpTrail(db);
    return db.query(tmpTrailLinesSql());
}
}  // namespace

TrailCursor::TrailCursor(Database& db) : lines_(trailQuery(db)) {}

bool TrailCursor::next(TmpTrailLine& line) {
    if (!lines_.next()) return false;
    // Every field of the caller's line is overwritten from the current row.
    line = tmpTrailLine(lines_);
    return true;
}

LineAmounts lineAmounts(const TmpTrailLine& line) {
    return {toMoney(line.debit), toMoney(line.credit), toMoney(line.balance)};
}

QStringList printedLines(const std::function<void(PagedText&)>& write) {
    PagedText out;
    write(out);
    // The lines come from the writer's own text, so nothing is sent to any page sink.
    return bookTextOf(out).lines;
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') ++begin;
    while (end > begin && text.at(end - 1) == u' ') --end;
    // Only U+0020 is stripped: "  ab \t" keeps its tab, and "   " gives an empty string.
    return text.mid(begin, end - begin);
}

void totalBetweenRules(PagedText& out, const QString& rule, const QString& text) {
    // Ending the open line first makes the first rule start on a fresh line.
    out.end();
    out.line(rule);
    out.line(text);
    out.line(rule);
}

QString ledgerCompanyLine(const QString& companyName) {
    return pagedtext::control(kWideOn) + pagedtext::control(kCondensedOn) + pagedtext::blanks(20)
        + companyName.toUpper() + pagedtext::control(kCondensedOff);
}

QString ledgerPageNoLine(int pageNo) {
    return pagedtext::blanks(60) + QStringLiteral("PAGE NO.: ") + QString::number(pageNo);
}

QString ledgerColumnHeads() {
    return QStringLiteral(" Date         Particulars                Debit        Credit         Balance").toUpper();
}

}  // namespace bahi
