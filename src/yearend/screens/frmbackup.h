#pragma once
// "BACK UP": packs every database file of the program folder into one ZIP archive, named
// after today (yearend/backup.h) in the program folder's "BackUp" folder, or at a path asked
// in a save dialog when "Ask Me For Location" is ticked. The screen closes after the backup,
// whatever its outcome; it is accepted only when an archive was really written, so that the
// main form's "&QUIT" knows whether the run ends with a backup.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace bahi {

class frmBackUp : public QDialog {
    Q_OBJECT
public:
    explicit frmBackUp(QWidget* parent = nullptr);

    // One tick of the busy display: the counter starts again at 1 after passing 100, the bar
    // and Label1 show it, then it grows by 50 (0, 50, 100, 1, 51, 1, 51, ...).
    void Timer1_Timer();

    // The day the archive is named after; today unless set (tests).
    void setToday(const QDate& day) { today_ = day; }
    // An archive was written by this screen.
    bool backupWritten() const { return written_; }

    QLabel* Label3;
    QCheckBox* mChek;
    QPushButton* cmdbackup;
    QPushButton* cmdCancel;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;
    QTimer* Timer1;

private:
    void cmdbackup_Click();
    // The path chosen in the save dialog; empty when it was cancelled.
    QString askLocation();
    void finish(bool written);

    QDate today_;
    int counter_ = 0;
    bool written_ = false;
    bool running_ = false;
};

}  // namespace bahi
