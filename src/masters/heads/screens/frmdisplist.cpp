/*
 * Lists the account groups whose names match the find box and opens the chosen group's heads. Each
 * edit of txtComp reruns search, which clears the list and adds every group from groupsByName with
 * its code as item data. Enter or Down moves to the first entry. Enter there, or a double click,
 * calls chooseSelected, which stores the code in SelectedId before FormAccounts is built.
 */
#include "masters/heads/screens/frmdisplist.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "common/screens/screenkit.h"
#include "masters/heads/groups.h"
#include "masters/heads/screens/formaccounts.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>

namespace bahi {

frmdisplist::frmdisplist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmdisplist"));
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Verdana")));
    Label2 = makeWidget<QLabel>(this, "Label2");
    txtComp = makeWidget<QLineEdit>(this, "txtComp");
    listComp = makeWidget<QListWidget>(this, "listComp");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(txtComp);
    layout->addWidget(listComp);
    setTabOrder(txtComp, listComp);
    resize(360, 420);

    upperCaseAsTyped(txtComp);
    // Enter in the find box goes to the list's first name, and in the list takes the name; Esc
    // closes the screen from either.
    auto* chain = new FieldChain(this, {txtComp, listComp});
    chain->setEnterAction(txtComp, [this] { enterList(); });
    chain->setEnterAction(listComp, [this] { chooseSelected(); });
    chain->setEscCloses(listComp);
    onKey(txtComp, Qt::Key_Down, [this] { enterList(); });
    // The FindBox is parented to nothing here; it is only reached through its callback.
    new FindBox(txtComp, [this](const QString&) { search(); });
    connect(listComp, &QListWidget::itemDoubleClicked, this, [this] { chooseSelected(); });

    // Load.
    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        search();
    });
    // The label is set after the load, whether or not the load reported an error.
    Label2->setText(QStringLiteral("Select Group"));
}

void frmdisplist::search() {
    // The list is cleared before the lookup, so a lookup that reports an error leaves an empty
    // list rather than the previous matches.
    listComp->clear();
    runReportingErrors(this, [this] {
        for (const GroupRecord& g : groupsByName(dataFile(), txtComp->text())) {
            addKeyedItem(listComp, g.name, g.code);
        }
    });
}

void frmdisplist::chooseSelected() {
    // Without a chosen group there is nothing to open.
    QListWidgetItem* item = listComp->currentItem();
    // An item can be current without being selected, so both checks are needed before a group
    // counts as chosen.
    if (!item || !item->isSelected()) return;
    // SelectedId must be set before FormAccounts is constructed, since the screen is built for
    // that group.
    SelectedId = item->data(Qt::UserRole).toInt();
    std::unique_ptr<FormAccounts> screen;
    {
        const BusyCursor busy;  // while the heads screen loads
        screen = std::make_unique<FormAccounts>(this);
    }
    showModal(*screen);
}

void frmdisplist::enterList() {
    if (listComp->count() == 0) return;
    listComp->setCurrentRow(0);
    listComp->setFocus(Qt::OtherFocusReason);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmdisplist", bahi::frmdisplist)
