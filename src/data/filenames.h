#pragma once
// The names of the company register and the company data files in the program folder.

#include <QString>

#include <optional>

namespace bahi {

inline constexpr const char* kRegisterFileName = "compinfo.mdb";

// "acctsC" + company + the last two digits of the year + ".mdb": company 3 in the year that
// begins in 2007 gives "acctsC307.mdb". Throws DbError unless the company is a positive
// number and finId is four digits, so that no path is ever built from anything else.
QString dataFileNameFor(int companyId, const QString& finId);

// The company and the year's last two digits a data file's name carries ("acctsC107.mdb":
// company 1, "07"); nothing for any other name.
struct DataFileParts {
    int company = 0;
    QString year;
};
std::optional<DataFileParts> parseDataFileName(const QString& fileName);

}  // namespace bahi
