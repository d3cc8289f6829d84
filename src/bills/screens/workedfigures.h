#pragma once
// The boxes a bill screen works out as the user types (the line's value, the totals, the net) are
// worked only from typed figures that the books keep (typedAmount). While a box holds one they do
// not keep (a twelfth whole digit, a fifth place, "1e20"), nothing is worked from it, not even
// from the part of it that reads: the boxes worked from it show again what they showed before the
// user began to type it, and the save (or the line OK) refuses it with the field's message.
//
// Each step of the arithmetic opens a Step naming the box whose change set it off (nullptr for a
// step no typing set off: a line stored, a class chosen). The first step of a run of changes of
// one box remembers what the worked boxes show; a step set off inside another belongs to it. A
// run is the typing of one figure: it ends when the box's text no longer goes on from what it
// held (it was typed over or cut back), another box is typed into, or something else writes a
// worked box.
// Before working anything out, a step asks read() with the figures it reads.

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>

#include <initializer_list>
#include <utility>

namespace bahi {

class WorkedFigures {
public:
    explicit WorkedFigures(QList<QLineEdit*> worked) : worked_(std::move(worked)) {}

    // Open while a step runs.
    class Step {
    public:
        Step(WorkedFigures& figures, QLineEdit* source) : figures_(figures) {
            if (figures_.depth_ == 0 && !figures_.continuesRun(source)) figures_.beginRun(source);
            ++figures_.depth_;
        }
        ~Step() {
            if (--figures_.depth_ > 0) return;
            figures_.left_ = figures_.texts();
            figures_.typed_ = figures_.runSource_ ? figures_.runSource_->text() : QString();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        WorkedFigures& figures_;
    };

    // Asked by a step before it works its boxes out, with each box it reads and whether its figure
    // is kept by the books: true when all are. False: nothing is to be worked out; when the box
    // refused is the one being typed, the worked boxes (all but that one) show again what they
    // showed when its run began. So too when the box refused is one the run has worked out from
    // the box typed (a weight from the pieces): that box shows what it was worked out to, the
    // others what they showed when the run began. Any other box refused leaves them as they are.
    bool read(std::initializer_list<std::pair<QLineEdit*, bool>> figures) {
        bool all = true, back = false;
        QList<const QLineEdit*> keep;
        for (const auto& [box, kept] : figures) {
            if (kept) continue;
            all = false;
            if (!box || depth_ == 0 || !runSource_) continue;
            if (box == runSource_) {
                back = true;
            } else if (workedInRun(box)) {
                back = true;
                keep << box;
            }
        }
        if (back) showRunStart(keep);
        return all;
    }

private:
    QStringList texts() const {
        QStringList out;
        for (const QLineEdit* box : worked_) out << box->text();
        return out;
    }
    // A step of the run: the same box typed on (its text goes on from what it held at the run's last
    // step), and no worked box (but the one typed) written by anything else since.
    bool continuesRun(const QLineEdit* source) const {
        if (!source || source != runSource_ || !source->text().startsWith(typed_) || left_.size() != worked_.size())
            return false;
        for (qsizetype i = 0; i < worked_.size(); ++i)
            if (worked_[i] != source && worked_[i]->text() != left_[i]) return false;
        return true;
    }
    void beginRun(QLineEdit* source) {
        runSource_ = source;
        shown_ = texts();
    }
    // A worked box that shows other than when the run began: the run's steps wrote it.
    bool workedInRun(const QLineEdit* box) const {
        const qsizetype i = worked_.indexOf(box);
        return i >= 0 && i < shown_.size() && box->text() != shown_[i];
    }
    void showRunStart(const QList<const QLineEdit*>& keep) {
        for (qsizetype i = 0; i < worked_.size() && i < shown_.size(); ++i) {
            QLineEdit* box = worked_[i];
            if (box == runSource_ || keep.contains(box) || box->text() == shown_[i]) continue;
            const QSignalBlocker block(box);
            box->setText(shown_[i]);
        }
    }

    QList<QLineEdit*> worked_;
    QStringList shown_;  // what the worked boxes showed when the run began
    QStringList left_;   // and when its last step ended
    QString typed_;      // what the box typed into held then
    QPointer<QLineEdit> runSource_;
    int depth_ = 0;
};

}  // namespace bahi
