#include "masters/products/screens/frmcategory.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/smallmasters.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmcategory", bahi::frmcategory)

namespace bahi {

namespace {

constexpr int kKeyColumn = 2;
constexpr int kMainColumn = 3;

qint32 keyOf(const QVariant& key) { return qint32(key.toString().toLongLong()); }

void fillRows(QTableWidget* grid, const QList<SubCategoryRow>& rows) {
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(grid, i, 0, QString::number(i + 1));
        setGridText(grid, i, 1, rows.at(i).Descr);
        setGridText(grid, i, kKeyColumn, QString::number(rows.at(i).Id));
        setGridText(grid, i, kMainColumn, rows.at(i).mainCate);
    }
}

}  // namespace

frmcategory::frmcategory(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmcategory"));
    useSetupLook(this);

    cbostate = new QComboBox(this);
    cbostate->setObjectName(QStringLiteral("cbostate"));
    cbostate->setMinimumWidth(200);
    cmddist = new QPushButton(QStringLiteral("......"), this);
    cmddist->setObjectName(QStringLiteral("cmddist"));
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
    entry->addWidget(new QLabel(QStringLiteral("Main : "), this), 0, 0);
    entry->addWidget(cbostate, 0, 1);
    entry->addWidget(cmddist, 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Description : "), this), 1, 0);
    entry->addWidget(mDescr, 1, 1, 1, 2);
    entry->addWidget(btnok, 2, 1);
    entry->addWidget(Btnexit, 2, 2);
    entry->addWidget(new QLabel(QStringLiteral("Find :"), this), 3, 0);
    entry->addWidget(txtFindDistt, 3, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("Sub Category  Master"), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Delete Call Vendor"), this));
    resize(9400 / 15 + 40, 7000 / 15);

    setListParts(mDescr, FlexRaw, btnok, QStringLiteral("&Add"), QStringLiteral("&Save"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnRowChange);
    setListEscReturnsToEntry(true);
    noAutoDefaultUnder(this);
    cbostate->installEventFilter(this);

    upperCaseAsTyped(mDescr);
    upperCaseAsTyped(txtFindDistt);
    useFocusBackColor({mDescr, btnok, Btnexit});

    auto* chain = new FieldChain(this, {mDescr});
    chain->setEnterTarget(mDescr, btnok);
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmddist, &QPushButton::clicked, this, [this] { openMainCategories(); });
    connect(cbostate, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { showdetail(); }); });

    find_ = new FindBox(txtFindDistt, [this](const QString&) {
        runReportingErrors(this,
                           [this] { fillRows(FlexRaw, subCategoriesByPrefix(cleanFindText(txtFindDistt->text()))); });
    });

    runReportingErrors(this, [this] {
        OpenDataFile();
        mDescr->clear();
        setAddMode();
        fillMainCate();
        fillgrid();
        showDetails();
    });
    mDescr->setFocus(Qt::OtherFocusReason);
}

void frmcategory::fillMainCate() {
    ListEntries entries;
    for (const NamedRow& r : mainCategories()) entries.append({r.name, r.key});
    fillCombo(*cbostate, entries);
}

void frmcategory::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(
        FlexRaw,
        {{QString(), 800}, {QStringLiteral("Name"), 4000}, {QString(), 0}, {QStringLiteral("Main Cate"), 4000}});
}

void frmcategory::showDetails() { fillRows(FlexRaw, allSubCategories()); }

void frmcategory::showdetail() {
    const auto main = chosenKey(cbostate);
    if (!main) return;
    FlexRaw->setColumnHidden(kMainColumn, true);
    QList<SubCategoryRow> rows = subCategoriesOf(*main);
    for (SubCategoryRow& r : rows) r.mainCate.clear();
    fillRows(FlexRaw, rows);
}

bool frmcategory::Editshow(const QVariant& id) {
    const auto row = loadSubCategory(keyOf(id));
    if (!row) return false;
    mDescr->setText(row->Descr);
    return true;
}

bool frmcategory::saveEntry(const QVariant& editKey) {
    const auto result = saveSubCategory(mDescr->text(), chosenKey(cbostate), editKey.isValid() ? keyOf(editKey) : 0);
    return acceptOrShow(result, this,
                        result.focus == SubCategoryField::Main ? static_cast<QWidget*>(cbostate) : mDescr);
}

void frmcategory::okClicked() {
    if (!saveEntry(editKey())) return;
    setAddMode();
    mDescr->clear();
    showdetail();
    mDescr->setFocus(Qt::OtherFocusReason);
}

void frmcategory::openMainCategories() {
    // The button names no list: the master keeps the one MasterTable names, or opens nothing.
    openScreen(QStringLiteral("frmMaincategory"), this);
    runReportingErrors(this, [this] { fillMainCate(); });
}

bool frmcategory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbostate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runReportingErrors(this, [this] { showdetail(); });
            if (cbostate->currentIndex() >= 0) mDescr->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return ListMaster::eventFilter(watched, event);
}

}  // namespace bahi
