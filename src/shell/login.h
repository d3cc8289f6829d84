#pragma once
// Checking a user's password against the users of the company register (CompanyProfilePart).
// A user is looked up by the name as a bound value and the typed password is verified against
// the stored salted hash; names and passwords compare ignoring letter case.

#include <QString>
#include <QStringList>

#include <optional>

namespace bahi {

// Kept by the login for the whole run: they carry over to the logins after a change of company.
extern int FailCount;       // refused passwords of the run; the third ends the run
extern int WelcomeCount;    // the number of dots the welcome line shows next
extern bool LoginOk;        // the last OK of the login matched a user
void resetLoginCounters();  // a new run (tests)

inline constexpr int kLoginAttempts = 3;

// How long the welcome line shows before the login closes: half a second for the users; the
// tests shorten it (useShortWelcomeForTests).
inline constexpr int kWelcomeShownMs = 500;
inline constexpr int kTestWelcomeShownMs = 20;
int welcomeShownMs();
void useShortWelcomeForTests();

inline const QString kInvalidUserMessage = QStringLiteral("Invalid User, try again!");
inline const QString kInvalidPasswordMessage = QStringLiteral("Invalid Password, try again!");
inline const QString kNotValidUserMessage = QStringLiteral("Sorry! you are not a valid user..........");
inline const QString kByeMessage = QStringLiteral(" Bye...");

// The users' names in capitals, in the register's order.
QStringList loginUserNames();
// The id of the user of that name (without leading and trailing blanks, any case).
std::optional<int> findUserId(const QString& name);
// The id of the user when the name exists and the password, taken as typed, is the user's.
std::optional<int> checkLogin(const QString& name, const QString& password);

// The user of an accepted login becomes the run's user: UserId, and the user's edit and delete
// rights loaded once for the run (LoadUserRights), so that every step that checks a right finds
// them from the first screen on. Throws DbError when the register cannot be read.
void beginUserSession(int userId);

enum class Reconfirm { NoUser, Confirmed, Refused };
// The re-confirmation of the logged-in user's password. Blanks typed around the password
// are forgiven, and a password that itself begins or ends with blanks is accepted as typed.
Reconfirm reconfirmPassword(int userId, const QString& typed);

// Five blanks, "[", the name trimmed and in capitals, "]".
QString userCaptionFor(const QString& name);
// " Welcome ", the name trimmed and in capitals, and as many dots as given.
QString welcomeLine(const QString& name, int dots);

}  // namespace bahi
