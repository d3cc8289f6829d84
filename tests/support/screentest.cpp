/*
 * Helpers shared by the screen tests. focusProblem finds the focused control, checks it is the
 * screen's, and asks focusShown. focusShown judges by widget type whether a caret, a frame, a
 * framed current row or a focus colour shows, grabbing pixels where the drawing decides. Grid
 * helpers read cells through gridText, and chooseKey, typeInto and clickRow act as a user would.
 * ScriptedDialogs, ScriptedScreens and ShownRegisteredScreen hold the dialog script and modal hook
 * for their lifetime. useDisplay1366x800 must run before the QApplication exists.
 */
#include "support/screentest.h"

#include "common/screens/fieldhelpers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/drawnlooks.h"
#include "support/ledgerbuilders.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace bahi::test {

bool postedEventsHandled() {
    // Each round's mark is posted behind all that is waiting, what the previous round's events
    // posted included.
    constexpr int kRounds = 4;
    // One deadline for all rounds, so the whole wait is at most kEventDeadlineMs, not that much
    // per round.
    const QDeadlineTimer deadline(kEventDeadlineMs);
    for (int round = 0; round < kRounds; ++round) {
        // Shared, so a mark still queued after a timeout writes to a live bool rather than a freed
        // one.
        auto handled = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [handled] { *handled = true; }, Qt::QueuedConnection);
        // Clamped so that a passed deadline waits 0 ms rather than a negative time.
        if (!QTest::qWaitFor([handled] { return *handled; }, int(qMax<qint64>(deadline.remainingTime(), 0))))
            return false;
    }
    return true;
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

bool rowShownInView(const QTableView* grid, int row) {
    // A row scrolled above the view has a negative position, and a row past the bottom fails the
    // height test.
    const int top = grid->rowViewportPosition(row);
    return grid->selectionModel()->isRowSelected(row, {}) && top >= 0
        && top + grid->rowHeight(row) <= grid->viewport()->height();
}

QString focusShown(QWidget* w) { return focusShown(w, QColor()); }

QString focusShown(QWidget* w, const QColor& ownColour) {
    if (!w->isVisible() || !w->isEnabled()) return {};
    // The control's rectangle, mapped into its window, must lie wholly inside the window.
    if (!w->window()->rect().contains(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()))) return {};
    if (const auto* box = qobject_cast<QLineEdit*>(w); box && !box->isReadOnly()) return QStringLiteral("caret");
    if (const auto* spin = qobject_cast<QAbstractSpinBox*>(w); spin && !spin->isReadOnly())
        return QStringLiteral("caret");
    if (const auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) return QStringLiteral("caret");
    if (const auto* text = qobject_cast<QPlainTextEdit*>(w); text && !text->isReadOnly())
        return QStringLiteral("caret");
    if (const auto* text = qobject_cast<QTextEdit*>(w); text && !text->isReadOnly()) return QStringLiteral("caret");
    // A check or radio box counts as framed only once its window has seen keyboard focus movement.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return w->window()->testAttribute(Qt::WA_KeyboardFocusChange) ? QStringLiteral("frame") : QString();
    if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model() && grid->model()->rowCount() > 0) {
        // Pending paints are handled first, so the grab below sees the grid as it now stands.
        QCoreApplication::processEvents();
        const bool framed = focusFrameDrawn(grid) || (ownColour.isValid() && drawsColour(grid, ownColour));
        return framed && grid->currentIndex().isValid() && rowShownInView(grid, grid->currentIndex().row())
            ? QStringLiteral("current row")
            : QString();
    }
    // A box or a list by what it draws (a style sheet can keep a palette from what is drawn); a
    // button or a drop-down list, whose face the style works from the colour, by its palette.
    const bool face = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
    // Buttons and combos are judged by their palette's back colour, other controls by the pixels
    // they draw.
    const auto shows = [w, face](const QColor& colour) {
        return face ? backColor(w) == colour : drawsColour(w, colour);
    };
    if (shows(kFocusBackColor)) return QStringLiteral("focus colour");
    // The focus colour is tried first. The screen's own colour counts only when one is given.
    return ownColour.isValid() && shows(ownColour) ? QStringLiteral("own colour") : QString();
}

QString focusProblem(const QWidget& screen) { return focusProblem(screen, QColor()); }

QString focusProblem(const QWidget& screen, const QColor& ownColour) {
    QWidget* w = QApplication::focusWidget();
    if (!w || !screen.isAncestorOf(w)) return QStringLiteral("no control of the screen has the focus");
    // The focus can sit on a hidden or disabled control, which the user cannot see.
    if (!w->isVisible() || !w->isEnabled()) return w->objectName() + QStringLiteral(": hidden or shut, and has the focus");
    if (focusShown(w, ownColour).isEmpty()) return w->objectName() + QStringLiteral(": shows no focus");
    return {};
}

QCalendarWidget* openCalendar() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->findChild<QCalendarWidget*>() : nullptr;
}

void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

QString cell(const QTableWidget* grid, int row, int column) { return gridText(grid, row, column); }

QStringList rowTexts(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) texts << cell(grid, row, c);
    return texts;
}

QStringList columnTexts(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << cell(grid, r, column);
    return texts;
}

void chooseKey(QComboBox* combo, int key) {
    const int index = combo->findData(key);
    // A failed QVERIFY returns from this function, so no index is set.
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

bool rowDrawnHighlighted(QAbstractItemView* list, int row) {
    const QAbstractItemModel* model = list->model();
    if (!model || row < 0 || row >= model->rowCount()) return false;
    int column = 0;
    // Skips hidden leading columns but stops at the last column even if hidden.
    if (const auto* grid = qobject_cast<const QTableView*>(list))
        while (column < model->columnCount() - 1 && grid->isColumnHidden(column)) ++column;
    const QRect cell = list->visualRect(model->index(row, column)) & list->viewport()->rect();
    // A cell too small to hold the sample point clear of its edges counts as not highlighted.
    if (cell.width() < 6 || cell.height() < 3) return false;
    const QImage drawn = list->viewport()->grab().toImage();
    // The sample is 3 pixels in from the right edge, at mid-height. It is scaled by the device
    // pixel ratio because the grab is in device pixels.
    const QColor at = drawn.pixelColor(QPoint(cell.right() - 3, cell.center().y()) * drawn.devicePixelRatio());
    // The style tints the cell with the focus a little.
    const auto near = [&at](const QColor& c) {
        // Each channel may differ by up to 12, e.g. highlight 48,140,198 matches a drawn
        // 56,150,190.
        return qAbs(at.red() - c.red()) <= 12 && qAbs(at.green() - c.green()) <= 12 && qAbs(at.blue() - c.blue()) <= 12;
    };
    return near(list->palette().color(QPalette::Active, QPalette::Highlight))
        || near(list->palette().color(QPalette::Inactive, QPalette::Highlight));
}

void clickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    // clicked is emitted directly because no mouse event reaches a list that is not shown.
    emit list->clicked(index);
}

ScriptedDialogs::ScriptedDialogs() { DialogScript::begin(); }

ScriptedDialogs::~ScriptedDialogs() {
    // The hook is cleared before the script ends, so no screen shown between them reaches a dead
    // hook.
    setModalHook({});
    DialogScript::end();
}

QStringList shownTexts() {
    QStringList texts;
    for (const ShownBox& box : DialogScript::shown()) texts << box.text;
    return texts;
}

ScriptedScreens::ScriptedScreens() {
    setModalHook([this](QDialog& d) {
        // A print preview is recorded as "preview", which previews() counts.
        shown << (qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview") : d.objectName());
        if (onShow) onShow(d);
        return int(QDialog::Rejected);
    });
}

ShownRegisteredScreen::ShownRegisteredScreen(const QString& name) {
    // The book is built before the screen is created, so the screen opens on it. Members are
    // destroyed in reverse, so the screen goes before the scripting and the folder.
    buildSmallBook();
    screen = createScreen(name);
    if (screen) screen->show();
}

ShownRegisteredScreen::~ShownRegisteredScreen() = default;

void addRegisteredScreenRows() {
    QTest::addColumn<QString>("screen");
    // Each row is named after its screen.
    for (const QString& name : registeredScreens()) QTest::newRow(qPrintable(name)) << name;
}

bool useDisplay1366x800(const QString& folder) {
    const QString config = QDir(folder).filePath(QStringLiteral("display.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // One display at 0,0 of 1366 by 800, at 96 dpi and a device pixel ratio of 1.
    file.write(R"({"screens": [{"name": "display", "x": 0, "y": 0, "width": 1366, "height": 800,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // The platform reads this when the application is created, hence the call before QApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    return true;
}

}  // namespace bahi::test
