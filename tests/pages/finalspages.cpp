// The paged print of the final accounts: the detailed trial balance.

#include "common/runstate.h"
#include "finals/trialdata.h"
#include "finals/trialprints.h"
#include "pagecases.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "support/files.h"

namespace bahi::test {

namespace {

using pagedtext::blanks;
using pagedtext::dashes;

// The detailed trial balance: the count starts at 1; a head counts 1, a group's heading 4 more,
// and a group after the first 2 more for the rules and total of the group before it.
PagedPrint detailedTrial() {
    FreshFolder folder;
    auto group = std::make_shared<int>(7);
    PagedPrint p;
    p.pageLength = 55;
    p.fresh = [folder, group]() mutable {
        folder.renew();
        *group = 7;
    };
    const auto head = [group](int n) { addHead(rowMark(n), *group, 100); };
    p.first = {1 + 1 + 4, head};
    p.steps = {{1, head}, {1 + 2 + 4, [group, head](int n) {
                               ++*group;
                               head(n);
                           }}};
    p.print = [] {
        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kTo);
        TextReportFile out(QString::fromLatin1(kLedgerLogFile));
        writeDetailedTrialText(*DataDb, out, QStringLiteral("firm"), kTo);
        if (!out.close()) return QString();
        return fromCp1252(readFile(out.path()));
    };
    p.pageBreak = lineEnds(1) + dashes(79) + lineEnds(7) + blanks(30) + QStringLiteral("FIRM") + lineEnds(1)
        + blanks(35) + QStringLiteral("TRAIL BALANCE") + blanks(8) + lineEnds(1) + blanks(33)
        + QStringLiteral("AS ON :31/03/2008") + lineEnds(1) + blanks(60) + QStringLiteral("Page No :2") + lineEnds(1)
        + dashes(79) + lineEnds(1) + blanks(1) + QStringLiteral("ACCOUNT HEAD    ") + blanks(45)
        + QStringLiteral(" AMOUNT    ") + lineEnds(1) + blanks(55) + QStringLiteral(" DEBIT        CREDIT ")
        + lineEnds(1) + dashes(79) + lineEnds(2);
    return p;
}

}  // namespace

QList<PageCase> finalsPages() { return {{"detailed trial balance", detailedTrial}}; }

}  // namespace bahi::test
