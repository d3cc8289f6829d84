/*
 * Builds the books menu: seven buttons stacked in one column, each opening its named screen
 * through openScreen with this menu as parent, and Exit accepting the dialog. The menu is
 * registered as "DayBook" so other screens can open it by that name.
 */
#include "registers/screens/daybookmenu.h"

#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"
#include "registers/screens/registerkit.h"
#include "shell/screens/screenregistry.h"

#include <QPushButton>

namespace bahi {

DayBook::DayBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DayBook"));
    setWindowTitle(QString());
    paintBack(this, kBooksBack);

    const auto button = [this](const char* name, const char* caption, int row) {
        auto* b = makeWidget<QPushButton>(this, name, QString::fromLatin1(caption));
        // Each row is 540 twips below the one before it, and a button is 495 high, which leaves a
        // 45-twip gap. Row 6 (Exit) therefore starts at 180 + 6 × 540 = 3420.
        placeAt(b, 180, 180 + row * 540, 2895, 495);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(9);
        b->setFont(font);
        setBackColor(b, kBooksButton);
        return b;
    };
    Command1 = button("Command1", "CASH BOOK(DAILY)", 0);
    Command3 = button("Command3", "CASH BOOK (SUMMARY)", 1);
    cmdDay = button("cmdDay", "&DAY BOOK", 2);
    Command2 = button("Command2", "&JOURNAL", 3);
    cmdReceipt = button("cmdReceipt", "&RECEIPT", 4);
    cmdSaleReports = button("cmdSaleReports", "&SALE REPORTS", 5);
    cmdExit = button("cmdExit", "&EXIT", 6);
    // The width is 180 + 2895 + 180 = 3255. The height is 180 + 7 × 540 + 120 = 4080 twips: seven
    // rows plus a bottom margin.
    setFixedSize(pixels(3255), pixels(180 + 7 * 540 + 120));
    // Tab order differs from the drawn order here: Journal comes before Day Book, although Day
    // Book is drawn above it.
    const QList<QPushButton*> tabOrder = {Command1, Command3, Command2, cmdDay, cmdReceipt, cmdSaleReports, cmdExit};
    for (int i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    useFocusBackColor({Command1, Command3, cmdDay, Command2, cmdReceipt, cmdSaleReports, cmdExit}, kBooksButton);
    noAutoDefaultUnder(this);
    for (QPushButton* b : tabOrder) pressOnEnter(b);

    // The screen name is captured as a pointer to a string literal, which lives for the whole run.
    // It becomes a QString only when the button is clicked.
    const auto opens = [this](QPushButton* b, const char* screen) {
        connect(b, &QPushButton::clicked, this, [this, screen] { openScreen(QString::fromLatin1(screen), this); });
    };
    opens(Command1, "CashBookreport");
    opens(Command3, "CashBookSummary");
    opens(cmdDay, "frmDayBook");
    opens(Command2, "reportJournal");
    opens(cmdReceipt, "frmReportRecepit");
    opens(cmdSaleReports, "selsaletype");
    // Exit accepts the dialog rather than rejecting it.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    Command1->setFocus();
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("DayBook", bahi::DayBook)
