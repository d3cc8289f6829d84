/*
 * Runs the product master for one company at a time. Choosing a company in cmbcomp lists its
 * products; the find box narrows that list by the cleaned text, but only once it has taken the
 * focus. entryOf gathers the entry frame into a ProductEntry. checkEntry tests it with
 * checkProduct, saveEntry hands it to saveProduct, and fieldWidgets maps a failing ProductField
 * back to its widget. Changing the rate-type combo also sets RateBasis, which is not a member, and
 * createUnit refills the units after the unit screen closes.
 */
#include "masters/products/screens/frmprodmast.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "masters/products/productmaster.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/frmunitinstall.h"
#include "masters/products/screens/masterhelpers.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmProdmast", bahi::frmProdmast)

namespace bahi {

namespace {

const QString kFindHint = QStringLiteral("FIND PRODUCT");

// Cells go in column order. The product id goes first into the zero-width key column 0, followed
// by the serial and the shown values.
void fillListRows(QTableWidget* grid, const QList<ProductListRow>& rows) {
    refillGrid(grid, rows, [](const ProductListRow& p, int serial) {
        return QStringList{QString::number(p.Prodid),
                           QString::number(serial),
                           p.ProductName,
                           p.category,
                           p.tax,
                           p.unit,
                           p.purrate,
                           p.salerate,
                           p.wt,
                           p.opqty};
    });
}

}  // namespace

frmProdmast::frmProdmast(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmProdmast"));
    setWindowTitle(QStringLiteral("PRODUCT INSTALLATION"));
    useSetupLook(this);

    // Each combo is made at least 160 pixels wide.
    auto combo = [this](const char* name) {
        auto* c = makeComboBox(this, name);
        c->setMinimumWidth(160);
        return c;
    };
    cmbcomp = combo("cmbcomp");
    txtProdname = makeWidget<QLineEdit>(this, "txtProdname");
    CboUnit = combo("CboUnit");
    cmdCreateUnit = makeWidget<QPushButton>(this, "cmdCreateUnit", QStringLiteral("..."));
    CboCategory = combo("CboCategory");
    comtax = combo("comtax");
    txtpurrate = makeWidget<QLineEdit>(this, "txtpurrate");
    txtsalerate = makeWidget<QLineEdit>(this, "txtsalerate");
    txtopqty = makeWidget<QLineEdit>(this, "txtopqty");
    txtPacking = makeWidget<QLineEdit>(this, "txtPacking");
    txtwt = makeWidget<QLineEdit>(this, "txtwt");
    for (QLineEdit* rate : {txtpurrate, txtsalerate}) rate->setMinimumWidth(120);
    cboRateType = combo("cboRateType");
    // Index 0 is Quantity and index 1 is Weight. The index-changed handler and Editshow rely on
    // this order.
    cboRateType->addItem(QStringLiteral("Quantity"), kRateOnQuantity);
    cboRateType->addItem(QStringLiteral("Weight"), kRateOnWeight);
    cmdok = makeWidget<QPushButton>(this, "cmdok", QStringLiteral("&Insert"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("E&xit"));
    txtFind = makeWidget<QLineEdit>(this, "txtFind");
    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    // Heading and company on top; the entry frame; the find box and the list.
    auto* top = new QHBoxLayout;
    top->addWidget(headingLabel(QStringLiteral("PRODUCT INSTALLATION"), this));
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Company:"), this));
    top->addWidget(cmbcomp);

    framedit = makeWidget<QFrame>(this, "framedit");
    framedit->setFrameShape(QFrame::StyledPanel);
    // The frame must fill its own background for the grey Window colour of its palette to be
    // painted.
    framedit->setAutoFillBackground(true);
    QPalette pal = framedit->palette();
    pal.setColor(QPalette::Window, kButtonGrey);
    framedit->setPalette(pal);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Name :"), framedit), 0, 0);
    fields->addWidget(txtProdname, 0, 1, 1, 3);
    fields->addWidget(CboUnit, 0, 4);
    fields->addWidget(cmdCreateUnit, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("Cate :"), framedit), 1, 0);
    fields->addWidget(CboCategory, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pur. Rate :"), framedit), 1, 2);
    fields->addWidget(txtpurrate, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Tax  :"), framedit), 2, 0);
    fields->addWidget(comtax, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Sale Rate :"), framedit), 2, 2);
    fields->addWidget(txtsalerate, 2, 3);
    auto* opening = new QGroupBox(QStringLiteral("Opening Stock"), framedit);
    auto* openingLayout = new QGridLayout(opening);
    openingLayout->addWidget(new QLabel(QStringLiteral("Qty :"), opening), 0, 0);
    openingLayout->addWidget(txtopqty, 0, 1);
    openingLayout->addWidget(new QLabel(QStringLiteral("Packing :"), opening), 1, 0);
    openingLayout->addWidget(txtPacking, 1, 1);
    openingLayout->addWidget(new QLabel(QStringLiteral("Weight :"), opening), 2, 0);
    openingLayout->addWidget(txtwt, 2, 1);
    auto* calcOn = new QGroupBox(QStringLiteral("Calculation On"), framedit);
    (new QVBoxLayout(calcOn))->addWidget(cboRateType);
    auto* side = new QVBoxLayout;
    side->addWidget(opening);
    side->addWidget(calcOn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdExit);
    side->addLayout(buttons);
    auto* frameLayout = new QHBoxLayout(framedit);
    frameLayout->addLayout(fields, 1);
    frameLayout->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(framedit);
    layout->addWidget(txtFind);
    layout->addWidget(FlexRaw, 1);
    resize(pixels(11500) + 60, pixels(8400));

    setListParts(txtProdname, FlexRaw, cmdok, QStringLiteral("&Insert"), QStringLiteral("&Insert"));
    setKeyColumn(0);
    setPickTriggers(PickOnClick | PickOnRowChange | PickOnEnter);
    // The row-delete rules: an id counts as a product while loadProduct finds it, deleteProduct
    // removes it, and productInUse decides the refusal, which shows kProductInUse with a critical
    // icon.
    setRowDelete(
        [](qint32 id) { return loadProduct(dataFile(), id).has_value(); }, onDataFile(deleteProduct),
        onDataFile(productInUse),
        Refusal{QString::fromLatin1(kProductInUse), nullptr, QStringLiteral("Warning ..."), MsgIcon::Critical});
    noAutoDefaultUnder(this);
    onFocusEntered(txtFind, [this](Qt::FocusReason) {
        // Each time it takes the focus the find box is emptied, which lists the whole company.
        findTouched_ = true;
        // Clearing an empty box changes no text, so refresh is called to relist in that case. From
        // now on findTouched_ lets the find callback act.
        const bool wasEmpty = txtFind->text().isEmpty();
        txtFind->clear();
        if (wasEmpty) find_->refresh();
    });
    // Esc in the find box or the list goes back to the company; Down in the find box to the list.
    auto focusCompany = [this] { cmbcomp->setFocus(Qt::OtherFocusReason); };
    onKey(txtFind, Qt::Key_Escape, focusCompany);
    onKey(txtFind, Qt::Key_Down, [this] { FlexRaw->setFocus(Qt::OtherFocusReason); });
    onKey(FlexRaw, Qt::Key_Escape, focusCompany);
    setListDeleteAction([this] { DeleteRow(); });
    pressOnEnter(cmdExit);

    upperCaseAsTyped(txtProdname);
    for (QLineEdit* e : {txtProdname, txtpurrate, txtsalerate, txtopqty, txtPacking, txtwt}) selectAllOnFocus(e);
    useFocusBackColor(
        {cmbcomp, txtProdname, CboUnit, CboCategory, comtax, txtpurrate, txtsalerate, txtopqty, txtPacking, txtwt});
    setBackColor(cmdok, kButtonGrey);
    setBackColor(cmdExit, kButtonGrey);
    useFocusBackColor({cmdok, cmdExit}, kButtonGrey);

    chain_ = new FieldChain(this,
                            {cmbcomp, txtProdname, CboUnit, CboCategory, comtax, txtpurrate, txtsalerate, txtopqty,
                             txtPacking, txtwt, cboRateType});
    // Enter on the company needs a company chosen. On the name it needs a company and a name that
    // is not blank. On unit and category it needs something chosen.
    chain_->setEnterCheck(cmbcomp, [this] { return cmbcomp->currentIndex() >= 0; });
    chain_->setEnterCheck(txtProdname,
                          [this] { return cmbcomp->currentIndex() >= 0 && !txtProdname->text().trimmed().isEmpty(); });
    chain_->setEnterCheck(CboUnit, [this] { return CboUnit->currentIndex() >= 0; });
    chain_->setEnterCheck(CboCategory, [this] { return CboCategory->currentIndex() >= 0; });
    // From the rate type, Enter goes to Insert, and Esc there has no action.
    chain_->setEnterTarget(cboRateType, cmdok);
    chain_->setEscAction(cboRateType, {});
    // Tab goes on past the chain: Insert, Exit, the find box, the list, and last the "..." unit
    // button.
    QWidget::setTabOrder(cboRateType, cmdok);
    QWidget::setTabOrder(cmdok, cmdExit);
    QWidget::setTabOrder(cmdExit, txtFind);
    QWidget::setTabOrder(txtFind, FlexRaw);
    QWidget::setTabOrder(FlexRaw, cmdCreateUnit);

    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCreateUnit, &QPushButton::clicked, this, [this] { createUnit(); });
    // A cleared combo (index -1) leaves RateBasis as it was.
    connect(cboRateType, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index == 0)
            RateBasis = kRateOnQuantity;
        else if (index == 1)
            RateBasis = kRateOnWeight;
    });
    // Index -1, the combo with nothing chosen, lists nothing new.
    connect(cmbcomp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) runReportingErrors(this, [this] { showDetails(); });
    });

    // The hint is real text in the box. Until findTouched_ is set, the callback ignores it, so
    // "FIND PRODUCT" never filters the list.
    txtFind->setText(kFindHint);
    find_ = new FindBox(txtFind, [this](const QString&) {
        // Without a company, or before the box first takes the focus, the list is left alone.
        if (cmbcomp->currentIndex() < 0 || !findTouched_) return;
        runReportingErrors(this, [this] {
            fillListRows(FlexRaw, productListRows(dataFile(), *chosenKey(cmbcomp), cleanFindText(txtFind->text())));
        });
    });

    runReportingErrors(this, [this] {
        // The company information and the data file are opened before the combos are filled from
        // them. The company is chosen last, after the columns and the other combos are ready,
        // because a change of company lists its products.
        OpenCompInfo();
        OpenDataFile();
        fillgrid();
        fillCompanyCombo(*cmbcomp);
        fillTaxCombo(*comtax);
        fillUnitCombo(*CboUnit);
        fillCategoryCombo(*CboCategory);
        cboRateType->setCurrentIndex(0);
        RateBasis = kRateOnQuantity;
        setAddMode();
        if (cmbcomp->count() > 0) cmbcomp->setCurrentIndex(0);
    });
    cmbcomp->setFocus(Qt::OtherFocusReason);
}

void frmProdmast::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    setGridColumns(FlexRaw,
                   {{QString(), 0},
                    {QStringLiteral("Sr.No."), 600},
                    {QStringLiteral("Product Name"), 2800},
                    {QStringLiteral("Category "), 1500},
                    {QStringLiteral("Tax Type"), 1050},
                    {QStringLiteral("Unit"), 800},
                    {QStringLiteral("P.Rate "), 1350},
                    {QStringLiteral("S.Rate "), 1050},
                    {QStringLiteral("Weight"), 800},
                    {QStringLiteral("Qty"), 800}});
    // Resetting the columns also drops every row, so the list is empty until a company is listed.
    FlexRaw->setRowCount(0);
}

void frmProdmast::showDetails() {
    const auto company = chosenKey(cmbcomp);
    // With no company chosen, the list keeps whatever it shows.
    if (!company) return;
    fillListRows(FlexRaw, productListRows(dataFile(), *company));
}

bool frmProdmast::Editshow(const QVariant& id) {
    // The frame is enabled even when the product then fails to load, and in that case the fields
    // keep their text.
    framedit->setEnabled(true);
    const auto product = productEntryOf(dataFile(), rowNumber(id));
    if (!product) return false;
    txtProdname->setText(product->ProductName);
    txtpurrate->setText(product->purrate);
    txtsalerate->setText(product->salerate);
    txtwt->setText(product->wt);
    txtopqty->setText(product->opqty);
    txtPacking->setText(product->Packing);
    // Each combo is set to the entry whose key matches the stored id.
    selectByKey(comtax, *product->Taxtype);
    selectByKey(CboUnit, *product->UnitType);
    selectByKey(CboCategory, *product->Categoryid);
    // CalcOn 1 is "Quantity"; 2, Null and any other value "Weight".
    cboRateType->setCurrentIndex(*product->CalcOn == kRateOnQuantity ? 0 : 1);
    return true;
}

void frmProdmast::reset_form() {
    for (QLineEdit* e : {txtProdname, txtpurrate, txtsalerate, txtwt, txtopqty, txtPacking}) e->clear();
    // Only the text fields and the tax are cleared; the company, unit, category and rate type keep
    // their choice for the next product.
    comtax->setCurrentIndex(-1);
}

namespace {

// Each combo gives its chosen key, which may be empty when nothing is chosen. The text fields go
// in as typed.
ProductEntry entryOf(const frmProdmast& s) {
    ProductEntry e;
    e.ProductName = s.txtProdname->text();
    e.compid = chosenKey(s.cmbcomp);
    e.Taxtype = chosenKey(s.comtax);
    e.Categoryid = chosenKey(s.CboCategory);
    e.UnitType = chosenKey(s.CboUnit);
    e.CalcOn = chosenKey(s.cboRateType);
    e.purrate = s.txtpurrate->text();
    e.salerate = s.txtsalerate->text();
    e.wt = s.txtwt->text();
    e.opqty = s.txtopqty->text();
    e.Packing = s.txtPacking->text();
    return e;
}

}  // namespace

// Only these six fields map to widgets. The rates, weight, quantity and packing have none here.
FieldWidgets<ProductField> frmProdmast::fieldWidgets() const {
    return {{ProductField::Name, txtProdname}, {ProductField::Company, cmbcomp},
            {ProductField::Tax, comtax},       {ProductField::Category, CboCategory},
            {ProductField::Unit, CboUnit},     {ProductField::RateType, cboRateType}};
}

std::optional<ListMaster::Refusal> frmProdmast::checkEntry() {
    // None means the entry passes, so no refusal is given. Otherwise the refusal names
    // kProductInvalidEntry and the widget of the failing field.
    const ProductField field = checkProduct(entryOf(*this));
    if (field == ProductField::None) return std::nullopt;
    return Refusal{QString::fromLatin1(kProductInvalidEntry), fieldWidgets().widgetFor(field),
                   QStringLiteral("Warning !..."), MsgIcon::Critical};
}

bool frmProdmast::saveEntry(const QVariant& editKey) {
    // An invalid key (adding) passes 0. A valid one passes its row number, so that product is
    // changed.
    const auto result = saveProduct(dataFile(), entryOf(*this), editKey.isValid() ? rowNumber(editKey) : 0);
    return acceptOrShow(result, this, fieldWidgets());
}

void frmProdmast::DeleteRow() {
    runReportingErrors(this, [this] {
        // With no products at all, the code goes straight to add mode with cleared fields.
        if (!allProducts(dataFile()).isEmpty()) {
            const QVariant key = shownKey();
            // With no row shown, it returns at once and the form is not reset.
            if (!key.isValid()) return;
            // The in-use check comes before the question, so a product that is in use is refused
            // without a question.
            const DeleteOutcome outcome = deleteRow(
                key, DeleteQuestion{QStringLiteral("Warning..."), MsgIcon::Warning, false}, InUseCheck::BeforeQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // list, fields and mode stay
            // NoRow means the product was already gone, so the list is refreshed to drop it.
            if (outcome == DeleteOutcome::NoRow) showDetails();
        }
        // After a delete, a declined question or a missing row, the screen returns to add mode
        // with the name and tax cleared; the other fields keep their text.
        setAddMode();
        txtProdname->clear();
        comtax->setCurrentIndex(-1);
    });
}

void frmProdmast::createUnit() {
    // The unit screen runs modally on the stack. Only after it closes is CboUnit refilled, so
    // units added there can be chosen.
    frmUnitInstall units(this);
    showModal(units);
    runReportingErrors(this, [this] { fillUnitCombo(*CboUnit); });
}

}  // namespace bahi
