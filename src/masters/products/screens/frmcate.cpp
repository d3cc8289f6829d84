/*
 * The category screen has one name field that serves both as the entry field and as the filter of
 * the list. Each change to its text refills the list with the categories whose names start with
 * that text. Picking a row by click, Enter or list keys loads it for editing, and Insert saves a
 * new or an edited category. Del in the list runs DeleteRow through ListMaster's row delete, which
 * checks first whether a product names the category.
 */
#include "masters/products/screens/frmcate.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productrecords.h"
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

// Registers the screen under the name "frmCate" in the screen registry.
BAHI_REGISTER_SCREEN("frmCate", bahi::frmCate)

namespace bahi {

namespace {
// Column 2 holds the category key; column 0 is an empty, zero-width column.
constexpr int kKeyColumn = 2;
}  // namespace

frmCate::frmCate(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmCate"));
    useSetupLook(this);

    munit = makeWidget<QLineEdit>(this, "munit");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Insert"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("E&xit"));
    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Category :"), this));
    entry->addWidget(munit, 1);
    entry->addWidget(btnok);
    entry->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("CATEGORY "), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(FlexRaw, 1);
    resize(pixels(6000) + 40, pixels(6000));

    setListParts(munit, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(kKeyColumn);
    setPickTriggers(PickOnClick | PickOnEnter);
    setPickOnListKeys(true);
    setListDeleteAction([this] { DeleteRow(); });
    // The existence test, the delete and the in-use test each act on the open data file. A refusal
    // shows kCategoryInUse under "Warning" with the critical icon.
    setRowDelete([](qint32 id) { return loadNumberedCategory(dataFile(), id).has_value(); },
                 onDataFile(deleteNumberedCategory), onDataFile(categoryInUse),
                 Refusal{QString::fromLatin1(kCategoryInUse), nullptr, QStringLiteral("Warning"), MsgIcon::Critical});
    noAutoDefaultUnder(this);

    upperCaseAsTyped(munit);
    selectAllOnFocus(munit);
    useFocusBackColor(munit);

    auto* chain = new FieldChain(this, {munit});
    chain->setEnterTarget(munit, btnok);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Both typing and Editshow's setText refill the list through showDetails, narrowing it to the
    // names that begin with the field's text.
    connect(munit, &QLineEdit::textChanged, this, [this] { runReportingErrors(this, [this] { showDetails(); }); });

    // The columns are laid out before showDetails fills the first list, which is unfiltered
    // because the field is still empty.
    runReportingErrors(this, [this] {
        OpenDataFile();
        setAddMode();
        fillgrid();
        showDetails();
    });
    munit->setFocus(Qt::OtherFocusReason);
}

void frmCate::fillgrid() {
    // Signals from the grid are blocked while its columns are reset.
    const QSignalBlocker block(FlexRaw);
    setGridColumns(
        FlexRaw,
        {{QString(), 0}, {QStringLiteral("Sr.No."), 700}, {QString(), 0}, {QStringLiteral("Unit Name"), 4500}});
}

void frmCate::showDetails() {
    refillGrid(FlexRaw, numberedCategoriesByPrefix(dataFile(), munit->text()), [](const NamedRow& r, int serial) {
        // The columns are: empty, serial number, key, name. The name is shown with one leading
        // space.
        return QStringList{QString(), QString::number(serial), QString::number(r.key), u' ' + r.name};
    });
    showEditedRow(3);
}

bool frmCate::Editshow(const QVariant& id) {
    const auto row = loadNumberedCategory(dataFile(), rowNumber(id));
    if (!row) return false;
    setEditMode(QString::number(row->key));  // the narrowed list keeps this category current
    munit->setText(row->name);
    return true;
}

void frmCate::reset_form() { munit->clear(); }

bool frmCate::saveEntry(const QVariant& editKey) {
    // An invalid edit key means add mode, so 0 is passed and a new category is inserted.
    return acceptOrShow(saveNumberedCategory(dataFile(), munit->text(), editKey.isValid() ? rowNumber(editKey) : 0),
                        this, munit);
}

void frmCate::DeleteRow() {
    runReportingErrors(this, [this] {
        // When there are no categories at all, nothing is deleted; only the field is cleared and
        // add mode is set.
        if (!allNumberedCategories(dataFile()).isEmpty()) {
            // The category just loaded by the key (the list has narrowed to its name meanwhile).
            const QVariant key = isEditing() ? editKey() : shownKey();
            // The in-use check comes before the question, so a category that a product names is
            // refused without asking.
            const DeleteOutcome outcome = deleteRow(key, DeleteQuestion{}, InUseCheck::BeforeQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // field, list and mode stay
            // On NoRow the list is refilled from the data file.
            if (outcome == DeleteOutcome::NoRow) showDetails();
        }
        munit->clear();
        setAddMode();
    });
}

}  // namespace bahi
