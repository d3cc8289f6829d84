#pragma once
// The dues ticker of the main form: the text that runs along the foot of the window. It is read
// from the data file's PaymentDue while it is empty, and it never makes the window wait: a
// read that meets another copy's lock gives up at once, and an empty ticker reads again only
// after a pause, not at every tick.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

namespace bahi {

class Database;

class DuesTicker : public QObject {
    Q_OBJECT
public:
    // The pause before an empty ticker reads the data file again.
    static constexpr int kRereadAfterMs = 10000;

    explicit DuesTicker(QObject* parent = nullptr);

    // The ticker text after one tick, given the text shown now. While the shown text is empty
    // the dues are read from the data file dataFile gives (at the first tick, then once per
    // pause); a read that fails (no data file, no table, a lock held by another copy) leaves the
    // text empty. Then the text turns by one character (rotateTicker).
    QString next(const QString& shown, const std::function<Database&()>& dataFile);

    void setRereadAfter(int ms) { rereadAfterMs_ = ms; }
    int reads() const { return reads_; }  // the reads tried so far

private:
    QElapsedTimer sinceRead_;
    int rereadAfterMs_ = kRereadAfterMs;
    int reads_ = 0;
};

}  // namespace bahi
