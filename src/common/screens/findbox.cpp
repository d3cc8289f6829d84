/*
 * Strips characters from a find box as the user types and reruns the screen's query with the
 * pattern of the box's text. The box's textChanged signal drives both the cleaning and the
 * requery.
 */
#include "common/screens/findbox.h"

#include "common/findtext.h"

#include <QLineEdit>

namespace bahi {

FindBox::FindBox(QLineEdit* box, Requery requery) : QObject(box), box_(box), requery_(std::move(requery)) {
    connect(box, &QLineEdit::textChanged, this, &FindBox::textChanged);
}

QString FindBox::pattern() const { return findPattern(box_ ? box_->text() : QString(), trimmed_); }

void FindBox::refresh() {
    if (requery_) requery_(pattern());
}

void FindBox::textChanged(const QString& text) {
    if (cleaning_) return;
    const QString cleaned = cleanFindText(text);
    if (cleaned != text) {
        // Take the characters out of the box, keeping the cursor after what it followed.
        const int cursor = box_->cursorPosition();
        const int newCursor = int(cleanFindText(text.left(cursor)).size());
        // cleaning_ makes the handler ignore the textChanged that setText raises below, so each
        // user change runs the query once, with the cleaned text.
        cleaning_ = true;
        box_->setText(cleaned);
        box_->setCursorPosition(newCursor);
        cleaning_ = false;
    }
    refresh();
}

}  // namespace bahi
