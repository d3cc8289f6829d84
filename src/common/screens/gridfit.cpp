#include "common/screens/gridfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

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

}  // namespace

void fitGridToColumns(QTableWidget* grid, int rows) {
    if (!grid) return;
    fitNow(grid, rows);
    if (!grid->property("bahiGridFit").toBool()) {
        grid->setProperty("bahiGridFit", true);
        grid->installEventFilter(new FitOnShow(grid, rows));
    }
}

}  // namespace bahi
