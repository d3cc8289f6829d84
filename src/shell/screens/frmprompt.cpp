#include "shell/screens/frmprompt.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace bahi {

frmPrompt::frmPrompt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrompt"));
    setFont(QFont(QStringLiteral("Verdana"), 9));
    resize(360, 300);

    txtPrompt = makeWidget<QLineEdit>(this, "txtPrompt");
    LstDATA = makeWidget<QListWidget>(this, "LstDATA");
    LstDATA->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPrompt);
    layout->addWidget(LstDATA);

    // Enter in the box or the list hands back the selected row; the prompt sees Esc before its
    // fields and closes on it; an arrow in the box goes to the list's first row.
    auto* chain = new FieldChain(this, {txtPrompt, LstDATA});
    for (QWidget* field : chain->fields()) chain->setEnterAction(field, [this] { choose(); });
    closeOnEsc(*this);
    onKey(txtPrompt, Qt::Key_Up, [this] { enterList(); });
    onKey(txtPrompt, Qt::Key_Down, [this] { enterList(); });
    caretToEndOnFocus(txtPrompt);
    upperCaseAsTyped(txtPrompt);
    connect(txtPrompt, &QLineEdit::textChanged, this, &frmPrompt::txtPrompt_Change);

    // The prompt reads the data file of the run, opened afresh, as every screen does on load.
    OpenCompInfo();
    OpenDataFile();
}

void frmPrompt::fillData(const QString& tableName, const QString& displayField, const QString& idField,
                         const QString& secondField, const QString& title) {
    LstDATA->clear();
    items_.clear();
    table_ = tableName;
    displayField_ = displayField;
    idField_ = idField;
    secondField_ = secondField;
    title_ = title;
    setWindowTitle(title.trimmed().toUpper());

    SearchText = cleanFindText(SearchText);
    items_ = promptItems(dataFile(), acceptedPromptSource(tableName, displayField, idField, secondField), SearchText);
    for (const PromptItem& row : items_) addKeyedItem(LstDATA, row.text, row.key);
    if (const int match = firstMatch(items_, SearchText); match >= 0) LstDATA->setCurrentRow(match);

    // Writing the cleaned text back runs the change handler once when it differs.
    txtPrompt->setText(SearchText.trimmed());
}

void frmPrompt::txtPrompt_Change() {
    if (table_.isEmpty()) return;  // nothing to search before fillData
    SearchText = txtPrompt->text();
    try {
        fillData(table_, displayField_, idField_, secondField_, title_);
    } catch (const DbError& error) {
        // The names were accepted by the caller's fillData; only the engine can fail here,
        // inside a key press, where nothing above would catch it.
        msgBox(error.message(), MsgButtons::Ok, MsgIcon::Critical, {}, this);
        return;
    }

    const QString text = txtPrompt->text();
    bool found = false;
    if (!text.trimmed().isEmpty()) {
        LstDATA->clearSelection();
        if (const int match = firstMatch(items_, text); match >= 0) {
            LstDATA->setCurrentRow(match);
            found = true;
        }
    }
    if (LstDATA->count() > 0) LstDATA->setCurrentRow(0);
    if (found)
        colourFindBox(true);
    else if (!text.trimmed().isEmpty())
        colourFindBox(false);
}

void frmPrompt::colourFindBox(bool found) {
    QPalette palette = txtPrompt->palette();
    palette.setColor(QPalette::Base, found ? QColor(255, 255, 255) : QColor(255, 0, 0));
    palette.setColor(QPalette::Text, found ? QColor(0, 0, 0) : QColor(255, 255, 255));
    txtPrompt->setPalette(palette);
}

void frmPrompt::choose() {
    QListWidgetItem* item = LstDATA->currentItem();
    PromptChoice = item && item->isSelected() ? int(chosenKey(LstDATA).value_or(0)) : 0;
    accept();
}

void frmPrompt::enterList() {
    if (LstDATA->count() == 0) return;
    LstDATA->setCurrentRow(0);
    LstDATA->setFocus();
}

void frmPrompt::keyPressEvent(QKeyEvent* event) {
    // A key that reached the prompt itself (no field took it): Enter as in the fields.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(); return;
    default: QDialog::keyPressEvent(event);
    }
}

}  // namespace bahi
