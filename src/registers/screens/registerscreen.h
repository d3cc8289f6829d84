#pragma once
// The register screen of the sale and purchase registers: a kind, its selection and a period;
// "&Show" writes the register's file and shows it in the screen's own preview, "&Print" sends
// the last text report written to the printer port. What differs between the two registers
// (positions, captions, object names, the kinds) is data; frmSaleDos and frmpurchaserepor give
// it and dress their controls.

#include "registers/registerchoice.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

// A control's place in twips: left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A label's object name, text and place.
struct PlacedCaption {
    const char* name = "";
    const char* text = "";
    TwipsRect at;
};

struct RegisterScreenLayout {
    TradeRegister book = TradeRegister::Sale;
    const char* objectName = "";
    PlacedCaption title;
    PlacedCaption kindCaption;
    PlacedCaption fromCaption;
    PlacedCaption toCaption;
    TwipsRect kind;
    TwipsRect selectionCaption;
    TwipsRect selection;
    TwipsRect from;
    TwipsRect to;
    TwipsRect show;
    TwipsRect print;
    TwipsRect exit;
    const char* printName = "";  // the "&Print" button's object name
    double previewPointSize = 0;
    QString messageTitle;                  // the title of the refusals
    bool focusSelectionOnRefusal = false;  // a missing selection puts the focus on it
    bool selectionEscCloses = false;       // Esc in the selection closes the screen
};

class RegisterScreen : public QDialog {
    Q_OBJECT
public:
    RegisterScreen(const RegisterScreenLayout& layout, QWidget* parent);

    void cmbreporttype_Click();  // the kind chosen: its selection shown and filled, or hidden
    void CmdPrint_Click();       // "&Show"

    QLabel* title = nullptr;
    QComboBox* cmbreporttype = nullptr;
    QLabel* L1 = nullptr;
    QComboBox* cmbsel1 = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* CmdPrint = nullptr;     // "&Show"
    QPushButton* printButton = nullptr;  // "&Print"
    QPushButton* cmdExit = nullptr;
    QPlainTextEdit* TxtDisplay = nullptr;

private:
    // The sale register of a complete choice, written to its file page by page as its bills are
    // read; false, the user told, when it failed.
    bool writeSaleRegisterFile(const RegisterChoice& choice);

    TradeRegister book_;
    QString messageTitle_;
    bool focusSelectionOnRefusal_;
};

}  // namespace bahi
