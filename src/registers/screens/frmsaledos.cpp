/*
 * Configures the sale register as a RegisterScreen from saleLayout. The constructor then paints
 * the back white, gives the main controls Verdana, bolds the title and sets its own tab order. It
 * is registered as "frmSaleDos".
 */
#include "registers/screens/frmsaledos.h"

#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bahi {

namespace {

RegisterScreenLayout saleLayout() {
    RegisterScreenLayout layout;
    layout.book = TradeRegister::Sale;
    layout.objectName = "frmSaleDos";
    layout.title = {"Label3", "REPORT TYPE ", {240, 120, 2400, 285}};
    layout.kindCaption = {"Label1", " REPORT TYPE", {240, 540, 1500, 285}};
    layout.fromCaption = {"Label4", "From :", {5760, 540, 700, 285}};
    layout.toCaption = {"Label5", "To:", {8280, 540, 500, 285}};
    layout.kind = {1800, 480, 2640, 315};
    layout.selectionCaption = {240, 1020, 1500, 285};
    layout.selection = {1800, 960, 3600, 315};
    layout.from = {6480, 480, 1600, 345};
    layout.to = {8760, 480, 1600, 345};
    layout.show = {6480, 960, 1215, 375};
    layout.print = {7800, 960, 1215, 375};
    layout.exit = {9120, 960, 1215, 375};
    // The print button is named "cmdShow" and becomes the cmdShow member. Its caption is "&Print",
    // while the "&Show" button is CmdPrint.
    layout.printName = "cmdShow";
    // The message title, focusSelectionOnRefusal and selectionEscCloses keep the layout's
    // defaults.
    layout.previewPointSize = kTextPreviewPointSize;
    return layout;
}

}  // namespace

frmSaleDos::frmSaleDos(QWidget* parent) : RegisterScreen(saleLayout(), parent), cmdShow(printButton) {
    paintBack(this, Qt::white);
    const QFont verdana(QStringLiteral("Verdana"));
    QFont bold = verdana;
    bold.setBold(true);
    title->setFont(bold);
    // Only these six get plain Verdana. The title is bold, and the date pickers and preview keep
    // their own fonts.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbreporttype, cmbsel1, L1, CmdPrint, cmdShow, cmdExit})
        w->setFont(verdana);
    // Tab goes from the kind and selection through the three buttons, then to the period, and last
    // to the preview.
    setTabOrder(cmbreporttype, cmbsel1);
    setTabOrder(cmbsel1, cmdShow);
    setTabOrder(cmdShow, CmdPrint);
    setTabOrder(CmdPrint, cmdExit);
    setTabOrder(cmdExit, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, TxtDisplay);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmSaleDos", bahi::frmSaleDos)
