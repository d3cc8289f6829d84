// The districts on a real X display with no window manager (Xvfb, keys typed with xdotool): Add,
// the name typed, Enter, Enter leave the new district the list's row shown, drawn highlighted,
// with the keyboard on Edit; Enter there opens that district. Without Xvfb or xdotool the cases
// skip.

#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "masters/products/screens/frmdistt.h"
#include "platform/db.h"
#include "support/baredisplay.h"
#include "support/screentest.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestListMastersBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    void districtsAddOkThenEdit() {
        SmallBookOnDisplay on;
        for (const char* name : {"AKOLA", "NAGPUR"})
            DataDb->run(QStringLiteral("INSERT INTO MastDisit (DisitName) VALUES (?)"), {QString::fromLatin1(name)});
        QVERIFY(on.ready());
        frmDistt screen(&on.opener.window);
        QString focusAfterOk, shownAfterOk, opened;
        bool drawnAfterOk = false, frameOpened = false;
        QVERIFY(showAndWork(screen, [&] {
            screen.btnadd->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(typeText(QStringLiteral("wardha")));
            QVERIFY(typeKeys({QStringLiteral("Return"), QStringLiteral("Return")}));
            focusAfterOk = focusName();
            const int row = shownRow(screen.FlexRaw);
            shownAfterOk = row < 0 ? QString() : cell(screen.FlexRaw, row, 1);
            drawnAfterOk = rowDrawnHighlighted(screen.FlexRaw, row);
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            frameOpened = screen.RawForm->isVisible();
            opened = screen.mDisitName->text();
            screen.reject();
        }));
        QCOMPARE(focusAfterOk, QStringLiteral("btnedit"));
        QCOMPARE(shownAfterOk, QStringLiteral("WARDHA"));
        QVERIFY(drawnAfterOk);
        QVERIFY(frameOpened);
        QCOMPARE(opened, QStringLiteral("WARDHA"));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestListMastersBareDisplay)
#include "test_listmasters_baredisplay.moc"
