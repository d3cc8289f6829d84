/*
 * A fixed-size menu of four stacked buttons, each leading to a kind of ledger: the head-list road,
 * the continuous ledger screen, the bazaar-wise ledger screen, or closing the menu. The two
 * colours paint the menu's background and the buttons.
 */
#include "ledgers/screens/frmtypetrail.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgerroad.h"
#include "shell/screens/screenregistry.h"

#include <QLabel>
#include <QPushButton>

namespace bahi {

namespace {
const QColor kMenuBack(98, 138, 198);
const QColor kButtonBack(202, 225, 251);
}  // namespace

frmtypetrail::frmtypetrail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmtypetrail"));
    setWindowTitle(QString());
    QPalette back = palette();
    back.setColor(QPalette::Window, kMenuBack);
    setPalette(back);
    setAutoFillBackground(true);
    setFixedSize(pixels(2520), pixels(2565));

    // Each button sits at x 120 with width 2295 and height 495, in the units placeAt takes; only
    // the top changes: 15, 600, 1200 and 1800.
    const auto button = [this](const char* name, const char* caption, int top) {
        auto* b = makeWidget<QPushButton>(this, name, QString::fromLatin1(caption));
        placeAt(b, 120, top, 2295, 495);
        b->setFont(QFont(QStringLiteral("Verdana")));
        setBackColor(b, kButtonBack);
        return b;
    };
    cmdall = button("cmdall", "&Individual Group", 15);
    Command2 = button("Command2", "&Continues Ledger", 600);
    cmdExit = button("cmdExit", "E&xit", 1200);
    // The market-area ledger's button stands below "E&xit", inside the menu.
    Command1 = button("Command1", "&Bazaar Wise", 1800);
    // The tab order follows the buttons from top to bottom, so Exit comes before Bazaar Wise.
    setTabOrder(cmdall, Command2);
    setTabOrder(Command2, cmdExit);
    setTabOrder(cmdExit, Command1);
    useFocusBackColor({cmdall, Command2, cmdExit, Command1}, kButtonBack);
    noAutoDefaultUnder(this);
    for (QPushButton* b : {cmdall, Command2, cmdExit, Command1}) pressOnEnter(b);

    connect(cmdall, &QPushButton::clicked, this, [this] { runHeadListRoad(this); });
    // Screens are opened by the names under which they are registered, such as "frmContiLedg".
    connect(Command2, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("frmContiLedg"), this); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("Ledgerbazaar"), this); });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmtypetrail", bahi::frmtypetrail)
