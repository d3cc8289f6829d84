#pragma once
// The main menu's pages and its dispatch table: for each page and sub-button, the status text
// written on the main form, the hand-over value set before the Show and what the button opens.
// Screens are named here by the names under which they are registered with the screen
// registry (shell/screenregistry.h); the registry makes them.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bahi {

// MenuNo: the main button whose page was built last.
enum MenuNumber { InstallMenu = 0, EntryMenu = 1, ReportMenu = 2, OptionMenu = 3 };

inline constexpr int kMainButtons = 5;  // "&INSTALL" ... "&QUIT"
inline constexpr int kSubButtons = 13;

// The captions of the five main buttons.
QStringList mainButtonCaptions();

struct MenuPage {
    QString title;         // the caption of the frame around the sub-buttons
    QStringList captions;  // as the lists hold them; the buttons show them in capitals
    QStringList tags;      // empty for the option page, which writes no tags
};
// The page of a main button 0 to 3; the option page depends on the user (1 or any other).
MenuPage menuPage(int menuNo, int userId);

enum class MenuDoes { OpenScreen, Calculator, Notepad, ChangeCompany, Nothing };

struct MenuEntry {
    MenuDoes does = MenuDoes::Nothing;
    std::optional<QString> status;   // the status text written first; none leaves it as it was
    std::function<void()> handOver;  // sets the hand-over value before the Show; may be empty
    QString screen;                  // the registered name of the screen it opens
    QString requiredTag;             // opens only while the pressed button carries this tag
};
// The row of the dispatch table for a page and a sub-button (shown or not); none when that
// combination opens nothing.
std::optional<MenuEntry> menuEntry(int menuNo, int index);

inline const QString kBackupQuestion = QStringLiteral("Do you want to backup?");
// Asked when the backup of "&QUIT" wrote no archive (cancelled, refused or failed).
inline const QString kNoBackupQuestion = QStringLiteral("No backup was made. Do you want to quit without a backup?");
inline const QString kWarningTitle = QStringLiteral("Warning ...");

}  // namespace bahi
