#pragma once
// What the book prints share while they build their lines: the line under way, blanks and
// rules, padded columns, and their rows read one at a time.
//
//   textprint::TextLines out;
//   out.write(textprint::blanks(20) + title);  // adds to the open line
//   out.end();                                 // closes it, even when empty
//   out.totalBetweenRules(textprint::rule(80), total);
//   return out.take();

#include "ledgers/ledgerlines.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bahi::textprint {

// Blanks and rules are the text writer's own.
using pagedtext::blanks;
inline QString rule(int n) { return pagedtext::dashes(n); }

// Appends the text left-aligned in exactly `width` characters: PadRight with blanks, a
// longer text cut to the width.
inline void appendPadRight(QString& line, QStringView text, int width) {
    if (width <= 0) return;
    if (text.size() >= width) {
        line += text.left(width);
        return;
    }
    line += text;
    line.resize(line.size() + (width - text.size()), u' ');
}

// A print reads its rows one at a time through a function that fills the next row and says
// whether there was one; from a list of rows:
template <typename Row>
std::function<bool(Row&)> rowsOf(const QList<Row>& rows) {
    return [&rows, i = qsizetype(0)](Row& row) mutable {
        if (i == rows.size()) return false;
        row = rows.at(i++);
        return true;
    };
}
// Every row a reader (with next(Row&)) gives, in a list.
template <typename Row, typename Reader>
QList<Row> readAll(Reader&& reader) {
    QList<Row> rows;
    Row row;
    while (reader.next(row)) rows.append(row);
    return rows;
}

// Lines with one open line at the end: write() adds to it, end() closes it. Closed lines are
// kept for take(), or, given a sink, handed to it one by one as they close (a print streamed
// to its file holds one line at a time).
class TextLines {
public:
    using Sink = std::function<void(const QString&)>;
    TextLines() = default;
    explicit TextLines(Sink sink) : sink_(std::move(sink)) {}
    void write(const QString& text) { current_ += text; }
    // The open line, for a caller that builds it in place (one reserved string per line).
    QString& openLine() { return current_; }
    void end() {
        if (sink_)
            sink_(current_);
        else
            lines_.append(current_);
        current_.clear();
    }
    // A total between two rules: the open line is closed, then the rule, the text and the rule
    // each end a line of their own.
    void totalBetweenRules(const QString& rule, const QString& text) {
        end();
        write(rule);
        end();
        write(text);
        end();
        write(rule);
        end();
    }
    // The lines written, the open one included when it holds text.
    QStringList take() {
        finish();
        return lines_;
    }

    // The open line closed when it holds text (the end of a streamed print).
    void finish() {
        if (!current_.isEmpty()) end();
    }

private:
    Sink sink_;
    QStringList lines_;
    QString current_;
};

}  // namespace bahi::textprint
