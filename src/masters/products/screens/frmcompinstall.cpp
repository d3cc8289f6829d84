#include "masters/products/screens/frmcompinstall.h"

#include "common/databasefiles.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "masters/products/productcompanies.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/masterhelpers.h"
#include "shell/screens/screenregistry.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmCompInstall", bahi::frmCompInstall)

namespace bahi {

namespace {
qint32 keyOf(const QVariant& key) { return qint32(key.toString().toLongLong()); }
}  // namespace

frmCompInstall::frmCompInstall(QWidget* parent) : ListMaster(parent) {
    setObjectName(QStringLiteral("frmCompInstall"));
    setWindowTitle(QStringLiteral("INSTALL COMPANY"));
    useSetupLook(this);

    mcompname = new QLineEdit(this);
    mcompname->setObjectName(QStringLiteral("mcompname"));
    malias = new QLineEdit(this);
    malias->setObjectName(QStringLiteral("malias"));
    malias->setMaxLength(kCompanyAliasLength);
    cmdinsert = new QPushButton(QStringLiteral("&Add"), this);
    cmdinsert->setObjectName(QStringLiteral("cmdinsert"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    flexcomp = new QTableWidget(this);
    flexcomp->setObjectName(QStringLiteral("flexcomp"));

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
    resize(7400 / 15 + 40, 6600 / 15);

    setListParts(mcompname, flexcomp, cmdinsert, QStringLiteral("&Add"), QStringLiteral("&Add"));
    setKeyColumn(0);
    setPickTriggers(PickOnClick | PickOnRowChange | PickOnEnter);
    setListEscReturnsToEntry(true);
    noAutoDefaultUnder(this);

    upperCaseAsTyped(mcompname);
    upperCaseAsTyped(malias);
    selectAllOnFocus(mcompname);
    selectAllOnFocus(malias);
    useFocusBackColor({mcompname, malias});

    auto* chain = new FieldChain(this, {mcompname, malias});
    chain->setEnterCheck(mcompname, [this] { return !mcompname->text().trimmed().isEmpty(); });
    chain->setEnterTarget(malias, cmdinsert);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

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
    const QSignalBlocker block(flexcomp);
    setGridColumns(flexcomp,
                   {{QString(), 0},
                    {QStringLiteral("Sr No."), 1000},
                    {QStringLiteral("Company Name"), 3500},
                    {QStringLiteral("Company Alias "), 2500},
                    {QStringLiteral("Discount "), 0}});
}

void frmCompInstall::showDetails() {
    const QList<ProductCompanyRow> rows = allProductCompanies();
    const QSignalBlocker block(flexcomp);
    flexcomp->setRowCount(0);
    flexcomp->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ProductCompanyRow& c = rows.at(i);
        setGridText(flexcomp, i, 0, QString::number(c.CompNo));
        setGridText(flexcomp, i, 1, QString::number(i + 1));
        setGridText(flexcomp, i, 2, c.CompName);
        setGridText(flexcomp, i, 3, c.CompAlias);
        setGridText(flexcomp, i, 4, c.CompDis);
    }
}

bool frmCompInstall::Editshow(const QVariant& no) {
    const auto company = loadProductCompany(keyOf(no));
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
    const auto result = saveProductCompany(mcompname->text(), malias->text(), editKey.isValid() ? keyOf(editKey) : 0);
    return acceptOrShow(result, this, result.focus == CompanyField::Alias ? malias : mcompname);
}

bool frmCompInstall::rowExists(const QVariant& key) {
    return key.isValid() && loadProductCompany(keyOf(key)).has_value();
}

std::optional<ListMaster::Refusal> frmCompInstall::inUseRefusal(const QVariant& key) {
    if (!productCompanyInUse(keyOf(key))) return std::nullopt;
    return Refusal{QString::fromLatin1(kCompanyInUse), nullptr, QStringLiteral("Warning ...."), MsgIcon::Critical};
}

bool frmCompInstall::deleteEntry(const QVariant& key) { return acceptOrShow(deleteProductCompany(keyOf(key)), this); }

void frmCompInstall::deleteCurrentRow() {
    runReportingErrors(this, [this] {
        const QVariant key = keyOfRow(flexcomp->currentRow());
        if (key.isValid()) {
            const DeleteOutcome outcome =
                deleteRow(key, DeleteQuestion{QString(), MsgIcon::Warning, true}, InUseCheck::BeforeQuestion);
            if (outcome == DeleteOutcome::InUse) return;  // fields, list and mode stay
        }
        reset_form();
        setAddMode();
    });
}

bool frmCompInstall::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexcomp && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteCurrentRow();
        return true;
    }
    return ListMaster::eventFilter(watched, event);
}

}  // namespace bahi
