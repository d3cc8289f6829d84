#pragma once
// A grid that shows the rows of a work table as the user reaches them, so that a report of any
// size holds only the rows scrolled to: the rows are read by their key, a window at a time, the
// first window when the feed starts and the next whenever the view comes near the last row read
// (scrolling, paging, or the current cell on the last row).
//
//   feed = new WorkTableFeed(Flex, [] () -> Database& { return dataFile(); },
//                            QStringLiteral("SELECT seq, vrtype, ... FROM temp.TmpTrail "
//                                           "WHERE seq > ? ORDER BY seq LIMIT ?"),
//                            [](const Statement& row) { return cellsOf(row); });
//   feed->restart(1, openingSeq);   // rows 1... of the grid from the row after the opening line
//
// The query takes the key to read after and the number of rows, and gives the key first; the
// cells function turns one of its rows into the grid's cells. A failure to read is shown
// (runReportingErrors) and ends the feed.

#include <QObject>
#include <QStringList>

#include <functional>

class QTableWidget;

namespace bahi {

class Database;
class Statement;

class WorkTableFeed : public QObject {
public:
    using Connection = std::function<Database&()>;
    using Cells = std::function<QStringList(const Statement&)>;
    // Colours or fonts of a grid row after its cells are written.
    using RowLook = std::function<void(QTableWidget* grid, int row, const QStringList& cells)>;
    static constexpr int kWindowRows = 200;

    WorkTableFeed(QTableWidget* grid, Connection db, QString sql, Cells cells, RowLook look = {});

    // The grid cut to `firstRow` rows and filled from there with the first window of rows whose
    // key comes after `afterKey`.
    void restart(int firstRow, qint64 afterKey);
    bool canFetchMore() const { return more_; }
    // The next window of rows appended to the grid.
    void fetchMore();
    // Every row still unread appended.
    void fetchAll();

private:
    void fetchWhenNearEnd();

    QTableWidget* grid_;
    Connection db_;
    QString sql_;
    Cells cells_;
    RowLook look_;
    qint64 lastKey_ = 0;
    bool more_ = false;
    bool fetching_ = false;
};

}  // namespace bahi
