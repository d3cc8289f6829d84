#pragma once
// The address book: the contact cards of the parties (the heads of groups 11 and 7) and the
// stored query Address_Book that the card print reads. Reads only; the cards are kept on the
// heads screen.

#include "common/fillers.h"

#include <QString>

namespace bahi {

class Database;

// The name of the stored query (a view of the data file) the card template reads.
inline constexpr char kAddressBookQuery[] = "Address_Book";
// The card template, in the program folder.
inline constexpr char kAddressBookTemplate[] = "addressbook.rpt";

// The parties: every head of group 11 or 7, in the order of their codes; HeadName, HeadCode.
ListEntries addressBookParties(Database& db);

// The card of one party as the screen shows it. A Null column reads as empty text, also
// inside the joined fields.
struct AddressCard {
    QString address;   // Address1, one blank, Address2
    QString mobile;    // Range: the field captioned "Mobile :"
    QString cst;       // EccCode, " / ", CstCode
    QString phoneOff;  // Tel_Off
    QString phoneRes;  // Tel_Res
    QString fax;       // Fax
    QString email;     // Email
    QString station;   // Destination
    bool operator==(const AddressCard&) const = default;
};

// The card of the party with the code. A head without party details has an empty card (every
// field empty), so that the screen never shows another party's details under its name.
AddressCard addressCard(Database& db, qint64 headCode);

// Drops the stored query Address_Book (when it is there) and creates it again with the card
// of the party with the code: its name, address lines, telephones, fax, Range, email,
// Destination and tax numbers. Throws DbError.
void createAddressBookQuery(Database& db, qint64 headCode);

}  // namespace bahi
