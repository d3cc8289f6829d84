/*
 * Runs one DescriptionMaster screen for whichever code-and-description list MasterTable names. A
 * factory registered under "frmMaincategory" shows the reason from codeListRefusal and builds
 * nothing when there is one. Otherwise the constructor fixes list_ from MasterTable, and every
 * read and save passes list_. The list shows codeRows, or, when the find box calls back,
 * codeRowsByPrefix with the cleaned find text. Editshow and saveEntry use the key's row number,
 * and a save with 0 adds a row.
 */
#include "masters/products/screens/frmmaincategory.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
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

frmMaincategory::frmMaincategory(QWidget* parent) : DescriptionMaster(parent) {
    // This mention keeps registered from being reported unused. The registration itself runs when
    // the constant is initialised.
    Q_UNUSED(registered);
    // Category is only a fallback for a MasterTable that names no list, which the factory already
    // refuses.
    list_ = codeListNamed(MasterTable).value_or(CodeList::Category);
    setObjectName(QStringLiteral("frmMaincategory"));
    useSetupLook(this);

    lblTitle = headingLabel(codeListTitle(MasterTable), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    setWindowTitle(lblTitle->text());
    buildDescriptionParts(lblTitle, 0);
    resize(pixels(5400) + 60, pixels(6600));

    setPickTriggers(PickOnClick | PickOnRowChange | PickOnEnter);
    setFindBox(txtFindDistt);
    selectAllOnFocus(mDescr);
    useFocusBackColor(mDescr);
    setBackColor(btnok, kButtonGrey);
    setBackColor(Btnexit, kButtonGrey);
    useFocusBackColor({btnok, Btnexit}, kButtonGrey);

    // The callback ignores the text it is given and reads txtFindDistt itself, so the cleaned
    // current text is what filters.
    find_ = new FindBox(txtFindDistt, [this](const QString&) {
        runReportingErrors(
            this, [this] { fillRows(codeRowsByPrefix(dataFile(), list_, cleanFindText(txtFindDistt->text()))); });
    });

    loadDescriptions([this] {
        fillgrid();
        showDetails();
    });
}

void frmMaincategory::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    // There are four columns, but fillRows writes three cells: the serial, Descr, and then Id in
    // the third, zero-width column. The fourth column stays empty.
    setGridColumns(FlexRaw, {{QString(), 800}, {QStringLiteral("Name"), 4000}, {QString(), 0}, {QString(), 0}});
}

void frmMaincategory::fillRows(const QList<CodeRow>& rows) {
    refillGrid(FlexRaw, rows, [](const CodeRow& r, int serial) {
        return QStringList{QString::number(serial), r.Descr, QString::number(r.Id)};
    });
}

void frmMaincategory::showDetails() { fillRows(codeRows(dataFile(), list_)); }

bool frmMaincategory::Editshow(const QVariant& id) {
    const auto row = loadCodeRow(dataFile(), list_, rowNumber(id));
    // When no row in list_ has the key's number, the description keeps its text and the find box
    // is not cleared.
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
    // An invalid key means adding, so 0 is passed. Otherwise the key's row number is passed, so
    // that row is renamed.
    const qint32 id = editKey.isValid() ? rowNumber(editKey) : 0;
    return acceptOrShow(saveCodeRow(dataFile(), list_, mDescr->text(), id), this, mDescr);
}

}  // namespace bahi
