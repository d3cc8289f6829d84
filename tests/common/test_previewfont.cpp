// Every text preview shows its report in columns: the preview font is fixed-pitch whatever fonts
// the machine has, measured on its glyphs, at the size each report gives.

#include "common/screens/previewfont.h"
#include "shell/screens/frmdosprint.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// A row of "i" as wide as a row of "W": the columns of a text report line up.
bool columnsLineUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    return qFuzzyCompare(metrics.horizontalAdvance(QString(30, u'i')), metrics.horizontalAdvance(QString(30, u'W')));
}

}  // namespace

class TestPreviewFont : public QObject {
    Q_OBJECT

private slots:
    void chooser_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("size");
        QTest::newRow("the preview face, where installed") << kTextPreviewFace << 8.25;
        QTest::newRow("the preview face at 7 points") << kTextPreviewFace << 7.0;
        QTest::newRow("a face the machine lacks") << QStringLiteral("No Such Face At All") << 9.75;
        // A proportional face is never taken, even when asked for by name.
        QTest::newRow("a proportional face") << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() << 8.25;
    }
    void chooser() {
        QFETCH(QString, face);
        QFETCH(double, size);
        const QFont font = textPreviewFont(size, face);
        QVERIFY2(columnsLineUp(font), qPrintable(QFontInfo(font).family()));
        QCOMPARE(font.pointSizeF(), size);
    }

    // The previews of the screens, at the sizes their reports give before any report is shown.
    void screenPreviews_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<double>("size");
        QTest::newRow("text-print window") << "frmdosprint"
                                           << "RichTextBox1" << 8.25;
        QTest::newRow("sale register") << "frmSaleDos"
                                       << "TxtDisplay" << 8.25;
        QTest::newRow("purchase register") << "frmpurchaserepor"
                                           << "TxtDisplay" << 9.75;
        QTest::newRow("VAT reports") << "VAT1Reports"
                                     << "RtbDisplay" << 8.25;
    }
    void screenPreviews() {
        QFETCH(QString, screen);
        QFETCH(QString, preview);
        QFETCH(double, size);
        const ShownRegisteredScreen shown(screen == QLatin1String("frmdosprint") ? QString() : screen);
        frmdosprint window;  // not registered: the reports open it themselves
        QDialog* s = shown.screen ? shown.screen.get() : &window;
        auto* box = s->findChild<QPlainTextEdit*>(preview);
        QVERIFY(box);
        QVERIFY2(columnsLineUp(box->font()), qPrintable(QFontInfo(box->font()).family()));
        QCOMPARE(box->font().pointSizeF(), size);
    }
};

QTEST_MAIN(TestPreviewFont)
#include "test_previewfont.moc"
