#pragma once
// The monthly company-wise sales of the financial year: for every product company, the
// amounts of the sale lines of its products, month by month from April to March, kept in the
// work table TmpMonthCompany (private to the connection) that monthcomp.rpt prints.

#include "common/money.h"

#include <QList>
#include <QString>

#include <array>

namespace bahi {

class Database;

struct CompanyMonths {
    qint64 compNo = 0;
    QString name;
    std::array<Money, 12> months{};  // April first
};

// Every product company in the table's order, each line's Amount summed to its product's
// company in the month of its bill (VAT and retail bills alike; February ends on its real
// last day of the year finId + 1).
QList<CompanyMonths> monthlyCompanySales(Database& db, int finId);
void fillTmpMonthCompany(Database& db, const QList<CompanyMonths>& companies);
inline constexpr const char* kMonthlySalesTemplate = "monthcomp.rpt";

}  // namespace bahi
