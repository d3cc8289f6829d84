/*
 * Reads and writes TaxSetUp and lists the heads the tax screen offers. Every row goes through
 * rowOf, which keeps the posting codes and Outside as raw QVariants so a Null reaches the screen
 * unchanged. A save first passes checkTaxClass, then runs a single INSERT or UPDATE inside a
 * Transaction, which is committed only when the statement took effect.
 */
#include "masters/heads/taxclasses.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

TaxClassRow rowOf(const Statement& st) {
    TaxClassRow r;
    r.taxId = st.toInt(QStringLiteral("TaxId"));
    r.desc = st.toText(QStringLiteral("TaxDesc"));
    r.percent = st.toDouble(QStringLiteral("TaxPercent"));
    r.taxPosting = st.value(QStringLiteral("TaxPosting"));
    r.salePosting = st.value(QStringLiteral("SalePosting"));
    r.purPosting = st.value(QStringLiteral("PurPosting"));
    r.outside = st.value(QStringLiteral("Outside"));
    return r;
}

// Heads joined to their groups; only the heads whose group exists come back.
const QString kHeadsOfGroups = QStringLiteral(
    "SELECT AccountGps.GpCat, AccountHeads.HeadCode, AccountHeads.GpCode, AccountHeads.HeadName "
    "FROM AccountGps INNER JOIN AccountHeads ON AccountGps.GpCode = AccountHeads.GpCode");

// The names are put in capitals for display, and the codes are read as 64-bit values for the combo
// items.
ListEntries headEntries(Database& db, const QString& sql) {
    ListEntries out;
    Statement st = db.query(sql);
    while (st.next())
        out.append({st.toText(QStringLiteral("HeadName")).toUpper(), st.toInt64(QStringLiteral("HeadCode"))});
    return out;
}

// Every refusal is critical and carries the same title. Unless a message is given, it says
// "Invalid Entry".
TaxSaveResult refused(TaxField field, const QString& message = QString::fromLatin1(kTaxInvalidEntry)) {
    TaxSaveResult r = TaxSaveResult::refused(message, field);
    r.title = QString::fromLatin1(kTaxWarningTitle);
    r.critical = true;
    return r;
}

}  // namespace

QList<TaxClassRow> allTaxClasses(Database& db) {
    QList<TaxClassRow> out;
    Statement st = db.query(QStringLiteral("SELECT * FROM TaxSetUp"));
    while (st.next()) out.append(rowOf(st));
    return out;
}

std::optional<TaxClassRow> readTaxClass(Database& db, int taxId) {
    Statement st = db.query(QStringLiteral("SELECT * FROM TaxSetUp WHERE TaxId = ?"), {taxId});
    if (!st.next()) return std::nullopt;
    return rowOf(st);
}

QString outsideText(const QVariant& outside) {
    bool ok = false;
    // Invalid or Null counts as 0, which is not kOutsideState, so it shows " NO". A stored 2 or 7
    // also shows " NO", and only 1 shows "YES".
    const qint64 value = outside.isValid() && !outside.isNull() ? outside.toLongLong(&ok) : 0;
    return ok && value == kOutsideState ? QStringLiteral("YES") : QStringLiteral(" NO");
}

ListEntries taxPostingHeads(Database& db) { return headEntries(db, kHeadsOfGroups); }

ListEntries tradingPostingHeads(Database& db) {
    // The WHERE is appended to the shared join, so this list is a subset of taxPostingHeads.
    return headEntries(db, kHeadsOfGroups + QStringLiteral(" WHERE AccountGps.GpCat = 1"));
}

TaxField checkTaxClass(const TaxClassEntry& entry) {
    if (entry.desc.trimmed().isEmpty()) return TaxField::Desc;
    if (entry.rate.trimmed().isEmpty()) return TaxField::Rate;
    // The order decides what is reported. Blanks come before missing heads, and the number form is
    // tested only once every field is present. For example, a blank rate with no tax head reports
    // Rate, not TaxPosting.
    if (!entry.taxPosting) return TaxField::TaxPosting;
    if (!entry.salePosting) return TaxField::SalePosting;
    if (!entry.purPosting) return TaxField::PurPosting;
    if (!entry.outside) return TaxField::Outside;
    // A rate goes into the row as the number it plainly is: "1,5" or "1e2" is no rate.
    if (!readsAsNumber(entry.rate)) return TaxField::Rate;
    // A rate below zero would turn every tax of the class against its side.
    if (leadingNumber(entry.rate) < 0) return TaxField::Rate;
    return TaxField::None;
}

TaxSaveResult saveTaxClass(Database& db, const TaxClassEntry& entry, int taxId) {
    if (const TaxField field = checkTaxClass(entry); field != TaxField::None) return refused(field);
    // The rate has already passed readsAsNumber and the sign check, so this reads the whole of it;
    // for example, "12.5" gives 12.5.
    const double rate = leadingNumber(entry.rate);

    Transaction tx(db);
    // For an update the saved id is the one given. An insert replaces it with the id the database
    // assigned.
    int saved = taxId;
    if (taxId == 0) {
        // The INSERT names Outside before PurPosting while the UPDATE names them the other way
        // round. The bound values follow each statement's own column order.
        db.run(
            QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, Outside, PurPosting) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {entry.desc, rate, *entry.taxPosting, *entry.salePosting, *entry.outside, *entry.purPosting});
        saved = int(db.lastInsertId());
    } else if (db.run(
                   QStringLiteral("UPDATE TaxSetUp SET TaxDesc = ?, TaxPercent = ?, TaxPosting = ?, "
                                  "SalePosting = ?, PurPosting = ?, Outside = ? WHERE TaxId = ?"),
                   {entry.desc, rate, *entry.taxPosting, *entry.salePosting, *entry.purPosting, *entry.outside, taxId})
               == 0) {
        // Nothing deletes a class; should the row be gone all the same, nothing is reported saved.
        return refused(TaxField::None, QStringLiteral("This tax class no longer exists."));
    }
    tx.commit();
    return TaxSaveResult::done(saved);
}

}  // namespace bahi
