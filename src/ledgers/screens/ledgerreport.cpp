#include "ledgers/screens/ledgerreport.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgertext.h"
#include "ledgers/periodledger.h"
#include "platform/dates.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

namespace {
const QString kWarning = QStringLiteral("Warning ...");
constexpr int kBookTypeColumn = 9;  // hidden: the sale type a sale bill line hands over
QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }
}  // namespace

LedgerReport::LedgerReport(QWidget* parent) : QDialog(parent), heads_(new QList<PeriodHead>) {
    setObjectName(QStringLiteral("LedgerReport"));
    setWindowTitle(QStringLiteral("LEDGER REPORT"));

    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    comhead = new QComboBox(this);
    named(comhead, "comhead");
    mfindAcchead = new QLineEdit(QStringLiteral("SELECT A/C HEAD"), this);
    named(mfindAcchead, "mfindAcchead");
    upperCaseAsTyped(mfindAcchead);
    selectAllOnFocus(mfindAcchead);
    mfindAcchead->installEventFilter(this);
    AcHead = new QListWidget(this);
    named(AcHead, "AcHead");
    AcHead->installEventFilter(this);
    AcName = new QPushButton(QStringLiteral("Select Account Head :"), this);
    named(AcName, "AcName");
    acLabel = new QLabel(QStringLiteral("AccountHead"), this);
    named(acLabel, "acLabel");
    const auto dateEdit = [this, &named](const char* name) {
        auto* d = new QDateEdit(this);
        named(d, name);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    frdate = dateEdit("frdate");
    trdate = dateEdit("trdate");
    fDate = new QLabel(QStringLiteral("FROM"), this);
    named(fDate, "fDate");
    tDate = new QLabel(QStringLiteral("TO"), this);
    named(tDate, "tDate");
    Flex = new QTableWidget(this);
    named(Flex, "Flex");
    Flex->installEventFilter(this);
    desc = new QLineEdit(this);
    named(desc, "desc");
    desc->setReadOnly(true);
    const auto button = [this, &named](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        named(b, name);
        return b;
    };
    display = button("display", "Show");
    pRpt = button("pRpt", "Print");
    cmddostprint = button("cmddostprint", "Dos-Print");
    ok = button("ok", "&Ok");
    mcst = new QLabel(QStringLiteral("CST"), this);
    named(mcst, "mcst");
    mstation = new QLabel(QStringLiteral("Station"), this);
    named(mstation, "mstation");
    lblbazar = new QLabel(QStringLiteral("Bazaar"), this);
    named(lblbazar, "lblbazar");
    auto* pmod = new QComboBox(this);
    named(pmod, "pmod");
    pmod->setEditable(true);
    pmod->setEditText(QStringLiteral("Selected"));
    pmod->hide();

    auto* heading = new QLabel(QStringLiteral("LEDGER REPORT"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(comhead, 1, 0);
    layout->addWidget(mfindAcchead, 2, 0);
    layout->addWidget(AcHead, 3, 0, 4, 1);
    layout->addWidget(AcName, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("A/c Head :"), this), 2, 1);
    layout->addWidget(acLabel, 2, 2, 1, 4);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From :"), this));
    period->addWidget(frdate);
    period->addWidget(new QLabel(QStringLiteral("To  :"), this));
    period->addWidget(trdate);
    period->addWidget(display);
    period->addWidget(new QLabel(QStringLiteral("From date :"), this));
    period->addWidget(fDate);
    period->addWidget(new QLabel(QStringLiteral("To :"), this));
    period->addWidget(tDate);
    period->addStretch(1);
    layout->addLayout(period, 3, 1, 1, 5);
    auto* party = new QHBoxLayout;
    party->addWidget(new QLabel(QStringLiteral("Station :"), this));
    party->addWidget(mstation);
    party->addWidget(new QLabel(QStringLiteral("ST / CST No. :"), this));
    party->addWidget(mcst);
    party->addWidget(new QLabel(QStringLiteral("Bazaar:"), this));
    party->addWidget(lblbazar);
    party->addStretch(1);
    layout->addLayout(party, 4, 1, 1, 5);
    layout->addWidget(Flex, 5, 1, 1, 5);
    layout->addWidget(desc, 6, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pRpt);
    buttons->addWidget(cmddostprint);
    buttons->addWidget(ok);
    layout->addLayout(buttons, 7, 0, 1, 6);
    layout->setColumnStretch(5, 1);
    resize(14000 / 15, 8500 / 15);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, pRpt, cmddostprint, ok}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(AcName, &QPushButton::clicked, this, [this] { AcHead->setVisible(true); });
    connect(Flex, &QTableWidget::cellClicked, this, [this] { AcHead->setVisible(true); });
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });
    connect(Flex, &QTableWidget::currentCellChanged, this, [this](int row) {
        desc->clear();
        if (row >= 1) desc->setText(gridText(Flex, row, kLedgerParticularsColumn));
    });
    connect(AcHead, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) AcHead_DblClick();
    });
    connect(AcHead, &QListWidget::itemDoubleClicked, this, [this] { AcHead_DblClick(); });
    connect(mfindAcchead, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) {
            comhead_Click();
            return;
        }
        filling_ = true;
        AcHead->clear();
        filling_ = false;
        if (comhead->currentIndex() < 0) return;
        QList<PeriodHead> heads;
        runReportingErrors(this, [&] { heads = periodHeads(dataFile(), comhead->currentData().toLongLong(), text); });
        fillHeads(heads);
    });

    // Load.
    runReportingErrors(this, [this] {
        OpenDataFile();
        OpenCompInfo();
        frdate->setDate(ledgerYearStart());
        trdate->setDate(ledgerYearEnd());
    });
    showLedger();
    AcHead->setVisible(true);
    fillAccountHead();
    fillgroup();
    shownFrom_ = frdate->date();
    shownTo_ = trdate->date();
    fDate->setText(shortDate(shownFrom_));
    tDate->setText(shortDate(shownTo_));
    connect(comhead, &QComboBox::currentIndexChanged, this, [this] { comhead_Click(); });
    if (comhead->count() > 0) {
        comhead->setCurrentIndex(0);
        comhead_Click();
    }
}

LedgerReport::~LedgerReport() { delete heads_; }

void LedgerReport::showLedger() {
    setGridColumns(Flex,
                   {{QStringLiteral("Type"), 500},
                    {QStringLiteral("CompName"), 0},
                    {QStringLiteral("Vr.No."), 800},
                    {QStringLiteral("Date"), 1500},
                    {QStringLiteral("Particulars"), 0},
                    {QStringLiteral("Debit"), 1700},
                    {QStringLiteral("Credit"), 1700},
                    {QStringLiteral("Balance"), 1800},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0}});
    Flex->setRowCount(0);
}

void LedgerReport::fillHeads(const QList<PeriodHead>& heads) {
    filling_ = true;
    for (const PeriodHead& h : heads) AcHead->addItem(h.text);
    AcHead->setCurrentRow(-1);
    filling_ = false;
    if (!heads.isEmpty()) *heads_ = heads;  // an empty result leaves the heads as they were
}

void LedgerReport::fillAccountHead() {
    QList<PeriodHead> heads;
    runReportingErrors(this, [&] { heads = periodHeads(dataFile(), kAllGroupsCode); });
    fillHeads(heads);
}

void LedgerReport::fillgroup() {
    QList<GroupEntry> groups;
    runReportingErrors(this, [&] { groups = ledgerGroups(dataFile()); });
    const QSignalBlocker quiet(comhead);
    comhead->clear();
    for (const GroupEntry& g : groups) comhead->addItem(g.name, g.code);
    comhead->setCurrentIndex(-1);
}

void LedgerReport::comhead_Click() {
    filling_ = true;
    AcHead->clear();
    filling_ = false;
    if (comhead->currentIndex() < 0) return;
    QList<PeriodHead> heads;
    runReportingErrors(this, [&] { heads = periodHeads(dataFile(), comhead->currentData().toLongLong()); });
    fillHeads(heads);
}

void LedgerReport::AcHead_DblClick() {
    const int index = AcHead->currentRow();
    CurAccount = FromTrial ? LedgerAccount : (index >= 0 ? AcHead->item(index)->text() : QString());
    if (CurAccount.isEmpty()) return;
    runReportingErrors(this, [] { recreateTmpTrail(dataFile()); });
    acLabel->setText(CurAccount);
    AcHead->setVisible(true);
    if (!FromTrial) {
        if (index < 0 || index >= heads_->size()) return;
        const PeriodHead& h = heads_->at(index);
        CurGpCode = h.gpCode;
        CurHeadCode = h.headCode;
        CurOpnBalance = h.opnBalance;
    }
    showPeriod(shownFrom_, shownTo_);
}

void LedgerReport::ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                  double openingBalance) {
    if (FromTrial) {
        CurGpCode = gpCode;
        CurHeadCode = headCode;
        CurOpnBalance = openingBalance;
    }
    shownFrom_ = fromDate;
    shownTo_ = toDate;
    fDate->setText(shortDate(fromDate));
    tDate->setText(shortDate(toDate));
    runReportingErrors(this, [&] {
        const HeadLedger ledger = buildHeadLedger(dataFile(), gpCode, headCode, fromDate, toDate, openingBalance);
        Flex->setRowCount(0);
        Flex->setColumnCount(kPeriodLedgerColumns);
        Flex->setRowCount(int(ledger.rows.size() + 1));
        const QStringList opening = ledgerOpeningCells(ledger.opening(), kPeriodLedgerColumns);
        for (int c = 0; c < kPeriodLedgerColumns; ++c)
            if (!opening.at(c).isEmpty()) setGridText(Flex, 0, c, opening.at(c));
        for (int r = 0; r < ledger.rows.size(); ++r) {
            const HeadLedgerRow& row = ledger.rows.at(r);
            QStringList cells = periodLedgerRowCells(row);
            cells[kBookTypeColumn] = QString::number(row.bookType.value_or(0));
            for (int c = 0; c < kPeriodLedgerColumns; ++c) setGridText(Flex, r + 1, c, cells.at(c));
        }
        refillTmpTrail(dataFile(), tmpTrailLines(ledger, TrailParticulars::ParticularsOnly));
    });
}

void LedgerReport::ShowLedDetails(const QVariant& gpCode, int headCode, const QDate& fromDate, const QDate& toDate,
                                  double openingBalance) {
    qint64 group = 0;
    runReportingErrors(this, [&] { group = codeValue(gpCode); });
    ShowLedDetails(group, qint64(headCode), fromDate, toDate, openingBalance);
}

void LedgerReport::showPeriod(const QDate& from, const QDate& to) {
    ShowLedDetails(CurGpCode, CurHeadCode, from, to, CurOpnBalance);
}

void LedgerReport::display_Click() {
    if (!headShown()) {
        msgBox(QStringLiteral("Please check out for account head ..."), MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    showPeriod(frdate->date(), trdate->date());
}

void LedgerReport::Flex_DblClick() {
    AcHead->setVisible(true);
    const int row = Flex->currentRow();
    const std::optional<DrillTarget> target =
        drillTarget(row >= 0 ? gridText(Flex, row, 0) : QString(), DrillScope::PeriodLedger);
    beginDrillDown(target, row >= 0 ? gridText(Flex, row, 2) : QString(),
                   row >= 0 ? gridText(Flex, row, kBookTypeColumn) : QString(),
                   row >= 0 ? parseDmy(gridText(Flex, row, 3)) : QDate());
    if (target) openScreen(target->screen, this);
    AcHead_DblClick();
    endDrillDown();
}

void LedgerReport::cmddostprint_Click() {
    runReportingErrors(this, [this] {
        std::optional<HeadLedger> ledger;
        if (headShown())
            ledger = buildHeadLedger(dataFile(), CurGpCode, CurHeadCode, shownFrom_, shownTo_, CurOpnBalance);
        const QStringList lines = periodLedgerTextLines({CompanyName, fDate->text(), tDate->text(), acLabel->text()},
                                                        ledger ? &*ledger : nullptr);
        TextReportFile report(QStringLiteral("ledger.txt"));
        for (const QString& line : lines) report.writeLine(line);
        showTextReport(report, this);
    });
}

void LedgerReport::pRpt_Click() {
    if (!headShown()) {
        msgBox(QStringLiteral("Please check out for account head ..."), MsgButtons::Ok, MsgIcon::None, kWarning, this);
        return;
    }
    runReportPrint(
        PrintErrorVariant::A,
        [this] {
            fillLedgerReportRows(
                dataFile(), buildHeadLedger(dataFile(), CurGpCode, CurHeadCode, shownFrom_, shownTo_, CurOpnBalance));
        },
        [this] {
            crrepo.DataFiles = {programFile(DataFileName)};
            crrepo.ReportFileName = programFile(QString::fromLatin1(kLedgerReportTemplate));
            crrepo.WindowState = 2;
            ReportFormulas formulas =
                ledgerReportFormulas(shownFrom_, shownTo_, acLabel->text(), CompanyName, QString(), QString());
            formulas[0].value = fDate->text();
            formulas[1].value = tDate->text();
            crrepo.Formulas = formulas;
            crrepo.Action = 1;
        });
}

bool LedgerReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == AcHead) AcHead->setVisible(true);
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == mfindAcchead) {
        if (key == Qt::Key_Down) {
            if (AcHead->currentRow() >= 0 && AcHead->count() > 0) AcHead->setCurrentRow(0);
            AcHead->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    } else if (watched == AcHead) {
        if (enter) {
            Flex->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            mfindAcchead->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == Flex) {
        if (enter) {
            Flex_DblClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            AcHead->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LedgerReport::mousePressEvent(QMouseEvent* event) {
    AcHead->setVisible(true);
    QDialog::mousePressEvent(event);
}

void showPeriodLedger(QWidget* parent, const QString& account, qint64 gpCode, qint64 headCode, const QDate& from,
                      const QDate& to, double openingBalance) {
    LedgerReport screen(parent);
    screen.acLabel->setText(account);
    screen.AcName->hide();
    screen.AcHead->hide();
    screen.ShowLedDetails(gpCode, headCode, from, to, openingBalance);
    showModal(screen);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("LedgerReport", bahi::LedgerReport)
