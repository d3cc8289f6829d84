#include "data/builtin.h"

#include "platform/db.h"

namespace bahi {

namespace {

enum Section { Trading = 1, ProfitLoss = 2, BalanceSheet = 3 };

struct Group {
    int code;
    const char* name;
    Section section;
};

// Codes 1, 2, 3, 4, 7, 8, 11, 17, 18 and 20 carry fixed meanings in the program, and the
// sections follow from them: the final accounts read group 18 as the trading account and
// group 17 as the profit and loss account and put every other group on the balance sheet,
// and the tax classes post only to heads of trading groups. So 18 is the one trading group
// (sales, purchases, taxes, stock), 17 the one profit and loss group, and every other group
// a balance-sheet group except 20, whose balances are not carried into the next year.
const Group kGroups[] = {
    {1, "CASH BOOKS", BalanceSheet},        // the cash voucher screen's cash books
    {2, "BANK ACCOUNTS", BalanceSheet},     // debit side of a bank receipt
    {3, "CASH IN HAND", BalanceSheet},      // cash heads 1 and 6; a party group
    {4, "SUNDRY CREDITORS", BalanceSheet},  // a party group
    {5, "DUTIES AND TAXES", BalanceSheet},
    {6, "CAPITAL ACCOUNT", BalanceSheet},
    {7, "SUNDRY DEBTORS", BalanceSheet},  // parties of the dues and the address book
    {8, "LOANS AND ADVANCES", BalanceSheet},
    {9, "FIXED ASSETS", BalanceSheet},
    {10, "CURRENT LIABILITIES", BalanceSheet},
    {11, "OTHER PARTIES", BalanceSheet},  // parties of the address book
    {12, "DEPOSITS", BalanceSheet},
    {13, "INVESTMENTS", BalanceSheet},
    {14, "SECURED LOANS", BalanceSheet},
    {15, "UNSECURED LOANS", BalanceSheet},
    {16, "PROVISIONS", BalanceSheet},
    {17, "PROFIT AND LOSS ACCOUNTS", ProfitLoss},  // incomes and expenses of the profit and loss account
    {18, "TRADING ACCOUNTS", Trading},             // sales, purchases, taxes and stock
    {19, "RESERVES AND SURPLUS", BalanceSheet},
    {20, "NOMINAL ACCOUNTS", ProfitLoss},  // not carried into the next year
    {21, "BRANCH ACCOUNTS", BalanceSheet},
    {22, "OUTSTANDING EXPENSES", BalanceSheet},
    {23, "BILLS RECEIVABLE", BalanceSheet},
    {24, "BILLS PAYABLE", BalanceSheet},
    {25, "SUSPENSE ACCOUNT", BalanceSheet},
    {26, "MISCELLANEOUS ASSETS", BalanceSheet},
};

struct Head {
    int code;
    int group;
    const char* name;
};

const Head kHeads[] = {
    {1, 3, "CASH"},  // cash rows of sale and purchase bills
    {2, 17, "FREIGHT"},
    {3, 17, "CASH DISCOUNT"},
    {4, 17, "OTHER EXPENSES"},
    {5, 17, "ROUND OFF"},
    {6, 3, "CASH SALE RETURNS"},  // cash rows of sale returns
    {7, 17, "TRADE DISCOUNT"},
    {8, 17, "SPECIAL DISCOUNT"},
    {9, 17, "GENERAL EXPENSES"},
    {10, 17, "LABOUR CHARGES"},
    // A tax class posts to a tax head and to a sale and a purchase head of the trading group, so
    // that a fresh install can set one up at once.
    {11, 18, "SALES"},
    {12, 18, "PURCHASES"},
    {13, 5, "VAT"},
};

const char* const kSlotCaptions[] = {"Oct & Freight",    "Cash Discount", "Other Expenses", "Trade Discount",
                                     "Special Discount", "Round Off",     "Expenses A/c",   "Labour A/c"};
// The head each slot posts to.
const int kSlotHeads[] = {2, 3, 4, 7, 8, 5, 9, 10};

}  // namespace

QString expenseSlotCaption(int expid) {
    return expid >= 1 && expid <= 8 ? QString::fromLatin1(kSlotCaptions[expid - 1]) : QString();
}

void seedRegister(Database& reg, int companyId, const QString& companyName, int finId, const QString& adminPasswordHash,
                  const QString& officePasswordHash) {
    Transaction tx(reg);
    reg.run(QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName, Address, City, PrintType) "
                           "VALUES (?, ?, '', '', 0)"),
            {companyId, companyName});
    reg.run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (?, ?, ?)"),
            {companyId, QString::number(finId), QStringLiteral("%1-%2").arg(finId).arg(finId + 1)});
    reg.run(QStringLiteral("INSERT INTO CompanyProfilePart (id, Superuser, Password, Pedit, Pdelete) "
                           "VALUES (1, 'ADMIN', ?, 1, 1)"),
            {adminPasswordHash});
    if (!officePasswordHash.isEmpty())
        reg.run(QStringLiteral("INSERT INTO CompanyProfilePart (id, Superuser, Password, Pedit, Pdelete) "
                               "VALUES (2, 'OFFICE', ?, 1, 1)"),
                {officePasswordHash});
    tx.commit();
}

void seedDataFile(Database& data) {
    Transaction tx(data);
    for (const Group& g : kGroups)
        data.run(QStringLiteral("INSERT INTO AccountGps (GpCode, GpName, GpCat) VALUES (?, ?, ?)"),
                 {g.code, QString::fromLatin1(g.name), int(g.section)});
    for (const Head& h : kHeads)
        data.run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance, CurBalance, "
                                "VatType, ToDelete) VALUES (?, ?, ?, 0, 0, 3, 1)"),
                 {h.code, h.group, QString::fromLatin1(h.name)});
    for (int slot = 1; slot <= 8; ++slot)
        data.run(QStringLiteral("INSERT INTO ExpenSetup (Expid, Expdesp, Expposting) VALUES (?, ?, ?)"),
                 {slot, expenseSlotCaption(slot), kSlotHeads[slot - 1]});
    for (int setId : {5, 7})
        data.run(QStringLiteral("INSERT INTO UserSetting (SetId, SetYesNo, setValue) VALUES (?, 0, NULL)"), {setId});
    const char* const areas[][2] = {{"MAIN BAZAAR", "MB"}, {"NEW MARKET", "NM"}, {"STATION ROAD", "SR"}};
    int id = 1;
    for (const auto& area : areas)
        data.run(QStringLiteral("INSERT INTO MastBazaar (BazaarId, BazaarName, ShortName) VALUES (?, ?, ?)"),
                 {id++, QString::fromLatin1(area[0]), QString::fromLatin1(area[1])});
    id = 1;
    for (const char* name : {"COUNTER", "FIELD STAFF"})
        data.run(QStringLiteral("INSERT INTO salesman (salemanid, salemanam) VALUES (?, ?)"),
                 {id++, QString::fromLatin1(name)});
    tx.commit();
}

}  // namespace bahi
