#include "masters/products/screens/frmsaleman.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/smallmasters.h"
#include "shell/screens/screenregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmsaleman", bahi::frmsaleman)

namespace bahi {

namespace {
constexpr int kKeyColumn = 2;
qint32 keyOf(const QVariant& key) { return qint32(key.toString().toLongLong()); }
}  // namespace

frmsaleman::frmsaleman(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmsaleman"));
    useSetupLook(this);

    munit = new QLineEdit(this);
    munit->setObjectName(QStringLiteral("munit"));
    btnok = new QPushButton(QStringLiteral("&Insert"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    FlexRaw = new QTableWidget(this);
    FlexRaw->setObjectName(QStringLiteral("FlexRaw"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Saleman Name :"), this));
    entry->addWidget(munit, 1);
    entry->addWidget(btnok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("Sales Man Installation"), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    resize(8400 / 15 + 40, 6000 / 15);

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick);
    noAutoDefaultUnder(this);
    useFocusBackColor(munit);

    auto* chain = new FieldChain(this, {munit});
    chain->setEnterCheck(munit, [this] { return !munit->text().isEmpty(); });
    chain->setEnterTarget(munit, btnok);
    // A double click comes after the click that picked the row.
    connect(FlexRaw, &QTableWidget::cellDoubleClicked, this, [this] { DeleteRow(); });

    runReportingErrors(this, [this] {
        OpenDataFile();
        fillgrid();
        setAddMode();
        showDetails();
    });
    munit->setFocus(Qt::OtherFocusReason);
}

void frmsaleman::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(FlexRaw, {{QString(), 0}, {QStringLiteral("Sales Man Name"), 7800}, {QString(), 0}});
}

void frmsaleman::showDetails() {
    const QList<NamedRow> rows = allSalesmen();
    const QSignalBlocker block(FlexRaw);
    FlexRaw->setRowCount(0);
    FlexRaw->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(FlexRaw, i, 1, rows.at(i).name);
        setGridText(FlexRaw, i, kKeyColumn, QString::number(rows.at(i).key));
    }
}

bool frmsaleman::Editshow(const QVariant& id) {
    const auto salesman = loadSalesman(keyOf(id));
    if (!salesman) return false;
    munit->setText(salesman->name);
    return true;
}

void frmsaleman::reset_form() { munit->clear(); }

bool frmsaleman::saveEntry(const QVariant& editKey) {
    return acceptOrShow(saveSalesman(munit->text(), editKey.isValid() ? keyOf(editKey) : 0), this, munit);
}

bool frmsaleman::rowExists(const QVariant& key) { return key.isValid() && loadSalesman(keyOf(key)).has_value(); }

bool frmsaleman::deleteEntry(const QVariant& key) { return acceptOrShow(deleteSalesman(keyOf(key)), this); }

void frmsaleman::DeleteRow() {
    runReportingErrors(this, [this] {
        if (!allSalesmen().isEmpty()) {
            if (deleteRow(keyOfRow(FlexRaw->currentRow())) == DeleteOutcome::NoRow) showDetails();
        }
        munit->clear();
        setAddMode();
    });
}

}  // namespace bahi
