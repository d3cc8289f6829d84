/*
 * Configures the purchase register as a RegisterScreen. purchaseLayout supplies control positions,
 * captions, the message title and the refusal and Esc behaviour. The constructor then sets fonts
 * and fixes the tab order. It is registered as "frmpurchaserepor".
 */
#include "registers/screens/frmpurchaserepor.h"

#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

namespace {

// Each rectangle is left, top, width, height in twips. The kind row sits near top 540–600, and the
// selection row about 480 twips below it.
RegisterScreenLayout purchaseLayout() {
    RegisterScreenLayout layout;
    layout.book = TradeRegister::Purchase;
    layout.objectName = "frmpurchaserepor";
    layout.title = {"Label3", "PURCHASE REPORTS ", {3600, 60, 4200, 420}};
    layout.kindCaption = {"Label2", "REPORT TYPE :", {120, 600, 1560, 285}};
    layout.fromCaption = {"Label6", "From Date :", {4560, 600, 1300, 285}};
    layout.toCaption = {"Label7", "To :", {7680, 600, 500, 285}};
    layout.kind = {1680, 540, 2640, 315};
    layout.selectionCaption = {120, 1080, 1560, 285};
    layout.selection = {1680, 1020, 3600, 315};
    layout.from = {5880, 540, 1600, 345};
    layout.to = {8280, 540, 1600, 345};
    layout.show = {6480, 1000, 1215, 375};
    layout.print = {7800, 1000, 1215, 375};
    layout.exit = {9120, 1000, 1215, 375};
    // The print button gets the object name "Command1", and the Command1 member then points at it.
    layout.printName = "Command1";
    layout.previewPointSize = 9.75;
    layout.messageTitle = QStringLiteral("Warning ...");
    // After a refusal that still wrote the heading, focus moves to the selection box. Esc on the
    // selection closes the screen.
    layout.focusSelectionOnRefusal = true;
    layout.selectionEscCloses = true;
    return layout;
}

}  // namespace

// Command1 is initialised after the base constructor has run, so printButton already exists when
// it is copied.
frmpurchaserepor::frmpurchaserepor(QWidget* parent) : RegisterScreen(purchaseLayout(), parent), Command1(printButton) {
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(9.75);
    QFont big = verdana;
    big.setPointSizeF(15.75);
    big.setBold(true);
    title->setFont(big);
    // Every child except the preview and the title gets 9.75 pt Verdana, so the preview keeps its
    // fixed-pitch font.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != TxtDisplay && w != title) w->setFont(verdana);
    QFont bold = verdana;
    bold.setBold(true);
    // The buttons are made bold after the loop above, which overrides the plain font it gave them.
    for (QPushButton* b : {CmdPrint, Command1, cmdExit}) b->setFont(bold);
    // Tab keeps the order of the screen: the period before the selection.
    setTabOrder(cmbreporttype, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, cmbsel1);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmpurchaserepor", bahi::frmpurchaserepor)
