/*
 * Implements the GROUP INSTALLATION screen on top of RecordScreen, which runs Add, Edit, Delete
 * and browsing and calls back into the overrides here. The screen has a name and section form, a
 * grid listing every group, and a row of browse and action buttons. shown_ holds the code of the
 * group in the fields. startNew and startEdit copy shown_ into CurGpCode before handing over to
 * the base class, and saveRecord and cancelEntry then read CurGpCode. deleteRecord stores the next
 * group's code in nextShown_, and afterDelete then shows that group or clears the form, so
 * deleteRecord must run before afterDelete.
 */
#include "masters/heads/screens/accountgroup.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "masters/heads/groups.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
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

namespace bahi {

// Builds the widgets, registers them with RecordScreen and loads the first group. The two entry
// fields are left disabled once the load is done.
accountgroup::accountgroup(QWidget* parent) : RecordScreen(ScreenFamily::GroupMaster, parent) {
    setObjectName(QStringLiteral("accountgroup"));
    setWindowTitle(QStringLiteral("GROUP INSTALLATION"));

    auto* title = new QLabel(QStringLiteral("GROUP INSTALLATION"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    Frame1 = makeWidget<QFrame>(this, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    gname = makeWidget<QLineEdit>(Frame1, "gname");
    gname->setMaxLength(50);
    cmdType = makeComboBox(Frame1, "cmdType");
    auto* fields = new QGridLayout(Frame1);
    fields->addWidget(new QLabel(QStringLiteral("Group Name :"), Frame1), 0, 0);
    fields->addWidget(gname, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Group Type :"), Frame1), 1, 0);
    fields->addWidget(cmdType, 1, 1);

    fgv = makeWidget<QTableWidget>(this, "fgv");
    // Enter on a list row shows that group and hides the list. A click on a row (see the
    // cellClicked connection) shows the group but keeps the list visible.
    onKey(fgv, Qt::Key_Return, [this] {
        if (fgv->currentRow() >= 0) showRow(fgv->currentRow(), true);
    });
    // Rows of the text's height, and room for the 26 built-in groups and a few more, so that the
    // list shows every group on a screen 800 pixels high.
    fgv->verticalHeader()->setDefaultSectionSize(fgv->fontMetrics().height() + 4);
    // The minimum height is 30 rows, each the same height as the default row set just above.
    fgv->setMinimumHeight(30 * (fgv->fontMetrics().height() + 4));

    auto* frame3 = makeWidget<QFrame>(this, "Frame3");
    auto* buttons = new QHBoxLayout(frame3);
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = makeWidget<QPushButton>(frame3, name, caption);
        buttons->addWidget(b);
        return b;
    };
    btn9 = button(QStringLiteral("btn9"), QStringLiteral("|<"));
    btn3 = button(QStringLiteral("btn3"), QStringLiteral("<<"));
    btn4 = button(QStringLiteral("btn4"), QStringLiteral(">>"));
    btn10 = button(QStringLiteral("btn10"), QStringLiteral(">|"));
    btn1 = button(QStringLiteral("btn1"), QStringLiteral("Add"));
    btn2 = button(QStringLiteral("btn2"), QStringLiteral("Edit"));
    btn5 = button(QStringLiteral("btn5"), QStringLiteral("Delete"));
    btn8 = button(QStringLiteral("btn8"), QStringLiteral("View"));
    btn6 = button(QStringLiteral("btn6"), QStringLiteral("Exit"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(Frame1);
    layout->addWidget(fgv, 1);
    layout->addWidget(frame3);
    // The window height is the 30-row list plus 180 pixels for the title, the fields and the
    // buttons.
    resize(pixels(11400) + 40, 30 * (fgv->fontMetrics().height() + 4) + 180);

    addToolbarButton(ToolRole::Add, btn1);
    addToolbarButton(ToolRole::Edit, btn2);
    addToolbarButton(ToolRole::Delete, btn5);
    addToolbarButton(ToolRole::View, btn8);
    addToolbarButton(ToolRole::Exit, btn6);
    setBrowseButtons(btn9, btn3, btn4, btn10);
    noAutoDefaultUnder(this);
    setEntryFields({gname, cmdType});
    setFirstField(gname);
    // RecordScreen identifies records by table AccountGps and key column GpCode; shownKey gives it
    // shown_ as that key.
    setRecordKeys(RecordKeys(QStringLiteral("AccountGps"), QStringLiteral("GpCode")));
    setDeleteConfirm(QString());  // "Confirm ?" under the program's own title

    upperCaseAsTyped(gname);
    useFocusBackColor(gname);
    // View (btn8) is left out of this loop because its focus colour is white rather than the grey
    // the other buttons keep.
    for (QPushButton* b : {btn9, btn3, btn4, btn10, btn1, btn2, btn5, btn6}) {
        setBackColor(b, kButtonGrey);
        useFocusBackColor(b, kButtonGrey);
    }
    setBackColor(btn8, kButtonGrey);
    useFocusBackColor(btn8, kWhite);

    auto* chain = new FieldChain(this, {gname, cmdType});
    // Enter on the type combo passes only when a section is chosen, and then moves focus to btn1
    // (Add / Update) instead of a next field.
    chain->setEnterCheck(cmdType, [this] { return cmdType->currentIndex() >= 0; });
    chain->setEnterTarget(cmdType, btn1);
    closeOnEsc(*this);  // Esc anywhere on the screen closes it, also while adding or editing

    // View rebuilds and re-shows the list, which brings it back after Enter on a row has hidden
    // it.
    connect(btn8, &QPushButton::clicked, this, [this] {
        runReportingErrors(this, [this] {
            showDetails();
            fgv->show();
        });
    });
    connect(fgv, &QTableWidget::cellClicked, this, [this](int row) { showRow(row, false); });

    // Load.
    runReportingErrors(this, [this] {
        // The data file is opened first, because filltype's captions, the first group and the list
        // all read from it. A zero result from firstGroupCode skips show_form and leaves the
        // fields empty.
        OpenDataFile();
        filltype();
        if (const int first = firstGroupCode(dataFile())) show_form(first);
        fgv->show();
        Veh_butt_stat(3);
        showDetails();
        Veh_butt_stat(5);
    });
    gname->setEnabled(false);
    cmdType->setEnabled(false);
}

void accountgroup::filltype() {
    // The three sections are keyed 1, 2 and 3, so selectSection and comboKey use these numbers as
    // section values.
    fillCombo(*cmdType, {{groupSectionCaption(1), 1}, {groupSectionCaption(2), 2}, {groupSectionCaption(3), 3}});
}

void accountgroup::selectSection(int section) { selectByKey(cmdType, section); }

// When no group has the code, the method returns before shown_ changes, so the previous group's
// code and fields stay as they were.
void accountgroup::show_form(const QVariant& GpCode) {
    const auto group = readGroup(dataFile(), GpCode.toInt());
    if (!group) return;
    shown_ = group->code;
    gname->setText(group->name.toUpper());
    selectSection(group->section);
}

void accountgroup::showDetails() {
    // Column 0 has zero width and is hidden. Column 1 holds the code that showRow reads back,
    // column 2 the upper-cased name and column 3 the section caption.
    setGridColumns(fgv, {{QString(), 0}, {QString(), 1200}, {QString(), 5800}, {QString(), 4000}});
    const QList<GroupRecord> groups = allGroups(dataFile());
    fgv->setRowCount(int(groups.size()));
    for (int i = 0; i < groups.size(); ++i) {
        const GroupRecord& g = groups.at(i);
        setGridText(fgv, i, 1, QString::number(g.code));
        setGridText(fgv, i, 2, g.name.toUpper());
        setGridText(fgv, i, 3, groupSectionCaption(g.section).toUpper());
    }
}

void accountgroup::showRow(int row, bool hideList) {
    // The row's group code is read from column 1. A row with no item there does nothing.
    const QTableWidgetItem* item = fgv->item(row, 1);
    if (!item) return;
    runReportingErrors(this, [&] {
        show_form(item->text().toInt());
        if (hideList) {
            fgv->hide();
            Veh_butt_stat(5);
        }
    });
}

void accountgroup::startNew() {
    // CurGpCode changes only when the shown group still exists. Otherwise it keeps its earlier
    // value, and cancelEntry will go back to that group.
    if (shown_ != 0 && readGroup(dataFile(), shown_)) CurGpCode = shown_;
    RecordScreen::startNew();
}

void accountgroup::prepareNew(qint64) {
    gname->clear();
    // Index -1 leaves no section chosen, so the Enter check on cmdType holds focus there until one
    // is picked.
    cmdType->setCurrentIndex(-1);
}

void accountgroup::startEdit() {
    // The update goes to the group on screen; with none stored there it updates nothing.
    CurGpCode = shown_ != 0 && readGroup(dataFile(), shown_) ? shown_ : 0;
    RecordScreen::startEdit();
}

bool accountgroup::saveRecord(bool isNew) {
    // A new group is saved with key 0, and an edit updates CurGpCode. acceptOrShow maps a rejected
    // name or section to its widget. After success, shown_ takes the saved key, which is the new
    // code when adding.
    const int section = int(comboKey(cmdType));
    const GroupSaveResult result = isNew ? saveGroup(dataFile(), 0, gname->text(), section)
                                         : updateGroup(dataFile(), CurGpCode, gname->text(), section);
    if (!acceptOrShow(result, this, {{GroupField::Name, gname}, {GroupField::Section, cmdType}})) return false;
    shown_ = int(result.key);
    showDetails();
    fgv->show();
    return true;
}

void accountgroup::cancelEntry() {
    leaveEntry();
    // Goes back to the group Add or Edit started from, with its name as stored rather than
    // upper-cased as in show_form. Example: Add pressed while group 7 is shown sets CurGpCode to
    // 7, so Cancel shows group 7 with mode 2. If no group has that code, the form is cleared and
    // mode 3 is used.
    const auto group = readGroup(dataFile(), CurGpCode);
    if (group) {
        shown_ = group->code;
        gname->setText(group->name);  // as stored
        selectSection(group->section);
    } else {
        shown_ = 0;
        gname->clear();
        cmdType->setCurrentIndex(-1);
    }
    gname->setEnabled(false);
    cmdType->setEnabled(false);
    Veh_butt_stat(group ? 2 : 3);
}

bool accountgroup::deleteRecord(const QVariant& key) {
    // The key in the delete result is the group to show next, and 0 means none. The list is
    // rebuilt before afterDelete runs.
    const SaveResult<> result = deleteGroup(dataFile(), key.toInt());
    if (!acceptOrShow(result, this)) return false;
    nextShown_ = int(result.key);
    showDetails();
    fgv->show();
    return true;
}

void accountgroup::afterDelete(const QVariant&) {
    // Uses the code deleteRecord just stored. With 0, only the name and shown_ are cleared and the
    // buttons switch to mode 3.
    if (nextShown_ != 0) {
        show_form(nextShown_);
        return;
    }
    shown_ = 0;
    gname->clear();
    Veh_butt_stat(3);
}

}  // namespace bahi

// Registers the screen under the name "accountgroup", so it is opened by that name.
BAHI_REGISTER_SCREEN("accountgroup", bahi::accountgroup)
