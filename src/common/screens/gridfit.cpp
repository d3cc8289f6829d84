#include "common/screens/gridfit.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace bahi {

namespace {

void fitNow(QTableWidget* grid, int rows) {
    const int frame = 2 * grid->frameWidth() + 2;
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    int width = frame + scrollBar;
    if (grid->verticalHeader()->isVisible()) width += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
    grid->setMinimumWidth(width);
    if (rows <= 0) return;
    const int heading = grid->horizontalHeader()->isVisible() ? grid->horizontalHeader()->sizeHint().height() : 0;
    int lines = 0;
    for (int r = 0; r < rows; ++r)
        lines += r < grid->rowCount() ? grid->rowHeight(r) : grid->verticalHeader()->defaultSectionSize();
    grid->setMinimumHeight(frame + heading + lines);
}

// Fits the grid again when it is shown: the style and the font it then has set the heights of
// its lines and heading.
class FitOnShow : public QObject {
public:
    FitOnShow(QTableWidget* grid, int rows) : QObject(grid), rows_(rows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::FontChange)
            fitNow(static_cast<QTableWidget*>(watched), rows_);
        return false;
    }

private:
    int rows_;
};

// The first column the grid shows; 0 when it shows none.
int firstShownColumn(const QTableView* grid) {
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        if (!grid->isColumnHidden(c)) return c;
    return 0;
}

// Selecting a cell selects its whole row where the grid selects rows.
QItemSelectionModel::SelectionFlags rowSelection(const QTableView* grid) {
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (grid->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
    return flags;
}

// A frame drawn over the edge of a grid while it has the keyboard, in a deeper shade of the focus
// colour: the focus is plain also where the grid's rows, each with a colour of its own, cover its
// back colour. It takes no click and no focus, and stays shown over the grid (a hidden control
// would count as one the keyboard must leave): without the keyboard it draws nothing.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("bahiFocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Over the whole grid, above its rows, drawn as the grid's keyboard now stands.
    void follow() {
        setGeometry(grid_->rect());
        raise();
        if (!isVisible()) show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!grid_->hasFocus()) return;
        constexpr int kWidth = 3;
        QPainter painter(this);
        const QColor mark = kFocusBackColor.darker(160);
        const QRect r = rect();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), mark);
        painter.fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), mark);
        painter.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), mark);
        painter.fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), mark);
    }

private:
    QWidget* grid_;
};

// A grid that selects nothing shows its current row by the current cell alone.
bool rowShownAsCurrent(const QTableView* grid) {
    if (grid->selectionMode() == QAbstractItemView::NoSelection) return grid->currentIndex().isValid();
    return shownRow(grid) >= 0;
}

class CurrentRowInView : public QObject {
public:
    explicit CurrentRowInView(QTableView* grid) : QObject(grid), grid_(grid), ownColour_(backColor(grid)) {
        setObjectName(QStringLiteral("bahiCurrentRowInView"));
        grid->installEventFilter(this);
        watchModel();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            watchModel();
            later(viewPending_, &CurrentRowInView::bringIntoView);
            break;
        case QEvent::Resize:
            // After the grid has laid out its scroll bars, which it raises over its other parts.
            later(framePending_, &CurrentRowInView::followFrame);
            later(viewPending_, &CurrentRowInView::bringIntoView);
            break;
        case QEvent::FocusIn: {
            showFocusLook();
            // A click picks its own row; a screen that makes a row current as its grid takes the
            // keyboard has done so by the time the step runs.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
                later(rowPending_, &CurrentRowInView::takeARowIfFocused);
            break;
        }
        case QEvent::FocusOut: showFocusLook(); break;
        default: break;
        }
        return false;
    }

private:
    void watchModel() {
        QAbstractItemModel* model = grid_->model();
        if (!model || model == model_) return;
        model_ = model;
        const auto refilled = [this] { later(rowPending_, &CurrentRowInView::takeARowIfFocused); };
        connect(model, &QAbstractItemModel::rowsInserted, this, refilled);
        connect(model, &QAbstractItemModel::modelReset, this, refilled);
        // A grid filled or emptied under the keyboard takes its look again once its rows have changed.
        const auto rowsChanged = [this] { later(lookPending_, &CurrentRowInView::showFocusLook); };
        connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
        connect(model, &QAbstractItemModel::modelReset, this, rowsChanged);
    }

    void followFrame() { frame_->follow(); }

    // While the grid has the keyboard its back colour is the focus colour and its edge is framed,
    // so that it shows the focus plainly whatever its rows (its current row stays highlighted on
    // it); once the keyboard has left, its own look again. A grid with a focus colour of its own
    // keeps it. The frame follows again once the grid has laid out its scroll bars.
    void showFocusLook() {
        if (grid_->property(kFocusBackColorProperty).toBool()) return;
        frame_->follow();
        later(framePending_, &CurrentRowInView::followFrame);
        const QColor shown = backColor(grid_);
        if (grid_->hasFocus()) {
            if (shown == kFocusBackColor) return;
            ownColour_ = shown;
            setBackColor(grid_, kFocusBackColor);
        } else if (shown == kFocusBackColor && ownColour_ != kFocusBackColor) {
            setBackColor(grid_, ownColour_);
        }
    }

    // Once the grid's own handling is over (its scroll range follows its new size then), once for
    // any number of events before it.
    void later(bool& pending, void (CurrentRowInView::*step)()) {
        if (pending) return;
        pending = true;
        QTimer::singleShot(0, this, [this, &pending, step] {
            pending = false;
            (this->*step)();
        });
    }

    void bringIntoView() {
        if (!grid_->isVisible()) return;
        // The rows drawn follow the scroll bar: a grid scrolled before it had its size could keep
        // an offset its scroll bar no longer shows (lines scrolled out with the bar at the top).
        const int value = grid_->verticalScrollBar()->value();
        if (grid_->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
            grid_->verticalHeader()->setOffsetToSectionPosition(value);
        else
            grid_->verticalHeader()->setOffset(value);
        grid_->viewport()->update();
        const QModelIndex current = grid_->currentIndex();
        if (current.isValid())
            grid_->scrollTo(current);
        else
            grid_->scrollToTop();
    }

    // The current row shown (selected, without a change of the current row where there is one),
    // or the first row in view made current.
    void takeARow() {
        if (!grid_->model() || grid_->model()->rowCount() == 0) return;
        const QModelIndex current = grid_->currentIndex();
        if (!current.isValid()) {
            showRowAsCurrent(grid_, std::max(grid_->rowAt(0), 0));
            return;
        }
        if (!rowShownAsCurrent(grid_)) grid_->selectionModel()->select(current, rowSelection(grid_));
        grid_->scrollTo(current);
    }

    void takeARowIfFocused() {
        if (grid_->hasFocus()) takeARow();
    }

    QTableView* grid_;
    FocusFrame* frame_ = new FocusFrame(grid_);
    QPointer<QAbstractItemModel> model_;
    QColor ownColour_;
    bool viewPending_ = false;
    bool rowPending_ = false;
    bool lookPending_ = false;
    bool framePending_ = false;
};

}  // namespace

void keepCurrentRowInView(QTableView* grid) {
    if (!grid || grid->findChild<CurrentRowInView*>(QStringLiteral("bahiCurrentRowInView"), Qt::FindDirectChildrenOnly))
        return;
    new CurrentRowInView(grid);
}

void showRowAsCurrent(QTableView* grid, int row) {
    if (!grid || !grid->model() || row < 0 || row >= grid->model()->rowCount()) return;
    const QModelIndex current = grid->currentIndex();
    const QModelIndex index = grid->model()->index(row, current.isValid() ? current.column() : firstShownColumn(grid));
    grid->selectionModel()->setCurrentIndex(index, rowSelection(grid));
    grid->scrollTo(index);
}

void fitGridToColumns(QTableWidget* grid, int rows) {
    if (!grid) return;
    fitNow(grid, rows);
    keepCurrentRowInView(grid);
    if (!grid->property("bahiGridFit").toBool()) {
        grid->setProperty("bahiGridFit", true);
        grid->installEventFilter(new FitOnShow(grid, rows));
    }
}

}  // namespace bahi
