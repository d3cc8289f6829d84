/*
 * Runs the product-company master: a name and an alias are entered above a list of every company.
 * The constructor builds the widgets and hands the name field, the list and the Add button to
 * ListMaster, with the company number in column 0 as the key. It also registers the row-delete
 * rules, then opens the data file, sets the columns, fills the list and enters add mode. Editshow
 * fills both fields from the company a key names. saveEntry writes the fields back through
 * saveProductCompany, and Del in the list runs deleteCurrentRow.
 */
#include "masters/products/screens/frmcompinstall.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productcompanies.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/masterhelpers.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmCompInstall", bahi::frmCompInstall)

namespace bahi {

frmCompInstall::frmCompInstall(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmCompInstall"));
    setWindowTitle(QStringLiteral("INSTALL COMPANY"));
    useSetupLook(this);

    mcompname = makeWidget<QLineEdit>(this, "mcompname");
    malias = makeWidget<QLineEdit>(this, "malias");
    // The alias field takes at most kCompanyAliasLength characters as typed.
    malias->setMaxLength(kCompanyAliasLength);
    cmdinsert = makeWidget<QPushButton>(this, "cmdinsert", QStringLiteral("&Add"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("E&xit"));
    flexcomp = makeWidget<QTableWidget>(this, "flexcomp");

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("COMPANY NAME"), this), 0, 0);
    entry->addWidget(mcompname, 0, 1, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("ALIAS"), this), 1, 0);
    entry->addWidget(malias, 1, 1);
    entry->addWidget(cmdinsert, 2, 1);
    entry->addWidget(cmdExit, 2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("INSTALL COMPANY"), this), 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(flexcomp, 1);
    resize(pixels(7400) + 40, pixels(6600));

    setListParts(mcompname, flexcomp, cmdinsert, QStringLiteral("&Add"), QStringLiteral("&Add"));
    // Column 0 is the zero-width column where showDetails puts each CompNo, so the key of a row is
    // its company number.
    setKeyColumn(0);
    setPickTriggers(PickOnClick | PickOnRowChange | PickOnEnter);
    setListEscReturnsToEntry(true);
    setListDeleteAction([this] { deleteCurrentRow(); });
    // The row-delete rules: a number counts as a company while loadProductCompany finds it,
    // deleteProductCompany removes it, and productCompanyInUse decides the refusal, which shows
    // kCompanyInUse with a critical icon under "Warning ....".
    setRowDelete(
        [](qint32 no) { return loadProductCompany(dataFile(), no).has_value(); }, onDataFile(deleteProductCompany),
        onDataFile(productCompanyInUse),
        Refusal{QString::fromLatin1(kCompanyInUse), nullptr, QStringLiteral("Warning ...."), MsgIcon::Critical});
    noAutoDefaultUnder(this);

    upperCaseAsTyped(mcompname);
    upperCaseAsTyped(malias);
    selectAllOnFocus(mcompname);
    selectAllOnFocus(malias);
    useFocusBackColor({mcompname, malias});

    auto* chain = new FieldChain(this, {mcompname, malias});
    // Enter leaves the name only when it holds more than blanks. From the alias, Enter goes
    // straight to the Add button.
    chain->setEnterCheck(mcompname, [this] { return !mcompname->text().trimmed().isEmpty(); });
    chain->setEnterTarget(malias, cmdinsert);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Esc on either button closes the screen.
    for (QPushButton* b : {cmdinsert, cmdExit}) onKey(b, Qt::Key_Escape, [this] { reject(); });

    // The data file is opened first because showDetails reads dataFile(). Any error in these steps
    // is reported by runReportingErrors.
    runReportingErrors(this, [this] {
        OpenDataFile();
        mcompname->clear();
        fillgrid();
        showDetails();
        setAddMode();
    });
    mcompname->setFocus(Qt::OtherFocusReason);
}

void frmCompInstall::fillgrid() {
    // The blocker keeps flexcomp from emitting signals while its columns are rebuilt.
    const QSignalBlocker block(flexcomp);
    // Five columns: the zero-width first holds the company number (the key), and "Discount " is
    // also zero-width, so it is carried but not seen.
    setGridColumns(flexcomp,
                   {{QString(), 0},
                    {QStringLiteral("Sr No."), 1000},
                    {QStringLiteral("Company Name"), 3500},
                    {QStringLiteral("Company Alias "), 2500},
                    {QStringLiteral("Discount "), 0}});
}

void frmCompInstall::showDetails() {
    // Cells go in column order: number, the serial refillGrid passes, name, alias, discount.
    refillGrid(flexcomp, allProductCompanies(dataFile()), [](const ProductCompanyRow& c, int serial) {
        return QStringList{QString::number(c.CompNo), QString::number(serial), c.CompName, c.CompAlias, c.CompDis};
    });
}

bool frmCompInstall::Editshow(const QVariant& no) {
    const auto company = loadProductCompany(dataFile(), rowNumber(no));
    // When no company has the key's number, false is returned and both fields keep their text.
    if (!company) return false;
    mcompname->setText(company->CompName);
    malias->setText(company->CompAlias);
    return true;
}

void frmCompInstall::reset_form() {
    mcompname->clear();
    malias->clear();
}

bool frmCompInstall::saveEntry(const QVariant& editKey) {
    // A valid edit key passes its row number, so that company is changed. An invalid key (adding)
    // passes 0.
    const auto result =
        saveProductCompany(dataFile(), mcompname->text(), malias->text(), editKey.isValid() ? rowNumber(editKey) : 0);
    // A failing field is tied to its widget: Name to mcompname, Alias to malias. Any other field
    // has no widget here.
    return acceptOrShow(result, this, {{CompanyField::Name, mcompname}, {CompanyField::Alias, malias}});
}

void frmCompInstall::deleteCurrentRow() {
    runReportingErrors(this, [this] {
        // With no key shown nothing is deleted, but the form is still emptied and add mode set
        // below.
        const QVariant key = shownKey();
        if (key.isValid()) {
            const DeleteOutcome outcome =
                deleteRow(key, DeleteQuestion{QString(), MsgIcon::Warning, true}, InUseCheck::BeforeQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // fields, list and mode stay
        }
        // Every outcome but InUse (deleted, declined, no such row) ends with empty fields in add
        // mode.
        reset_form();
        setAddMode();
    });
}

}  // namespace bahi
