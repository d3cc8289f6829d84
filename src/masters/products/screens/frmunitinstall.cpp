/*
 * Builds the unit master: a unit name and a multi factor above the list of units, run by
 * ListMaster. The unit field doubles as the list's find text: each change reruns showDetails,
 * which lists the units whose names start with it through unitsByPrefix. A click, Enter or a list
 * key loads the row through Editshow. saveEntry goes through saveUnit, and Del runs
 * deleteCurrentRow, which asks first and then lets unitInUse refuse before deleteUnit. The factor
 * starts at 1 and reset_form leaves it, so units entered one after another share it.
 */
#include "masters/products/screens/frmunitinstall.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/units.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmUnitInstall", bahi::frmUnitInstall)

namespace bahi {

namespace {
// The third list column holds unitid, the key a picked row yields.
constexpr int kKeyColumn = 2;
}  // namespace

frmUnitInstall::frmUnitInstall(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmUnitInstall"));
    setWindowTitle(QStringLiteral("UNIT SETUP"));
    useSetupLook(this);

    munit = makeWidget<QLineEdit>(this, "munit");
    mmf = makeWidget<QLineEdit>(this, "mmf");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Insert"));
    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Unit :"), this), 0, 0);
    entry->addWidget(munit, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Multi Factor :"), this), 1, 0);
    entry->addWidget(mmf, 1, 1);
    entry->addWidget(btnok, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("UNIT SETUP"), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    resize(pixels(7100) + 40, pixels(6000));

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnEnter);
    setPickOnListKeys(true);
    setListDeleteAction([this] { deleteCurrentRow(); });
    // The hooks, in order: existence through loadUnit, the delete, the in-use test, and the
    // critical refusal shown when that test is true.
    setRowDelete([](qint32 id) { return loadUnit(dataFile(), id).has_value(); }, onDataFile(deleteUnit),
                 onDataFile(unitInUse),
                 Refusal{QString::fromLatin1(kUnitInUse), nullptr, QStringLiteral("Warning"), MsgIcon::Critical});
    noAutoDefaultUnder(this);

    upperCaseAsTyped(munit);
    selectAllOnFocus(mmf);
    useFocusBackColor({munit, mmf});

    auto* chain = new FieldChain(this, {munit, mmf});
    // No Enter check here, so an empty or non-numeric factor reaches saveUnit and is refused
    // there.
    chain->setEnterTarget(mmf, btnok);

    // The unit field finds as it changes, whoever changes it.
    connect(munit, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { showDetails(); }); });

    runReportingErrors(this, [this] {
        OpenDataFile();
        setAddMode();
        // The factor is set before the first fill, as the default for a new unit.
        mmf->setText(QStringLiteral("1"));
        fillgrid();
        showDetails();
    });
    munit->setFocus(Qt::OtherFocusReason);
}

void frmUnitInstall::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    // The zero-width third column is the unitid column that kKeyColumn names.
    setGridColumns(FlexRaw,
                   {{QString(), 0},
                    {QStringLiteral("Sr.No."), 800},  // the whole heading in the setup look's font
                    {QString(), 0},
                    {QStringLiteral("Unit Name"), 4500},
                    {QStringLiteral("Multi factor"), 1500}});
}

void frmUnitInstall::showDetails() {
    refillGrid(FlexRaw, unitsByPrefix(dataFile(), munit->text()), [](const UnitRow& u, int serial) {
        // The name is shown after one leading space; the serial comes from refillGrid, separately
        // from unitid.
        return QStringList{QString(), QString::number(serial), QString::number(u.unitid), u' ' + u.unitname, u.mf};
    });
    // Column 3 is the unit name column.
    showEditedRow(3);
}

bool frmUnitInstall::Editshow(const QVariant& id) {
    const auto unit = loadUnit(dataFile(), rowNumber(id));
    if (!unit) return false;
    setEditMode(QString::number(unit->unitid));  // the narrowed list keeps this unit current
    // Setting the name fires textChanged, so the list refills to the units starting with this
    // name; edit mode is set first so that the unit stays current.
    munit->setText(unit->unitname);
    mmf->setText(unit->mf);
    return true;
}

void frmUnitInstall::reset_form() { munit->clear(); }

bool frmUnitInstall::saveEntry(const QVariant& editKey) {
    const SaveResult<UnitField> result =
        saveUnit(dataFile(), munit->text(), mmf->text(), editKey.isValid() ? rowNumber(editKey) : 0);
    // A refusal gives the focus to the factor field when saveUnit flags the factor, otherwise to
    // the name field.
    return acceptOrShow(result, this, result.focus == UnitField::Factor ? mmf : munit);
}

void frmUnitInstall::deleteCurrentRow() {
    runReportingErrors(this, [this] {
        if (FlexRaw->rowCount() > 0) {
            // The unit just loaded by the key (the list has narrowed to its name meanwhile).
            const QVariant key = isEditing() ? editKey() : shownKey();
            const DeleteOutcome outcome = deleteRow(key, DeleteQuestion{}, InUseCheck::AfterQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // fields, list and mode stay
            if (outcome == DeleteOutcome::NoRow) showDetails();
        }
        // Reached after a delete, a vanished row or an empty list: both fields are emptied, unlike
        // reset_form, which keeps the factor.
        munit->clear();
        mmf->clear();
        setAddMode();
    });
}

}  // namespace bahi
