/*
 * Looks up the users of CompanyProfilePart in the company register, checks typed passwords with
 * verifyPassword, starts a user session by setting UserId and loading that user's rights, and
 * formats the caption and welcome lines. The login counters and the welcome duration are
 * file-level state that lasts for the whole run.
 */
#include "shell/login.h"

#include "common/runstate.h"
#include "platform/passwords.h"
#include "shell/users.h"

namespace bahi {

int FailCount = 0;
int WelcomeCount = 0;
bool LoginOk = false;

namespace {
// Changed only by useShortWelcomeForTests; resetLoginCounters leaves it as it is.
int welcomeMs = kWelcomeShownMs;
}

int welcomeShownMs() { return welcomeMs; }

void useShortWelcomeForTests() { welcomeMs = kTestWelcomeShownMs; }

void resetLoginCounters() {
    FailCount = 0;
    WelcomeCount = 0;
    LoginOk = false;
}

QStringList loginUserNames() {
    QStringList names;
    Statement st = CompInfoDb->query(QStringLiteral("SELECT Superuser FROM CompanyProfilePart ORDER BY id"));
    while (st.next()) names << st.toText(0).toUpper();
    return names;
}

std::optional<int> findUserId(const QString& name) {
    const QString key = name.trimmed();
    // A name made only of blanks is refused without a query.
    if (key.isEmpty()) return std::nullopt;
    Statement st = CompInfoDb->query(
        QStringLiteral("SELECT id FROM CompanyProfilePart WHERE Superuser = ? ORDER BY id LIMIT 1"), {key});
    if (!st.next()) return std::nullopt;
    return st.toInt(0);
}

std::optional<int> checkLogin(const QString& name, const QString& password) {
    const QString key = name.trimmed();
    if (key.isEmpty()) return std::nullopt;
    Statement st = CompInfoDb->query(
        QStringLiteral("SELECT id, Password FROM CompanyProfilePart WHERE Superuser = ? ORDER BY id LIMIT 1"), {key});
    // An unknown name and a wrong password both give nothing, so the caller cannot tell them
    // apart.
    if (!st.next() || !verifyPassword(password, st.toText(1))) return std::nullopt;
    return st.toInt(0);
}

void beginUserSession(int userId) {
    UserId = userId;
    LoadUserRights(*CompInfoDb);
}

Reconfirm reconfirmPassword(int userId, const QString& typed) {
    Statement st = CompInfoDb->query(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = ?"), {userId});
    if (!st.next()) return Reconfirm::NoUser;
    const QString stored = st.toText(0);
    const QString trimmed = typed.trimmed();
    // The trimmed text is tried first, then the text as typed only when trimming changed it: "  pw
    // " is tried as "pw" and then as "  pw ".
    if (verifyPassword(trimmed, stored) || (trimmed != typed && verifyPassword(typed, stored)))
        return Reconfirm::Confirmed;
    return Reconfirm::Refused;
}

QString userCaptionFor(const QString& name) { return QStringLiteral("     [") + name.trimmed().toUpper() + u']'; }

QString welcomeLine(const QString& name, int dots) {
    // A negative dot count gives no dots; welcomeLine(" bo ", 3) is " Welcome BO...".
    return QStringLiteral(" Welcome ") + name.trimmed().toUpper() + QString(qMax(0, dots), u'.');
}

}  // namespace bahi
