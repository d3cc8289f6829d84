#pragma once
// Builders for the trial balances and the year-end statements: vouchers as balanced Ledger
// rows under one TrNo, party destinations, opening balances of built-in heads, closing-stock
// lines, and a small book that holds a little of everything.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace bahi::test {

// The Ledger rows of one voucher under a new TrNo, each under its head's present group.
// Returns the TrNo.
int postLines(const QDate& date, int vrType, const QList<QPair<int, double>>& lines);
// One Ledger row stored under a group of one's choosing (a head moved after posting).
void addLedgerRowInGroup(int headCode, int groupCode, double amount, const QDate& date);
// Party details with a destination.
void addPartyAt(int headCode, const QString& destination, const QString& cstCode = {}, const QString& village = {});
void setOpening(int headCode, double opening);
int addGroup(const QString& name);
void addClosingStock(const QString& particulars, double amount);

// A small book of the year 2007-2008 whose openings agree and whose vouchers balance, with a
// total of more than a crore on each side:
//   openings  CASH 2,50,000 Dr; BANK (group 2) 75,00,000 Dr; GRAIN STOCK (18) 40,00,000 Dr;
//             RAM TRADERS (7, NAGPUR) 12,00,000 Dr; SHYAM & CO (7, Wardha) 3,00,000 Dr;
//             LAXMI STORES (7, nagpur) 0; O'NEIL MILLS (4) 5,00,000 Cr;
//             INTEREST RECEIVED (17) 20,000 Cr; RENT (17) 8,000 Dr, no rows;
//             CAPITAL (6) 1,27,38,000 Cr
//   vouchers  sale on credit to RAM 4,50,000; cash sale 1,20,000; purchase from O'NEIL 3,00,000;
//             freight paid 15,000; receipt from RAM 2,00,000; journal: interest charged to
//             SHYAM 25,000.50; general expenses paid 5,000 on 31 March 2008
//   closing   GRAIN 35,00,000; PULSES 4,10,000; EMPTY BAGS 0
struct FinalsBook {
    int cash = 1, freight = 2, general = 9;
    int bank, stock, sales, purchases, ram, shyam, laxmi, oneil, interest, rent, capital;
    FinalsBook();
};

}  // namespace bahi::test
