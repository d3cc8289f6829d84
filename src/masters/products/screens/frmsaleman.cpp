/*
 * Builds the salesman master: one name field and an Insert button above the list of every
 * salesman, run by the shared ListMaster machinery. The constructor hands the field, list and
 * button to the base, which picks rows through Editshow and saves through saveEntry. The delete
 * hooks test a key with loadSalesman and remove it with deleteSalesman. The data file is opened
 * before the columns are set and filled, and the form starts in add mode.
 */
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

frmsaleman::frmsaleman(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmsaleman"));
    useSetupLook(this);

    munit = makeWidget<QLineEdit>(this, "munit");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Insert"));
    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Saleman Name :"), this));
    entry->addWidget(munit, 1);
    entry->addWidget(btnok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("Sales Man Installation"), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    resize(pixels(8400) + 40, pixels(6000));

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    // The key sits in the third cell, where namedRowCells puts the salesman id.
    setKeyColumn(kNamedRowKeyColumn);
    setPickTriggers(PickOnClick);
    setRowDelete([](qint32 id) { return loadSalesman(dataFile(), id).has_value(); }, onDataFile(deleteSalesman));
    noAutoDefaultUnder(this);
    useFocusBackColor(munit);

    auto* chain = new FieldChain(this, {munit});
    // Enter goes on to the Insert button only when the name field holds text.
    chain->setEnterCheck(munit, [this] { return !munit->text().isEmpty(); });
    chain->setEnterTarget(munit, btnok);
    // The list has no keys of its own: Esc there does nothing (the name field's Esc closes).
    onKey(FlexRaw, Qt::Key_Escape, [] {});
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
    // The first and last columns are zero-width; the last carries the key that kNamedRowKeyColumn
    // points at.
    setGridColumns(FlexRaw, {{QString(), 0}, {QStringLiteral("Sales Man Name"), 7800}, {QString(), 0}});
}

void frmsaleman::showDetails() { refillGrid(FlexRaw, allSalesmen(dataFile()), namedRowCells); }

bool frmsaleman::Editshow(const QVariant& id) {
    // A salesman deleted since the list was filled gives false, and the field keeps its text.
    const auto salesman = loadSalesman(dataFile(), rowNumber(id));
    if (!salesman) return false;
    munit->setText(salesman->name);
    return true;
}

void frmsaleman::reset_form() { munit->clear(); }

bool frmsaleman::saveEntry(const QVariant& editKey) {
    // With no edit key, 0 is passed, which saveRow treats as an insert; a refusal is shown with
    // the name field given back the focus.
    return acceptOrShow(saveSalesman(dataFile(), munit->text(), editKey.isValid() ? rowNumber(editKey) : 0), this,
                        munit);
}

void frmsaleman::DeleteRow() {
    runReportingErrors(this, [this] {
        // With no salesmen, nothing is deleted, but the field is still emptied and add mode set;
        // NoRow (the row vanished) refills the list.
        if (!allSalesmen(dataFile()).isEmpty()) {
            if (deleteRow(shownKey()) == DeleteOutcome::NoRow) showDetails();
        }
        munit->clear();
        setAddMode();
    });
}

}  // namespace bahi
