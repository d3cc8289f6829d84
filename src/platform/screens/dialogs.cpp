/*
 * Shows message and input boxes through QMessageBox and QInputDialog. While a test's script is on,
 * each box is instead recorded and answered from queues, and nothing is shown. Both msgBox forms
 * and inputBox read the one shared Script, and DialogScript switches it on, fills its queues and
 * reads back what was shown. An empty title becomes programTitle() in both modes, and a real box
 * runs inside a FocusReturn.
 */
#include "platform/screens/dialogs.h"

#include "platform/screens/screens.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QQueue>

#include <optional>

namespace bahi {

namespace {

// The state shared by every box while a test runs: each queue is taken from the front, one entry
// per box, and shown grows until it is cleared or reset.
struct Script {
    bool active = false;
    QQueue<MsgAnswer> answers;
    QQueue<std::optional<QString>> inputs;
    QList<ShownBox> shown;
};

Script& script() {
    static Script s;
    return s;
}

// Each list is non-empty and in button order, and its first entry is the default answer of the
// shorter msgBox form.
QList<MsgAnswer> answersOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    return {MsgAnswer::Ok};
}

QMessageBox::StandardButton standardButton(MsgAnswer a) {
    switch (a) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString programTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("bahi") : name;
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent) {
    return msgBox(text, buttons, icon, title, answersOf(buttons).first(), parent);
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, MsgAnswer defaultAnswer,
                 QWidget* parent) {
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    Script& s = script();
    if (s.active) {
        s.shown.append({text, shownTitle, icon, buttons, false});
        // A queued answer is used up even when it does not fit this box. With the queue empty, the
        // box takes its default button.
        const MsgAnswer a = s.answers.isEmpty() ? defaultAnswer : s.answers.dequeue();
        if (!answersOf(buttons).contains(a)) {
            qWarning("scripted answer does not fit the box \"%s\"", qPrintable(text));
            return defaultAnswer;
        }
        return a;
    }
    QMessageBox box(messageIcon(icon), shownTitle, text, QMessageBox::NoButton, parent);
    for (MsgAnswer a : answersOf(buttons)) box.addButton(standardButton(a));
    box.setDefaultButton(standardButton(defaultAnswer));
    // Esc presses Cancel where the box has one, and No on a Yes/No box; an Ok-only box gets no
    // escape button here.
    if (answersOf(buttons).contains(MsgAnswer::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == MsgButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    int result = 0;
    {
        // The focus comes back as soon as the box closes, before its answer is read.
        const FocusReturn back(parent);
        result = box.exec();
    }
    // exec() returns the standard button pressed, so it is matched against each button of the set.
    // Any other result gives Ok for an Ok box and Cancel otherwise.
    for (MsgAnswer a : answersOf(buttons))
        if (result == standardButton(a)) return a;
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled,
                 QWidget* parent) {
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    Script& s = script();
    if (s.active) {
        s.shown.append({prompt, shownTitle, MsgIcon::None, MsgButtons::OkCancel, true});
        const std::optional<QString> typed =
            s.inputs.isEmpty() ? std::optional<QString>(defaultText) : s.inputs.dequeue();
        if (cancelled) *cancelled = !typed.has_value();
        return typed.value_or(QString());
    }
    bool ok = false;
    QString text;
    {
        const FocusReturn back(parent);
        text = QInputDialog::getText(parent, shownTitle, prompt, QLineEdit::Normal, defaultText, &ok);
    }
    if (cancelled) *cancelled = !ok;
    return ok ? text : QString();
}

namespace DialogScript {
// Drops the queues and records a previous test left before switching on.
void begin() {
    script() = Script{};
    script().active = true;
}
// Switches off and drops anything still queued or recorded.
void end() { script() = Script{}; }
bool active() { return script().active; }
void answer(MsgAnswer a) { script().answers.enqueue(a); }
void answerInput(const QString& text) { script().inputs.enqueue(text); }
void cancelInput() { script().inputs.enqueue(std::nullopt); }
// Returns a copy, so boxes shown later do not change it.
QList<ShownBox> shown() { return script().shown; }
QString lastText() { return script().shown.isEmpty() ? QString() : script().shown.last().text; }
void clearShown() { script().shown.clear(); }
}  // namespace DialogScript

}  // namespace bahi
