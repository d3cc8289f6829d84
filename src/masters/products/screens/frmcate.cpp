#include "masters/products/screens/frmcate.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/smallmasters.h"
#include "shell/screens/screenregistry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmCate", bahi::frmCate)

namespace bahi {

namespace {
constexpr int kKeyColumn = 2;
qint32 keyOf(const QVariant& key) { return qint32(key.toString().toLongLong()); }
}  // namespace

frmCate::frmCate(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmCate"));
    useSetupLook(this);

    munit = new QLineEdit(this);
    munit->setObjectName(QStringLiteral("munit"));
    btnok = new QPushButton(QStringLiteral("&Insert"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    FlexRaw = new QTableWidget(this);
    FlexRaw->setObjectName(QStringLiteral("FlexRaw"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Category :"), this));
    entry->addWidget(munit, 1);
    entry->addWidget(btnok);
    entry->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("CATEGORY "), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    resize(6000 / 15 + 40, 6000 / 15);

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnEnter);
    noAutoDefaultUnder(this);

    upperCaseAsTyped(munit);
    selectAllOnFocus(munit);
    useFocusBackColor(munit);

    auto* chain = new FieldChain(this, {munit});
    chain->setEnterTarget(munit, btnok);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(munit, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { showDetails(); }); });

    runReportingErrors(this, [this] {
        OpenDataFile();
        setAddMode();
        fillgrid();
        showDetails();
    });
    munit->setFocus(Qt::OtherFocusReason);
}

void frmCate::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(
        FlexRaw,
        {{QString(), 0}, {QStringLiteral("Sr.No."), 700}, {QString(), 0}, {QStringLiteral("Unit Name"), 4500}});
}

void frmCate::showDetails() {
    const QList<NamedRow> rows = numberedCategoriesByPrefix(munit->text());
    const QSignalBlocker block(FlexRaw);
    FlexRaw->setRowCount(0);
    FlexRaw->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(FlexRaw, i, 1, QString::number(i + 1));
        setGridText(FlexRaw, i, kKeyColumn, QString::number(rows.at(i).key));
        setGridText(FlexRaw, i, 3, u' ' + rows.at(i).name);
        if (isEditing() && editKey().toString() == QString::number(rows.at(i).key)) FlexRaw->setCurrentCell(i, 3);
    }
}

bool frmCate::Editshow(const QVariant& id) {
    const auto row = loadNumberedCategory(keyOf(id));
    if (!row) return false;
    setEditMode(QString::number(row->key));  // the narrowed list keeps this category current
    munit->setText(row->name);
    return true;
}

void frmCate::reset_form() { munit->clear(); }

bool frmCate::saveEntry(const QVariant& editKey) {
    return acceptOrShow(saveNumberedCategory(munit->text(), editKey.isValid() ? keyOf(editKey) : 0), this, munit);
}

bool frmCate::rowExists(const QVariant& key) { return key.isValid() && loadNumberedCategory(keyOf(key)).has_value(); }

std::optional<ListMaster::Refusal> frmCate::inUseRefusal(const QVariant& key) {
    if (!categoryInUse(keyOf(key))) return std::nullopt;
    return Refusal{QString::fromLatin1(kCategoryInUse), nullptr, QStringLiteral("Warning"), MsgIcon::Critical};
}

bool frmCate::deleteEntry(const QVariant& key) { return acceptOrShow(deleteNumberedCategory(keyOf(key)), this); }

void frmCate::DeleteRow() {
    runReportingErrors(this, [this] {
        if (!allNumberedCategories().isEmpty()) {
            // The category just loaded by the key (the list has narrowed to its name meanwhile).
            const QVariant key = isEditing() ? editKey() : keyOfRow(FlexRaw->currentRow());
            const DeleteOutcome outcome = deleteRow(key, DeleteQuestion{}, InUseCheck::BeforeQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // field, list and mode stay
            if (outcome == DeleteOutcome::NoRow) showDetails();
        }
        munit->clear();
        setAddMode();
    });
}

bool frmCate::eventFilter(QObject* watched, QEvent* event) {
    // Every key in the list first loads the row that is current (before the key moves it).
    if (watched == FlexRaw && event->type() == QEvent::KeyPress) {
        if (FlexRaw->currentRow() >= 0) pickRow(FlexRaw->currentRow());
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            DeleteRow();
            return true;
        }
    }
    return ListMaster::eventFilter(watched, event);
}

}  // namespace bahi
