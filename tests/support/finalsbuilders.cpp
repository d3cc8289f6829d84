/*
 * Builders for the year-end tests that insert rows straight into the data database through DataDb:
 * voucher lines under one fresh TrNo, a ledger row under a chosen group, party destinations,
 * openings, groups and closing-stock lines. FinalsBook's constructor uses them in turn: it sets
 * cash's opening, adds heads, gives three of them party details, posts seven vouchers and adds
 * three closing-stock lines. Each fresh number is max + 1 over its table, so rows must go in one
 * after another on the same open database.
 */
#include "support/finalsbuilders.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "support/fixture.h"

namespace bahi::test {

int postLines(const QDate& date, int vrType, const QList<QPair<int, double>>& lines) {
    // Taken once for the voucher and passed to each line, so all of them share it; on an empty
    // Ledger COALESCE makes it 1, and an empty list still returns a number though no row is added.
    const int trNo = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(TrNo), 0) + 1 FROM Ledger")).toInt();
    for (const auto& [head, amount] : lines) addLedgerRow(head, amount, date, vrType, trNo);
    return trNo;
}

void addLedgerRowInGroup(int headCode, int groupCode, double amount, const QDate& date) {
    const int trNo = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(TrNo), 0) + 1 FROM Ledger")).toInt();
    // VrNo is the TrNo and VrType is always 3; the group is the one given, not looked up from the
    // head as addLedgerRow does.
    DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, HeadCode, GpCode, VrType) "
                               "VALUES (?, ?, ?, ?, ?, ?, 3)"),
                {trNo, trNo, date, amount, headCode, groupCode});
}

void addPartyAt(int headCode, const QString& destination, const QString& cstCode, const QString& village) {
    // Bazaar is written as 0 and no station is set, unlike addParty.
    DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Destination, CstCode, Address3, Bazaar) "
                               "VALUES (?, ?, ?, ?, 0)"),
                {headCode, destination, cstCode, village});
}

void setOpening(int headCode, double opening) {
    // The current balance starts equal to the opening.
    DataDb->run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = ?, CurBalance = ? WHERE HeadCode = ?"),
                {opening, opening, headCode});
}

int addGroup(const QString& name) {
    // GpCat is always 3; the new group's code is the row id just inserted.
    DataDb->run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES (?, 3)"), {name});
    return int(DataDb->lastInsertId());
}

void addClosingStock(const QString& particulars, double amount) {
    // Lines are numbered from 1 in the order added.
    const int slno = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(Slno), 0) + 1 FROM ClosingStock")).toInt();
    DataDb->run(QStringLiteral("INSERT INTO ClosingStock (Slno, particulars, amount) VALUES (?, ?, ?)"),
                {slno, particulars, amount});
}

FinalsBook::FinalsBook() {
    // Cash, freight and general take the codes the struct fixes (1, 2 and 9), not heads added
    // here.
    setOpening(cash, 250000);
    bank = addHead(QStringLiteral("THE FIRST TRADERS BANK"), 2, 7500000);
    stock = addHead(QStringLiteral("GRAIN STOCK"), 18, 4000000);
    sales = addHead(QStringLiteral("SALES"), 18);
    purchases = addHead(QStringLiteral("PURCHASES"), 18);
    ram = addHead(QStringLiteral("RAM TRADERS"), 7, 1200000);
    addPartyAt(ram, QStringLiteral("NAGPUR"), QStringLiteral("CST-11"), QStringLiteral("ITWARI"));
    shyam = addHead(QStringLiteral("SHYAM & CO"), 7, 300000);
    addPartyAt(shyam, QStringLiteral("Wardha"));
    laxmi = addHead(QStringLiteral("LAXMI STORES"), 7);
    addPartyAt(laxmi, QStringLiteral("nagpur"));
    // A credit opening is negative: 5,00,000 Cr is -500000.
    oneil = addHead(QStringLiteral("O'NEIL MILLS"), 4, -500000);
    interest = addHead(QStringLiteral("INTEREST RECEIVED"), 17, -20000);
    rent = addHead(QStringLiteral("RENT"), 17, 8000);
    // Capital balances the openings: debits 13,258,000 less credits 520,000 leaves 12,738,000 Cr.
    capital = addHead(QStringLiteral("CAPITAL"), 6, -12738000);

    // Each voucher's amounts sum to zero; TrNo follows the order of these calls, not the dates, so
    // the 20 May purchase comes after the 1 June sale.
    postLines(QDate(2007, 5, 10), 5, {{ram, 450000}, {sales, -450000}});
    postLines(QDate(2007, 6, 1), 5, {{cash, 120000}, {sales, -120000}});
    postLines(QDate(2007, 5, 20), 4, {{purchases, 300000}, {oneil, -300000}});
    postLines(QDate(2007, 7, 15), 1, {{freight, 15000}, {cash, -15000}});
    postLines(QDate(2007, 8, 1), 13, {{cash, 200000}, {ram, -200000}});
    // The half rupee keeps paise in the totals.
    postLines(QDate(2007, 9, 30), 3, {{shyam, 25000.50}, {interest, -25000.50}});
    postLines(QDate(2008, 3, 31), 1, {{general, 5000}, {cash, -5000}});

    addClosingStock(QStringLiteral("GRAIN"), 3500000);
    addClosingStock(QStringLiteral("PULSES"), 410000);
    // A line of no amount.
    addClosingStock(QStringLiteral("EMPTY BAGS"), 0);
}

}  // namespace bahi::test
