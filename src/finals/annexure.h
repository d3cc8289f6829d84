#pragma once
// The annexure of balances as on a date: the heads of one account group, or the parties of
// group 7 whose destination is one station, each with its balance on the debit or credit side
// and its party's village, CST number and station, built into the work table Annexture and
// printed through annex.rpt. The schedule closes with the net of the listed balances.

#include "common/fillers.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace bahi {

class Database;

inline constexpr char kAnnexTemplate[] = "annex.rpt";
inline constexpr int kPartyGroup = 7;

// The groups to choose from, by code: GpName, GpCode.
ListEntries annexGroups(Database& db);
// The stations to choose from: the distinct, non-empty destinations of the parties of
// group 7, by name.
QStringList annexStations(Database& db);

// Empties Annexture and writes one row per head of the group in the order of the head names
// whose balance is not zero. Returns the difference text: the net of the balances followed by
// " Dr" or " Cr", empty when they net to zero.
QString buildAnnexByGroup(Database& db, int groupCode, const QDate& asOn);
// The same for the heads of group 7 whose party's destination is the station (compared
// without regard to case); a balance of zero is listed as a credit of 0.
QString buildAnnexByStation(Database& db, const QString& station, const QDate& asOn);

// The formulas of annex.rpt, in order: compname, ason ("dd/MM/yyyy"), grpname, diff.
ReportFormulas annexFormulas(const QString& companyName, const QDate& asOn, const QString& groupName,
                             const QString& difference);

}  // namespace bahi
