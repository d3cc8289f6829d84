#pragma once
// The choice of the company and the financial year: at the start of the run and from the
// menu's "C&hange Company" (ChangeCompanyMode). OK checks the choice and, once it is accepted,
// sets the run's company and year, closes the dialog and shows the login; the Show returns
// when the login has closed. A refused choice, and Cancel in change mode, leave the run's
// company and year as they were. Cancel at the start of the run asks the farewell question,
// whose OK ends the run.

#include "shell/companychoice.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace bahi {

class Comp_Sele_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Comp_Sele_Dialog(QWidget* parent = nullptr);

    // Lists the years of the company selected in the company list (whose id is given).
    void list(int companyId);

    QListWidget* List1 = nullptr;    // the companies; item data Company_id
    QListWidget* ListBox = nullptr;  // the years of the selected company
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    QList<int> CompanyIds;    // Company_id of the company list's items, by position
    QList<int> YearSlnos;     // slno of the year list's items, by position
    bool NoYearFlag = false;  // the company listed last has no year

public slots:
    void reject() override;  // Esc: as Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadCompanies();
    bool companyChosen();  // false when the years could not be read
    void cmdOK_Click();
    void cmdCancel_Click();

    QList<YearRow> years_;  // the listed years, by position
};

inline const QString kFarewellMessage = QStringLiteral("Thank you, Good Bye.....");
inline const QString kSelectCompanyMessage = QStringLiteral("Please select a company");

}  // namespace bahi
