#pragma once
// Message and input boxes, in one place. In the program they are QMessageBox and
// QInputDialog; a test turns on the script, which records every box shown and answers it
// from a queue, so that no test ever waits on a modal box.

#include <QList>
#include <QString>

class QWidget;

namespace bahi {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

// Shows a message box. An empty title gives the program's title. defaultAnswer is the
// button that Enter presses (the first button when not given).
MsgAnswer msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = {}, QWidget* parent = nullptr);
MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, MsgAnswer defaultAnswer,
                 QWidget* parent = nullptr);

// Shows an input box; returns the typed text, or sets *cancelled and returns an empty text.
QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 bool* cancelled = nullptr, QWidget* parent = nullptr);

// The program's title, shown by boxes without a title of their own.
QString programTitle();

// ---- test script ------------------------------------------------------------
struct ShownBox {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool isInput = false;
};

namespace DialogScript {
// Turns the script on (and clears it): boxes are recorded and answered from the queues.
void begin();
void end();
bool active();
// Queues the answer of the next message box; without one, a box takes its default button.
void answer(MsgAnswer a);
// Queues the text typed into the next input box; cancelInput() queues a Cancel.
void answerInput(const QString& text);
void cancelInput();
QList<ShownBox> shown();
// The text of the last box shown (empty when none).
QString lastText();
void clearShown();
}  // namespace DialogScript

}  // namespace bahi
