/*
 * Fills a grid with the rows of a query a window of kWindowRows at a time, read by key, so only
 * the rows the view has reached are held. The scroll bar's value and range and the current cell
 * each trigger fetchMore when the view nears the last row read. restart sets the starting key and
 * row, and every later window continues from lastKey_, the key of the last row appended.
 */
#include "common/screens/worktablefeed.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/db.h"

#include <QScrollBar>
#include <QTableWidget>

namespace bahi {

WorkTableFeed::WorkTableFeed(QTableWidget* grid, Connection db, QString sql, Cells cells, RowLook look)
    : QObject(grid),
      grid_(grid),
      db_(std::move(db)),
      sql_(std::move(sql)),
      cells_(std::move(cells)),
      look_(std::move(look)) {
    QScrollBar* bar = grid->verticalScrollBar();
    // A change of range matters too: appending rows resizes the bar, so a window too short to fill
    // the view triggers the next read.
    connect(bar, &QScrollBar::valueChanged, this, [this] { fetchWhenNearEnd(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { fetchWhenNearEnd(); });
    // Moving the current cell onto the last row (arrow keys) reads on even when the bar has not
    // moved.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (more_ && row >= grid_->rowCount() - 1) fetchMore();
    });
}

void WorkTableFeed::restart(int firstRow, qint64 afterKey) {
    // Rows above firstRow stay as they are, such as an opening line in row 0.
    grid_->setRowCount(firstRow);
    lastKey_ = afterKey;
    more_ = true;
    fetchMore();
}

void WorkTableFeed::fetchMore() {
    // fetching_ stops the nested call that setRowCount starts by changing the bar's range while a
    // window is being appended.
    if (!more_ || fetching_) return;
    fetching_ = true;
    const bool read = runReportingErrors(grid_->window(), [this] {
        Statement rows = db_().query(sql_, {lastKey_, kWindowRows});
        QList<QStringList> window;
        while (rows.next()) {
            window.append(cells_(rows));
            // Column 0 of every row is its key, so the next query starts after the last row read.
            lastKey_ = rows.toInt64(0);
        }
        const int first = grid_->rowCount();
        grid_->setRowCount(first + int(window.size()));
        for (int r = 0; r < window.size(); ++r) {
            const QStringList& cells = window.at(r);
            for (int c = 0; c < cells.size() && c < grid_->columnCount(); ++c)
                setGridText(grid_, first + r, c, cells.at(c));
            if (look_) look_(grid_, first + r, cells);
        }
        const qsizetype count = window.size();
        // A full window may have more behind it; a short one, say 150 of 200, means the rows have
        // run out.
        more_ = count == kWindowRows;
    });
    // A failed read ends the feed, which also ends fetchAll's loop.
    if (!read) more_ = false;
    fetching_ = false;
}

void WorkTableFeed::fetchAll() {
    while (more_) fetchMore();
}

void WorkTableFeed::fetchWhenNearEnd() {
    const QScrollBar* bar = grid_->verticalScrollBar();
    // Reads on when the bar is within one page of its end.
    if (more_ && bar->value() >= bar->maximum() - bar->pageStep()) fetchMore();
}

}  // namespace bahi
