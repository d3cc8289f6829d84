// The head index screen: its as-on date, and the print of acindex.rpt for the chosen group.
#include "common/runstate.h"
#include "headindexbook.h"
#include "masters/heads/headindex.h"
#include "masters/heads/screens/achdindex.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

class TestHeadIndexScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedScreens> screens_;  // scripted boxes and modal screens, one script per test function

private slots:
    void init() { screens_.emplace(); }
    void cleanup() { screens_.reset(); }

    // The screen takes its as-on date from the logic's.
    void asOnDate_data() { asOnDateRows(); }
    void asOnDate() {
        QFETCH(QString, registerFinId);
        ProgramFolder folder;
        putRunYearInRegister(registerFinId);
        AcHdIndex screen;
        QCOMPARE(screen.asOnDate(), headIndexAsOn());
    }

    // Ok prints acindex.rpt for the chosen group: the header with the company, the group and
    // the as-on date (quotes kept), the heads by name, and totals that add up the rows.
    void printIndex() {
        ProgramFolder folder;
        CompanyName = QStringLiteral("SHAH & SON'S {page}");
        DataDb->run(QStringLiteral("UPDATE AccountGps SET GpName = ? WHERE GpCode = 7"),
                    {QStringLiteral("DEBTORS 'A'")});
        const IndexData d;
        addAnnexRow();

        QVERIFY(isScreenRegistered(QStringLiteral("AcHdIndex")));
        AcHdIndex screen;
        QVERIFY(!screen.btnok->autoDefault() && !screen.Btnexit->autoDefault());
        QCOMPARE(screen.macgrp->currentIndex(), -1);
        QCOMPARE(screen.macgrp->itemData(0).toInt(), 1);  // by code
        screen.macgrp->setCurrentIndex(screen.macgrp->findData(7));
        QTest::mouseClick(screen.btnok, Qt::LeftButton);

        QCOMPARE(screens_->previews(), 1);
        QVERIFY(DialogScript::shown().isEmpty());
        QCOMPARE(annexRows(), 0);
        QCOMPARE(screen.reportControl.pages().size(), 1);
        // A row of the index: code, head, address, debit, credit in columns of 5, 30, 27, 14, 14.
        const auto row = [](int code, const QString& head, const QString& address, const QString& debit,
                            const QString& credit) {
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(code, 5)
                .arg(head, -30)
                .arg(address, -27)
                .arg(debit, 14)
                .arg(credit, 14);
        };
        const QStringList expected = {
            QString(37, u' ') + QStringLiteral("SHAH & SON'S {page}") + QString(38, u' '),
            QStringLiteral(
                "                                 INDEX OF ACCOUNT HEADS                               Page   1"),
            QStringLiteral(
                "Group : DEBTORS 'A'                                                           As on 31/03/2008"),
            QString(94, u'-'),
            QStringLiteral(
                " Code Account Head                   Address                              Debit         Credit"),
            QString(94, u'-'),
            row(d.alpha, QStringLiteral("alpha stores"), QStringLiteral("STATION ROAD"), {}, QStringLiteral("250.00")),
            row(d.bare, QStringLiteral("NEW PARTY"), {}, {}, {}),
            row(d.obrien, QStringLiteral("O'BRIEN & SONS"), QStringLiteral("MAIN ROAD WARDHA"),
                QStringLiteral("2,35,467.75"), {}),
            row(d.twice, QStringLiteral("ZETA AGENCIES"), QStringLiteral("MARKET KATOL"), QStringLiteral("10.00"), {}),
            QString(65, u' ') + QStringLiteral("-------------- --------------"),
            QStringLiteral("Heads: 4") + QString(57, u' ') + QStringLiteral("   2,35,477.75         250.00"),
        };
        QCOMPARE(screen.reportControl.pages().first(), expected);
    }

    // Ok without a group: the warning, and nothing printed or emptied.
    void noGroupChosen() {
        ProgramFolder folder;
        addAnnexRow();
        AcHdIndex screen;
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(screens_->previews(), 0);
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Account Group Not Selected"));
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning.."));
        QCOMPARE(annexRows(), 1);
    }
};

QTEST_MAIN(TestHeadIndexScreen)
#include "test_headindex_screen.moc"
