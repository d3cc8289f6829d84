/*
 * Builds the TAX SETUP screen on ListMaster, which runs the insert-or-modify cycle. This screen
 * supplies the pieces that cycle calls: the list layout, its rows, loading a picked class, the
 * check, the save and the clearing after a save. The hidden key column holds each row's TaxId, and
 * that key goes to Editshow when a row is clicked or becomes current. Both the screen's check and
 * the save use checkTaxClass, so the refusal seen before a save matches the one the save itself
 * would give.
 */
#include "masters/heads/screens/taxsetupscreen.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "masters/heads/taxclasses.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("TaxSetup", bahi::TaxSetupScreen)

namespace bahi {

namespace {

// The column carrying each row's TaxId, laid out with width 0 so it is not seen.
constexpr int kKeyColumn = 4;
// The outside-state column. It is laid out with width 0 and then shown again at the header's
// default width.
constexpr int kOutsideColumn = 7;

}  // namespace

TaxSetupScreen::TaxSetupScreen(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("TaxSetup"));
    setWindowTitle(QStringLiteral("TAX SETUP"));
    useSetupLook(this);

    auto* heading = new QLabel(QStringLiteral("TAX SETUP"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(12);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    mdesc = makeWidget<QLineEdit>(this, "mdesc");
    mtaxrate = makeWidget<QLineEdit>(this, "mtaxrate");
    auto combo = [this](const char* name) {
        auto* c = makeComboBox(this, name);
        c->setMinimumWidth(220);
        return c;
    };
    mpost = combo("mpost");
    cmbSale = combo("cmbSale");
    cmbPur = combo("cmbPur");
    cmdOutSide = combo("cmdOutSide");
    btnok = makeWidget<QPushButton>(this, "btnok", QStringLiteral("&Insert"));

    auto* fields = new QGridLayout;
    addCaptioned(fields, 0, 0, QStringLiteral("Description :"), mdesc);
    addCaptioned(fields, 1, 0, QStringLiteral("Tax % :"), mtaxrate);
    addCaptioned(fields, 2, 0, QStringLiteral("Tax Posting :"), mpost);
    addCaptioned(fields, 3, 0, QStringLiteral("Sale Posting :"), cmbSale);
    addCaptioned(fields, 4, 0, QStringLiteral("Pur Posting :"), cmbPur);
    addCaptioned(fields, 5, 0, QStringLiteral("Out Of State:"), cmdOutSide);
    fields->addWidget(btnok, 6, 1, Qt::AlignLeft);

    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");
    lblDelete = makeWidget<QLabel>(this, "lblDelete", QStringLiteral("To Delete Call Vendor "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(FlexRaw, 1);
    layout->addWidget(lblDelete);
    resize(pixels(11600) + 40, pixels(8000));

    // The OK button's caption switches between "&Insert" in add mode and "&Modify" in edit mode.
    setListParts(mdesc, FlexRaw, btnok, QStringLiteral("&Insert"), QStringLiteral("&Modify"));
    setKeyColumn(kKeyColumn);
    // Picking on row change as well as on click means moving through the list with the keys loads
    // each class into the fields.
    setPickTriggers(PickOnClick | PickOnRowChange);
    setListEscReturnsToEntry(true);  // Enter and Esc on the list both go back to the description
    noAutoDefaultUnder(this);

    upperCaseAsTyped(mdesc);
    selectAllOnFocus(mdesc);
    selectAllOnFocus(mtaxrate);
    useFocusBackColor({mdesc, mtaxrate, mpost});
    // The OK button is drawn grey but, once it has had the focus, turns white like the fields.
    setBackColor(btnok, kButtonGrey);
    useFocusBackColor(btnok, kWhite);

    auto* chain = new FieldChain(this, {mdesc, mtaxrate, mpost, cmbSale, cmbPur, cmdOutSide, btnok});
    // Enter stays on the description or the rate while it is blank. The three posting combos need
    // a chosen item before Enter moves on, while the outside combo lets Enter through unchosen.
    chain->setEnterCheck(mdesc, [this] { return !mdesc->text().trimmed().isEmpty(); });
    chain->setEnterCheck(mtaxrate, [this] { return !mtaxrate->text().trimmed().isEmpty(); });
    for (QComboBox* c : {mpost, cmbSale, cmbPur}) chain->setEnterCheck(c, [c] { return c->currentIndex() >= 0; });
    // Esc on the OK button goes back to the tax-posting combo rather than to the previous field.
    chain->setEscTarget(btnok, mpost);

    // Load: insert mode, the list laid out, the fields cleared, the combos and the list filled.
    runReportingErrors(this, [this] {
        OpenDataFile();
        // Add mode is set before the fields are filled, so the first OK inserts a new class.
        setAddMode();
        fillgrid();
        mdesc->clear();
        // The rate starts as "0" rather than empty, so Enter passes the rate check without typing.
        mtaxrate->setText(QStringLiteral("0"));
        mpost->setCurrentIndex(-1);
        fillpost();
        showDetails();
    });
    mdesc->setFocus(Qt::OtherFocusReason);
}

void TaxSetupScreen::fillgrid() {
    // Blocked so the layout change raises no row change, and so no pick.
    const QSignalBlocker block(FlexRaw);
    setGridColumns(FlexRaw,
                   {{QString(), 500},
                    {QStringLiteral("Description"), 2000},
                    {QStringLiteral("Rate"), 1000},
                    {QStringLiteral("Tax Posting"), 2000},
                    {QString(), 0},
                    {QStringLiteral("Sale Posting"), 2000},
                    {QStringLiteral("Purc.Posting"), 2000},
                    {QStringLiteral("Out Of State"), 0}});
    // The last column keeps the grid's own width.
    FlexRaw->setColumnHidden(kOutsideColumn, false);
    FlexRaw->setColumnWidth(kOutsideColumn, FlexRaw->horizontalHeader()->defaultSectionSize());
    FlexRaw->setRowCount(0);
}

void TaxSetupScreen::showDetails() {
    const QList<TaxClassRow> classes = allTaxClasses(dataFile());
    // Refilling the list picks no row.
    const QSignalBlocker block(FlexRaw);
    FlexRaw->setRowCount(0);
    FlexRaw->setRowCount(int(classes.size()));
    for (int i = 0; i < classes.size(); ++i) {
        const TaxClassRow& c = classes.at(i);
        // Column 0 is a running number (1 for the first row), not the TaxId.
        setGridText(FlexRaw, i, 0, QString::number(i + 1));
        setGridText(FlexRaw, i, 1, c.desc);
        setGridText(FlexRaw, i, 2, plainNumber(c.percent));
        // The code is passed to GetHeadNameStation exactly as stored, Null included.
        setGridText(FlexRaw, i, 3, GetHeadNameStation(dataFile(), c.taxPosting));
        setGridText(FlexRaw, i, kKeyColumn, QString::number(c.taxId));
        setGridText(FlexRaw, i, 5, GetHeadNameStation(dataFile(), c.salePosting));
        setGridText(FlexRaw, i, 6, GetHeadNameStation(dataFile(), c.purPosting));
        setGridText(FlexRaw, i, kOutsideColumn, outsideText(c.outside));
    }
}

void TaxSetupScreen::fillpost() {
    fillCombo(*mpost, taxPostingHeads(dataFile()));
    // YES carries kOutsideState (1) and NO carries kWithinState (2), so the item at index i has
    // the code i+1. Editshow relies on that order.
    fillCombo(*cmdOutSide, {{QStringLiteral("YES"), kOutsideState}, {QStringLiteral("NO"), kWithinState}});
    // Read once and used to fill both the purchase and the sale combo.
    const ListEntries trading = tradingPostingHeads(dataFile());
    fillCombo(*cmbPur, trading);
    fillCombo(*cmbSale, trading);
}

bool TaxSetupScreen::Editshow(const QVariant& TaxId) {
    bool ok = false;
    // The id arrives as the key column's text, so it is parsed. Text that is not a number loads
    // nothing and returns false.
    const int id = TaxId.toString().trimmed().toInt(&ok);
    if (!ok) return false;
    const auto c = readTaxClass(dataFile(), id);
    if (!c) return false;
    setEditMode(QString::number(c->taxId));  // OK now modifies this class; its caption reads "&Modify"
    mdesc->setText(c->desc);
    mtaxrate->setText(plainNumber(c->percent));
    // "YES" for 1, "NO" for 2; any other value (Null included) chooses neither.
    bool outsideOk = false;
    const qint64 outside = c->outside.isNull() ? 0 : c->outside.toLongLong(&outsideOk);
    // The index is the code minus 1. Outside 1 selects index 0 (YES) and 2 selects index 1 (NO). A
    // 3 is above count() (2), so it gives -1, and a parse failure also gives -1.
    cmdOutSide->setCurrentIndex(outsideOk && outside >= 1 && outside <= cmdOutSide->count() ? int(outside - 1) : -1);
    // A Null code is looked for as 0; with no item of that code the combo stays unchosen.
    selectByKey(mpost, c->taxPosting.toLongLong());
    selectByKey(cmbPur, c->purPosting.toLongLong());
    selectByKey(cmbSale, c->salePosting.toLongLong());
    return true;
}

void TaxSetupScreen::reset_form() {
    mdesc->clear();
    mtaxrate->clear();
    // The rate is emptied here, unlike the load, which puts "0" in it.
    for (QComboBox* c : {mpost, cmbPur, cmdOutSide, cmbSale}) c->setCurrentIndex(-1);
}

namespace {

// Reads the screen in field order. chosenKey turns an unchosen combo into nothing, which
// checkTaxClass then reports.
TaxClassEntry entryOf(const TaxSetupScreen& s) {
    return {s.mdesc->text(),      s.mtaxrate->text(),  chosenKey(s.mpost),
            chosenKey(s.cmbSale), chosenKey(s.cmbPur), chosenKey(s.cmdOutSide)};
}

}  // namespace

FieldWidgets<TaxField> TaxSetupScreen::fieldWidgets() const {
    return {{TaxField::Desc, mdesc},          {TaxField::Rate, mtaxrate},     {TaxField::TaxPosting, mpost},
            {TaxField::SalePosting, cmbSale}, {TaxField::PurPosting, cmbPur}, {TaxField::Outside, cmdOutSide}};
}

// Every failed check gives the same message and icon. Only the focused widget differs, being the
// widget of the first field that failed.
std::optional<ListMaster::Refusal> TaxSetupScreen::checkEntry() {
    const TaxField field = checkTaxClass(entryOf(*this));
    if (field == TaxField::None) return std::nullopt;
    return Refusal{QString::fromLatin1(kTaxInvalidEntry), fieldWidgets().widgetFor(field),
                   QString::fromLatin1(kTaxWarningTitle), MsgIcon::Critical};
}

bool TaxSetupScreen::saveEntry(const QVariant& editKey) {
    // An invalid edit key means insert, with taxId 0. Otherwise the key is the text setEditMode
    // was given, which is the TaxId.
    const int taxId = editKey.isValid() ? editKey.toString().toInt() : 0;
    // saveTaxClass runs the check again itself. acceptOrShow shows any refusal it returns.
    return acceptOrShow(saveTaxClass(dataFile(), entryOf(*this), taxId), this);
}

}  // namespace bahi
