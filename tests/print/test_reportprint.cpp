/*
 * Tests the report print path from end to end. A template is filled from a work table or view in
 * the data file, shown in a print preview and painted to PDF, and failures pass through
 * runReportPrint, which acts according to the print-error variant. Each test makes a fresh
 * ProgramFolder, adds rows, then sets a ReportControl's Action to 1, which fills the pages and
 * opens the preview. A ScriptedScreens created for each test function catches the modal preview
 * and any boxes. DialogScript records the boxes shown, and the tests compare them with what each
 * variant should tell, retry or pass over silently.
 */
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/headindex.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/reportpaint.h"
#include "platform/screens/screens.h"
#include "print/reportdata.h"
#include "print/screens/printerselect.h"
#include "print/screens/reportcontrol.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

// Lets QList<InstalledPrinter> serve as a QTest data column in selectPrinter_data; without it the
// addColumn call there would not compile.
Q_DECLARE_METATYPE(bahi::InstalledPrinter)

namespace {

// Writes the template as UTF-8 into the program folder. A failed QVERIFY here returns only from
// this helper, so the calling test marks the failure but carries on running.
void writeTemplate(const QString& name, const QString& text) { QVERIFY(writeFile(programFile(name), text.toUtf8())); }

// Adds one row to the data file's Annexture table through DataDb, with every value bound as a
// parameter. The sample template's party, village, district, debit and credit columns come from
// these rows.
void addAnnexRow(const QString& party, const QString& village, const QString& dist, double debit, double credit) {
    DataDb->run(
        QStringLiteral("INSERT INTO Annexture (partyname, village, dist, debit, credit) VALUES (?, ?, ?, ?, ?)"),
        {party, village, dist, debit, credit});
}

// Builds the control for sample.rpt with backslash paths under the program folder. The two
// formulas fill the header: compname is centred on the first line and ason appears in "Party
// balances as on 31/03/2008". sampleTemplate expects the preview to open maximised with
// WindowState 2.
ReportControl sampleReport() {
    ReportControl cr;
    cr.ReportFileName = programFolder() + QStringLiteral("\\sample.rpt");
    cr.DataFiles = {programFolder() + QStringLiteral("\\") + DataFileName};
    cr.WindowState = 2;
    cr.Formulas = {{QStringLiteral("compname"), CompanyName}, {QStringLiteral("ason"), QStringLiteral("31/03/2008")}};
    return cr;
}

}  // namespace

class TestReportPrint : public QObject {
    Q_OBJECT

    std::optional<ScriptedScreens> screens_;  // scripted boxes and modal screens, one script per test function

private slots:
    // A fresh script for each test function, and cleanup drops it, so an onShow hook or a count of
    // previews set in one test cannot reach the next.
    void init() { screens_.emplace(); }
    void cleanup() { screens_.reset(); }

    // The sample template filled from a small work table: the page header with its formulas,
    // the rows by district with subtotals, the grand total; the preview opens maximised and
    // paints the same pages into a PDF.
    void sampleTemplate() {
        ProgramFolder folder;
        // The apostrophe, the ampersand and the "{page}" in the value must come out literally on
        // the first line, so a formula's value is not expanded a second time as template text.
        CompanyName = QStringLiteral("SHAH & SON'S {page}");
        // Three rows in two districts. AMRAVATI prints first, and within NAGPUR ANIL comes before
        // RAMESH. The long party name is cut to its 30-character column, "JOSHI BROTHERS AND
        // COMPANY LIM". The grand debit is 1234567.25 + 1500.5 = 12,36,067.75.
        addAnnexRow(QStringLiteral("RAMESH TRADERS"), QStringLiteral("WARDHA"), QStringLiteral("NAGPUR"), 1500.5, 0);
        addAnnexRow(QStringLiteral("ANIL STORES"), QStringLiteral("KATOL"), QStringLiteral("NAGPUR"), 0, 250);
        addAnnexRow(QStringLiteral("JOSHI BROTHERS AND COMPANY LIMITED"), QStringLiteral("AMRAVATI"),
                    QStringLiteral("AMRAVATI"), 1234567.25, 0);

        QTemporaryDir out;
        const QString previewPdf = out.filePath(QStringLiteral("preview.pdf"));
        bool maximised = false;
        // Runs when the preview is shown. It records whether the preview is maximised, then emits
        // paintRequested into a PDF printer at high resolution, which draws the same pages into a
        // file the way the preview itself would.
        screens_->onShow = [&](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!preview) return;
            maximised = preview->windowState().testFlag(Qt::WindowMaximized);
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(previewPdf);
            emit preview->paintRequested(&pdf);
        };

        ReportControl cr = sampleReport();
        // Action 1 is the preview path; exactly one preview is expected, and the filled pages stay
        // readable through pages() afterwards.
        cr.setAction(1);
        QCOMPARE(screens_->previews(), 1);
        QVERIFY(maximised);
        QCOMPARE(cr.pages().size(), 1);
        // Every filled line is 76 characters wide. Blank amounts are padded with spaces, and an
        // empty line separates each district's subtotal from what follows.
        const QStringList expected = {
            QStringLiteral("                            SHAH & SON'S {page}                             "),
            QStringLiteral("Party balances as on 31/03/2008                                     Page   1"),
            QStringLiteral("----------------------------------------------------------------------------"),
            QStringLiteral("Party                          Village                  Debit         Credit"),
            QStringLiteral("----------------------------------------------------------------------------"),
            QStringLiteral("District: AMRAVATI"),
            QStringLiteral("JOSHI BROTHERS AND COMPANY LIM AMRAVATI          12,34,567.25               "),
            QStringLiteral("                                               -------------- --------------"),
            QStringLiteral("  Total AMRAVATI                                 12,34,567.25           0.00"),
            QString(),
            QStringLiteral("District: NAGPUR"),
            QStringLiteral("ANIL STORES                    KATOL                                  250.00"),
            QStringLiteral("RAMESH TRADERS                 WARDHA                1,500.50               "),
            QStringLiteral("                                               -------------- --------------"),
            QStringLiteral("  Total NAGPUR                                       1,500.50         250.00"),
            QString(),
            QStringLiteral("============================================================================"),
            QStringLiteral("Grand total                                      12,36,067.75         250.00"),
            QStringLiteral("Parties: 3"),
        };
        QCOMPARE(cr.pages().first(), expected);

        QVERIFY(readFile(previewPdf).startsWith("%PDF"));
        const QString savedPdf = out.filePath(QStringLiteral("saved.pdf"));
        QString error;
        // writeReportPdf returns false for a path whose folder does not exist, and it puts the
        // file name into the error text.
        QVERIFY2(writeReportPdf(cr.pages(), cr.pageLength(), savedPdf, &error), qPrintable(error));
        QVERIFY(readFile(savedPdf).startsWith("%PDF"));
        QVERIFY(
            !writeReportPdf(cr.pages(), cr.pageLength(), out.filePath(QStringLiteral("no/such/folder.pdf")), &error));
        QVERIFY(error.contains(QStringLiteral("folder.pdf")));
    }

    // A stored query is created again with this run's values before each print, and the
    // print shows the new data; a quote in a value stays a quote.
    void printTwiceShowsNewData() {
        ProgramFolder folder;
        // The smallest template: a source view, a sort column and one detail line whose "|" starts
        // the printed text. The control below is given "HEADS.rpt", in another case and with no
        // folder, and is expected to find this file.
        writeTemplate(QStringLiteral("heads.rpt"),
                      QStringLiteral("[report]\nsource = Address_Book\norder = HeadName\n[detail]\n|{HeadName}\n"));
        addHead(QStringLiteral("O'BRIEN"), 7);
        addHead(QStringLiteral("OTHER"), 7);
        // The literal 'a?b' holds a question mark that must not be taken for a third parameter.
        // The check after the second print reads it back unchanged, and O'BRIEN's quote must
        // survive being bound.
        const QString select =
            QStringLiteral("SELECT HeadName, 'a?b' AS mark FROM AccountHeads WHERE HeadName = ? OR HeadName = ?");
        ReportControl cr;
        cr.ReportFileName = QStringLiteral("HEADS.rpt");

        // "none" names no head, so this view yields only O'BRIEN, and the first preview shows one
        // line.
        recreateView(*DataDb, QStringLiteral("Address_Book"), select,
                     {QStringLiteral("O'BRIEN"), QStringLiteral("none")});
        cr.setAction(1);
        QCOMPARE(cr.pages(), (QList<ReportPage>{{QStringLiteral("O'BRIEN")}}));

        recreateView(*DataDb, QStringLiteral("Address_Book"), select,
                     {QStringLiteral("O'BRIEN"), QStringLiteral("OTHER")});
        cr.setAction(1);
        QCOMPARE(cr.pages(), (QList<ReportPage>{{QStringLiteral("O'BRIEN"), QStringLiteral("OTHER")}}));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT mark FROM Address_Book LIMIT 1")).toString(),
                 QStringLiteral("a?b"));
        QCOMPARE(screens_->previews(), 2);

        // A view that cannot be created leaves the previous one in place.
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            recreateView(*DataDb, QStringLiteral("Address_Book"), QStringLiteral("SELECT nosuch FROM AccountHeads")));
        // The failed recreate leaves the earlier two-row view in place instead of dropping it.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM Address_Book")).toInt(), 2);
    }

    // With FreshData the rows are read again whenever the preview draws the report anew.
    void freshDataIsReadAtEachDrawing() {
        ProgramFolder folder;
        // Only FIRST exists when the pages are first filled. The hook adds SECOND before painting,
        // so "Parties: 2" proves the drawing read the rows again. The hook takes the dialog to be
        // a preview without checking.
        addAnnexRow(QStringLiteral("FIRST"), {}, QStringLiteral("D"), 1, 0);
        screens_->onShow = [&](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            addAnnexRow(QStringLiteral("SECOND"), {}, QStringLiteral("D"), 2, 0);
            QPrinter pdf;
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(programFile(QStringLiteral("fresh.pdf")));
            emit preview->paintRequested(&pdf);
        };
        ReportControl cr = sampleReport();
        cr.FreshData = true;
        cr.setAction(1);
        QVERIFY(cr.pages().first().contains(QStringLiteral("Parties: 2")));
    }

    // Two copies print the head index of different groups at once: each prints its own group,
    // and neither writes to the data file.
    void twoCopiesPrintTheirOwnHeadIndex() {
        ProgramFolder folder;
        const int first = addHead(QStringLiteral("FIRST GROUP PARTY"), 7);
        const int second = addHead(QStringLiteral("SECOND GROUP PARTY"), 11);
        {
            // The saves above in the file itself, as the worker would copy them soon; a run of the
            // worker's still syncing the file is waited for as long as a busy disk takes.
            BusyTimeout wait(*DataDb, 60000);
            DataDb->checkpoint();
        }
        const QByteArray before = readFile(folder.file(DataFileName));
        // Both connections open the same file. DataDb is switched before each prepareHeadIndex, so
        // each call prepares through whichever connection is current, and each connection then
        // reads only its own group's heads.
        const DbPtr copyA = DataDb;
        const DbPtr copyB = Database::open(DataDb->path());
        DataDb = copyA;
        prepareHeadIndex(dataFile(), 7);
        DataDb = copyB;
        prepareHeadIndex(dataFile(), 11);
        auto codes = [](Database& db) {
            QList<int> list;
            Statement st = db.query(QStringLiteral("SELECT HeadCode FROM HeadIndex_Query ORDER BY HeadCode"));
            while (st.next()) list << st.toInt(0);
            return list;
        };
        QVERIFY(codes(*copyA).contains(first) && !codes(*copyA).contains(second));
        QVERIFY(codes(*copyB).contains(second) && !codes(*copyB).contains(first));

        // The print itself reads the run's connection.
        DataDb = copyA;
        ReportControl cr;
        cr.ReportFileName = programFile(QString::fromLatin1(kHeadIndexTemplate));
        cr.DataFiles = {programFile(DataFileName)};
        cr.Formulas = headIndexFormulas(CompanyName, QDate(2008, 3, 31), QStringLiteral("SUNDRY DEBTORS"));
        cr.setAction(1);
        QString printed;
        for (const ReportPage& page : cr.pages()) printed += page.join(u'\n');
        QVERIFY2(printed.contains(QStringLiteral("FIRST GROUP PARTY")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("SECOND GROUP PARTY")));
        QCOMPARE(readFile(folder.file(DataFileName)), before);
    }

    // Each row gives the variant, the failure the print raises at its first run, whether the
    // second run raises it again, how many times preparation and print are expected to run, and
    // the box's text and title. An empty text means no box is shown.
    void variants_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("failsTwice");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        using V = PrintErrorVariant;
        using F = ReportFailure;
        const QString own = QStringLiteral("own text");
        const QString warn = QStringLiteral("Warning ...");
        // Variants A and C retry a busy data file once, and A tells the print's own text if it is
        // busy again. C answers no rows with its fixed "Records Not Found" instead of the print's
        // text. E retries any failure, while D and F stay silent for the failures shown here.
        QTest::newRow("A busy retried") << int(V::A) << int(F::DataBusy) << false << 2 << QString() << QString();
        QTest::newRow("A busy twice told") << int(V::A) << int(F::DataBusy) << true << 2 << own << warn;
        QTest::newRow("A template missing") << int(V::A) << int(F::TemplateMissing) << false << 1 << own << warn;
        QTest::newRow("A printer") << int(V::A) << int(F::PrinterFailed) << false << 1 << own << warn;
        QTest::newRow("A other silent") << int(V::A) << int(F::Other) << false << 1 << QString() << QString();
        QTest::newRow("B no rows") << int(V::B) << int(F::NoRows) << false << 1 << own << warn;
        QTest::newRow("B printer silent") << int(V::B) << int(F::PrinterFailed) << false << 1 << QString() << QString();
        QTest::newRow("C no rows") << int(V::C) << int(F::NoRows) << false << 1 << QStringLiteral("Records Not Found")
                                   << QStringLiteral("Warning..");
        QTest::newRow("C busy retried") << int(V::C) << int(F::DataBusy) << false << 2 << QString() << QString();
        QTest::newRow("D busy silent") << int(V::D) << int(F::DataBusy) << false << 1 << QString() << QString();
        QTest::newRow("D template silent")
            << int(V::D) << int(F::TemplateInvalid) << false << 1 << QString() << QString();
        QTest::newRow("D printer") << int(V::D) << int(F::PrinterFailed) << false << 1 << own << warn;
        QTest::newRow("E anything retried") << int(V::E) << int(F::Other) << false << 2 << QString() << QString();
        QTest::newRow("E twice told") << int(V::E) << int(F::NoRows) << true << 2 << own << warn;
        QTest::newRow("F no rows silent") << int(V::F) << int(F::NoRows) << false << 1 << QString() << QString();
        QTest::newRow("F printer") << int(V::F) << int(F::PrinterFailed) << false << 1 << own << warn;
        QTest::newRow("none told") << int(V::None) << int(F::Other) << false << 1 << own << warn;
    }
    void variants() {
        QFETCH(int, variant);
        QFETCH(int, failure);
        QFETCH(bool, failsTwice);
        QFETCH(int, runs);
        QFETCH(QString, text);
        QFETCH(QString, title);
        int prepared = 0;
        int printed = 0;
        // runReportPrint runs the preparation and then the print. On a failure the variant treats
        // as retryable, it runs both once more; it returns true only when a print finished without
        // throwing.
        const bool shown = runReportPrint(
            PrintErrorVariant(variant), [&] { ++prepared; },
            [&] {
                ++printed;
                // The first print always throws, so the only way to succeed is a retry that does
                // not throw: runs 2 and failsTwice false, as the check on shown states.
                if (printed == 1 || failsTwice) throw ReportError(ReportFailure(failure), QStringLiteral("own text"));
            });
        QCOMPARE(prepared, runs);
        QCOMPARE(printed, runs);
        QCOMPARE(shown, runs == 2 && !failsTwice);
        const QList<ShownBox> boxes = DialogScript::shown();
        QCOMPARE(boxes.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            QCOMPARE(boxes.first().text, text);
            QCOMPARE(boxes.first().title, title);
        }
    }

    // The renderer's own failures, end to end.
    void noRowsInVariantC() {
        ProgramFolder folder;
        // The preparation empties Annexture, so the sample print finds no rows. Variant C then
        // tells its fixed message, and no preview opens.
        const bool shown = runReportPrint(
            PrintErrorVariant::C, [] { emptyWorkTable(*DataDb, QStringLiteral("Annexture")); },
            [] { sampleReport().setAction(1); });
        QVERIFY(!shown);
        QCOMPARE(screens_->previews(), 0);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Records Not Found"));
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning.."));
    }

    // A template that is missing, or that is there but cannot be used, is a failure of its own.
    void missingTemplate_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("templateText");  // empty: no such file
        QTest::addColumn<QString>("named");         // in the message; empty: nothing is told
        QTest::newRow("A tells") << int(PrintErrorVariant::A) << QString() << QStringLiteral("nosuch.rpt");
        QTest::newRow("D ends silently") << int(PrintErrorVariant::D) << QString() << QString();
        // The file exists, but its detail line names a column Annexture lacks. The message must
        // quote the bad placeholder.
        QTest::newRow("A tells what is wrong in it")
            << int(PrintErrorVariant::A) << QStringLiteral("[report]\nsource = Annexture\n[detail]\n|{nosuch}\n")
            << QStringLiteral("{nosuch} names no column");
        QTest::newRow("B tells a source it lacks")
            << int(PrintErrorVariant::B) << QStringLiteral("[report]\nsource = NoSuchTable\n[detail]\n|x\n")
            << QStringLiteral("NoSuchTable");
    }
    void missingTemplate() {
        QFETCH(int, variant);
        QFETCH(QString, templateText);
        QFETCH(QString, named);
        ProgramFolder folder;
        addAnnexRow(QStringLiteral("P"), {}, {}, 1, 0);
        // With no template text the file is never written, so the print meets a missing template
        // rather than a bad one.
        if (!templateText.isEmpty()) writeTemplate(QStringLiteral("nosuch.rpt"), templateText);
        const bool shown = runReportPrint(
            PrintErrorVariant(variant), [] {},
            [] {
                ReportControl cr = sampleReport();
                cr.ReportFileName = programFolder() + QStringLiteral("\\nosuch.rpt");
                cr.setAction(1);
            });
        QVERIFY(!shown);
        QCOMPARE(screens_->previews(), 0);
        QCOMPARE(DialogScript::shown().size(), named.isEmpty() ? 0 : 1);
        if (!named.isEmpty()) {
            QVERIFY2(DialogScript::lastText().contains(named), qPrintable(DialogScript::lastText()));
            QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        }
    }

    // The preview's own "Save as PDF" writes the filled pages; a file that cannot be written is
    // told, and the preview stays.
    void previewSavesPdf() {
        ProgramFolder folder;
        addAnnexRow(QStringLiteral("P"), {}, QStringLiteral("D"), 1, 0);
        QTemporaryDir out;
        const QString saved = out.filePath(QStringLiteral("cash book.pdf"));
        QString chosen;
        int previews = 0;
        // The hook answers the save dialog by selecting the current chosen path and accepting. In
        // the preview it fires the savePdf action twice, once to a writable file and once into a
        // missing folder, then closes the preview. Only the second save is expected to produce a
        // box.
        setModalHook([&](QDialog& d) {  // the save dialog is answered with the file chosen
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                files->selectFile(chosen);
                return int(QDialog::Accepted);
            }
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!preview) return int(QDialog::Rejected);
            ++previews;
            QAction* save = preview->findChild<QAction*>(QStringLiteral("savePdf"));
            if (!save) return int(QDialog::Rejected);
            chosen = saved;
            save->trigger();
            chosen = out.filePath(QStringLiteral("no/such/folder.pdf"));
            save->trigger();
            return int(QDialog::Rejected);
        });
        ReportControl cr = sampleReport();
        // Assigning Action directly runs the same preview as setAction, and reading Action back
        // still gives 1.
        cr.Action = 1;
        QCOMPARE(short(cr.Action), short(1));
        QCOMPARE(previews, 1);
        QVERIFY(readFile(saved).startsWith("%PDF"));
        QCOMPARE(DialogScript::shown().size(), 1);
        QVERIFY2(DialogScript::lastText().contains(QStringLiteral("folder.pdf")), qPrintable(DialogScript::lastText()));
    }

    // A print from the preview that fails is a printer failure: told or not by the variant,
    // never passed over as printed, and not printed a second time.
    void printFromPreviewFails_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("told");
        QTest::newRow("A tells") << int(PrintErrorVariant::A) << true;
        QTest::newRow("B ends silently") << int(PrintErrorVariant::B) << false;
    }
    void printFromPreviewFails() {
        QFETCH(int, variant);
        QFETCH(bool, told);
        ProgramFolder folder;
        addAnnexRow(QStringLiteral("P"), {}, QStringLiteral("D"), 1, 0);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("no/such/folder.pdf"));
        // The preview paints into a PDF in a missing folder, so the print from the preview fails.
        // One preview only means the failure did not start a second print, and shown stays false
        // under both variants.
        screens_->onShow = [&](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!preview) return;
            QPrinter pdf;
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(target);
            emit preview->paintRequested(&pdf);
        };
        const bool shown = runReportPrint(
            PrintErrorVariant(variant), [] {}, [] { sampleReport().Action = 1; });
        QVERIFY(!shown);
        QCOMPARE(screens_->previews(), 1);
        QCOMPARE(DialogScript::shown().size(), told ? 1 : 0);
        if (told)
            QVERIFY2(DialogScript::lastText().contains(QStringLiteral("folder.pdf")),
                     qPrintable(DialogScript::lastText()));
    }

    // Another program holds the data file at the first try: the preparation and the print run
    // once more, and the preview shows the prepared rows.
    void busyDataFileIsRetried() {
        ProgramFolder folder;
        // In write-ahead logging a writer never keeps readers out; in the rollback journal it does.
        DataDb->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        const DbPtr other = Database::open(DataDb->path());
        DataDb->setBusyTimeout(20);
        other->run(QStringLiteral("BEGIN EXCLUSIVE"));
        int prepared = 0;
        ReportControl cr = sampleReport();
        const bool shown = runReportPrint(
            PrintErrorVariant::B,
            [&] {
                // The second preparation releases the other connection's lock before refilling, so
                // the retried run reads the file and the refill adds one row from head 1, giving
                // "Parties: 1".
                if (++prepared == 2) other->run(QStringLiteral("ROLLBACK"));
                refillWorkTable(*DataDb, QStringLiteral("Annexture"), [](Database& db) {
                    db.run(
                        QStringLiteral("INSERT INTO Annexture (partyname, dist, debit) "
                                       "SELECT 'P', 'D', 5 FROM AccountHeads WHERE HeadCode = 1"));
                });
            },
            [&] { cr.setAction(1); });
        QVERIFY(shown);
        QCOMPARE(prepared, 2);
        QCOMPARE(screens_->previews(), 1);
        QVERIFY(DialogScript::shown().isEmpty());
        QVERIFY(cr.pages().first().contains(QStringLiteral("Parties: 1")));
    }

    // Each printer is a name and a flag. selectPortraitPrinter is expected to return the first
    // name whose flag is true, or an empty string when none has it.
    void selectPrinter_data() {
        QTest::addColumn<QList<InstalledPrinter>>("printers");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none installed") << QList<InstalledPrinter>{} << QString();
        QTest::newRow("landscape only") << QList<InstalledPrinter>{{QStringLiteral("wide"), false}} << QString();
        QTest::newRow("first portrait") << QList<InstalledPrinter>{{QStringLiteral("wide"), false},
                                                                   {QStringLiteral("laser"), true},
                                                                   {QStringLiteral("inkjet"), true}}
                                        << QStringLiteral("laser");
    }
    void selectPrinter() {
        QFETCH(QList<InstalledPrinter>, printers);
        QFETCH(QString, chosen);
        const QString before = currentPrinter().printerName();
        QCOMPARE(selectPortraitPrinter(printers), chosen);
        // When nothing is chosen, the current printer must be left exactly as it was.
        if (chosen.isEmpty()) QCOMPARE(currentPrinter().printerName(), before);
    }
};

QTEST_MAIN(TestReportPrint)
#include "test_reportprint.moc"
