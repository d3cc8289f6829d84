#pragma once
// "CASH ENTRY": cash vouchers of one date and one cash book. The toolbar browses and finds
// dates, starts and ends entering (its Update saves nothing and reads no field) and deletes a
// whole date; "&Add", "&Edit" and "&Del" under the grid open, load and delete single vouchers
// through the entry panel, whose "&OK" saves one voucher with its Ledger rows. While the entry
// panel is open the date, the cash book, the grid and the toolbar are locked, so that a voucher
// is saved on the date and number it was opened with.

#include "common/screens/recordscreen.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FieldChain;

class CashTransNew : public RecordScreen {
    Q_OBJECT
public:
    explicit CashTransNew(QWidget* parent = nullptr);

    void button_status(int mode) override;
    void txtStatus(int mode) override;

    // The show procedure: the date and cash book, then the grid, totals and balances.
    void show_form(const QDate& date, qint64 cashBook);
    void showDetails() override;  // grid refresh
    void totpayrece();            // day totals
    void fillbalamt();            // current balance of the cash book
    void fillcuramt();            // balance on the date

    // The grid's buttons and the entry panel.
    void ad_Click();
    void ed_Click();
    void EditCash(qint64 vrNo);
    void DeleteCashVoucher();
    void btnok_Click();
    void btnCancel_Click();

    bool NewVoucher = false;

    QLabel* Label1;
    QDateEdit* vrdate;
    QLineEdit* mBalanceOnDt;
    QComboBox* mCashBook;
    QLineEdit* mbalance;
    QComboBox* CboStation;
    QTableWidget* FlexCash;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdShowStationWise;
    QLineEdit* mtotPayments;
    QLineEdit* mtotReceipts;
    QFrame* CashFrame;
    QLineEdit* vrno;
    QComboBox* maccounthead;
    QLineEdit* mpartybal;
    QLineEdit* mbalamttype;
    QLineEdit* mamount;
    QComboBox* mamounttype;
    QLineEdit* mparticulars;
    QPushButton* btnok;
    QPushButton* btnCancel;
    QPushButton* btnfind;
    QPushButton* btnfirst;
    QPushButton* btnprev;
    QPushButton* btnnext;
    QPushButton* btnlast;
    QPushButton* btnedit;
    QPushButton* btnadd;
    QPushButton* btndel;
    QPushButton* Btnexit;

protected:
    void addClicked() override;
    void editClicked() override;
    void deleteClicked() override;
    void findClicked() override;
    void firstClicked() override { browse(0); }
    void previousClicked() override { browse(1); }
    void nextClicked() override { browse(2); }
    void lastClicked() override { browse(3); }
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillcashbook();
    void fillamttype();
    void fillstation();
    void formLoad();
    void browse(int step);
    // The toolbar is entering (ModeEntering): its ADD reads "&Update", which ends the entry, and
    // its EDIT "Cancel".
    bool entering() const { return buttonMode_ == ModeEntering; }
    void openPanel();
    void closePanel();
    void chooseCashBook(qint64 code);
    void pickAccountHead();
    void amountTypeEnter();
    void dateEnter();
    QDate shownDate() const;
    std::optional<qint64> chosenCashBook() const;

    FieldChain* chain_ = nullptr;
    // What an edit or delete compares with: the date's vouchers and each listed voucher as the
    // grid showed them, and the voucher as Edit opened it.
    QByteArray shownDateRevision_;
    QHash<qint64, QByteArray> shownVoucherRevisions_;
    QByteArray editRevision_;
    int buttonMode_ = 2;
    int fieldMode_ = 2;
    bool shown_ = false;
};

}  // namespace bahi
