/*
 * Checks and writes account heads and their party details, guards the delete of a head, and builds
 * the rows and texts of the heads screen's grids. saveHead runs its checks before it opens a
 * transaction, and it reads a new head's code as max + 1 inside that same transaction.
 * savePartyDetails rewrites the party row by delete and insert, and it carries over the columns
 * the screen does not edit. deleteHead repeats the ToDelete check, then refuses a head with Ledger
 * rows or with tax or expense postings, and otherwise removes the head and its party row together.
 */
#include "masters/heads/heads.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

namespace {

const QString kHeadGone = QStringLiteral("This Account Head no longer exists.");
const QString kSaveTitle = QStringLiteral("Warning...");

// Every saveHead refusal goes through here, so each one gets the critical icon and the shared
// title. savePartyDetails sets the same two values by hand.
HeadSaveResult refused(const QString& message, HeadField field) {
    HeadSaveResult r = HeadSaveResult::refused(message, field);
    r.title = kSaveTitle;
    r.critical = true;
    return r;
}

// What posts to the head: "tax class "VAT 4%"", "expense slot "Round Off"".
QStringList postingUsesOf(Database& db, qint64 code) {
    // A tax class that names the head in more than one of its three posting columns still gives
    // one entry, because the columns are joined by OR in one WHERE.
    QStringList uses;
    Statement tax = db.query(QStringLiteral("SELECT TaxDesc FROM TaxSetUp WHERE TaxPosting = ? OR SalePosting = ? "
                                            "OR PurPosting = ? ORDER BY TaxId"),
                             {code, code, code});
    while (tax.next()) uses << QStringLiteral("tax class \"%1\"").arg(tax.toText(0).trimmed());
    Statement slot =
        db.query(QStringLiteral("SELECT Expdesp FROM ExpenSetup WHERE Expposting = ? ORDER BY Expid"), {code});
    while (slot.next()) uses << QStringLiteral("expense slot \"%1\"").arg(slot.toText(0).trimmed());
    return uses;
}

}  // namespace

bool keepsPartyDetails(int group) { return group == 3 || group == 4 || group == 7 || group == 11; }

ListEntries headVatTypes() {
    return {{QStringLiteral("V.A.T"), 1}, {QStringLiteral("T.O.T"), 2}, {QStringLiteral("NONE"), 3}};
}

// Group 3 or 4 gives 1 ("V.A.T"); any other group, 11 included, gives 3 ("NONE").
int newHeadVatType(int group) { return group == 3 || group == 4 ? 1 : 3; }

// Null reads as 0, so Null, 0 or 4 all show as 1, while a stored 2 shows as 2.
int shownVatType(const QVariant& vatType) {
    const int type = vatType.isNull() ? 0 : vatType.toInt();
    return type >= 1 && type <= 3 ? type : 1;
}

ListEntries balanceTypes() { return {{QStringLiteral("Dr."), kBalanceDr}, {QStringLiteral("Cr."), kBalanceCr}}; }

bool readsAsOpeningAmount(const QString& balance) {
    bool ok = false;
    // readAmount is called only for its ok flag; the value is read again where it is needed.
    readAmount(balance, &ok);
    return ok;
}

double signedOpeningBalance(const QString& balance, int balanceType) {
    // For example, "10.125" rounds half to even to 10.12; with Cr. it becomes -10.12.
    const double amount = roundHalfEven(readAmount(balance), 2);
    // Adding 0.0 turns a negated zero into a plain 0.
    return (balanceType == kBalanceCr ? -amount : amount) + 0.0;
}

HeadSaveResult saveHead(Database& db, const HeadEntry& entry, qint64 editingCode) {
    // The name is trimmed before the test, so a name made only of blanks is refused.
    if (entry.name.trimmed().isEmpty()) return refused(QStringLiteral("Invalid Head Name."), HeadField::Name);
    // The amount carries no sign: Dr. or Cr. gives its side.
    if (!readsAsOpeningAmount(entry.balance) || readAmount(entry.balance) < 0)
        return refused(QStringLiteral("Invalid Balance."), HeadField::Balance);
    if (entry.balanceType != kBalanceDr && entry.balanceType != kBalanceCr)
        return refused(QStringLiteral("Invalid Balance Type."), HeadField::BalanceType);
    // The discount only has to read as a number; it is never written.
    if (!readsAsNumber(entry.discount)) return refused(QStringLiteral("Invalid Discount %."), HeadField::Discount);
    // A head is never written without a group.
    if (entry.group <= 0) return refused(QStringLiteral("Invalid Group."), HeadField::Name);

    const double balance = signedOpeningBalance(entry.balance, entry.balanceType);
    // The code read and the insert share this transaction. Any return before commit leaves the
    // transaction uncommitted.
    Transaction tx(db);
    qint64 code = editingCode;
    if (editingCode == 0) {
        // If the largest code is 40, the new head gets 41; an empty table gives 1.
        code = db.scalar(QStringLiteral("SELECT COALESCE(max(HeadCode), 0) + 1 FROM AccountHeads")).toLongLong();
        db.run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance, CurBalance, VatType) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {code, entry.group, entry.name.trimmed(), balance, balance, entry.vatType});
    } else if (db.run(QStringLiteral("UPDATE AccountHeads SET GpCode = ?, HeadName = ?, OpnBalance = ?, "
                                     "CurBalance = ?, VatType = ? WHERE HeadCode = ?"),
                      {entry.group, entry.name, balance, balance, entry.vatType, editingCode})
               == 0) {
        return refused(kHeadGone, HeadField::None);
    }
    tx.commit();
    return HeadSaveResult::done(code);
}

SaveResult<> savePartyDetails(Database& db, qint64 headCode, const PartyEntry& p) {
    Transaction tx(db);
    // The existence check runs inside the transaction, so the head is checked in the same
    // transaction that rewrites its row.
    if (!headExists(db, headCode)) {
        SaveResult<> gone = SaveResult<>::refused(kHeadGone);
        gone.title = kSaveTitle;
        gone.critical = true;
        return gone;
    }
    // The row is written anew; what the screen does not show (the market area a debtor was given
    // when it was created, the third address line, the range) stays as it was stored.
    QVariantList kept{0, QVariant(), QVariant(), QVariant()};
    {
        Statement st = db.query(QStringLiteral("SELECT COALESCE(Bazaar, 0), Address3, Range, BazaarName "
                                               "FROM PartyDetails WHERE PartyCode = ?"),
                                {headCode});
        if (st.next()) kept = {st.value(0), st.value(1), st.value(2), st.value(3)};
    }
    // Every row of the head is deleted before the single insert, so exactly one row remains even
    // if several were stored.
    db.run(QStringLiteral("DELETE FROM PartyDetails WHERE PartyCode = ?"), {headCode});
    db.run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, Tel_Off, Tel_Res, Fax, Email, "
                          "Destination, Bazaar, StationId, EccCode, CstCode, Address3, Range, BazaarName) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {headCode, p.address1, p.address2, p.telOff, p.telRes, p.fax, p.email, p.destination, kept[0], p.stationId,
            p.eccCode, p.cstCode, kept[1], kept[2], kept[3]});
    tx.commit();
    return SaveResult<>::done(headCode);
}

std::optional<HeadRecord> readHead(Database& db, qint64 code) {
    Statement st =
        db.query(QStringLiteral("SELECT HeadCode, GpCode, HeadName, OpnBalance, VatType, ToDelete FROM AccountHeads "
                                "WHERE HeadCode = ?"),
                 {code});
    if (!st.next()) return std::nullopt;
    return HeadRecord{st.toInt64(0), st.toInt(1), st.toText(2), st.toDouble(3), st.value(4), st.toBool(5)};
}

std::optional<PartyEntry> readPartyDetails(Database& db, qint64 headCode) {
    Statement st = db.query(
        QStringLiteral("SELECT Address1, Address2, Tel_Off, Tel_Res, Fax, Email, Destination, EccCode, CstCode, "
                       "StationId FROM PartyDetails WHERE PartyCode = ?"),
        {headCode});
    if (!st.next()) return std::nullopt;
    PartyEntry p;
    p.address1 = st.toText(0);
    p.address2 = st.toText(1);
    p.telOff = st.toText(2);
    p.telRes = st.toText(3);
    p.fax = st.toText(4);
    p.email = st.toText(5);
    p.destination = st.toText(6);
    p.eccCode = st.toText(7);
    p.cstCode = st.toText(8);
    p.stationId = st.toInt(9);
    return p;
}

QString openingAmountText(double opening) { return plainNumber(std::fabs(opening)); }

// Only a zero balance depends on the group: 0 in group 11 opens as Cr., and 0 in any other group
// as Dr.
int openingBalanceType(double opening, int screenGroup) {
    if (opening < 0) return kBalanceCr;
    if (opening > 0) return kBalanceDr;
    return screenGroup == 11 ? kBalanceCr : kBalanceDr;
}

SaveResult<> headDeleteRefusal(Database& db, qint64 code) {
    const auto head = readHead(db, code);
    // A head that is missing or not marked passes this check; only an existing head with ToDelete
    // set is refused.
    if (!head || !head->toDelete) return SaveResult<>::done(code);
    SaveResult<> r = SaveResult<>::refused(QStringLiteral("This Account cannot be Deleted"));
    r.title = QStringLiteral("Warning !...");
    r.critical = true;
    return r;
}

SaveResult<> deleteHead(Database& db, qint64 code) {
    const QString inUse = QStringLiteral("This Account Head cann't be Removed.");
    auto refusal = [](const QString& message) {
        SaveResult<> r = SaveResult<>::refused(message);
        r.title = QStringLiteral("Warning ...");
        return r;
    };
    Transaction tx(db);
    // The mark is checked again inside the transaction, because the check before the question ran
    // outside it.
    if (const SaveResult<> marked = headDeleteRefusal(db, code); !marked) return marked;
    // isValid is true only if the query returned a row, that is, if the head has at least one
    // Ledger row.
    if (db.scalar(QStringLiteral("SELECT 1 FROM Ledger WHERE HeadCode = ? LIMIT 1"), {code}).isValid())
        return refusal(inUse);
    // Bills would post nothing for an amount whose head is gone: a head that a tax class or an
    // expense slot posts to stays, and the message says which.
    if (const QStringList uses = postingUsesOf(db, code); !uses.isEmpty())
        return refusal(QStringLiteral("This Account Head cann't be Removed: %1 %2 to it.")
                           .arg(uses.join(QStringLiteral(", ")),
                                uses.size() == 1 ? QStringLiteral("posts") : QStringLiteral("post")));
    // The head and its party row are deleted in one transaction, so no party row is left behind.
    db.run(QStringLiteral("DELETE FROM AccountHeads WHERE HeadCode = ?"), {code});
    db.run(QStringLiteral("DELETE FROM PartyDetails WHERE PartyCode = ?"), {code});
    tx.commit();
    return SaveResult<>::done(code);
}

QList<HeadGridRow> headGridRows(Database& db, int group, const QString& findText) {
    QList<HeadGridRow> rows;
    // GROUP BY folds together rows that the joins repeat with the same code, name, station,
    // balance and type. The second findPattern argument is the one difference from findAllRows'
    // pattern.
    Statement st = db.query(
        QStringLiteral("SELECT AccountHeads.HeadCode, AccountHeads.HeadName, MastStation.Descr AS stationname, "
                       "AccountHeads.OpnBalance, AccountHeads.VatType "
                       "FROM (AccountHeads LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
                       "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                       "WHERE AccountHeads.GpCode = ? AND %1 LIKE ? ESCAPE '\\' "
                       "GROUP BY AccountHeads.HeadCode, AccountHeads.HeadName, MastStation.Descr, "
                       "AccountHeads.OpnBalance, AccountHeads.VatType "
                       "ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode")
            .arg(findColumn(QStringLiteral("AccountHeads.HeadName"))),
        {group, findPattern(findText, true)});
    while (st.next())
        rows.append({st.toInt64(0), (st.toText(1) + u' ' + st.toText(2)).toUpper(), st.value(3), st.value(4)});
    return rows;
}

QList<FindAllRow> findAllRows(Database& db, const QString& text) {
    QList<FindAllRow> rows;
    Statement st =
        db.query(QStringLiteral("SELECT AccountGps.GpName, AccountGps.GpCode, AccountHeads.HeadName, "
                                "MastStation.Descr AS stationname, AccountHeads.OpnBalance, AccountHeads.HeadCode "
                                "FROM ((AccountGps INNER JOIN AccountHeads ON AccountGps.GpCode = AccountHeads.GpCode) "
                                "LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
                                "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                                "WHERE %1 LIKE ? ESCAPE '\\' "
                                "ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode")
                     .arg(findColumn(QStringLiteral("AccountHeads.HeadName"))),
                 {findPattern(text)});
    while (st.next())
        rows.append({st.toInt64(5), st.toText(2), st.isNull(3) ? QStringLiteral("0") : st.toText(3), st.value(4),
                     st.toText(0), st.toInt(1)});
    return rows;
}

QString headAmountText(const QVariant& opening) {
    // A missing or Null balance counts as 0, which gives "Nil". For example, -250 is shown as the
    // grouped 250 followed by " Cr".
    const double value = opening.isValid() && !opening.isNull() ? opening.toDouble() : 0.0;
    if (value > 0) return groupedNumber(value) + QStringLiteral(" Dr");
    if (value < 0) return groupedNumber(-value) + QStringLiteral(" Cr");
    return QStringLiteral("Nil");
}

QString headTypeText(const QVariant& vatType) {
    if (!vatType.isValid() || vatType.isNull()) return QStringLiteral("NONE");
    switch (vatType.toInt()) {
    case 1: return QStringLiteral("VAT");
    case 2: return QStringLiteral("TOT");
    default: return QStringLiteral("NONE");
    }
}

}  // namespace bahi
