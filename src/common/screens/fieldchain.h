#pragma once
// FieldChain: the screen's own order of its entry fields. Enter in a field moves the focus to
// the next field of the chain, Esc to the previous one; Esc on the first field closes the screen.
// A chain whose Esc acts only where the screen sets it (setEscOnlyWhereSet) takes Esc in every
// field and does nothing with it elsewhere: no move back, no close from the first field.
// The Qt focus (Tab) order is set to follow the chain. A disabled or hidden field is passed over.
//
// A screen builds its chain once, in its constructor, and adjusts single links:
//
//   chain_ = new FieldChain(this, {mdesc, mtaxrate, mpost, cmbSale, cmbPur, cmdOutSide, btnok});
//   chain_->setEnterCheck(mdesc, [this] { return !mdesc->text().trimmed().isEmpty(); });
//   chain_->setEscTarget(btnok, mpost);            // Esc on the OK button goes back to mpost
//   chain_->setEnterAction(txtDiscount, [this] { saveHead(); });   // Enter saves at once
//   chain_->setEscAction(txtEmail, {});            // Esc does nothing there
//   chain_->setDownTarget(mdesc, FlexRaw);         // Down arrow
//
// Enter means the Return key and the keypad's Enter. The chain takes the key only in its own
// fields; elsewhere the screen handles it (a QDialog closes on Esc). Enter on a button of the
// chain presses it once (its Enter action runs instead, when it has one).

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <map>

class QWidget;

namespace bahi {

class FieldChain : public QObject {
    Q_OBJECT
public:
    // The chain belongs to the screen (its parent); the fields are taken in the order given.
    FieldChain(QWidget* screen, std::initializer_list<QWidget*> fields = {});
    ~FieldChain() override;

    void append(QWidget* field);
    QList<QWidget*> fields() const;

    // Enter moves on only when the check says so (the check may show its message and keep the
    // focus where it is).
    void setEnterCheck(QWidget* field, std::function<bool()> check);
    // Enter goes to this widget instead of the next field (not on a button: Enter presses it).
    void setEnterTarget(QWidget* field, QWidget* target);
    // Enter runs this instead of moving (after the check, when there is one).
    void setEnterAction(QWidget* field, std::function<void()> action);
    // Esc goes to this widget instead of the previous field.
    void setEscTarget(QWidget* field, QWidget* target);
    // Esc runs this instead; an empty action makes Esc do nothing in that field.
    void setEscAction(QWidget* field, std::function<void()> action);
    // Esc closes the screen from this field (as on the first field).
    void setEscCloses(QWidget* field);
    // The Down arrow goes to this widget.
    void setDownTarget(QWidget* field, QWidget* target);
    // From now on Esc acts only in the fields given an Esc target, action or close; in every
    // other field of the chain it does nothing (a bill's header keeps its entry on a stray Esc).
    void setEscOnlyWhereSet() { escOnlyWhereSet_ = true; }

    // Moves the focus as Enter and Esc do (also for the screen's own handlers).
    void focusNext(QWidget* from);
    void focusPrevious(QWidget* from);
    // Gives the focus to the widget, or when it cannot take it, to the next field after it.
    void focusField(QWidget* field);

    // Closes the screen (reject() on a dialog).
    void closeScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Link {
        std::function<bool()> enterCheck;
        QPointer<QWidget> enterTarget;
        std::function<void()> enterAction;
        bool hasEnterAction = false;
        QPointer<QWidget> escTarget;
        std::function<void()> escAction;
        bool hasEscAction = false;
        bool escCloses = false;
        QPointer<QWidget> downTarget;
    };
    QWidget* fieldOf(QObject* watched) const;
    int indexOf(QWidget* field) const;
    bool canTakeFocus(QWidget* w) const;
    void watch(QWidget* field);
    void applyTabOrder();
    bool onEnter(QWidget* field);
    bool onEsc(QWidget* field);

    QWidget* screen_;
    bool escOnlyWhereSet_ = false;
    QList<QPointer<QWidget>> fields_;
    std::map<QWidget*, Link> links_;
};

}  // namespace bahi
