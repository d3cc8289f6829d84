// Every screen the main menu's dispatch table opens is registered with the screen registry,
// so that no menu button silently does nothing. This program links every object of the
// screens' library, as the program does.

#include "shell/menu.h"
#include "shell/screens/screenregistry.h"

#include <QSet>
#include <QStringList>
#include <QTest>

using namespace bahi;

namespace {

// Screens the dispatch table names that are not built yet, one name per line. Delete a line
// when its screen lands; the test fails while a listed name is registered.
const QStringList kNotBuiltYet = {
    QStringLiteral("frmSaleReturnEntry"),
    QStringLiteral("StockBook"),
    QStringLiteral("Interest"),
};

// "page/button: name" of every row of the dispatch table that opens a screen.
QList<QPair<QString, QString>> dispatchedScreens() {
    QList<QPair<QString, QString>> out;
    for (int page = InstallMenu; page <= OptionMenu; ++page) {
        for (int index = 0; index < kSubButtons; ++index) {
            const std::optional<MenuEntry> entry = menuEntry(page, index);
            if (entry && entry->does == MenuDoes::OpenScreen)
                out.append({QStringLiteral("page %1, button %2").arg(page).arg(index), entry->screen});
        }
    }
    return out;
}

}  // namespace

class TestScreenRegistry : public QObject {
    Q_OBJECT

private slots:
    void everyDispatchedScreenIsRegistered() {
        QStringList missing;
        for (const auto& [where, name] : dispatchedScreens()) {
            if (!isScreenRegistered(name) && !kNotBuiltYet.contains(name))
                missing << QStringLiteral("%1 opens \"%2\", which no screen registers").arg(where, name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The list of screens not built yet only shrinks: a registered screen leaves it, and it names
    // only screens the table opens.
    void notBuiltYetListIsCurrent() {
        QSet<QString> dispatched;
        for (const auto& row : dispatchedScreens()) dispatched.insert(row.second);
        QStringList stale;
        for (const QString& name : kNotBuiltYet) {
            if (isScreenRegistered(name))
                stale << QStringLiteral("\"%1\" is registered now: delete its line from kNotBuiltYet").arg(name);
            else if (!dispatched.contains(name))
                stale << QStringLiteral("\"%1\" is opened by no row of the dispatch table").arg(name);
        }
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestScreenRegistry)
#include "test_screenregistry.moc"
