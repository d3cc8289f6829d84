#pragma once
// Filling a report template: the rows of its source and the formulas a report hands over are
// laid out as pages of text lines, which the preview, the printer and a PDF all paint alike.

#include "platform/reporttemplate.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace bahi {

class Database;

// One formula handed to a template: a name and a value (text or number). The value is printed
// as it is, never read as template text.
struct ReportFormula {
    QString name;
    QVariant value;
};
using ReportFormulas = QList<ReportFormula>;

// The rows of a report's source.
struct ReportRows {
    QStringList columns;
    QList<QVariantList> rows;
    int columnIndex(const QString& name) const;  // ignoring case; -1 when absent
};

using ReportPage = QStringList;

// Reads the template's source from the data file: the rows that pass its where = settings,
// in its order. Throws ReportError: TemplateInvalid when the source or a column is missing,
// DataBusy when the file is locked.
ReportRows readReportRows(Database& db, const ReportTemplate& report);

// Lays out the pages. Throws ReportError: NoRows when there is no row (unless the template
// allows it), TemplateInvalid when a field names neither a column, a formula nor a built-in.
QList<ReportPage> fillReport(const ReportTemplate& report, const ReportRows& rows, const ReportFormulas& formulas);

// The text of one value under a field's format (also used for formula values).
QString formatReportValue(const QVariant& value, const ReportField& field);

}  // namespace bahi
