#pragma once
// The outcome of a save or a delete: ok, or the message to show with the field to put the
// focus on. Every logic function that writes returns one of these, so a screen only shows the
// message and moves the focus.

#include <QString>

namespace bahi {

template <typename Field = int>
struct SaveResult {
    QString message;        // empty when the step went through
    Field focus{};          // the field the refusal is about
    qint64 key = 0;         // the saved record's key (code, number, TrNo)
    QString title;          // the message box's title; empty for the screen's usual one
    bool critical = false;  // shown with the critical icon

    bool ok() const { return message.isEmpty(); }
    explicit operator bool() const { return ok(); }

    static SaveResult done(qint64 savedKey = 0) {
        SaveResult r;
        r.key = savedKey;
        return r;
    }
    static SaveResult refused(const QString& text, Field field = Field{}) {
        SaveResult r;
        r.message = text;
        r.focus = field;
        return r;
    }
    // The same refusal for another field type (a step's refusal handed up by its caller).
    template <typename Other>
    static SaveResult from(const SaveResult<Other>& other, Field field = Field{}) {
        SaveResult r;
        r.message = other.message;
        r.title = other.title;
        r.critical = other.critical;
        r.key = other.key;
        r.focus = field;
        return r;
    }
};

}  // namespace bahi
