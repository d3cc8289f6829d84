#include "shell/screens/mainform.h"

#include "common/databasefiles.h"
#include "common/entryowner.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "platform/settings.h"
#include "shell/duesticker.h"
#include "shell/login.h"
#include "shell/menu.h"
#include "shell/screens/compseledialog.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace bahi {

namespace {

const QColor kNormalColour(224, 224, 224);
const QColor kFocusColour(250, 240, 190);

void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

Main::Main(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Main"));
    setFixedSize(pixels(11880), pixels(8670));
    setBackground(this, kNormalColour);

    Picture1 = makeWidget<QLabel>(this, "Picture1");
    placeAt(Picture1, 0, 0, 11895, 1335);
    lblconame = makeWidget<QLabel>(Picture1, "lblconame");
    lblconame->move(pixels(1440), pixels(600));
    lblconame->setTextFormat(Qt::PlainText);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    lblconame->setFont(labelFont);
    QPalette labelPalette = lblconame->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    lblconame->setPalette(labelPalette);
    lblconame->setAttribute(Qt::WA_TranslucentBackground);

    QFont mainFont(QStringLiteral("Verdana"));
    mainFont.setPointSizeF(9.75);
    QFont subFont(QStringLiteral("Verdana"));
    subFont.setPointSizeF(8.25);

    constexpr int kMenuFrameWidth = 2415;
    constexpr int kSubButtonWidth = 2175;
    Frame1 = makeWidget<QGroupBox>(this, "Frame1", QStringLiteral("Module"));
    placeAt(Frame1, 120, 1440, kMenuFrameWidth, 5895);
    setBackground(Frame1, kNormalColour);
    for (int i = 0; i < kSubButtons; ++i) {
        auto* b = makeWidget<QPushButton>(Frame1, "Command2");
        b->setProperty("Index", i);
        b->setProperty("Tag", QString());
        placeAt(b, (kMenuFrameWidth - kSubButtonWidth) / 2, 300 + i * 405, kSubButtonWidth, 400);
        b->setFont(subFont);
        b->setAutoDefault(false);
        setBackground(b, kNormalColour);
        b->hide();
        b->installEventFilter(this);
        pressOnEnter(b);
        onKey(b, Qt::Key_Escape, [this] { Command1.first()->setFocus(); });  // back to the main buttons
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        Command2.append(b);
    }

    Frame5 = makeWidget<QGroupBox>(this, "Frame5");
    placeAt(Frame5, 2640, 1440, 9255, 495);
    setBackground(Frame5, kNormalColour);
    const QStringList captions = mainButtonCaptions();
    for (int i = 0; i < kMainButtons; ++i) {
        auto* b = makeWidget<QPushButton>(Frame5, "Command1", captions.at(i));
        b->setProperty("Index", i);
        placeAt(b, 60 + i * 1800, 60, i == 4 ? 1695 : 1815, 375);
        b->setFont(mainFont);
        b->setAutoDefault(false);
        setBackground(b, kNormalColour);
        b->installEventFilter(this);
        pressOnEnter(b);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1.append(b);
    }

    frame2 = makeWidget<QGroupBox>(this, "frame2", QString());
    placeAt(frame2, 2640, 2040, 9495, 5745);
    setBackground(frame2, kNormalColour);
    ImgVAT = makeWidget<QLabel>(frame2, "ImgVAT");
    placeAt(ImgVAT, 2400, 600, 5535, 3855);
    ImgVAT->setScaledContents(true);
    auto* line = makeWidget<QFrame>(frame2, "Line1");
    line->setFrameShape(QFrame::HLine);
    placeAt(line, 240, 4560, 9000, 30);
    const QStringList fixedLines = {QStringLiteral("bahi"),
                                    QStringLiteral("Accounts, stock and VAT for the wholesale trade"), QString()};
    for (int i = 0; i < fixedLines.size(); ++i) {
        auto* l = makeWidget<QLabel>(frame2, QStringLiteral("lblFixed%1").arg(i + 1), fixedLines.at(i));
        placeAt(l, 240, 4680 + i * 300, 9000, 285);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    Label11 = makeWidget<QLabel>(this, "Label11");
    placeAt(Label11, 0, 7800, 11835, 270);
    Label11->setTextFormat(Qt::PlainText);
    Label11->setWordWrap(false);
    QFont tickerFont(QStringLiteral("Verdana"));
    tickerFont.setPointSizeF(9.75);
    tickerFont.setBold(true);
    Label11->setFont(tickerFont);
    QPalette tickerPalette = Label11->palette();
    tickerPalette.setColor(QPalette::Window, QColor(0, 0, 128));
    tickerPalette.setColor(QPalette::WindowText, Qt::white);
    Label11->setPalette(tickerPalette);
    Label11->setAutoFillBackground(true);
    Label11->installEventFilter(this);

    Timer1 = makeWidget<QTimer>(this, "Timer1");
    Timer1->setInterval(160);
    connect(Timer1, &QTimer::timeout, this, &Main::tickTicker);

    // The status frame reaches past the drawn client area (11880 twips): the form grows to hold
    // it with the margin the menu frame keeps on the left, so that nothing is cut at the right.
    setFixedSize(qMax(width(), frame2->geometry().right() + 1 + Frame1->x()), height());

    // The form sees every key first (F4).
    for (QWidget* w : findChildren<QWidget*>())
        if (!Command1.contains(w) && !Command2.contains(w) && w != Label11) w->installEventFilter(this);
    installEventFilter(this);

    // The form becomes active again whenever the last modal screen above it has closed.
    addModalClosedListener([self = QPointer<Main>(this)] {
        if (self && !self->finished_ && !QApplication::activeModalWidget()) self->activateForm();
    });

    load();
}

void Main::load() {
    try {
        OpenCompInfo();
    } catch (const DbError& e) {
        startUpFailed(registerMissingMessage(e.message()));
        return;
    }
    const QPixmap header(programFile(QStringLiteral("header_wholesale.gif")));
    if (!header.isNull()) Picture1->setPixmap(header);
}

void Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, &Main::activateForm);
    }
}

void Main::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // The close box ends the run as "&QUIT" does, with its question.
    if (!mayQuit()) {
        event->ignore();
        return;
    }
    endRun(0);
    finishRun();
    event->accept();
}

void Main::writeCaption() {
    setWindowTitle(mainCaption(QDateTime::currentDateTime()));
    lblconame->setText(companyLabel());
    lblconame->adjustSize();
    const QPixmap logo(programFile(QStringLiteral("logo.gif")));
    if (logo.isNull())
        ImgVAT->clear();  // a missing logo leaves its place empty
    else
        ImgVAT->setPixmap(logo);
}

void Main::activateForm() {
    if (finished_) return;
    writeCaption();
    ++ActivateCount;
    if (ActivateCount == 1) startUp();
}

void Main::startUpFailed(const QString& message) {
    msgBox(message, MsgButtons::Ok, MsgIcon::Critical, {}, this);
    endRun(1);
    finishRun();
}

void Main::startUp() {
    try {
        if (!registerHasCompany(registerFile())) {
            startUpFailed(noCompanyMessage());
            return;
        }
    } catch (const DbError& e) {
        startUpFailed(registerMissingMessage(e.message()));
        return;
    }

    LoginOk = false;
    int result = QDialog::Rejected;
    try {
        Comp_Sele_Dialog dialog(this);
        result = showModal(dialog);
    } catch (const DbError& e) {
        startUpFailed(QStringLiteral("The company register could not be read.\n\n%1").arg(e.message()));
        return;
    }
    if (runEnded()) {
        finishRun();
        return;
    }
    if (result != QDialog::Accepted || !LoginOk) {
        // Nothing else leaves the dialog and the login at the start: there is no run without
        // a company, a year and a user.
        startUpFailed(QStringLiteral("No company and year were chosen, so the program ends."));
        return;
    }

    try {
        OpenDataFile();
    } catch (const DbError& e) {
        startUpFailed(dataFileFailedMessage(e.message()));
        return;
    }
    warnIfNoEntryLock();
    Timer1->start();
}

void Main::warnIfNoEntryLock() {
    // A copy that cannot hold its entry lock takes no bill entry: say so now, not at the first Add.
    const QString problem = entryLockProblem(dataFile());
    if (!problem.isEmpty()) msgBox(problem, MsgButtons::Ok, MsgIcon::Warning, {}, this);
}

void Main::finishRun() {
    if (finished_) return;
    finished_ = true;
    Timer1->stop();
    hide();
    emit runFinished(runExitCode());
}

void Main::tickTicker() {
    // The ticker reads without waiting on another copy's lock, and not at every tick.
    auto* dues = findChild<DuesTicker*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dues) dues = new DuesTicker(this);
    Label11->setText(dues->next(Label11->text(), dataFile));
}

void Main::Command1_Click(int index) {
    if (index == kMainButtons - 1)
        quit();
    else
        buildPage(index);
}

void Main::buildPage(int index) {
    const MenuPage page = menuPage(index, UserId);
    MenuCaptions = page.captions;
    const bool writesTags = index != OptionMenu;
    if (writesTags) MenuTags = page.tags;
    Frame1->show();
    Frame1->setTitle(page.title);
    for (int i = 0; i < kSubButtons; ++i) {
        QPushButton* b = Command2.at(i);
        if (i < MenuCaptions.size()) {
            // Hidden buttons keep their captions and tags; the option page writes no tags.
            b->setText(MenuCaptions.at(i).toUpper());
            b->show();
            if (writesTags) b->setProperty("Tag", MenuTags.value(i));
        } else {
            b->hide();
        }
    }
    MenuNo = index;
    focusFirstSubButton();
}

void Main::focusFirstSubButton() {
    if (!Command2.first()->isHidden()) Command2.first()->setFocus();
}

void Main::openGuarded(const QString& screen) {
    try {
        openScreen(screen, this);
    } catch (const DbError& e) {
        // A screen whose data cannot be read while it loads says so and does not open.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, {}, this);
    }
}

void Main::quit() {
    if (!mayQuit()) return;
    endRun(0);
    finishRun();
}

bool Main::mayQuit() {
    const MsgAnswer answer = msgBox(kBackupQuestion, MsgButtons::YesNoCancel, MsgIcon::Warning, kWarningTitle, this);
    if (answer == MsgAnswer::Cancel) {
        focusFirstSubButton();
        return false;
    }
    // Yes shows the backup screen. The run ends as after a backup only when one was written;
    // otherwise the user is told so and chooses.
    if (answer == MsgAnswer::Yes && !backUp()
        && msgBox(kNoBackupQuestion, MsgButtons::YesNo, MsgIcon::Warning, kWarningTitle, this) != MsgAnswer::Yes) {
        focusFirstSubButton();
        return false;
    }
    return true;
}

bool Main::backUp() {
    try {
        const std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmBackUp"), this);
        // The backup screen is accepted only when it has written an archive.
        return screen && showModal(*screen) == QDialog::Accepted;
    } catch (const DbError& e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, {}, this);
        return false;
    }
}

void Main::Command2_Click(int index) {
    const QString tag = Command2.at(index)->property("Tag").toString();
    const std::optional<MenuEntry> entry = menuEntry(MenuNo, index);
    if (!entry) return;
    if (entry->does == MenuDoes::Nothing) return;
    if (entry->does == MenuDoes::OpenScreen) {
        // A screen not built yet is not registered: its button does nothing.
        if (!isScreenRegistered(entry->screen)) return;
        if (!entry->requiredTag.isEmpty() && tag != entry->requiredTag) return;
    }
    if (entry->status) frame2->setTitle(*entry->status);
    if (entry->handOver) entry->handOver();
    switch (entry->does) {
    case MenuDoes::OpenScreen: openGuarded(entry->screen); break;
    case MenuDoes::Calculator:
    case MenuDoes::Notepad: {
        const bool calculator = entry->does == MenuDoes::Calculator;
        const QString failure =
            startOutsideProgram(calculator ? keys::calculator : keys::notepad,
                                calculator ? QStringLiteral("calculator") : QStringLiteral("notepad"));
        if (!failure.isEmpty()) msgBox(failure, MsgButtons::Ok, MsgIcon::Warning, kWarningTitle, this);
        break;
    }
    case MenuDoes::ChangeCompany: changeCompany(); break;
    case MenuDoes::Nothing: break;
    }
    if (runEnded()) finishRun();
}

void Main::changeCompany() {
    const RunSnapshot before = RunSnapshot::take();
    int result = QDialog::Rejected;
    try {
        Comp_Sele_Dialog dialog(this);
        result = showModal(dialog);
    } catch (const DbError& e) {
        before.restore();
        msgBox(QStringLiteral("The company register could not be read.\n\n%1").arg(e.message()), MsgButtons::Ok,
               MsgIcon::Critical, {}, this);
        writeCaption();
        return;
    }
    if (runEnded() || result != QDialog::Accepted) return;  // Cancel keeps the run's company
    // The new company's data file is opened at once, so that no screen works on the previous
    // company's file under the new company's name.
    try {
        OpenDataFile();
        warnIfNoEntryLock();
    } catch (const DbError& e) {
        const QString message = dataFileFailedMessage(e.message());
        before.restore();
        msgBox(message + QStringLiteral("\n\nThe run stays on the company it had."), MsgButtons::Ok, MsgIcon::Critical,
               {}, this);
        writeCaption();
    }
}

void Main::setLook(QPushButton* button, bool focused) {
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, focused ? kFocusColour : kNormalColour);
    pal.setColor(QPalette::Window, focused ? kFocusColour : kNormalColour);
    button->setPalette(pal);
    QFont f = button->font();
    f.setBold(focused);
    button->setFont(f);
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    const bool mainButton = button && Command1.contains(button);
    const bool subButton = button && Command2.contains(button);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A key goes first to the control with the focus, then up to its parents: F4 is
        // acted on once, at its first receiver.
        QWidget* first = QApplication::focusWidget();
        const bool firstReceiver = first ? watched == first : watched == this;
        if (key == Qt::Key_F4 && firstReceiver) {
            // F4 anywhere on the form: the batch corrections (when built). The key ends here: once
            // the screen has closed no control has the focus yet, and the key going on to the form
            // would read as a second F4 first received by the form.
            openGuarded(QStringLiteral("frmTmpProcess"));
            if (runEnded()) finishRun();
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (mainButton) {
            setLook(button, true);
            for (QPushButton* b : Command2) setLook(b, false);
        } else if (subButton) {
            for (QPushButton* b : Command2) setLook(b, false);
            setLook(button, true);
        }
        break;
    case QEvent::FocusOut:
        // A sub-button keeps its look while the focus moves on within the form (the next button
        // takes the look over); a screen or message opening over the form takes the keyboard, and
        // the form's buttons show the focus only while the form has it.
        if (mainButton || (subButton && !movesWithinScreen(static_cast<QFocusEvent*>(event)->reason())))
            setLook(button, false);
        break;
    case QEvent::MouseButtonPress:
        if (watched == Label11) Timer1->stop();  // the ticker stands still while the button is held
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Label11) Timer1->start();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bahi
