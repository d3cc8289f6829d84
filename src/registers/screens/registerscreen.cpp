/*
 * Forms the base of the purchase and sale register screens. The constructor builds every control
 * from the layout, fills the kind box from registerKinds and loads the financial year. Choosing a
 * kind fills and shows the selection box, or hides it when the kind has no selection caption. Show
 * (CmdPrint) writes the register and reloads the preview. A complete sale choice streams through
 * writeSaleRegisterFile; every other case goes through registerPrint and writeBookText. Print
 * sends the last text report to the printer port.
 */
#include "registers/screens/registerscreen.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "print/pagedtext.h"
#include "print/screens/pagedreport.h"
#include "print/textreport.h"
#include "registers/saleregister.h"
#include "registers/screens/registerkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace bahi {

namespace {

// Calls bahi::placeAt by its qualified name, so the call reaches the four-number version rather
// than this overload.
void placeAt(QWidget* widget, const TwipsRect& at) { bahi::placeAt(widget, at.left, at.top, at.width, at.height); }

QLabel* makeCaption(QWidget* parent, const PlacedCaption& caption) {
    auto* label = makeWidget<QLabel>(parent, caption.name, QString::fromLatin1(caption.text));
    placeAt(label, caption.at);
    return label;
}

}  // namespace

// messageTitle_ and the refusal flag are kept for CmdPrint_Click. selectionEscCloses is used only
// once, in this constructor.
RegisterScreen::RegisterScreen(const RegisterScreenLayout& layout, QWidget* parent)
    : QDialog(parent),
      book_(layout.book),
      messageTitle_(layout.messageTitle),
      focusSelectionOnRefusal_(layout.focusSelectionOnRefusal) {
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QString());
    // All register screens share this size. The preview ends at 120 + 11160 = 11280 across and
    // 1560 + 6360 = 7920 down.
    setFixedSize(pixels(11400), pixels(8100));

    title = makeCaption(this, layout.title);
    makeCaption(this, layout.kindCaption);
    cmbreporttype = makeComboBox(this, "cmbreporttype");
    placeAt(cmbreporttype, layout.kind);
    // The selection caption and box are created here but stay hidden until a kind with a selection
    // caption is chosen.
    L1 = makeWidget<QLabel>(this, "L1", QStringLiteral("SELECT 1"));
    placeAt(L1, layout.selectionCaption);
    cmbsel1 = makeComboBox(this, "cmbsel1");
    placeAt(cmbsel1, layout.selection);
    makeCaption(this, layout.fromCaption);
    dtFrom = makeDateEdit(this, "dtFrom");
    placeAt(dtFrom, layout.from);
    makeCaption(this, layout.toCaption);
    dtTo = makeDateEdit(this, "dtTo");
    placeAt(dtTo, layout.to);
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("&Show"));
    placeAt(CmdPrint, layout.show);
    // The layout names this button, which lets each subclass's member point at it.
    printButton = makeWidget<QPushButton>(this, layout.printName, QStringLiteral("&Print"));
    placeAt(printButton, layout.print);
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("&Exit"));
    markLeaves(cmdExit);
    placeAt(cmdExit, layout.exit);
    TxtDisplay = makeRegisterPreview(this, layout.previewPointSize);
    placeAt(TxtDisplay, 120, 1560, 11160, 6360);
    noAutoDefaultUnder(this);
    L1->hide();
    cmbsel1->hide();

    // activated fires only on a user's choice, so the setCurrentIndex(-1) below does not run this
    // handler.
    connect(cmbreporttype, &QComboBox::activated, this, [this] { cmbreporttype_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printLastTextReport(this); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    chainRegisterKind(this, cmbreporttype, cmbsel1, CmdPrint, layout.selectionEscCloses);

    for (const RegisterKindChoice& kind : registerKinds(book_)) cmbreporttype->addItem(kind.caption, kind.kind);
    // No kind is chosen when the screen opens.
    cmbreporttype->setCurrentIndex(-1);
    // The period is the whole financial year at every opening.
    openBooksYear(this, dtFrom, dtTo);
    cmbreporttype->setFocus();
}

void RegisterScreen::cmbreporttype_Click() {
    // registerKind gives nothing for a key it does not know, such as when no kind is chosen. In
    // that case, as with a kind that has no selection caption, the selection is hidden.
    const std::optional<RegisterKindChoice> kind = registerKind(book_, int(comboKey(cmbreporttype)));
    if (!kind || kind->selectionCaption.isEmpty()) {
        L1->hide();
        cmbsel1->hide();
        return;
    }
    ListEntries items;
    // If reading the selection fails, the box keeps its old items and its visibility.
    if (!runReportingErrors(this, [&] { items = registerSelection(dataFile(), book_, kind->kind); })) return;
    fillCombo(*cmbsel1, items);
    L1->setText(kind->selectionCaption);
    L1->show();
    cmbsel1->show();
}

void RegisterScreen::CmdPrint_Click() {
    // chosenKey may be empty when nothing is selected. The shown text is passed along with it.
    const RegisterChoice choice{int(comboKey(cmbreporttype)), dtFrom->date(), dtTo->date(), chosenKey(cmbsel1),
                                cmbsel1->currentText()};
    // A complete choice of the sale register streams; everything else (a refusal, the purchase
    // register) is written whole.
    const std::optional<RegisterKindChoice> kind = registerKind(book_, choice.kind);
    // For example, a date-wise sale kind (empty selection caption) streams at once. A party-wise
    // sale with no party chosen goes to registerPrint, which gives the refusal.
    if (book_ == TradeRegister::Sale && kind && (kind->selectionCaption.isEmpty() || choice.selection)) {
        // The preview is reloaded only when the file closed without error.
        if (writeSaleRegisterFile(choice)) loadRegisterPreview(TxtDisplay);
        return;
    }
    RegisterPrint print;
    // If building the print fails, the error is shown and nothing is written.
    if (!runReportingErrors(
            this, [&] { print = registerPrint(dataFile(), registerFile(), book_, choice, Company_id, CompanyName); }))
        return;
    // A refused selection leaves the register's heading in the file, as the register does.
    if (print.text && !writeBookText(registerFileName(book_), *print.text, this)) return;
    // The refusal is shown after any heading has been written, and the preview is then left as it
    // was.
    if (!print.refusal.isEmpty()) {
        msgBox(print.refusal, MsgButtons::Ok, MsgIcon::Critical, messageTitle_, this);
        if (print.text && focusSelectionOnRefusal_) cmbsel1->setFocus();
        return;
    }
    // The preview is reloaded from DosPrintFile.
    loadRegisterPreview(TxtDisplay);
}

bool RegisterScreen::writeSaleRegisterFile(const RegisterChoice& choice) {
    bool closed = false;
    // The first callback writes the register, and the second is given the report to close. closed
    // stays false if the close callback is never called.
    writePagedReport(
        QString::fromLatin1(kSaleRegisterFile), this,
        [&](PagedText& out) {
            // The kind number is cast straight to SaleRegisterKind. A missing selection becomes 0.
            const SaleRegisterRequest request{SaleRegisterKind(choice.kind), choice.from, choice.to,
                                              choice.selection.value_or(0), choice.selectionText};
            writeSaleRegister(dataFile(), out, firmProfile(registerFile(), Company_id), CompanyName, request);
        },
        [&](TextReportFile& report) {
            closed = report.close();
            if (!closed)
                msgBox(report.errorText(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
        });
    return closed;
}

}  // namespace bahi
