/*
 * Shows one party's contact details from a combo box and prints that party's card through a report
 * template. The constructor opens the company and data files and fills the combo, then makes every
 * text box read-only. Only after that does it connect the combo's index change to showCard, which
 * reads the party's AddressCard and copies its fields into the boxes. Print takes the chosen
 * party's code and passes runReportPrint two steps: one builds the address-book query for that
 * code, the other sets reportControl up.
 */
#include "masters/heads/screens/frmaddressbook.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "masters/heads/addressbook.h"
#include "platform/programfolder.h"
#include "print/screens/reportcontrol.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

frmaddressbook::frmaddressbook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmaddressbook"));
    setWindowTitle(QStringLiteral("Address Book"));
    setFont(QFont(QStringLiteral("Verdana")));

    auto* heading = new QLabel(QStringLiteral("Address Book"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is 1.4 times the dialog's point size; for example, 10 pt becomes 14 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    mpartyname = makeComboBox(this, "mpartyname");
    maddress = makeWidget<QLineEdit>(this, "maddress");
    mvillage = makeWidget<QLineEdit>(this, "mvillage");
    mcst = makeWidget<QLineEdit>(this, "mcst");
    mphoneoff = makeWidget<QLineEdit>(this, "mphoneoff");
    mphoneresi = makeWidget<QLineEdit>(this, "mphoneresi");
    mfax = makeWidget<QLineEdit>(this, "mfax");
    memail = makeWidget<QLineEdit>(this, "memail");
    mstation = makeWidget<QLineEdit>(this, "mstation");

    auto* fields = new QGridLayout;
    // Each pair holds a caption and its field. The loop below puts pair i in grid row i, with the
    // caption in column 0 and the field in column 1.
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("Party Name :"), mpartyname},
        {QStringLiteral("Address :"), maddress},
        {QStringLiteral("Mobile :"), mvillage},
        {QStringLiteral("Cst/St No. :"), mcst},
        {QStringLiteral("Phone(O)  :"), mphoneoff},
        {QStringLiteral("Phone(R)  :"), mphoneresi},
        {QStringLiteral("Fax  :"), mfax},
        {QStringLiteral("Email :"), memail},
        {QStringLiteral("Station / Dist. :"), mstation},
    };
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows.at(i).first, this);
        label->setBuddy(rows.at(i).second);
        fields->addWidget(label, i, 0);
        fields->addWidget(rows.at(i).second, i, 1);
    }
    // Only the field column stretches, so the captions keep their width as the dialog grows.
    fields->setColumnStretch(1, 1);

    cmdok = makeWidget<QPushButton>(this, "cmdok", QStringLiteral("&OK"));
    mprint = makeWidget<QPushButton>(this, "mprint", QStringLiteral("&Print"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdok);
    buttons->addWidget(mprint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 400);

    // No button acts as the dialog's default. Enter is tied to OK and Print one by one, so Enter
    // reaches only the button that has the focus.
    noAutoDefaultUnder(this);
    pressOnEnter(cmdok);
    pressOnEnter(mprint);
    // OK just closes the dialog; nothing is written back, as the boxes are read-only.
    connect(cmdok, &QPushButton::clicked, this, &QDialog::accept);
    connect(mprint, &QPushButton::clicked, this, [this] { printCard(); });

    // Load.
    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        fillparty();
    });
    // This runs even when loading reported an error, so the boxes are read-only in every case.
    disableall();
    // Connected after the list is filled, which passes over the first item on its way to none.
    connect(mpartyname, &QComboBox::currentIndexChanged, this, [this](int index) { showCard(index); });
}

// Each combo item carries the party's head code, which showCard and printCard read back through
// comboKey and chosenKey.
void frmaddressbook::fillparty() { fillCombo(*mpartyname, addressBookParties(dataFile())); }

void frmaddressbook::disableall() {
    for (QLineEdit* box : {maddress, mvillage, mcst, mphoneoff, mphoneresi, mfax, memail, mstation})
        box->setReadOnly(true);
}

void frmaddressbook::showCard(int index) {
    // An index of -1 (an emptied or cleared combo) leaves the boxes as they are.
    if (index < 0) return;
    const qint64 code = comboKey(mpartyname);
    runReportingErrors(this, [&] {
        // A party without details shows an empty card, never the previous party's.
        const AddressCard card = addressCard(dataFile(), code);
        maddress->setText(card.address);
        // mvillage, captioned "Mobile :", takes the card's mobile field.
        mvillage->setText(card.mobile);
        mcst->setText(card.cst);
        mphoneoff->setText(card.phoneOff);
        mphoneresi->setText(card.phoneRes);
        mfax->setText(card.fax);
        memail->setText(card.email);
        mstation->setText(card.station);
    });
}

void frmaddressbook::printCard() {
    // Without a chosen party there is no card to print, and nothing is said.
    const auto chosen = chosenKey(mpartyname);
    // With no party chosen, printing ends here without a message.
    if (!chosen) return;
    // The code is copied into the query step's lambda, so that step does not read the combo.
    const qint64 code = *chosen;
    runReportPrint(
        PrintErrorVariant::B, [code] { createAddressBookQuery(dataFile(), code); },
        [this] {
            // The report reads the program's data file, gets the company name through its CompName
            // formula, and uses the address-book template from the program folder.
            reportControl.DataFiles = {programFile(DataFileName)};
            reportControl.Formulas = {{QStringLiteral("CompName"), CompanyName}};
            reportControl.ReportFileName = programFile(QString::fromLatin1(kAddressBookTemplate));
            reportControl.WindowState = 2;
            reportControl.Action = 1;
        });
}

}  // namespace bahi

// Registers the dialog under the name "frmaddressbook", so the shell can open it by that name.
BAHI_REGISTER_SCREEN("frmaddressbook", bahi::frmaddressbook)
