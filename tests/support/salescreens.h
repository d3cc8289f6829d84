#pragma once
// The set-up the sale bill and sale return screen tests share: a fresh program folder whose user
// may edit and delete, a VAT party, sales and VAT heads, the product RICE in a 4% class, scripted
// message boxes, and a modal hook that answers the head picker (with `picked`) and the password
// (with `passwordGiven`), recording every modal screen shown. A test makes one in init() and
// drops it in cleanup():
//
//   books_ = std::make_unique<SaleScreenBooks>(2.24, 100, 1000);   // sale rate, opening stock
//   ... books_->party, books_->rice, books_->passwordAsked, books_->shown

#include "support/fixture.h"

#include <QStringList>

class QWidget;

namespace bahi {
class SaleLikeBillScreen;
}

#include <memory>

namespace bahi::test {

// The text a control of the screen shows, by its objectName: a text box's or button's text, a
// date box's text without blanks (empty for a box showing no date), a combo's current text.
QString shownText(const QWidget* screen, const QString& objectName);
QStringList shownTexts(const QWidget* screen, const QStringList& objectNames);

// A step of the table of screen cases on a sale-like screen whose bills 1 (and 2, for "no GR
// date") are stored: "add" presses ADD; "no GR date" steps to bill 2, which has a GR date, and
// back to bill 1; "delete" shows bill 1 and deletes it (Yes to "Confirm ?"); any other step
// shows bill 1.
void runScreenStep(SaleLikeBillScreen& screen, const QString& step);

class SaleScreenBooks {
public:
    explicit SaleScreenBooks(double saleRate, double openingQty = 0, double openingWeight = 0);
    ~SaleScreenBooks();
    SaleScreenBooks(const SaleScreenBooks&) = delete;
    SaleScreenBooks& operator=(const SaleScreenBooks&) = delete;

    // Answers the head picker, the password and nothing else, recording what was shown.
    void answerPickerAndPassword();

    std::unique_ptr<ProgramFolder> folder;
    int party = 0, salesHead = 0, vatHead = 0, rice = 0;
    int picked = 0;  // the head the picker hands back; the party unless a test says otherwise
    bool passwordGiven = true;
    int passwordAsked = 0;
    QStringList shown;  // objectNames of the modal screens shown
};

}  // namespace bahi::test
