#pragma once
// The two registers that have a screen of their own, the sale register and the purchase
// register: the kinds the screen lists, the selection each kind asks for, and a run from what
// the screen holds, refused when a kind or its selection is missing.

#include "print/booktext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

enum class TradeRegister { Sale, Purchase };

struct RegisterKindChoice {
    int kind = 0;              // the item data of the kind list (SaleRegisterKind, PurchaseRegisterKind)
    QString caption;           // the kind list's text
    QString selectionCaption;  // the selection's caption; empty when the kind has no selection
    QString missingSelection;  // the refusal when the kind's selection is missing
};

// The kinds of the book, in the order of its kind list.
const QList<RegisterKindChoice>& registerKinds(TradeRegister book);
// The kind of the book whose item data is kind; none for an unknown kind.
std::optional<RegisterKindChoice> registerKind(TradeRegister book, int kind);

// The choice list of the kind's selection (parties, product companies or tax classes); empty
// for a kind without a selection.
ListEntries registerSelection(Database& db, TradeRegister book, int kind);

// What the screen holds when the register is asked for.
struct RegisterChoice {
    int kind = 0;  // 0 when no kind is chosen
    QDate from;
    QDate to;
    std::optional<qint64> selection;  // the chosen item's key; none when none is chosen
    QString selectionText;            // the chosen item's text
};

struct RegisterPrint {
    // What the register's file gets: the register, or its heading alone when the selection is
    // missing; none when no kind is chosen (the file is left as it is).
    std::optional<BookText> text;
    QString refusal;  // empty when the register ran
};

inline const QString kInvalidReportType = QStringLiteral("Invalid Report Type.");

// The register of the choice for the company (the firm's profile read from the register
// file), or the refusal with what the file then holds.
RegisterPrint registerPrint(Database& db, Database& registerDb, TradeRegister book, const RegisterChoice& choice,
                            int companyId, const QString& companyName);
// The file in the program folder that the book's register is written to.
const char* registerFileName(TradeRegister book);

}  // namespace bahi
