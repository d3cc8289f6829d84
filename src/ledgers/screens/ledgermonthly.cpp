#include "ledgers/screens/ledgermonthly.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgertext.h"
#include "ledgers/tmptrail.h"
#include "platform/dates.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/settings.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <limits>

namespace bahi {

namespace {
const QString kWarning = QStringLiteral("Warning ...");
}

void startCalculator(QWidget* parent) {
    const QString failure = startOutsideProgram(keys::calculator, QStringLiteral("calculator"));
    if (!failure.isEmpty()) msgBox(failure, MsgButtons::Ok, MsgIcon::Warning, kWarning, parent);
}

LedgerMonthly::LedgerMonthly(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LedgerMonthly"));
    setWindowTitle(QStringLiteral("LEDGER REPORT"));

    auto* heading = new QLabel(QStringLiteral("LEDGER REPORT"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    const auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    acLabel = label("acLabel", "AccountHead");
    mstation = label("mstation", "Station");
    lblbazar = label("lblbazar", "Bazaar");
    mcst = label("mcst", "CST");
    const auto dateEdit = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    frdate = dateEdit("frdate");
    trdate = dateEdit("trdate");
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    display = button("display", "Show");
    cmddostprint = button("cmddostprint", "&DOS-PRINT");
    pRpt = button("pRpt", "&PRINT");
    ok = button("ok", "&Exit");
    Flex = new QTableWidget(this);
    Flex->setObjectName(QStringLiteral("Flex"));
    Flex->installEventFilter(this);
    desc = new QLineEdit(this);
    desc->setObjectName(QStringLiteral("desc"));
    desc->setReadOnly(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("A/c Head :"), this), 1, 0);
    layout->addWidget(acLabel, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Station :"), this), 2, 0);
    layout->addWidget(mstation, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Bazaar :"), this), 2, 2);
    layout->addWidget(lblbazar, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("ST / CST No. :"), this), 2, 4);
    layout->addWidget(mcst, 2, 5);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From  :"), this));
    period->addWidget(frdate);
    period->addWidget(new QLabel(QStringLiteral("To :"), this));
    period->addWidget(trdate);
    period->addWidget(display);
    period->addStretch(1);
    layout->addLayout(period, 3, 0, 1, 6);
    layout->addWidget(Flex, 4, 0, 1, 6);
    layout->addWidget(desc, 5, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmddostprint);
    buttons->addWidget(pRpt);
    buttons->addWidget(ok);
    layout->addLayout(buttons, 6, 0, 1, 6);
    layout->setColumnStretch(5, 1);
    resize(12000 / 15, 8000 / 15);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, cmddostprint, pRpt, ok}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(Flex, &QTableWidget::currentCellChanged, this, [this](int row) {
        desc->clear();
        if (row >= 1) desc->setText(gridText(Flex, row, kLedgerParticularsColumn));
    });
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });

    // Load.
    runReportingErrors(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        frdate->setDate(ledgerYearStart());
        trdate->setDate(ledgerYearEnd());
    });
    showLedger();
}

void LedgerMonthly::showLedger() {
    setGridColumns(Flex,
                   {{QStringLiteral("Book"), 500},
                    {QStringLiteral("Type"), 800},
                    {QStringLiteral("Vr.No."), 800},
                    {QStringLiteral("Date"), 2000},
                    {QStringLiteral("Particulars"), 0},
                    {QStringLiteral("Debit"), 1800},
                    {QStringLiteral("Credit"), 1800},
                    {QStringLiteral("Balance"), 2500},
                    {QStringLiteral("Bags"), 0},
                    {QStringLiteral("Weight"), 0},
                    {QString(), 0},
                    {QStringLiteral("DAMI"), 0},
                    {QStringLiteral("TDS"), 0},
                    {QString(), 0}});
    Flex->setRowCount(0);
}

void LedgerMonthly::ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                   double openingBalance) {
    CurGpCode = gpCode;
    CurHeadCode = headCode;
    CurOpnBalance = openingBalance;
    build(fromDate, toDate);
}

void LedgerMonthly::build(const QDate& from, const QDate& to) {
    runReportingErrors(this, [&] {
        Database& db = dataFile();
        if (const std::optional<PartyLabels> party = partyLabels(db, CurHeadCode)) {
            PartyAddress = party->address1;
            PartyStation = party->station;
            mstation->setText(party->station);
            lblbazar->setText(party->bazaar);
            mcst->setText(party->eccCode);
        }
        const HeadLedger ledger = buildHeadLedger(db, CurGpCode, CurHeadCode, from, to, CurOpnBalance);
        Flex->setRowCount(0);
        Flex->setRowCount(int(qMin<qsizetype>(ledger.rows.size() + 1, std::numeric_limits<int>::max())));
        const QStringList opening = ledgerOpeningCells(ledger.opening());
        for (int c = 0; c < kLedgerColumns; ++c)
            if (!opening.at(c).isEmpty()) setGridText(Flex, 0, c, opening.at(c));
        for (int r = 0; r < ledger.rows.size(); ++r) {
            const QStringList cells = ledgerRowCells(ledger.rows.at(r));
            for (int c = 0; c < kLedgerColumns; ++c) setGridText(Flex, r + 1, c, cells.at(c));
        }
        refillTmpTrail(db, tmpTrailLines(ledger, TrailParticulars::Joined));
        Flex->scrollToBottom();
    });
}

void LedgerMonthly::display_Click() {
    if (CurHeadCode == 0 && CurGpCode == 0) {
        msgBox(QStringLiteral("Please check out for account head ..."), MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    build(frdate->date(), trdate->date());
}

void LedgerMonthly::RefreshMonthLedger() {
    QString account;
    runReportingErrors(this, [&] { account = GetHeadNameStation(LedgerAccount); });
    if (account.isEmpty()) return;
    runReportingErrors(this, [] { recreateTmpTrail(dataFile()); });
    acLabel->setText(account);
    build(frdate->date(), trdate->date());
}

void LedgerMonthly::Flex_DblClick() {
    const int row = Flex->currentRow();
    const QString book = row >= 0 ? gridText(Flex, row, 0) : QString();
    const std::optional<DrillTarget> target = drillTarget(book, DrillScope::HeadLedger);
    beginDrillDown(target, row >= 0 ? gridText(Flex, row, 2) : QString(),
                   row >= 0 ? gridText(Flex, row, kLedgerBookTypeColumn) : QString(),
                   row >= 0 ? parseDmy(gridText(Flex, row, 3)) : QDate());
    if (target) openScreen(target->screen, this);
    RefreshMonthLedger();
    endDrillDown();
}

void LedgerMonthly::cmddostprint_Click() {
    runReportingErrors(this, [this] {
        const QStringList lines = ledgerTextLines(
            dataFile(), {CompanyName, frdate->date(), trdate->date(), acLabel->text(), mstation->text()},
            readTmpTrail(dataFile()));
        TextReportFile report(QStringLiteral("ledger.txt"));
        for (const QString& line : lines) report.writeLine(line);
        showTextReport(report, this);
    });
}

void LedgerMonthly::pRpt_Click() {
    if (CurHeadCode == 0 && CurGpCode == 0) {
        msgBox(QStringLiteral("Please check out for account head ..."), MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    const QDate from = frdate->date();
    const QDate to = trdate->date();
    runReportPrint(
        PrintErrorVariant::A,
        [&] {
            fillLedgerReportRows(dataFile(),
                                 buildHeadLedger(dataFile(), CurGpCode, CurHeadCode, from, to, CurOpnBalance));
        },
        [&] {
            crrepo.DataFiles = {programFile(DataFileName)};
            crrepo.ReportFileName = programFile(QString::fromLatin1(kLedgerReportTemplate));
            crrepo.WindowState = 2;
            crrepo.Formulas = ledgerReportFormulas(from, to, acLabel->text(), CompanyName, PartyAddress, PartyStation);
            crrepo.Action = 1;
        });
}

void LedgerMonthly::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        startCalculator(this);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LedgerMonthly::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Flex && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            startCalculator(this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi
