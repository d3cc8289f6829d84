#include "masters/products/screens/frmmaincategory.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/findbox.h"
#include "masters/products/screens/masterhelpers.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

constexpr int kKeyColumn = 2;

// The screen opens only for a MasterTable that names one of its lists; otherwise the user is
// told why and nothing opens.
const bool registered =
    registerScreen(QStringLiteral("frmMaincategory"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        const QString why = codeListRefusal(MasterTable);
        if (!why.isEmpty()) {
            msgBox(why, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Warning ..."), parent);
            return nullptr;
        }
        return std::make_unique<frmMaincategory>(parent);
    });

}  // namespace

frmMaincategory::frmMaincategory(QWidget* parent) : ListMaster(parent) {
    Q_UNUSED(registered);
    list_ = codeListNamed(MasterTable).value_or(CodeList::Category);
    setObjectName(QStringLiteral("frmMaincategory"));
    useSetupLook(this);

    lblTitle = headingLabel(codeListTitle(MasterTable), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    setWindowTitle(lblTitle->text());

    mDescr = new QLineEdit(this);
    mDescr->setObjectName(QStringLiteral("mDescr"));
    btnok = new QPushButton(QStringLiteral("&Add"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    Btnexit = new QPushButton(QStringLiteral("E&xit"), this);
    Btnexit->setObjectName(QStringLiteral("Btnexit"));
    txtFindDistt = new QLineEdit(this);
    txtFindDistt->setObjectName(QStringLiteral("txtFindDistt"));
    FlexRaw = new QTableWidget(this);
    FlexRaw->setObjectName(QStringLiteral("FlexRaw"));

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description : "), this), 0, 0);
    entry->addWidget(mDescr, 0, 1, 1, 2);
    entry->addWidget(btnok, 1, 1);
    entry->addWidget(Btnexit, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Find :"), this), 2, 0);
    entry->addWidget(txtFindDistt, 2, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle, 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Delete Call Vendor"), this));
    resize(5400 / 15 + 60, 6600 / 15);

    setListParts(mDescr, FlexRaw, btnok, QStringLiteral("&Add"), QStringLiteral("&Save"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnRowChange | PickOnEnter);
    setListEscReturnsToEntry(true);
    setFindBox(txtFindDistt);
    noAutoDefaultUnder(this);

    upperCaseAsTyped(mDescr);
    upperCaseAsTyped(txtFindDistt);
    selectAllOnFocus(mDescr);
    useFocusBackColor(mDescr);
    setBackColor(btnok, kButtonGrey);
    setBackColor(Btnexit, kButtonGrey);
    useFocusBackColor({btnok, Btnexit}, kButtonGrey);

    auto* chain = new FieldChain(this, {mDescr});
    chain->setEnterTarget(mDescr, btnok);
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);

    find_ = new FindBox(txtFindDistt, [this](const QString&) {
        runReportingErrors(this, [this] { fillRows(codeRowsByPrefix(list_, cleanFindText(txtFindDistt->text()))); });
    });

    runReportingErrors(this, [this] {
        OpenDataFile();
        mDescr->clear();
        setAddMode();
        fillgrid();
        showDetails();
    });
    mDescr->setFocus(Qt::OtherFocusReason);
}

void frmMaincategory::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(FlexRaw, {{QString(), 800}, {QStringLiteral("Name"), 4000}, {QString(), 0}, {QString(), 0}});
}

void frmMaincategory::fillRows(const QList<CodeRow>& rows) {
    const QSignalBlocker block(FlexRaw);
    FlexRaw->setRowCount(0);
    FlexRaw->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(FlexRaw, i, 0, QString::number(i + 1));
        setGridText(FlexRaw, i, 1, rows.at(i).Descr);
        setGridText(FlexRaw, i, kKeyColumn, QString::number(rows.at(i).Id));
    }
}

void frmMaincategory::showDetails() { fillRows(codeRows(list_)); }

bool frmMaincategory::Editshow(const QVariant& id) {
    const auto row = loadCodeRow(list_, qint32(id.toString().toLongLong()));
    if (!row) return false;
    mDescr->setText(row->Descr);
    // The loaded row stays the one a save changes, while the emptied find box lists every row.
    txtFindDistt->clear();
    return true;
}

void frmMaincategory::reset_form() {
    mDescr->clear();
    txtFindDistt->clear();
}

bool frmMaincategory::saveEntry(const QVariant& editKey) {
    const qint32 id = editKey.isValid() ? qint32(editKey.toString().toLongLong()) : 0;
    return acceptOrShow(saveCodeRow(list_, mDescr->text(), id), this, mDescr);
}

}  // namespace bahi
