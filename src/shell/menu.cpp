/*
 * Describes the four menu pages of the main form and what each button on them does. menuPage gives
 * a page's title, button captions and tags; menuEntry maps a menu number and button index to an
 * action: opening a screen by its registered name, with an optional status text and a hand-over
 * that sets run-state values such as ListMode, MasterTable or SaleType, or the calculator, the
 * notepad, a company change, or nothing. Captions and entries are matched only by index, so both
 * lists must keep the same order.
 */
#include "shell/menu.h"

#include "common/runstate.h"

namespace bahi {

// The & before a letter marks that letter as the button's keyboard mnemonic.
QStringList mainButtonCaptions() {
    return {QStringLiteral("&INSTALL"), QStringLiteral("&ENTRY"), QStringLiteral("&REPORT"), QStringLiteral("&OPTION"),
            QStringLiteral("&QUIT")};
}

// The option page depends on the user: user 1 gets only the first three captions. Any other menu
// number gives an empty page.
MenuPage menuPage(int menuNo, int userId) {
    switch (menuNo) {
    case InstallMenu:
        // Thirteen captions and ten tags: the head index, district and salesman buttons have no
        // tag on this page.
        return {QStringLiteral("Install"),
                {QStringLiteral("&Company Setup"), QStringLiteral("&Ledger Group"), QStringLiteral("&A/C Heads"),
                 QStringLiteral("Company"), QStringLiteral("Category"), QStringLiteral("&Product"),
                 QStringLiteral("Expense &Setup"), QStringLiteral("&Tax Installation"),
                 QStringLiteral("Unit Installation"), QStringLiteral("Station"), QStringLiteral("&HEAD INDEX"),
                 QStringLiteral("&DISTRICT"), QStringLiteral("SALES&MAN")},
                {QStringLiteral("InstCompanyProfile"), QStringLiteral("accountgroup"), QStringLiteral("FormAccounts"),
                 QStringLiteral("CompInstall"), QStringLiteral("CateInstall"), QStringLiteral("Prouduct"),
                 QStringLiteral("ProductWiseInstallation"), QStringLiteral("InstTax"), QStringLiteral("UnitInstall"),
                 QStringLiteral("Station")}};
    case EntryMenu:
        // Eight captions and four tags: only cash, journal, purchase and sale carry one.
        return {QStringLiteral("Entry"),
                {QStringLiteral("&Cash"), QStringLiteral("&Journal"), QStringLiteral("&Purchase"),
                 QStringLiteral("&Sale"), QStringLiteral("S&ALE RETURN"), QStringLiteral("P&URCHASE RETURN"),
                 QStringLiteral("RECEIP&T"), QStringLiteral("I&NVOICE PRINT")},
                {QStringLiteral("EntCash"), QStringLiteral("frmJournal"), QStringLiteral("EntPur"),
                 QStringLiteral("EntSale")}};
    case ReportMenu:
        // Nine tags for the seven captions the page was drawn with: the last two reach buttons 7
        // and 8, whose dispatch opens other screens and does not read them.
        return {QStringLiteral("Report"),
                {QStringLiteral("Book"), QStringLiteral("Purchase Book"), QStringLiteral("Sale Book"),
                 QStringLiteral("Ledger"), QStringLiteral("Trial Balance"), QStringLiteral("&VAT Report"),
                 QStringLiteral("Stock Book"), QStringLiteral("I&NTEREST"), QStringLiteral("&BILL RANGE PRINT"),
                 QStringLiteral("&PERIOD LEDGER"), QStringLiteral("&FINAL ACCOUNTS"), QStringLiteral("&ANNEXURE"),
                 QStringLiteral("PAYMENTS &DUE")},
                {QStringLiteral("RepDayBook"), QStringLiteral("PurchaseBook"), QStringLiteral("SaleBook"),
                 QStringLiteral("LedgerReport"), QStringLiteral("VATReport"), QStringLiteral("TrialBalance"),
                 QStringLiteral("FinalAccounts"), QStringLiteral("Annex"), QStringLiteral("StkBk")}};
    // Neither option page carries any tags.
    case OptionMenu:
        if (userId == 1)
            return {QStringLiteral("Options"),
                    {QStringLiteral("&Calculator"), QStringLiteral("&Notepad"), QStringLiteral("C&hange Company")},
                    {}};
        return {QStringLiteral("Options"),
                {QStringLiteral("&Calculator"), QStringLiteral("&Notepad"), QStringLiteral("C&hange Company"),
                 QStringLiteral("&STOCK TRANSFER"), QStringLiteral("&User Settings"), QStringLiteral("Address Book"),
                 QStringLiteral("BackUp"), QStringLiteral("&DATA BACKUP"), QStringLiteral("&Reposting"),
                 QStringLiteral("LEDGER RE&POSTING"), QStringLiteral("NEW FINANCIAL &YEAR"),
                 QStringLiteral("&BALANCE TRANSFER"), QStringLiteral("C&LOSING STOCK")},
                {}};
    default: return {};
    }
}

namespace {

// Builds an OpenScreen entry; leaving out the status gives std::nullopt, which stays distinct from
// the empty QString that entry button 6 passes.
MenuEntry screen(const QString& name, std::optional<QString> status = std::nullopt,
                 std::function<void()> handOver = {}) {
    return {MenuDoes::OpenScreen, std::move(status), std::move(handOver), name, {}};
}

std::optional<MenuEntry> installEntry(int index) {
    switch (index) {
    case 0: return screen(QStringLiteral("EditCompanyprofile"), QStringLiteral("Company Setup"));
    case 1: return screen(QStringLiteral("accountgroup"), QStringLiteral("Account Groups"));
    // frmdisplist is opened with ListMode set to 4 by the hand-over; the product button below sets
    // ListMode to 1 for frmProdmast.
    case 2: return screen(QStringLiteral("frmdisplist"), QStringLiteral("Account Heads"), [] { ListMode = 4; });
    case 3: return screen(QStringLiteral("frmCompInstall"), QStringLiteral("Company/Category"));
    // Category and station (index 9) share frmMaincategory; the MasterTable set by the hand-over,
    // "category" or "MastStation", tells them apart, and the station button sets no status text.
    case 4:
        return screen(QStringLiteral("frmMaincategory"), QStringLiteral("Category"),
                      [] { MasterTable = QStringLiteral("category"); });
    case 5:
        return screen(QStringLiteral("frmProdmast"), QStringLiteral("Product Installation Setup"),
                      [] { ListMode = 1; });
    case 6: return screen(QStringLiteral("frmsetupexp"), QStringLiteral("Expense Setup"));
    case 7: return screen(QStringLiteral("TaxSetup"), QStringLiteral("Tax Installation"));
    case 8: return screen(QStringLiteral("frmUnitInstall"), QStringLiteral("Unit Installation"));
    case 9:
        return screen(QStringLiteral("frmMaincategory"), std::nullopt,
                      [] { MasterTable = QStringLiteral("MastStation"); });
    case 10: return screen(QStringLiteral("AcHdIndex"), QStringLiteral("Head Index"));
    case 11: return screen(QStringLiteral("frmDistt"), QStringLiteral("District"));
    case 12: return screen(QStringLiteral("frmsaleman"), QStringLiteral("Salesman"));
    default: return std::nullopt;
    }
}

std::optional<MenuEntry> entryEntry(int index) {
    switch (index) {
    case 0: return screen(QStringLiteral("CashTransNew"), QStringLiteral("Cash Transaction"));
    case 1: return screen(QStringLiteral("frmJournal1"), QStringLiteral("Journal Entry Form"));
    case 2: return screen(QStringLiteral("frmpurentry"), QStringLiteral("Purchase"));
    // PopSaleEntry sets SaleType itself from its VAT and retail buttons, so this entry has no
    // hand-over; the sale return below sets SaleType to 1.
    case 3: return screen(QStringLiteral("PopSaleEntry"), QStringLiteral("Sale"));
    case 4: return screen(QStringLiteral("frmSaleReturnEntry"), QStringLiteral("Sale Return"), [] { SaleType = 1; });
    case 5: return screen(QStringLiteral("frmpurchasereturnentry"), QStringLiteral("Purchase Return"));
    case 6: return screen(QStringLiteral("frmReceipts"), QString());
    // Opens the invoice dialog registered under this name.
    case 7: return screen(QStringLiteral("invoice"), QStringLiteral("Invoice Print"));
    default: return std::nullopt;
    }
}

std::optional<MenuEntry> reportEntry(int index) {
    switch (index) {
    // DayBook, frmSaleDos, Interest and frmPrintRange open with no status text.
    case 0: return screen(QStringLiteral("DayBook"));
    case 1: {
        MenuEntry e = screen(QStringLiteral("frmpurchaserepor"), QStringLiteral("Purchase Book"));
        // The only entry on this page that sets requiredTag, naming the Purchase Book tag of the
        // report page.
        e.requiredTag = QStringLiteral("PurchaseBook");
        return e;
    }
    case 2: return screen(QStringLiteral("frmSaleDos"));
    case 3: return screen(QStringLiteral("frmtypetrail"), QStringLiteral("Ledger"));
    // The status texts of buttons 4 to 6 name other screens than those they open.
    case 4: return screen(QStringLiteral("frmTrialGroupWise"), QStringLiteral("VAT REPORT"));
    case 5: return screen(QStringLiteral("VAT1Reports"), QStringLiteral("Trial Balance"));
    case 6: return screen(QStringLiteral("StockBook"), QStringLiteral("Final Accounts"));
    case 7: return screen(QStringLiteral("Interest"));
    case 8: return screen(QStringLiteral("frmPrintRange"));
    // The period ledger with its own head pickers; the detailed trial balance also opens it.
    case 9: return screen(QStringLiteral("LedgerReport"));
    case 10: return screen(QStringLiteral("FinalAccounts"), QStringLiteral("Final Accounts"));
    case 11: return screen(QStringLiteral("Annexture"), QStringLiteral("Annexure"));
    case 12: return screen(QStringLiteral("PaymentDue1"), QStringLiteral("Payments Due"));
    default: return std::nullopt;
    }
}

// The option entries do not check the user: indices 3 to 12 map to actions even though user 1's
// page shows only three buttons.
std::optional<MenuEntry> optionEntry(int index) {
    switch (index) {
    // Calculator and notepad name no screen; MenuDoes alone says what opens.
    case 0: return MenuEntry{MenuDoes::Calculator, QStringLiteral("Calculator"), {}, {}, {}};
    case 1: return MenuEntry{MenuDoes::Notepad, QStringLiteral("Notepad"), {}, {}, {}};
    // The company change sets ChangeCompanyMode in its hand-over and names Comp_Sele_Dialog.
    case 2:
        return MenuEntry{MenuDoes::ChangeCompany,
                         std::nullopt,
                         [] { ChangeCompanyMode = true; },
                         QStringLiteral("Comp_Sele_Dialog"),
                         {}};
    case 3: return screen(QStringLiteral("frmStockTranf"));
    // Index 4, captioned User Settings, does nothing.
    case 4: return MenuEntry{MenuDoes::Nothing, std::nullopt, {}, {}, {}};
    case 5: return screen(QStringLiteral("frmaddressbook"), QStringLiteral("Address Book"));
    // The button captioned "BackUp" opens the users screen; the blank one below it the backup.
    case 6: return screen(QStringLiteral("frmcreatuser"), QStringLiteral("Create New User"));
    case 7: return screen(QStringLiteral("frmBackUp"), QStringLiteral("BackUp"));
    case 8: return screen(QStringLiteral("frmBalTranf"));
    // LEDGER RE&POSTING (9) opens frmReposting.
    case 9: return screen(QStringLiteral("frmReposting"));
    // NEW FINANCIAL YEAR opens InstFyrCreate; CLOSING STOCK (12) opens FinalProcessing.
    case 10: return screen(QStringLiteral("InstFyrCreate"));
    // "&Reposting" (8) opens the balance transfer; this button names it.
    case 11: return screen(QStringLiteral("frmBalTranf"));
    case 12: return screen(QStringLiteral("FinalProcessing"));
    default: return std::nullopt;
    }
}

}  // namespace

// A menu number outside the four pages, like an index outside a page's cases, gives nothing.
std::optional<MenuEntry> menuEntry(int menuNo, int index) {
    switch (menuNo) {
    case InstallMenu: return installEntry(index);
    case EntryMenu: return entryEntry(index);
    case ReportMenu: return reportEntry(index);
    case OptionMenu: return optionEntry(index);
    default: return std::nullopt;
    }
}

}  // namespace bahi
