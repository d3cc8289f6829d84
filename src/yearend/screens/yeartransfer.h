#pragma once
// The two transfer screens into the next year's data file (balances, stock) share one layout:
// a heading, the current and the next year, the two name labels of a mismatch, a progress bar
// shown only while a transfer runs, and Transfer and Cancel. Each screen gives its captions and
// its transfer (yearend/carryforward.h).

#include "common/result.h"
#include "yearend/carryforward.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bahi {

class YearTransferScreen : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;  // the heading
    QLabel* Label3;  // the current year
    QLabel* Label4;  // the next year
    QLabel* LblCac;
    QLabel* LblNac;
    QProgressBar* bar;
    QPushButton* cmdTranf;
    QPushButton* cmdCancel;

protected:
    struct Captions {
        QString objectName, heading, transfer, cancel, barName;
        QString rightRefusal;  // shown to a user without the delete right
    };
    YearTransferScreen(const Captions& captions, QWidget* parent);
    // Runs the transfer after the delete right and "Confirm ?"; the progress bar follows it.
    void runTransfer(const std::function<SaveResult<>(const TransferProgress&)>& transfer);
    // Shown after a transfer that went through.
    virtual void transferred() = 0;
    QProgressBar* progressBar() const { return bar; }

private:
    QString rightRefusal_;
};

}  // namespace bahi
