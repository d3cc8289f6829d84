#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QLabel>

using namespace bahi;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bahi"));
    try {
        OpenCompInfo();
        Statement st = CompInfoDb->query(QStringLiteral(
            "SELECT CompanyProfile.Company_id, CompanyName, FinID, FinYr, slno FROM CompanyProfile "
            "JOIN finyear ON finyear.Company_id = CompanyProfile.Company_id ORDER BY slno DESC LIMIT 1"));
        if (!st.next()) {
            msgBox(QStringLiteral("The company register holds no company."), MsgButtons::Ok, MsgIcon::Critical);
            return 1;
        }
        Company_id = st.toInt(0);
        CompanyName = st.toText(1);
        FinID = st.toText(2);
        FinYr = st.toText(3);
        FinYearSlno = st.toInt(4);
        DataFileName = dataFileNameFor(Company_id, FinID);
        OpenDataFile();
    } catch (const DbError& e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }
    QLabel window(QStringLiteral("%1 (%2)").arg(CompanyName, FinYr));
    window.setWindowTitle(QStringLiteral("bahi"));
    window.setMinimumSize(480, 200);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
