#include "masters/products/screens/frmunitinstall.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/units.h"
#include "shell/screens/screenregistry.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmUnitInstall", bahi::frmUnitInstall)

namespace bahi {

namespace {
constexpr int kKeyColumn = 2;
qint32 keyOf(const QVariant& key) { return qint32(key.toString().toLongLong()); }
}  // namespace

frmUnitInstall::frmUnitInstall(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmUnitInstall"));
    setWindowTitle(QStringLiteral("UNIT SETUP"));
    useSetupLook(this);

    munit = new QLineEdit(this);
    munit->setObjectName(QStringLiteral("munit"));
    mmf = new QLineEdit(this);
    mmf->setObjectName(QStringLiteral("mmf"));
    btnok = new QPushButton(QStringLiteral("&Insert"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    FlexRaw = new QTableWidget(this);
    FlexRaw->setObjectName(QStringLiteral("FlexRaw"));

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
    resize(6800 / 15 + 40, 6000 / 15);

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnEnter);
    noAutoDefaultUnder(this);

    upperCaseAsTyped(munit);
    selectAllOnFocus(mmf);
    useFocusBackColor({munit, mmf});

    auto* chain = new FieldChain(this, {munit, mmf});
    chain->setEnterTarget(mmf, btnok);

    // The unit field finds as it changes, whoever changes it.
    connect(munit, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { showDetails(); }); });

    runReportingErrors(this, [this] {
        OpenDataFile();
        setAddMode();
        mmf->setText(QStringLiteral("1"));
        fillgrid();
        showDetails();
    });
    munit->setFocus(Qt::OtherFocusReason);
}

void frmUnitInstall::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(FlexRaw,
                   {{QString(), 0},
                    {QStringLiteral("Sr.No."), 500},
                    {QString(), 0},
                    {QStringLiteral("Unit Name"), 4500},
                    {QStringLiteral("Multi factor"), 1500}});
}

void frmUnitInstall::showDetails() {
    const QList<UnitRow> rows = unitsByPrefix(munit->text());
    const QSignalBlocker block(FlexRaw);
    FlexRaw->setRowCount(0);
    FlexRaw->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const UnitRow& u = rows.at(i);
        setGridText(FlexRaw, i, 1, QString::number(i + 1));
        setGridText(FlexRaw, i, kKeyColumn, QString::number(u.unitid));
        setGridText(FlexRaw, i, 3, u' ' + u.unitname);
        setGridText(FlexRaw, i, 4, u.mf);
        if (isEditing() && editKey().toString() == QString::number(u.unitid)) FlexRaw->setCurrentCell(i, 3);
    }
}

bool frmUnitInstall::Editshow(const QVariant& id) {
    const auto unit = loadUnit(keyOf(id));
    if (!unit) return false;
    setEditMode(QString::number(unit->unitid));  // the narrowed list keeps this unit current
    munit->setText(unit->unitname);
    mmf->setText(unit->mf);
    return true;
}

void frmUnitInstall::reset_form() { munit->clear(); }

bool frmUnitInstall::saveEntry(const QVariant& editKey) {
    const SaveResult<UnitField> result = saveUnit(munit->text(), mmf->text(), editKey.isValid() ? keyOf(editKey) : 0);
    return acceptOrShow(result, this, result.focus == UnitField::Factor ? mmf : munit);
}

bool frmUnitInstall::rowExists(const QVariant& key) { return key.isValid() && loadUnit(keyOf(key)).has_value(); }

std::optional<ListMaster::Refusal> frmUnitInstall::inUseRefusal(const QVariant& key) {
    if (!unitInUse(keyOf(key))) return std::nullopt;
    return Refusal{QString::fromLatin1(kUnitInUse), nullptr, QStringLiteral("Warning"), MsgIcon::Critical};
}

bool frmUnitInstall::deleteEntry(const QVariant& key) { return acceptOrShow(deleteUnit(keyOf(key)), this); }

void frmUnitInstall::deleteCurrentRow() {
    runReportingErrors(this, [this] {
        if (FlexRaw->rowCount() > 0) {
            // The unit just loaded by the key (the list has narrowed to its name meanwhile).
            const QVariant key = isEditing() ? editKey() : keyOfRow(FlexRaw->currentRow());
            const DeleteOutcome outcome = deleteRow(key, DeleteQuestion{}, InUseCheck::AfterQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // fields, list and mode stay
            if (outcome == DeleteOutcome::NoRow) showDetails();
        }
        munit->clear();
        mmf->clear();
        setAddMode();
    });
}

bool frmUnitInstall::eventFilter(QObject* watched, QEvent* event) {
    // Every key in the list first loads the row that is current (before the key moves it).
    if (watched == FlexRaw && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (FlexRaw->currentRow() >= 0) pickRow(FlexRaw->currentRow());
        if (key == Qt::Key_Delete) {
            deleteCurrentRow();
            return true;
        }
    }
    return ListMaster::eventFilter(watched, event);
}

}  // namespace bahi
