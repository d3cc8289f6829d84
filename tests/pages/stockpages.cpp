// The paged prints of the stock and dues reports, written straight into their report file.

#include "common/runstate.h"
#include "pagecases.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "stock/paymentdue.h"
#include "stock/stockstatement.h"
#include "support/files.h"

namespace bahi::test {

namespace {

QString blanks(int n) { return QString(n, u' '); }
QString dashes(int n) { return QString(n, u'-'); }

// The text of a report written into its file of the program folder.
QString reportText(const QString& fileName, const std::function<void(TextReportFile&)>& write) {
    TextReportFile out(fileName);
    write(out);
    if (!out.close()) return QString();
    return fromCp1252(readFile(out.path()));
}

// The stock statement by company: the check after a row finds the rows of the page before it.
PagedPrint stockStatement() {
    FreshFolder folder;
    PagedPrint p;
    p.pageLength = 55;
    p.fresh = [folder]() mutable { folder.renew(); };
    const auto product = [](int n) {
        DataDb->run(QStringLiteral("INSERT INTO TmpStkDetails (SrNo, ProudctName, Unit, Opening, Purchase, Sale, "
                                   "Closing) VALUES (?, ?, 'KG', 10, 5, 3, 12)"),
                    {n, rowMark(n)});
    };
    p.first = {0, product};
    p.steps = {{1, product}};
    p.print = [] {
        return reportText(kStockStatementFile, [](TextReportFile& out) {
            writeStockStatement(*DataDb, out, 1, {QStringLiteral("FIRM"), QString(), QString()});
        });
    };
    p.linesAfterMark = 1;
    p.pageBreak = dashes(78) + lineEnds(7) + blanks(25) + QStringLiteral("FIRM") + lineEnds(2)
        + QStringLiteral("  COMPANY & PRODUCT WISE STOCK DETAIL") + lineEnds(2) + dashes(78) + lineEnds(1);
    return p;
}

// The payments due of a bazaar: the check after a party's block finds the blocks of the page
// before it, and breaks when it finds more than 10.
PagedPrint paymentDue() {
    FreshFolder folder;
    auto bazaar = std::make_shared<qint64>(0);
    PagedPrint p;
    p.pageLength = 11;
    p.fresh = [folder, bazaar]() mutable {
        folder.renew();
        DataDb->run(QStringLiteral("INSERT INTO MastBazaar (BazaarName, ShortName) VALUES ('MAIN BAZAR', 'MB')"));
        *bazaar = DataDb->lastInsertId();
    };
    const auto party = [bazaar](int n) {
        const int head = addHead(rowMark(n), 7);
        addParty(head);
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = ? WHERE PartyCode = ?"), {*bazaar, head});
        DataDb->run(QStringLiteral("INSERT INTO PaymentDue (id, partycode, partyname, f1, f2, f3, f4) "
                                   "VALUES (?, ?, ?, 100, 0, 0, 0)"),
                    {n, head, rowMark(n)});
    };
    p.first = {0, party};
    p.steps = {{1, party}};
    p.print = [] {
        return reportText(kPaymentDueFile, [](TextReportFile& out) {
            writePaymentDue(*DataDb, out, QStringLiteral("FIRM"), kTo, QString(), QStringLiteral("MAIN"));
        });
    };
    p.linesAfterMark = 4;  // the party's block: its amounts, a rule and an empty line
    // The page total of the first page's 12 blocks of 100.
    const QString rule = dashes(78);
    p.pageBreak = rule + lineEnds(1) + blanks(23) + QStringLiteral("TOTAL : ") + QStringLiteral("      1200")
        + (blanks(3) + QStringLiteral("         0")).repeated(3) + lineEnds(1) + rule + lineEnds(13) + blanks(15)
        + QStringLiteral("FIRM") + lineEnds(2) + blanks(40) + QStringLiteral("Due Payments") + lineEnds(1) + blanks(13)
        + QStringLiteral("                      As On : 31/03/2008") + lineEnds(2) + QStringLiteral("   Page No : 2")
        + lineEnds(1) + rule + lineEnds(1);
    return p;
}

}  // namespace

QList<PageCase> stockPages() {
    return {
        {"stock statement", stockStatement},
        {"payments due", paymentDue},
    };
}

}  // namespace bahi::test
