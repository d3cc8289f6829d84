#pragma once
// A date column read row after row where the rows come by date: the date is made once for the
// rows of its day.
//
//   RepeatedDate day;
//   while (q.next()) {
//       const QDate& date = day.read(q, 2);
//       if (day.changed()) ...   // the first row of another day
//   }

#include "platform/db.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

#include <sqlite3.h>

namespace bahi {

class RepeatedDate {
public:
    // The date in the column of the statement's current row (invalid when Null). The text is
    // compared as the bytes the engine holds; only another day's is read as a date.
    const QDate& read(const Statement& st, int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), column));
        const QByteArrayView text =
            chars ? QByteArrayView(chars, sqlite3_column_bytes(st.handle(), column)) : QByteArrayView();
        changed_ = text != text_ || text.isNull() != text_.isNull();
        if (changed_) {
            text_ = text.toByteArray();
            date_ = st.toDate(column);
        }
        return date_;
    }
    // Whether the last read found another text than the row before (the first row counts as
    // another unless its date is Null).
    bool changed() const { return changed_; }

private:
    QByteArray text_;
    QDate date_;
    bool changed_ = false;
};

}  // namespace bahi
