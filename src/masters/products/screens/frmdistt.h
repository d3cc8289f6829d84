#pragma once
// "DISTT. INTALLATION": the districts. A toolbar adds, edits and deletes; Add and Edit open an
// entry frame over the list until OK or Cancel. A district that a station names cannot be
// deleted. No key closes the screen: only Exit does.

#include "common/screens/modetoolbar.h"

#include <QDialog>
#include <QVariant>

class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace bahi {

class frmDistt : public QDialog {
    Q_OBJECT
public:
    explicit frmDistt(QWidget* parent = nullptr);

    void fillgrid();
    void showDetails();
    // Opens the entry frame with the district of the key (the field keeps its text when there
    // is no such district).
    void Editshow(const QVariant& id);
    // 1: every toolbar button off (the entry frame is open); 2: all on. Other modes change nothing.
    void button_status(int mode);

    void add();
    void edit();
    void remove();
    void ok();
    void cancel();

    QPushButton* btnadd;
    QPushButton* btnedit;
    QPushButton* btndel;
    QPushButton* Btnexit;
    QFrame* RawForm;
    QLineEdit* mDisitName;
    QPushButton* btnok;
    QPushButton* btncancel;
    QTableWidget* FlexRaw;

private:
    // The key of the list's row shown current; invalid when none is.
    QVariant keyOfShownRow() const;

    ModeToolbar toolbar_;
    QStackedWidget* pages_ = nullptr;
    bool addMode_ = true;
    QVariant editId_;
};

}  // namespace bahi
