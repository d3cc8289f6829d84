/*
 * Tests the prompt that picks a row by typing part of its name. acceptedPromptSource checks the
 * table and field names a caller asks for, and promptItems lists the rows whose name starts with
 * the typed text, each with its key. firstMatch then picks the row to select. Each case opens its
 * own ProgramFolder, whose data file already holds the salesmen COUNTER and FIELD STAFF; search
 * adds seven more.
 */
#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "shell/prompt.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Salesmen listed by name, keyed by id, with no second field shown.
const PromptSource kSalesmen{QStringLiteral("salesman"), QStringLiteral("salemanam"), QStringLiteral("salemanid"), {}};

// The values are bound, so quotes and percent signs are stored exactly as given.
void addSalesman(int id, const QString& name) {
    DataDb->run(QStringLiteral("INSERT INTO salesman (salemanid, salemanam) VALUES (?, ?)"), {id, name});
}

QStringList texts(const QList<PromptItem>& items) {
    QStringList list;
    for (const PromptItem& item : items) list << item.text;
    return list;
}

}  // namespace

class TestPrompt : public QObject {
    Q_OBJECT

private slots:
    // Names differing only in case are accepted and come back in their stored case; a blank second
    // field becomes empty.
    void acceptsOnlyTheListedNames() {
        const PromptSource s = acceptedPromptSource(QStringLiteral("SALESMAN"), QStringLiteral("SaleManam"),
                                                    QStringLiteral("salemanid"), QStringLiteral("   "));
        QCOMPARE(s.table, QStringLiteral("salesman"));
        QCOMPARE(s.displayField, QStringLiteral("salemanam"));
        QCOMPARE(s.secondField, QString());
        QCOMPARE(acceptedPromptSource(QStringLiteral("salesman"), QStringLiteral("salemanam"),
                                      QStringLiteral("salemanid"), QStringLiteral("salemanid"))
                     .secondField,
                 QStringLiteral("salemanid"));

        // Each unlisted table, unlisted field or name carrying extra SQL is refused with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 acceptedPromptSource(QStringLiteral("CompanyProfilePart"), QStringLiteral("Superuser"),
                                                      QStringLiteral("id"), {}));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 acceptedPromptSource(QStringLiteral("salesman"), QStringLiteral("Password"),
                                                      QStringLiteral("salemanid"), {}));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 acceptedPromptSource(QStringLiteral("salesman; DROP TABLE Ledger"),
                                                      QStringLiteral("salemanam"), QStringLiteral("salemanid"), {}));
        // The forged display field skips acceptedPromptSource, so promptItems itself must refuse
        // it.
        ProgramFolder folder;  // an open data file: the forged name itself is refused
        PromptSource forged = kSalesmen;
        forged.displayField = QStringLiteral("salemanam FROM salesman UNION SELECT 1");
        QVERIFY_THROWS_EXCEPTION(DbError, promptItems(dataFile(), forged, {}));
    }

    // The prompt cleans its search text with the find boxes' rule before it searches.
    void cleansQuotesAndBrackets() {
        QCOMPARE(cleanFindText(QStringLiteral("D'[SOU]ZA")), QStringLiteral("DSOUZA"));
        QCOMPARE(cleanFindText(QStringLiteral("50% A_B*")), QStringLiteral("50% A_B*"));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The expected order ignores case: "A_B STORES" comes before "ABC" because '_' sorts below
        // 'b'.
        QTest::newRow("empty lists all, by name")
            << "" << QStringList{"50% OFF TRADERS", "500 CLUB", "A_B STORES",  "ABC",   "COUNTER",
                                 "D'SOUZA",         "DSOUZA",   "FIELD STAFF", "ramesh"};
        // Matching is by prefix with no wildcards: "50%" would also match "500 CLUB" if % were a
        // wildcard, and "A_" would match "ABC".
        QTest::newRow("percent is literal") << "50%" << QStringList{"50% OFF TRADERS"};
        QTest::newRow("underscore is literal") << "A_" << QStringList{"A_B STORES"};
        QTest::newRow("star is literal") << "D*" << QStringList{};
        QTest::newRow("quote inside a name") << "D'" << QStringList{"D'SOUZA"};
        QTest::newRow("case ignored, shown as stored") << "RAM" << QStringList{"ramesh"};
        QTest::newRow("no match") << "ZZ" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        ProgramFolder folder;
        addSalesman(10, QStringLiteral("50% OFF TRADERS"));
        addSalesman(11, QStringLiteral("500 CLUB"));
        addSalesman(12, QStringLiteral("A_B STORES"));
        addSalesman(13, QStringLiteral("ABC"));
        addSalesman(14, QStringLiteral("D'SOUZA"));
        addSalesman(15, QStringLiteral("DSOUZA"));
        addSalesman(16, QStringLiteral("ramesh"));
        const QList<PromptItem> items = promptItems(dataFile(), kSalesmen, text);
        QCOMPARE(texts(items), expected);
        // The keys show each row's id comes back with its text, here 10 and 14 as added above.
        if (text == "50%") QCOMPARE(items[0].key, 10);
        if (text == "D'") QCOMPARE(items[0].key, 14);
    }

    // With a second field, each text reads "name - value", e.g. "FIELD STAFF - 2".
    void secondFieldAndSelection() {
        ProgramFolder folder;
        PromptSource withId = kSalesmen;
        withId.secondField = QStringLiteral("salemanid");
        const QList<PromptItem> items = promptItems(dataFile(), withId, QStringLiteral("F"));
        QCOMPARE(texts(items), QStringList{"FIELD STAFF - 2"});
        QCOMPARE(items[0].key, 2);

        // The fresh data file lists only COUNTER and FIELD STAFF, so "fie" matches index 1, case
        // ignored.
        const QList<PromptItem> all = promptItems(dataFile(), kSalesmen, {});
        QCOMPARE(firstMatch(all, {}), 0);
        QCOMPARE(firstMatch(all, QStringLiteral("fie")), 1);
        QCOMPARE(firstMatch(all, QStringLiteral("X")), -1);
        // An empty list has no row to select, whatever the text.
        QCOMPARE(firstMatch({}, {}), -1);
    }
};

QTEST_GUILESS_MAIN(TestPrompt)
#include "test_prompt.moc"
