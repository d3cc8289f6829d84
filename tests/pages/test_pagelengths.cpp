// Every paged text print breaks its page at its own page length, to the line.

#include "pagecases.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QList<PageCase>& pagedPrints() {
    static const QList<PageCase> cases = registerPages() + ledgerPages() + finalsPages() + vatPages() + stockPages();
    return cases;
}

}  // namespace

class TestPageLengths : public QObject {
    Q_OBJECT

private slots:
    void pageLength_data() {
        QTest::addColumn<int>("print");
        for (int i = 0; i < pagedPrints().size(); ++i) QTest::newRow(pagedPrints().at(i).name) << i;
    }
    // Filled to one line short of its page length the print keeps one page; filled to the page
    // length it breaks right after the row that filled it, as it writes its break.
    void pageLength() {
        QFETCH(int, print);
        checkPageLength(pagedPrints().at(print).make());
    }
};

QTEST_GUILESS_MAIN(TestPageLengths)
#include "test_pagelengths.moc"
