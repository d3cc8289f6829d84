/*
 * Reads the contact data of parties for the address book: the list of heads in groups 11 and 7,
 * one party's PartyDetails row turned into a card with some columns joined, and a stored view
 * rebuilt around one party for the card print. Each function runs its own query against the
 * database it is given, and no state is kept between calls.
 */
#include "masters/heads/addressbook.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "print/reportdata.h"

namespace bahi {

ListEntries addressBookParties(Database& db) {
    ListEntries parties;
    Statement st = db.query(QStringLiteral(
        "SELECT HeadName, HeadCode FROM AccountHeads WHERE GpCode = 11 OR GpCode = 7 ORDER BY HeadCode"));
    while (st.next()) parties.append({st.toText(0), st.toInt64(1)});
    return parties;
}

AddressCard addressCard(Database& db, qint64 headCode) {
    Statement st = db.query(QStringLiteral("SELECT Address1, Address2, Tel_Off, Tel_Res, Fax, Email, Destination, "
                                           "EccCode, CstCode, Range FROM PartyDetails WHERE PartyCode = ?"),
                            {headCode});
    if (!st.next()) return {};
    AddressCard card;
    card.address = st.toText(0) + u' ' + st.toText(1);
    card.phoneOff = st.toText(2);
    card.phoneRes = st.toText(3);
    card.fax = st.toText(4);
    card.email = st.toText(5);
    card.station = st.toText(6);
    // EccCode comes before the slash and CstCode after it, so a party with both Null still shows "
    // / ".
    card.cst = st.toText(7) + QStringLiteral(" / ") + st.toText(8);
    card.mobile = st.toText(9);
    return card;
}

void createAddressBookQuery(Database& db, qint64 headCode) {
    // Tel_Off stands twice in both lists; the engine names the second one "Tel_Off:1".
    static const QString columns = QStringLiteral(
        "AccountHeads.HeadName, PartyDetails.Address1, PartyDetails.Address2, PartyDetails.Tel_Off, "
        "PartyDetails.Tel_Res, PartyDetails.Tel_Off, PartyDetails.Fax, PartyDetails.Range, PartyDetails.Email, "
        "PartyDetails.Destination, PartyDetails.EccCode, PartyDetails.CstCode");
    // The same column list is used for both SELECT and GROUP BY, so matching rows that repeat an
    // identical card collapse into one.
    const QString select =
        QStringLiteral(
            "SELECT %1 FROM AccountHeads INNER JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode "
            "WHERE AccountHeads.HeadCode = ? GROUP BY %1")
            .arg(columns);
    // The view takes the name kAddressBookQuery, and the head code is the value for the single
    // placeholder in select.
    recreateView(db, QString::fromLatin1(kAddressBookQuery), select, {headCode});
}

}  // namespace bahi
