#pragma once
// Lays down an installed program folder: the register with one company, its current
// financial year and user 1 "ADMIN", that year's data file, the settings file and the report
// templates. ./run and the tests' fixtures both use it.

#include <QDate>
#include <QString>

#include <functional>
#include <stdexcept>

namespace bahi {

class InstallError : public std::runtime_error {
public:
    explicit InstallError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The steps of an install, in order; the register comes last.
enum class InstallStep { Settings, Templates, DataFileBuilt, DataFileInPlace, RegisterBuilt };

struct InstallOptions {
    QString folder;
    QString adminPassword;  // ADMIN's first password; must not be empty
    int companyId = 1;
    QString companyName = QStringLiteral("DEMO TRADING COMPANY");
    int finId = 0;                // 0: the financial year of today
    QString templatesFolder;      // report templates to copy; empty: none
    bool withOfficeUser = false;  // also user 2 "OFFICE", with ADMIN's first password
    // Called after each step (tests stop an install there, as a kill would).
    std::function<void(InstallStep)> afterStep;
};

// The year in which the financial year that holds the date begins (1 April to 31 March).
int financialYearOf(const QDate& date);

// Lays the folder down. Each file is built aside (".NAME.install") and moved into place only
// when complete, the register last, so a folder with a register is a complete install. An
// install killed on the way can be run again: it builds what is missing, keeps a whole data
// file of ours that is already in place, and replaces a register only when an install of an
// older release left it without its company or ADMIN. Refuses (InstallError), changing nothing,
// when the folder already holds a complete register, or a file in the data file's place that
// is not a whole data file of ours.
void installProgramFolder(const InstallOptions& options);
// Gives ADMIN a new password in the register of the folder.
void setAdminPassword(const QString& folder, const QString& password);
// Copies the templates of a folder that the program folder does not have yet (a template a
// user has adjusted is kept).
void copyMissingTemplates(const QString& from, const QString& to);

}  // namespace bahi
