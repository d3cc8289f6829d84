// The head masters on a real X display with no window manager (Xvfb, keys typed with xdotool):
// the head index opens with its group list focused and showing it, and a typed letter picks a
// group; on the groups screen Enter on a list row shows that group and hides the list, and the
// keyboard is then in a control that shows it, never in the hidden list. Without Xvfb or xdotool
// the cases skip.

#include "common/screens/fieldhelpers.h"
#include "masters/heads/screens/accountgroup.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The focused control shows the focus (support/screentest.h).
bool showsTheFocus(QWidget* w) { return w && !focusShown(w).isEmpty(); }

}  // namespace

class TestHeadsBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // The head index as it opens: "A/c Group" has the keyboard and the focus colour, drawn (the
    // list looks otherwise once Tab has left it); back with Shift+Tab, "s" typed picks the first
    // group of that letter, and the list keeps the colour.
    void headIndexGroupListShowsTheFocus() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("AcHdIndex"), &on.opener.window);
        QVERIFY(screen);
        auto* groups = screen->findChild<QComboBox*>(QStringLiteral("macgrp"));
        QVERIFY(groups);
        QString focusAtOpen, focusAfterTyping, picked;
        bool shownAtOpen = false, shownAfterTyping = false, drawnOtherwiseUnfocused = false;
        QVERIFY(showAndWork(*screen, [&] {
            focusAtOpen = focusName();
            shownAtOpen = showsTheFocus(QApplication::focusWidget());
            const QImage focused = groups->grab().toImage();
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            drawnOtherwiseUnfocused = groups->grab().toImage() != focused;
            QVERIFY(typeKeys({QStringLiteral("shift+Tab")}));
            QVERIFY(typeText(QStringLiteral("s")));
            focusAfterTyping = focusName();
            picked = groups->currentText();
            shownAfterTyping = showsTheFocus(QApplication::focusWidget());
            screen->reject();
        }));
        QCOMPARE(focusAtOpen, QStringLiteral("macgrp"));
        QVERIFY(shownAtOpen);
        QVERIFY(drawnOtherwiseUnfocused);
        QCOMPARE(focusAfterTyping, QStringLiteral("macgrp"));
        QVERIFY2(picked.startsWith(QLatin1Char('S')), qPrintable(picked));
        QVERIFY(shownAfterTyping);
    }

    // Down, Down and Enter on the groups list show the third group and hide the list; then Tab,
    // Down, Down, Down: every step leaves the keyboard in a shown control that shows it, and Enter
    // presses the focused button alone, loading no group from the hidden list.
    void groupListEnterThenKeys() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        accountgroup screen(&on.opener.window);
        QTableWidget* list = screen.fgv;
        int chosen = 0, shownAfterEnter = 0, shownAtEnd = 0;
        bool listHidden = false;
        QStringList wrong, pressed;
        QString lastFocus;
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, &screen, [&pressed, b] { pressed << b->objectName(); });
        QVERIFY(showAndWork(screen, [&] {
            list->setFocus(Qt::TabFocusReason);
            list->setCurrentCell(0, 1);
            QVERIFY(typeKeys({QStringLiteral("Down"), QStringLiteral("Down")}));
            chosen = cell(list, list->currentRow(), 1).toInt();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            shownAfterEnter = screen.shownGroup();
            listHidden = list->isHidden();
            if (!showsTheFocus(QApplication::focusWidget())) wrong << QLatin1String("Enter: ") + focusName();
            for (const char* key : {"Tab", "Down", "Down", "Down"}) {
                QVERIFY(typeKeys({QString::fromLatin1(key)}));
                if (QApplication::focusWidget() == list || !showsTheFocus(QApplication::focusWidget()))
                    wrong << QString::fromLatin1(key) + QLatin1String(": ") + focusName();
            }
            lastFocus = focusName();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            shownAtEnd = screen.shownGroup();
            screen.reject();
        }));
        QCOMPARE(chosen, 3);
        QCOMPARE(shownAfterEnter, chosen);
        QVERIFY(listHidden);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        QCOMPARE(pressed, QStringList{lastFocus});
        // A browse button moves to a neighbour on purpose; any other button keeps the group.
        if (!lastFocus.contains(QRegularExpression(QStringLiteral("^btn(9|3|4|10)$")))) QCOMPARE(shownAtEnd, chosen);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestHeadsBareDisplay)
#include "test_heads_baredisplay.moc"
