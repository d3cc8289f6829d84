/*
 * Turns what the register screen holds into a sale or purchase register run. registerKinds keeps a
 * fixed list of kinds per book, in list order, each with its selection caption and refusal text.
 * registerKind finds a kind by its item data, and registerSelection gives the choice list the kind
 * asks for. registerPrint checks the kind and its selection, then builds the book's request and
 * runs its register, or returns the heading alone with the refusal.
 */
#include "registers/registerchoice.h"

#include "common/fillers.h"
#include "registers/purchaseregister.h"
#include "registers/saleregister.h"

namespace bahi {

namespace {

// Takes any of the kind enums and stores it as int. Empty captions mark a kind without a
// selection.
RegisterKindChoice kindChoice(auto kind, const char* caption, const char* selectionCaption = "",
                              const char* missingSelection = "") {
    return {int(kind), QString::fromLatin1(caption), QString::fromLatin1(selectionCaption),
            QString::fromLatin1(missingSelection)};
}

}  // namespace

const QList<RegisterKindChoice>& registerKinds(TradeRegister book) {
    using Sale = SaleRegisterKind;
    using Purchase = PurchaseRegisterKind;
    // Built once. The order here is the kind list's order, and the purchase list shows Company
    // before Tax.
    static const QList<RegisterKindChoice> sale = {
        kindChoice(Sale::Date, "DATE WISE"),
        kindChoice(Sale::Party, "PARTY WISE", "Party", "Invalid Party Name."),
        kindChoice(Sale::Tax, "TAX WISE", "Tax", "Invalid Type."),
        kindChoice(Sale::Company, "COMPANY WISE", "Company", "Invalid Company Name."),
    };
    static const QList<RegisterKindChoice> purchase = {
        kindChoice(Purchase::Date, "Date Wise"),
        kindChoice(Purchase::Party, "Party Wise", "Select Party", "Invalid Party Name."),
        kindChoice(Purchase::Company, "Company Wise", "Company", "Invalid Company Name."),
        kindChoice(Purchase::Tax, "Tax Wise", "Tax", "Invalid Tax Name."),
    };
    return book == TradeRegister::Sale ? sale : purchase;
}

// Returns a copy of the first kind whose item data matches, or nullopt.
std::optional<RegisterKindChoice> registerKind(TradeRegister book, int kind) {
    for (const RegisterKindChoice& choice : registerKinds(book))
        if (choice.kind == kind) return choice;
    return std::nullopt;
}

ListEntries registerSelection(Database& db, TradeRegister book, int kind) {
    if (book == TradeRegister::Sale) {
        // An int outside the enum matches no case and gives an empty list, as Date does.
        switch (SaleRegisterKind(kind)) {
        case SaleRegisterKind::Party: return saleRegisterParties(db);
        case SaleRegisterKind::Tax: return taxClassChoices(db);
        case SaleRegisterKind::Company: return productCompanyChoices(db);
        case SaleRegisterKind::Date: break;
        }
        return {};
    }
    switch (PurchaseRegisterKind(kind)) {
    case PurchaseRegisterKind::Party: return purchaseRegisterParties(db);
    case PurchaseRegisterKind::Company: return purchaseCompanyChoices(db);
    case PurchaseRegisterKind::Tax: return taxClassChoices(db);
    case PurchaseRegisterKind::Date: break;
    }
    return {};
}

RegisterPrint registerPrint(Database& db, Database& registerDb, TradeRegister book, const RegisterChoice& choice,
                            int companyId, const QString& companyName) {
    const std::optional<RegisterKindChoice> kind = registerKind(book, choice.kind);
    // An unknown or unchosen kind yields no text, so the file is left as it is.
    if (!kind) return {std::nullopt, kInvalidReportType};
    // Read before the selection check, so even a refused run's heading carries the firm's TIN.
    const std::optional<FirmProfile> firm = firmProfile(registerDb, companyId);
    // Only kinds with a selection caption need a selection. For Date kinds, a missing selection
    // gives key 0, which is never bound.
    const bool missing = !kind->selectionCaption.isEmpty() && !choice.selection;
    const qint64 key = choice.selection.value_or(0);
    if (book == TradeRegister::Sale) {
        // A refused run still returns the heading, so the file is rewritten with the heading
        // alone.
        if (missing) return {saleRegisterHeading(firm, companyName, choice.from, choice.to), kind->missingSelection};
        const SaleRegisterRequest request{SaleRegisterKind(choice.kind), choice.from, choice.to, key,
                                          choice.selectionText};
        return {saleRegister(db, firm, companyName, request).text, {}};
    }
    if (missing) return {purchaseRegisterHeader(firm, companyName, choice.from, choice.to), kind->missingSelection};
    const PurchaseRegisterRequest request{PurchaseRegisterKind(choice.kind), choice.from, choice.to, key,
                                          choice.selectionText};
    return {purchaseRegister(db, firm, companyName, request).text, {}};
}

const char* registerFileName(TradeRegister book) {
    // Any book other than Sale gets the purchase register's file.
    return book == TradeRegister::Sale ? kSaleRegisterFile : kPurchaseRegisterFile;
}

}  // namespace bahi
