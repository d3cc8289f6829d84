/*
 * The sub-category screen, built on DescriptionMaster. A main-category combo and its "......"
 * button come before the shared description parts. The list starts with every sub-category and its
 * main category. Choosing a main category with Enter or from the combo narrows the list to that
 * main's sub-categories and hides the main column, and the find box narrows it by name prefix. A
 * save stores the description under the chosen main, then returns to add mode on the narrowed
 * list.
 */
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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmcategory", bahi::frmcategory)

namespace bahi {

namespace {

// Column 3 holds the main category's name; column 2 holds the hidden key.
constexpr int kMainColumn = 3;

// The columns are filled as serial number, description, key and main category name.
void fillRows(QTableWidget* grid, const QList<SubCategoryRow>& rows) {
    refillGrid(grid, rows, [](const SubCategoryRow& r, int serial) {
        return QStringList{QString::number(serial), r.Descr, QString::number(r.Id), r.mainCate};
    });
}

}  // namespace

frmcategory::frmcategory(QWidget* parent) : DescriptionMaster(parent) {
    setObjectName(QStringLiteral("frmcategory"));
    useSetupLook(this);

    // The combo and its button are made before buildDescriptionParts, so they come first in the
    // tab order.
    cbostate = makeComboBox(this, "cbostate");
    cbostate->setMinimumWidth(200);
    cmddist = makeWidget<QPushButton>(this, "cmddist", QStringLiteral("......"));
    // A firstRow of 1 leaves grid row 0 free for "Main : ".
    QGridLayout* entry = buildDescriptionParts(headingLabel(QStringLiteral("Sub Category  Master"), this), 1);
    addCaptioned(entry, 0, 0, QStringLiteral("Main : "), cbostate);
    entry->addWidget(cmddist, 0, 2);
    resize(pixels(9400) + 40, pixels(7000));

    setPickTriggers(PickOnClick | PickOnRowChange);
    // Enter in the main category shows its sub-categories and, with one chosen, goes on to the
    // description; Esc there closes the screen.
    auto* mainChain = new FieldChain(this, {cbostate});
    mainChain->setEnterAction(cbostate, [this] {
        runReportingErrors(this, [this] { showdetail(); });
        // Focus moves on only when an item is chosen, so Enter with no main chosen stays on the
        // combo.
        if (cbostate->currentIndex() >= 0) mDescr->setFocus(Qt::OtherFocusReason);
    });
    useFocusBackColor({mDescr, btnok, Btnexit});

    connect(cmddist, &QPushButton::clicked, this, [this] { openMainCategories(); });
    connect(cbostate, &QComboBox::activated, this, [this] { runReportingErrors(this, [this] { showdetail(); }); });
    // The FindBox argument is ignored; the field is read directly and passed through cleanFindText
    // before the prefix search.
    find_ = new FindBox(txtFindDistt, [this](const QString&) {
        runReportingErrors(this, [this] {
            fillRows(FlexRaw, subCategoriesByPrefix(dataFile(), cleanFindText(txtFindDistt->text())));
        });
    });

    loadDescriptions([this] {
        fillMainCate();
        fillgrid();
        showDetails();
    });
}

void frmcategory::fillMainCate() {
    ListEntries entries;
    // Each combo item shows the main category's name and carries its key.
    for (const NamedRow& r : mainCategories(dataFile())) entries.append({r.name, r.key});
    fillCombo(*cbostate, entries);
}

void frmcategory::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(
        FlexRaw,
        {{QString(), 800}, {QStringLiteral("Name"), 4000}, {QString(), 0}, {QStringLiteral("Main Cate"), 4000}});
}

void frmcategory::showDetails() { fillRows(FlexRaw, allSubCategories(dataFile())); }

void frmcategory::showdetail() {
    const auto main = chosenKey(cbostate);
    // With no main category chosen, the list is left as it is.
    if (!main) return;
    FlexRaw->setColumnHidden(kMainColumn, true);
    QList<SubCategoryRow> rows = subCategoriesOf(dataFile(), *main);
    // Every row here belongs to the chosen main, so its name is cleared and its column hidden.
    for (SubCategoryRow& r : rows) r.mainCate.clear();
    fillRows(FlexRaw, rows);
}

bool frmcategory::Editshow(const QVariant& id) {
    const auto row = loadSubCategory(dataFile(), rowNumber(id));
    if (!row) return false;
    mDescr->setText(row->Descr);
    return true;
}

bool frmcategory::saveEntry(const QVariant& editKey) {
    // The main key is passed exactly as chosen and may be empty. acceptOrShow is given the widget
    // for each kind of refusal: the description field for Descr, the combo for Main.
    const auto result =
        saveSubCategory(dataFile(), mDescr->text(), chosenKey(cbostate), editKey.isValid() ? rowNumber(editKey) : 0);
    return acceptOrShow(result, this, {{SubCategoryField::Descr, mDescr}, {SubCategoryField::Main, cbostate}});
}

void frmcategory::okClicked() {
    // On a refused save the form stays as typed.
    if (!saveEntry(editKey())) return;
    setAddMode();
    mDescr->clear();
    // The list is refilled for the chosen main category, not with every sub-category.
    showdetail();
    mDescr->setFocus(Qt::OtherFocusReason);
}

void frmcategory::openMainCategories() {
    // The button names no list: the master keeps the one MasterTable names, or opens nothing.
    openScreen(QStringLiteral("frmMaincategory"), this);
    // The combo is refilled after openScreen returns, so main categories added on that screen
    // appear here.
    runReportingErrors(this, [this] { fillMainCate(); });
}

}  // namespace bahi
