#pragma once
// The state of the run and the hand-over values that screens pass to each other.
// They live for the whole run, start empty, and are read and written under these names.

#include "platform/db.h"

#include <QString>
#include <QVariant>

namespace bahi {

// ---- run state ----------------------------------------------------------------
extern DbPtr CompInfoDb;      // the open company register
extern DbPtr DataDb;          // the open company data file
extern QString CompanyName;   // CompanyProfile.CompanyName of the chosen company
extern int Company_id;        // CompanyProfile.Company_id of the chosen company
extern QString FinYr;         // finyear.FinYr, e.g. "2007-2008"
extern QString FinID;         // finyear.FinID, the year in which the financial year begins
extern QVariant FinYearSlno;  // finyear.slno of the chosen year
extern QString DataFileName;  // name of the data file, without folder
extern int UserId;            // CompanyProfilePart.id of the logged-in user; 1 is ADMIN
extern QString UserCaption;   // five blanks, "[", the user name, "]"
extern QVariant EditRight;    // CompanyProfilePart.Pedit of the user, as stored
extern bool DeleteRight;      // CompanyProfilePart.Pdelete of the user

// ---- hand-over values -----------------------------------------------------------
extern qint64 PickedHeadCode;   // account-head picker result; 0 is no choice
extern QString SearchText;      // text handed to the picker and the pick-list prompt
extern int HeadGroupSet;        // group set offered for a new head
extern bool VATFilter;          // the picker lists only heads of the sale type
extern qint32 PromptChoice;     // pick-list prompt result
extern bool PasswordOk;         // password re-confirmation result
extern bool ChangeCompanyMode;  // company re-selection from the main menu
extern int ListMode;            // account-list selection
extern qint32 SelectedId;
extern QString DosPrintFile;   // full path of the text file the text-print window shows
extern bool BatchForPurchase;  // batch pick
extern bool BatchForSale;
extern qint32 BatchChoice;
extern int SaleType;         // 1 VAT sale, 2 retail sale
extern QString MasterTable;  // table of the generic code-and-description master
extern bool FromLedger;      // voucher drill-down from a ledger line
extern QVariant LedgerVrNo;
extern qint64 MonthlyHeadCode;  // month-wise balances of one head
extern bool MonthlyFromTrial;
extern bool FromTrial;  // ledger opened from a trial balance or the month grid
extern QString LedgerAccount;
extern int TrialGpCode;      // group of the head-wise trial balance
extern bool TrialGroupWise;  // order of the trial balance print
extern int StockReportMode;  // stock report chosen in the stock book

// ---- the bill entry's stock and rate basis ----------------------------------------
extern double StockQty;  // the chosen product's stock shown on the entry screen
extern double StockWeight;
extern int RateBasis;  // 1 quantity, 2 weight; set by the calling screen

// Puts every value above back to its start (empty text, 0, false, no handle).
void resetRunState();

// FinID as a number (0 when it is not four digits).
int finIdYear();

// Reads FinID again from the register's row of the run's year; false (FinID kept) when there
// is no register, no such row, or the row holds no FinID.
bool rereadFinId();

}  // namespace bahi
