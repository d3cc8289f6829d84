#pragma once
// The text prints of the books read their rows one at a time through a function that fills the
// next row and says whether there was one: a query walked in order as the screens print, or a
// list of rows.

#include <QList>

#include <functional>

namespace bahi {

template <typename Row>
using NextRow = std::function<bool(Row&)>;

// The rows of the list one at a time; the list outlives the function.
template <typename Row>
NextRow<Row> listRows(const QList<Row>& rows) {
    return [&rows, i = qsizetype(0)](Row& row) mutable {
        if (i == rows.size()) return false;
        row = rows.at(i++);
        return true;
    };
}

}  // namespace bahi
