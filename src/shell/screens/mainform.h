#pragma once
// The main form: the first and last window of the run. It opens the company register when it
// loads; at its first activation it runs the start-up (company and year, login, data file,
// dues ticker); after every modal screen above it closes it rewrites its caption. The main
// menu fills most of it: five main buttons choose a page of up to thirteen sub-buttons, and a
// sub-button opens its screen through the screen registry (shell/screenregistry.h).

#include <QList>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace bahi {

class Main : public QWidget {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);

    // What the form does when it becomes active (its first showing, and each time a modal
    // screen above it closes): caption, label and logo; the first activation runs the start-up.
    void activateForm();
    // One tick of the dues ticker (Timer1).
    void tickTicker();

    QLabel* Picture1 = nullptr;    // the header picture
    QLabel* lblconame = nullptr;   // company and year, on the header picture
    QGroupBox* Frame1 = nullptr;   // around the sub-buttons; its title is the page's
    QGroupBox* Frame5 = nullptr;   // around the main buttons
    QGroupBox* frame2 = nullptr;   // its title is the status text
    QLabel* ImgVAT = nullptr;      // the logo picture
    QLabel* Label11 = nullptr;     // the dues ticker
    QTimer* Timer1 = nullptr;      // drives the ticker
    QList<QPushButton*> Command1;  // the five main buttons
    QList<QPushButton*> Command2;  // the thirteen sub-buttons; each carries a "Tag" property

    int ActivateCount = 0;
    int MenuNo = 0;
    QStringList MenuCaptions;
    QStringList MenuTags;

signals:
    // The run has ended (QUIT, a farewell, a refused login, a start-up failure).
    void runFinished(int exitCode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void writeCaption();
    void startUp();
    void warnIfNoEntryLock();
    void startUpFailed(const QString& message);
    void finishRun();
    void Command1_Click(int index);
    void Command2_Click(int index);
    void buildPage(int index);
    void quit();
    // "Do you want to backup?" before the run ends; false keeps the run going.
    bool mayQuit();
    // Shows the backup screen; true when it wrote an archive.
    bool backUp();
    void openGuarded(const QString& screen);
    void changeCompany();
    void focusFirstSubButton();
    void setLook(QPushButton* button, bool focused);

    bool shownOnce_ = false;
    bool finished_ = false;
};

}  // namespace bahi
