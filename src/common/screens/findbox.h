#pragma once
// FindBox: a text box above a list grid that narrows the list as the user types. On every change
// of its text the characters ' [ and ] are taken out of the box (the cursor stays), and the
// screen's query runs again with the pattern of what remains; the query compares its name column
// with "LIKE ? ESCAPE '\'" bound to that pattern, so the text matches literally as the start of
// the name (an empty box lists every row).
//
//   findBox_ = new FindBox(mFindAcchead, [this](const QString& pattern) {
//       fillHeads(headsOfGroup(groupCode(), pattern));        // the logic binds the pattern
//   });
//   findBox_->setTrimmed(true);                                // the heads screen trims the text
//
// Upper-casing of a find box is switched on separately (upperCaseAsTyped in fieldhelpers.h).

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bahi {

class FindBox : public QObject {
    Q_OBJECT
public:
    using Requery = std::function<void(const QString& pattern)>;

    // The helper belongs to the box.
    FindBox(QLineEdit* box, Requery requery);

    // Trim blanks off the text before it becomes the pattern (the box keeps them).
    void setTrimmed(bool trimmed) { trimmed_ = trimmed; }
    // The pattern of the box's text as it stands.
    QString pattern() const;
    // Runs the query again with the box's text (also when the text did not change).
    void refresh();

    QLineEdit* box() const { return box_; }

private:
    void textChanged(const QString& text);

    QPointer<QLineEdit> box_;
    Requery requery_;
    bool trimmed_ = false;
    bool cleaning_ = false;
};

}  // namespace bahi
