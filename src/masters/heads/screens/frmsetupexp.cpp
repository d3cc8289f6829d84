/*
 * Edits the expense slots: a fixed grid of kExpenseSlotCount rows, each with a caption and the
 * account head its expenses are posted to. fillgird lays out the slot numbers and captions,
 * fillheadacc loads the head choices, and showdetail writes each stored slot's head name and code.
 * Add or Edit copies the row shown into slot_ and the caption box, enables the entry panel and
 * focuses the head combo; Edit also preselects the stored head. OK passes slot_, the caption and
 * the chosen head to setExpensePosting. On success it refreshes the grid and disables the panel
 * again.
 */
#include "masters/heads/screens/frmsetupexp.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/listmaster.h"
#include "common/screens/screenkit.h"
#include "data/builtin.h"
#include "masters/heads/expenseslots.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Registers the screen as "frmsetupexp" for the shell's registry.
BAHI_REGISTER_SCREEN("frmsetupexp", bahi::frmsetupexp)

namespace bahi {

namespace {

// Columns 0 and 3 are given zero width, so the slot number and the head code ride along unseen
// next to the caption and head name.
constexpr int kSlotColumn = 0;
constexpr int kCaptionColumn = 1;
constexpr int kHeadNameColumn = 2;
constexpr int kHeadCodeColumn = 3;

}  // namespace

frmsetupexp::frmsetupexp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmsetupexp"));
    setWindowTitle(QStringLiteral("Expense Setup"));
    useSetupLook(this);

    MSFlexGrid1 = makeWidget<QTableWidget>(this, "MSFlexGrid1");
    // Room for the eight slots below the header row.
    const int rowHeight = MSFlexGrid1->fontMetrics().height() + 8;
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    MSFlexGrid1->setMinimumHeight((kExpenseSlotCount + 2) * rowHeight);

    entryPanel = makeWidget<QFrame>(this, "entryPanel");
    entryPanel->setFrameShape(QFrame::StyledPanel);
    txtexpen = makeWidget<QLineEdit>(entryPanel, "txtexpen");
    compost = makeComboBox(entryPanel, "compost");
    compost->setMinimumWidth(240);
    cmdok = makeWidget<QPushButton>(entryPanel, "cmdok", QStringLiteral("&OK"));
    Command1 = makeWidget<QPushButton>(entryPanel, "Command1", QStringLiteral("&Cancel"));
    auto* panel = new QGridLayout(entryPanel);
    panel->addWidget(new QLabel(QStringLiteral("Expenses :"), entryPanel), 0, 0);
    panel->addWidget(txtexpen, 0, 1, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Post to A/c Head :"), entryPanel), 1, 0);
    panel->addWidget(compost, 1, 1, 1, 2);
    panel->addWidget(cmdok, 2, 1);
    panel->addWidget(Command1, 2, 2);

    auto* bar = new QHBoxLayout;
    cmdAdd = makeWidget<QPushButton>(this, "cmdAdd", QStringLiteral("&Add"));
    Cmdeditcancel = makeWidget<QPushButton>(this, "Cmdeditcancel", QStringLiteral("&Edit"));
    cmdDel = makeWidget<QPushButton>(this, "cmdDel", QStringLiteral("&Delete"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdAdd, Cmdeditcancel, cmdDel, cmdExit}) bar->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(entryPanel);
    layout->addLayout(bar);
    resize(pixels(6600) + 40, pixels(6000));

    toolbar_.add(ToolRole::Add, cmdAdd);
    toolbar_.add(ToolRole::Edit, Cmdeditcancel);
    toolbar_.add(ToolRole::Delete, cmdDel);
    for (QPushButton* b : {cmdok, Command1, cmdExit}) pressOnEnter(b);
    noAutoDefaultUnder(this);

    useFocusBackColor({compost, txtexpen});
    for (QPushButton* b : {cmdAdd, Cmdeditcancel, cmdok, Command1, cmdExit, cmdDel}) setBackColor(b, kButtonGrey);
    useFocusBackColor({cmdAdd, Cmdeditcancel, cmdok, Command1, cmdExit}, kButtonGrey);

    // Enter on the grid goes to Add (without pressing it), in the head box to OK; the caption box
    // keeps Enter to itself, and Esc does nothing on this screen.
    auto* chain = new FieldChain(this, {MSFlexGrid1, txtexpen, compost});
    chain->setEnterTarget(MSFlexGrid1, cmdAdd);
    chain->setEnterAction(txtexpen, {});
    chain->setEnterTarget(compost, cmdok);
    // Esc is made to do nothing on every chain field as well as on the dialog.
    for (QWidget* field : chain->fields()) chain->setEscAction(field, {});
    onKey(this, Qt::Key_Escape, [] {});  // E&xit closes the screen

    connect(cmdAdd, &QPushButton::clicked, this, [this] { startSetting(false); });
    connect(Cmdeditcancel, &QPushButton::clicked, this, [this] { startSetting(true); });
    connect(cmdok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { okClicked(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { leavePanel(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    cmdDel->setEnabled(false);  // Delete has no action

    // Load.
    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        fillgird();
        fillheadacc();
        showdetail();
    });
    holdCurrentRow(MSFlexGrid1);
    // The button bar starts in the same state that leavePanel returns it to.
    button_status(2);
    // The caption box stays disabled even while the panel is enabled, so only the head can be
    // changed from the panel.
    txtexpen->setEnabled(false);
    entryPanel->setEnabled(false);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void frmsetupexp::fillgird() {
    setGridColumns(MSFlexGrid1,
                   {{QString(), 0},
                    {QStringLiteral("Expense Desc."), 3000},
                    {QStringLiteral("To be Posted In"), 2790},
                    {QString(), 0}});
    MSFlexGrid1->setRowCount(kExpenseSlotCount);
    // Slots are numbered from 1, so slot n sits in grid row n - 1.
    for (int slot = 1; slot <= kExpenseSlotCount; ++slot) {
        setGridText(MSFlexGrid1, slot - 1, kSlotColumn, QString::number(slot));
        setGridText(MSFlexGrid1, slot - 1, kCaptionColumn, expenseSlotCaption(slot));
    }
    // The first slot is current, as the grid opens.
    MSFlexGrid1->setCurrentCell(0, kCaptionColumn);
}

void frmsetupexp::fillheadacc() { fillCombo(*compost, expenseHeadEntries(dataFile())); }

void frmsetupexp::showdetail() {
    const QList<ExpenseSlotRow> rows = expenseSlotRows(dataFile());
    for (const ExpenseSlotRow& s : rows) {
        // expid is 1-based; for example, expid 3 fills grid row 2.
        const int row = s.expid - 1;
        setGridText(MSFlexGrid1, row, kHeadNameColumn, s.headName);
        // A null or invalid posting leaves the code cell empty. editposting's number parse then
        // fails, and the combo stays without a head.
        setGridText(MSFlexGrid1, row, kHeadCodeColumn,
                    s.posting.isValid() && !s.posting.isNull() ? s.posting.toString() : QString());
    }
}

void frmsetupexp::setposting() {
    const int row = shownRow(MSFlexGrid1);
    // When no row is shown, slot_ becomes 0 and the caption box is emptied.
    slot_ = row >= 0 ? gridText(MSFlexGrid1, row, kSlotColumn).toInt() : 0;
    txtexpen->setText(row >= 0 ? gridText(MSFlexGrid1, row, kCaptionColumn) : QString());
    // The head combo is cleared so that Add starts with no head chosen.
    compost->setCurrentIndex(-1);
}

void frmsetupexp::editposting() {
    setposting();
    const int row = shownRow(MSFlexGrid1);
    if (row < 0) return;
    bool ok = false;
    // The stored code is trimmed first; a code cell that does not parse as a number leaves the
    // combo as setposting cleared it.
    const qint64 code = gridText(MSFlexGrid1, row, kHeadCodeColumn).trimmed().toLongLong(&ok);
    if (!ok) return;
    selectByKey(compost, code);
}

void frmsetupexp::startSetting(bool withPresentHead) {
    // Nothing happens unless a grid row is shown.
    if (shownRow(MSFlexGrid1) < 0) return;  // a slot is set only from the row shown
    if (withPresentHead) {
        // Edit does not change the button bar, unlike Add, which switches it to state 1.
        editposting();  // the button bar stays as it is
    } else {
        setposting();
        button_status(1);
    }
    entryPanel->setEnabled(true);
    compost->setFocus(Qt::OtherFocusReason);
}

void frmsetupexp::okClicked() {
    // The head goes into the slot chosen at Add or Edit, even when the grid has since moved.
    const SaveResult<ExpenseField> result = setExpensePosting(dataFile(), slot_, txtexpen->text(), chosenKey(compost));
    // On a failed save the message is shown with the head combo as the field for
    // ExpenseField::Head, and the panel stays open.
    if (!acceptOrShow(result, this, {{ExpenseField::Head, compost}}, {}, MsgIcon::Question)) return;
    // Only the head columns are rewritten; the captions set by fillgird stay as they are.
    showdetail();
    leavePanel();
}

void frmsetupexp::leavePanel() {
    // Puts the button bar back to the state the screen opened with and closes the entry panel,
    // without saving anything.
    button_status(2);
    entryPanel->setEnabled(false);
}

}  // namespace bahi
