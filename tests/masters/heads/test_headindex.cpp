// The head index: its as-on date, the stored query it prepares for the chosen group, and the
// print of acindex.rpt from the screen.
#include "common/runstate.h"
#include "masters/heads/headindex.h"
#include "masters/heads/screens/achdindex.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

void addDetails(int headCode, const QVariant& address1, const QVariant& address2) {
    DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, Bazaar) VALUES (?, ?, ?, 0)"),
                {headCode, address1, address2});
}

void addAnnexRow() {
    DataDb->run(QStringLiteral("INSERT INTO Annexture (partyname, debit, credit) VALUES ('OLD', 1, 0)"));
}

int annexRows() { return DataDb->scalar(QStringLiteral("SELECT count(*) FROM Annexture")).toInt(); }

// Parties of group 7 with addresses, balances on both sides and Ledger rows; a head of
// another group that must not appear.
struct IndexData {
    int obrien, alpha, bare, twice, otherGroup, other;
    IndexData() {
        obrien = addHead(QStringLiteral("O'BRIEN & SONS"), 7, 1000.50);
        addDetails(obrien, QStringLiteral("MAIN ROAD"), QStringLiteral("WARDHA"));
        addLedgerRow(obrien, 234567.25);
        addLedgerRow(obrien, -100);
        alpha = addHead(QStringLiteral("alpha stores"), 7, -250);
        addDetails(alpha, QStringLiteral("STATION ROAD"), QVariant());
        bare = addHead(QStringLiteral("NEW PARTY"), 7);
        // Two party details rows must not repeat the head or its balance.
        twice = addHead(QStringLiteral("ZETA AGENCIES"), 7, 10);
        addDetails(twice, QStringLiteral("MARKET"), QStringLiteral("KATOL"));
        addDetails(twice, QStringLiteral("MARKET"), QStringLiteral("KATOL"));
        DataDb->run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES ('STAFF', 2)"));
        otherGroup = int(DataDb->lastInsertId());
        other = addHead(QStringLiteral("SALARY"), otherGroup, 500);
    }
};

}  // namespace

class TestHeadIndex : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

    int previews_ = 0;

private slots:
    void init() {
        dialogs_.emplace();
        previews_ = 0;
        setModalHook([this](QDialog& d) {
            if (qobject_cast<QPrintPreviewDialog*>(&d)) ++previews_;
            return int(QDialog::Rejected);
        });
    }
    void cleanup() { dialogs_.reset(); }

    // 31 March of the year after FinID, FinID read again from the register's row of the run's
    // year; without that row the run's FinID serves.
    void asOnDate_data() {
        QTest::addColumn<QString>("registerFinId");  // empty: no row for the run's slno
        QTest::addColumn<QString>("finId");
        QTest::addColumn<QString>("ason");
        QTest::newRow("2007") << QStringLiteral("2007") << QStringLiteral("2007") << QStringLiteral("31/03/2008");
        QTest::newRow("2006 in the register")
            << QStringLiteral("2006") << QStringLiteral("2006") << QStringLiteral("31/03/2007");
        QTest::newRow("leap year after") << QStringLiteral("2011") << QStringLiteral("2011")
                                         << QStringLiteral("31/03/2012");
        QTest::newRow("no register row") << QString() << QStringLiteral("2007") << QStringLiteral("31/03/2008");
    }
    void asOnDate() {
        QFETCH(QString, registerFinId);
        QFETCH(QString, finId);
        QFETCH(QString, ason);
        ProgramFolder folder;
        if (registerFinId.isEmpty()) {
            FinYearSlno = 99;
        } else {
            CompInfoDb->run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (1, ?, 'x')"),
                            {registerFinId});
            FinYearSlno = CompInfoDb->lastInsertId();
        }
        const QDate date = headIndexAsOn();
        QCOMPARE(FinID, finId);
        const ReportFormulas formulas = headIndexFormulas(QStringLiteral("C"), date, QStringLiteral("G"));
        QCOMPARE(formulas.size(), 4);
        QCOMPARE(formulas.at(1).name, QStringLiteral("ason"));
        QCOMPARE(formulas.at(1).value.toString(), ason);
        QCOMPARE(formulas.at(3).name, QStringLiteral("diff"));
        QCOMPARE(formulas.at(3).value.toString(), QString());

        AcHdIndex screen;
        QCOMPARE(screen.asOnDate(), date);
    }

    // The stored query holds one row per head of the chosen group with its address and its
    // balance on the debit or the credit side; Annexture is left empty. A second preparation
    // for another group replaces the rows.
    void preparedRows() {
        ProgramFolder folder;
        const IndexData d;
        addAnnexRow();
        DataDb->run(QStringLiteral("DROP VIEW IF EXISTS HeadIndex_Query"));

        prepareHeadIndex(7);
        QCOMPARE(annexRows(), 0);
        Statement st = DataDb->query(
            QStringLiteral("SELECT HeadCode, HeadName, Address, Debit, Credit FROM HeadIndex_Query ORDER BY HeadName"));
        QStringList rows;
        while (st.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(st.toInt(0))
                        .arg(st.toText(1), st.toText(2))
                        .arg(st.toDouble(3), 0, 'f', 2)
                        .arg(st.toDouble(4), 0, 'f', 2);
        QCOMPARE(rows,
                 (QStringList{
                     QStringLiteral("%1|alpha stores|STATION ROAD|0.00|250.00").arg(d.alpha),
                     QStringLiteral("%1|NEW PARTY||0.00|0.00").arg(d.bare),
                     QStringLiteral("%1|O'BRIEN & SONS|MAIN ROAD WARDHA|235467.75|0.00").arg(d.obrien),
                     QStringLiteral("%1|ZETA AGENCIES|MARKET KATOL|10.00|0.00").arg(d.twice),
                 }));

        prepareHeadIndex(d.otherGroup);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT group_concat(HeadName) FROM HeadIndex_Query")).toString(),
                 QStringLiteral("SALARY"));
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

        QCOMPARE(previews_, 1);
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
        QCOMPARE(previews_, 0);
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Account Group Not Selected"));
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning.."));
        QCOMPARE(annexRows(), 1);
    }
};

QTEST_MAIN(TestHeadIndex)
#include "test_headindex.moc"
