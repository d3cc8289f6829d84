#pragma once
// The screen registry: every screen that the main menu (or the main form's F4, or another
// screen) opens by name is made here. The menu's dispatch table (shell/menu.h) names, for each
// page and sub-button, the screen it opens, the status text and the hand-over value; the
// registry maps that name to a factory. A name that nobody has registered yet opens nothing:
// its button does nothing.
//
// Registering a screen takes one line in the screen's own .cpp file, at namespace scope:
//
//     BAHI_REGISTER_SCREEN("frmCompInstall", frmCompInstall)
//
// which registers a factory making `new frmCompInstall(parent)` (the class needs a constructor
// taking the parent QWidget*). The name is the screen's name as the menu's dispatch table
// writes it; where the class has another name (the tax-class screen "TaxSetup", whose table is
// TaxSetUp), give the class as the second argument. The program links every object of the
// screens' library, so the line is all a screen needs; a test that wants a registered screen
// without linking it calls registerScreen() itself.
//
// Names the menu opens: EditCompanyprofile, accountgroup, frmdisplist, frmCompInstall,
// frmMaincategory (install buttons 4 and 9, with MasterTable set), frmProdmast, frmsetupexp,
// TaxSetup, frmUnitInstall; CashTransNew, frmJournal1, frmpurentry, PopSaleEntry,
// frmSaleReturnEntry, frmpurchasereturnentry, frmReceipts; DayBook, frmpurchaserepor, frmSaleDos,
// frmtypetrail, frmTrialGroupWise, VAT1Reports, StockBook, Interest, frmPrintRange;
// frmStockTranf, frmaddressbook, frmcreatuser, frmBackUp (also "&QUIT" answered Yes),
// frmBalTranf, frmReposting, InstFyrCreate. The main form's F4 opens frmTmpProcess.
// InstFyrSelection is registered here and opened by no menu path.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace bahi {

using ScreenFactory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

// Registers (or replaces) the factory of a screen name. Returns true, so that it can set a
// static value at namespace scope.
bool registerScreen(const QString& name, ScreenFactory factory);
void unregisterScreen(const QString& name);
bool isScreenRegistered(const QString& name);
// Every registered name, in order.
QStringList registeredScreens();

// A new instance of the named screen; null when the name is not registered.
std::unique_ptr<QDialog> createScreen(const QString& name, QWidget* parent = nullptr);
// Shows a new instance of the named screen modally (showModal) and returns true when it was
// shown; false, doing nothing, when the name is not registered.
bool openScreen(const QString& name, QWidget* parent = nullptr);

}  // namespace bahi

#define BAHI_REGISTER_SCREEN_CAT2(a, b) a##b
#define BAHI_REGISTER_SCREEN_CAT(a, b) BAHI_REGISTER_SCREEN_CAT2(a, b)
#define BAHI_REGISTER_SCREEN(name, Class)                                                                           \
    namespace {                                                                                                     \
    [[maybe_unused]] const bool BAHI_REGISTER_SCREEN_CAT(bahiScreenRegistered_, __LINE__) = ::bahi::registerScreen( \
        QStringLiteral(name),                                                                                       \
        [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<Class>(parent); });               \
    }
