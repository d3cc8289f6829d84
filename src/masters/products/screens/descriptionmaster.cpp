/*
 * Builds the layout that the description masters share, and their common load step.
 * buildDescriptionParts creates the description field, Add, Exit, the find box and the list,
 * places them in an entry grid that starts at the caller's row, and hands them to ListMaster.
 * loadDescriptions runs the screen's own filling after the common reset.
 */
#include "masters/products/screens/descriptionmaster.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

// Grid rows firstRow to firstRow + 2 hold the description, the buttons and the find box; rows
// above firstRow are left for the derived screen.
QGridLayout* DescriptionMaster::buildDescriptionParts(QWidget* heading, int firstRow) {
    mDescr = makeWidget<QLineEdit>(this, "mDescr");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Add"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("E&xit"));
    txtFindDistt = makeWidget<QLineEdit>(this, "txtFindDistt");
    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    auto* entry = new QGridLayout;
    addCaptioned(entry, firstRow, 0, QStringLiteral("Description : "), mDescr, 2);
    entry->addWidget(btnok, firstRow + 1, 1);
    entry->addWidget(Btnexit, firstRow + 1, 2);
    addCaptioned(entry, firstRow + 2, 0, QStringLiteral("Find :"), txtFindDistt, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Delete Call Vendor"), this));

    setListParts(mDescr, FlexRaw, btnok, QStringLiteral("&Add"), QStringLiteral("&Save"));
    // Column 2 is the hidden key column that ListMaster reads for the picked row.
    setKeyColumn(2);
    setListEscReturnsToEntry(true);
    noAutoDefaultUnder(this);
    upperCaseAsTyped(mDescr);
    upperCaseAsTyped(txtFindDistt);

    auto* chain = new FieldChain(this, {mDescr});
    chain->setEnterTarget(mDescr, btnok);
    onKey(btnok, Qt::Key_Escape, [this] { reject(); });  // Esc on the OK button closes the screen
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);
    return entry;
}

void DescriptionMaster::loadDescriptions(const std::function<void()>& fill) {
    // The data file is opened first so that fill reads from it; the description is emptied and add
    // mode is set before the rows appear. Errors from any of these steps are reported by
    // runReportingErrors.
    runReportingErrors(this, [&] {
        OpenDataFile();
        mDescr->clear();
        setAddMode();
        fill();
    });
    mDescr->setFocus(Qt::OtherFocusReason);
}

}  // namespace bahi
