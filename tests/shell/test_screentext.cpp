// On a display of 1366 x 800 with the program's font, every registered screen fits in 1366 x 768
// and shows the whole text of its captions, fields, buttons and grid columns: the test opens each
// screen on a small book and walks its widgets.

#include "common/runstate.h"
#include "shell/menu.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The text a control shows: an access key's "&" is not drawn, "&&" draws one.
QString shownText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int textWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : shownText(text).split(QLatin1Char('\n')))
        widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Whether the widget is on the screen: shown, and not inside a hidden parent.
bool onScreen(const QWidget* w, const QWidget* screen) { return w->isVisibleTo(screen) && w->width() > 0; }

QString where(const QWidget* w) {
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return name;
}

// What the widget cuts of its text, "" when nothing.
QString cutText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        const QString text = label->text();
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (textWidth(label, text) > room || lines * label->fontMetrics().height() > label->contentsRect().height() + 2)
            return QStringLiteral("label \"%1\"").arg(text);
        return {};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        int room = button->width() - 6;
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        if (textWidth(button, button->text()) > room) return QStringLiteral("button \"%1\"").arg(button->text());
        return {};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // The text box of a combo or a date picker is judged with it.
        if (qobject_cast<const QComboBox*>(w->parentWidget())
            || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
            return {};
        const QString text = edit->echoMode() == QLineEdit::Normal ? edit->text() : QString();
        if (!text.isEmpty() && textWidth(edit, text) > edit->width() - 6)
            return QStringLiteral("field \"%1\"").arg(text);
        return {};
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        const QString text = combo->currentText();
        const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (!text.isEmpty() && textWidth(combo, text) > combo->width() - arrow - 8)
            return QStringLiteral("combo \"%1\"").arg(text);
        return {};
    }
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
        const QString text = spin->text();
        const int buttons = spin->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (!text.trimmed().isEmpty() && textWidth(spin, text) > spin->width() - buttons - 6)
            return QStringLiteral("date or number \"%1\"").arg(text);
        return {};
    }
    if (auto* grid = qobject_cast<const QTableWidget*>(w)) {
        QStringList cuts;
        const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
            const int room = grid->columnWidth(c) - 6;
            const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
            if (grid->horizontalHeader()->isVisible() && head && headerMetrics.horizontalAdvance(head->text()) > room)
                cuts << QStringLiteral("heading \"%1\"").arg(head->text());
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QTableWidgetItem* item = grid->item(r, c);
                if (!item || item->text().isEmpty()) continue;
                int spanned = room;  // a cell spanning the empty cells after it
                for (int more = 1; more < grid->columnSpan(r, c); ++more)
                    if (!grid->isColumnHidden(c + more)) spanned += grid->columnWidth(c + more);
                const QFontMetrics m(item->font());
                if (m.horizontalAdvance(item->text()) > spanned)
                    cuts << QStringLiteral("cell \"%1\"").arg(item->text());
            }
        }
        if (grid->horizontalScrollBar()->maximum() > 0) cuts << QStringLiteral("columns wider than the grid");
        // A grid of a few fixed lines (the months of a year) shows them all.
        if (grid->rowCount() > 0 && grid->rowCount() <= 14 && grid->verticalScrollBar()->maximum() > 0)
            cuts << QStringLiteral("%1 lines, not all in sight").arg(grid->rowCount());
        return cuts.join(QStringLiteral(", "));
    }
    return {};
}

// Realistic contents in the fields a user types into: a 10-digit amount in every empty text box
// that takes one (a six-digit number in a bill number box), and a 30-character product with its
// unit in the product boxes.
const QString kLongAmount = QStringLiteral("1234567890.00");
const QString kLongProduct = QStringLiteral("BASMATI RICE SUPER FINE GRADE1 PCS");

void typeRealisticContents(QDialog* screen) {
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
        if (!onScreen(edit, screen) || !edit->isEnabled() || edit->isReadOnly() || !edit->text().isEmpty()) continue;
        if (qobject_cast<const QComboBox*>(edit->parentWidget())
            || qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()) || !edit->inputMask().isEmpty()
            || edit->maxLength() < kLongAmount.size())
            continue;
        // A voucher or bill number is at most six digits.
        const bool number = edit->objectName().contains(QLatin1String("vrno"), Qt::CaseInsensitive)
            || edit->objectName().contains(QLatin1String("billno"), Qt::CaseInsensitive);
        edit->setText(number ? QStringLiteral("123456") : kLongAmount);
    }
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
        if (!onScreen(combo, screen) || !combo->isEnabled()) continue;
        if (!combo->objectName().contains(QLatin1String("prod"), Qt::CaseInsensitive)) continue;
        if (combo->isEditable()) {
            combo->setEditText(kLongProduct);
        } else {
            combo->addItem(kLongProduct);
            combo->setCurrentIndex(combo->count() - 1);
        }
    }
}

}  // namespace

class TestScreenText : public QObject {
    Q_OBJECT

private slots:
    void display() { QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 800)); }

    void noTextIsCut_data() { addRegisteredScreenRows(); }
    void noTextIsCut() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        typeRealisticContents(s);
        QCoreApplication::processEvents();
        QStringList problems;
        if (s->width() > 1366 || s->height() > 768)
            problems << QStringLiteral("the screen is %1 x %2").arg(s->width()).arg(s->height());
        for (const QWidget* w : s->findChildren<QWidget*>()) {
            if (!onScreen(w, s) || w->isWindow()) continue;
            const QString cut = cutText(w);
            if (!cut.isEmpty()) problems << QStringLiteral("%1: %2").arg(where(w), cut);
            // A control placed past the edge of its frame is cut by it.
            const QWidget* parent = w->parentWidget();
            if (parent && parent != w->window() && !parent->rect().contains(w->geometry())
                && !qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
                problems << QStringLiteral("%1: past the edge of %2").arg(where(w), where(parent));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The main form and its frames fit the display, every button of every page shows its whole
    // caption, also in the bold of the focus, as user 1 and as any other user.
    void mainFormFits() {
        const ScriptedDialogs dialogs;
        ProgramFolder folder;
        for (int user : {1, 2}) {
            UserId = user;
            Main main;
            main.ActivateCount = 1;
            QStringList problems;
            if (main.width() > 1366 || main.height() > 768)
                problems << QStringLiteral("the form is %1 x %2").arg(main.width()).arg(main.height());
            for (int page = InstallMenu; page <= OptionMenu; ++page) {
                main.Command1[page]->click();
                for (const QWidget* w : main.findChildren<QWidget*>()) {
                    if (!w->isVisibleTo(&main) || w->isWindow()) continue;
                    const QWidget* parent = w->parentWidget();
                    if (!parent->rect().contains(w->geometry()))
                        problems << QStringLiteral("%1: past the edge of %2").arg(where(w), where(parent));
                }
                for (QPushButton* b : main.Command1 + main.Command2) {
                    if (b->isHidden()) continue;
                    QFont bold = b->font();
                    bold.setBold(true);
                    if (QFontMetrics(bold).horizontalAdvance(shownText(b->text())) > b->width() - 6)
                        problems << QStringLiteral("page %1: button \"%2\"").arg(page).arg(b->text());
                }
            }
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        }
    }
};

// On a display of 1366 x 800.
int main(int argc, char** argv) { return bahi::test::execOnDisplay1366x800<TestScreenText>(argc, argv); }

#include "test_screentext.moc"
