/*
 * Tests the prompt dialog that lists rows of a table from the data database and hands the key of
 * the chosen row back in PromptChoice. Each test first opens a ProgramFolder, adds any salesman
 * rows it needs, then fills a frmPrompt through fillData. It drives the search box and list with
 * QTest keys and reads back the list texts, the box colours, SearchText, PromptChoice and the
 * dialog result. The salesman table already holds COUNTER and FIELD STAFF (key 2) before any rows
 * are added.
 */
#include "common/runstate.h"
#include "shell/screens/frmprompt.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Bound values put names with a quote or a % into the table as written.
void addSalesman(int id, const QString& name) {
    DataDb->run(QStringLiteral("INSERT INTO salesman (salemanid, salemanam) VALUES (?, ?)"), {id, name});
}

// The salesman call of the sale screens.
void fillSalesmen(frmPrompt& prompt) {
    // Arguments: table, shown field, key field, no second field, and a title that the prompt trims
    // and upper-cases (see the first test).
    prompt.fillData(QStringLiteral("salesman"), QStringLiteral("salemanam"), QStringLiteral("salemanid"), QString(),
                    QStringLiteral(" saleman name "));
}

// The list texts in row order, as the dialog shows them.
QStringList listed(const frmPrompt& prompt) {
    QStringList texts;
    for (int i = 0; i < prompt.LstDATA->count(); ++i) texts << prompt.LstDATA->item(i)->text();
    return texts;
}

// The box is red with white text when the search matches nothing; isWhite is its usual look.
bool isRed(const QLineEdit* box) {
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0)
        && box->palette().color(QPalette::Text) == QColor(255, 255, 255);
}
bool isWhite(const QLineEdit* box) {
    return box->palette().color(QPalette::Base) == QColor(255, 255, 255)
        && box->palette().color(QPalette::Text) == QColor(0, 0, 0);
}

}  // namespace

class TestPromptScreen : public QObject {
    Q_OBJECT

private slots:
    // With SearchText empty, every row is listed by name and row 0 is current, so Enter in the box
    // returns ANIL's key, 7.
    void emptySearchListsAllAndEnterPicksTheFirst() {
        ProgramFolder folder;
        addSalesman(7, QStringLiteral("ANIL"));
        frmPrompt prompt;
        fillSalesmen(prompt);
        QCOMPARE(prompt.windowTitle(), QStringLiteral("SALEMAN NAME"));
        QCOMPARE(listed(prompt), (QStringList{"ANIL", "COUNTER", "FIELD STAFF"}));
        QCOMPARE(prompt.LstDATA->currentRow(), 0);
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Return);
        QCOMPARE(PromptChoice, 7);
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
    }

    // Names holding a quote or a % are found literally, and Enter hands back their key.
    void quoteAndPercentInNames() {
        ProgramFolder folder;
        addSalesman(10, QStringLiteral("50% OFF TRADERS"));
        addSalesman(11, QStringLiteral("500 CLUB"));
        addSalesman(14, QStringLiteral("D'SOUZA"));
        addSalesman(15, QStringLiteral("DSOUZA"));

        // A SearchText set before fillData filters the first listing; "50%" matches only the
        // literal text, so "500 CLUB" stays out.
        SearchText = QStringLiteral("50%");
        frmPrompt percent;
        fillSalesmen(percent);
        QCOMPARE(listed(percent), QStringList{"50% OFF TRADERS"});
        QTest::keyClick(percent.LstDATA, Qt::Key_Enter);
        QCOMPARE(PromptChoice, 10);

        // A typed quote vanishes from the box at once; the name with the quote is still chosen
        // from the list.
        SearchText.clear();
        frmPrompt quote;
        fillSalesmen(quote);
        // The quote is dropped as it is typed and the box is upper-cased, so "D" matches both
        // D'SOUZA and DSOUZA, and SearchText follows the box.
        QTest::keyClicks(quote.txtPrompt, QStringLiteral("d'"));
        QCOMPARE(quote.txtPrompt->text(), QStringLiteral("D"));
        QCOMPARE(SearchText, QStringLiteral("D"));
        QCOMPARE(listed(quote), (QStringList{"D'SOUZA", "DSOUZA"}));
        QTest::keyClick(quote.txtPrompt, Qt::Key_Down);
        QCOMPARE(quote.LstDATA->currentRow(), 0);
        QTest::keyClick(quote.LstDATA, Qt::Key_Return);
        QCOMPARE(PromptChoice, 14);
    }

    void typingNarrowsAndColoursTheBox() {
        ProgramFolder folder;
        addSalesman(20, QStringLiteral("ramesh"));
        frmPrompt prompt;
        fillSalesmen(prompt);

        // Typed letters are upper-cased, but the match ignores case, so "RA" finds "ramesh".
        QTest::keyClicks(prompt.txtPrompt, QStringLiteral("ra"));
        QCOMPARE(prompt.txtPrompt->text(), QStringLiteral("RA"));  // typed in capitals
        QCOMPARE(listed(prompt), QStringList{"ramesh"});           // shown as stored
        QVERIFY(isWhite(prompt.txtPrompt));

        // "RAX" matches nothing: the list empties and the box turns red.
        QTest::keyClick(prompt.txtPrompt, Qt::Key_X);
        QVERIFY(listed(prompt).isEmpty());
        QVERIFY(isRed(prompt.txtPrompt));
        // Down on the empty list changes nothing; Backspace back to "RA" lists ramesh again,
        // current and white.
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Down);  // nothing to go to
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Backspace);
        QCOMPARE(listed(prompt), QStringList{"ramesh"});
        QCOMPARE(prompt.LstDATA->currentRow(), 0);
        QVERIFY(isWhite(prompt.txtPrompt));

        // Emptying the box while it is red lists every row but leaves it red.
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Q);
        QVERIFY(isRed(prompt.txtPrompt));
        // Clearing the box lists all three rows but does not reset the red colour.
        prompt.txtPrompt->clear();
        QCOMPARE(listed(prompt).size(), 3);
        QVERIFY(isRed(prompt.txtPrompt));

        // A blank typed at the end is taken out of the box at once.
        QTest::keyClicks(prompt.txtPrompt, QStringLiteral("co "));
        // The trailing blank is removed, so "CO" matches COUNTER only.
        QCOMPARE(prompt.txtPrompt->text(), QStringLiteral("CO"));
        QCOMPARE(listed(prompt), QStringList{"COUNTER"});

        // No match: Enter hands back 0.
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Z);
        QTest::keyClick(prompt.txtPrompt, Qt::Key_Return);
        QCOMPARE(PromptChoice, 0);
    }

    // An arrow in the box goes to the list's first row.
    void arrowsInTheBoxGoToTheFirstRow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void arrowsInTheBoxGoToTheFirstRow() {
        QFETCH(int, key);
        ProgramFolder folder;
        frmPrompt prompt;
        fillSalesmen(prompt);
        // Starting from row 2, either arrow goes to row 0, not to a neighbouring row.
        prompt.LstDATA->setCurrentRow(2);
        QTest::keyClick(prompt.txtPrompt, Qt::Key(key));
        QCOMPARE(prompt.LstDATA->currentRow(), 0);
    }

    void escKeepsTheEarlierChoice_data() {
        QTest::addColumn<bool>("inTheBox");
        QTest::newRow("list") << false;
        QTest::newRow("box") << true;
    }
    void escKeepsTheEarlierChoice() {
        QFETCH(bool, inTheBox);
        ProgramFolder folder;
        // The second data row needs PromptChoice back at 0 after the first row set it to 2.
        QCOMPARE(PromptChoice, 0);  // the start of the run
        PromptChoice = 2;
        frmPrompt prompt;
        fillSalesmen(prompt);
        // Esc is tried on the box and on the list; neither changes PromptChoice.
        QTest::keyClick(inTheBox ? static_cast<QWidget*>(prompt.txtPrompt) : prompt.LstDATA, Qt::Key_Escape);
        QCOMPARE(PromptChoice, 2);
        QCOMPARE(prompt.result(), int(QDialog::Rejected));
    }

    void secondFieldAndUnlistedNames() {
        ProgramFolder folder;
        frmPrompt prompt;
        // A fourth field is shown after " - ", so FIELD STAFF reads "FIELD STAFF - 2"; a blank
        // fourth field counts as none.
        SearchText = QStringLiteral("FIELD");
        prompt.fillData(QStringLiteral("salesman"), QStringLiteral("salemanam"), QStringLiteral("salemanid"),
                        QStringLiteral("salemanid"), QStringLiteral("x"));
        QCOMPARE(listed(prompt), QStringList{"FIELD STAFF - 2"});
        prompt.fillData(QStringLiteral("salesman"), QStringLiteral("salemanam"), QStringLiteral("salemanid"),
                        QStringLiteral("  "), QStringLiteral("x"));
        QCOMPARE(listed(prompt), QStringList{"FIELD STAFF"});

        // Only the callers' table and fields are accepted; the error reaches the caller.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 prompt.fillData(QStringLiteral("CompanyProfilePart"), QStringLiteral("Password"),
                                                 QStringLiteral("id"), {}, {}));
    }
};

// QTEST_MAIN builds the application object; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestPromptScreen)
#include "test_prompt_screen.moc"
