#pragma once
// Report templates: small text files (NAME.rpt in the program folder, UTF-8) that lay out a
// formatted report as pages of fixed-pitch text lines. They are read at print time, so a
// user can adjust one with any text editor without rebuilding the program.
//
// The format, line by line:
//   # or ;  at the start of a line        a comment; empty lines are skipped too
//   [section]                              starts a section (names ignore case)
//   |text                                  one printed line of the section's band: the text
//                                          after "|" is printed as it stands, blanks included
//   key = value                            a setting ([report] and [formulas] only)
//
// Sections:
//   [report]           source = TABLE_OR_VIEW   the prepared work table or view (required)
//                      order = COL [desc], ...  the order of the rows (optional)
//                      where = COL = VALUE      only rows whose column equals the value; may
//                                               be given several times (all must hold)
//                      page length = 60         lines on a page, header and footer included
//                      allow empty = no         yes: print even when there are no rows
//   [formulas]         NAME = DEFAULT           formulas the template knows, with the value
//                                               printed when the report hands none over
//   [page header]      lines at the top of every page
//   [report header]    lines once, at the top of the first page's body
//   [group header COL] lines before each run of rows with the same COL value
//   [detail]           lines for every row
//   [group footer COL] lines after each such run (subtotals)
//   [report footer]    lines once, after the last row (report totals)
//   [page footer]      lines at the foot of every page
// Groups nest in the order their sections first appear (the first is the outermost); the
// rows must come ordered by the group columns (see order =).
//
// Fields, inside the printed lines: {NAME} or {NAME:SPEC}; "{{" and "}}" print a brace.
//   NAME       a column of the source, a formula, or one of
//              page         the page number
//              sum(COL)     the total of a column: of the group in a group footer, of the
//                           page in the page footer, of the whole report in the report footer
//              count        the number of rows, counted the same way
//              Columns and formulas are found ignoring case. In a header a column reads from
//              the next row to print, in a footer from the last row printed.
//   SPEC       [align][width][.decimals][flags]
//              align        < left, > right, ^ centred (numbers default to right)
//              width        the field's width: shorter values are padded, longer texts cut;
//                           a number, or a text that reads as an amount, is never cut, the
//                           line grows instead. A right-aligned value drops the blanks after
//                           it, so that it ends at the field's end, under its heading
//              .decimals    print as a number with that many decimals
//              flags        g lakh-style grouping (1,00,000.00), d a date as dd/MM/yyyy,
//                           z blank when the number is zero
// Formula values are values: whatever a company or head name holds is printed as it is and
// never read as part of the template.
//
// Example:
//   [report]
//   source = cashreport
//   order = vrdate, vrno
//   [page header]
//   |{compname:^60}
//   |Cash book from {frdt} to {todt}                    Page {page}
//   [detail]
//   |{vrdate:10d} {particulars:30} {dr:>12.2}
//   [report footer]
//   |{:41}{sum(dr):>12.2g}        (an empty name prints blanks of the width)

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace bahi {

// How a print of a formatted report failed; the report screens decide by it what the user sees.
enum class ReportFailure {
    NoRows,           // the prepared data holds no row
    TemplateMissing,  // the template file is not in the program folder, or cannot be read
    TemplateInvalid,  // the template does not follow the format, or names what its data lack
    DataBusy,         // the data file is locked by another writer
    PrinterFailed,    // the report could not be painted onto the printer
    Other
};

class ReportError : public std::runtime_error {
public:
    ReportError(ReportFailure failure, const QString& message);
    ReportFailure failure() const { return failure_; }
    QString message() const { return message_; }

private:
    ReportFailure failure_;
    QString message_;
};

struct ReportField {
    enum class Kind { Value, Page, Sum, Count, Blank };
    enum class Align { Default, Left, Right, Centre };
    Kind kind = Kind::Value;
    QString name;  // column or formula (Value), summed column (Sum)
    Align align = Align::Default;
    int width = 0;      // 0: as wide as the value
    int decimals = -1;  // -1: not formatted as a number
    bool grouped = false;
    bool date = false;
    bool blankZero = false;
};

struct ReportSegment {
    QString text;  // literal text, when isField is false
    bool isField = false;
    ReportField field;
};

struct ReportLine {
    QList<ReportSegment> segments;
    int sourceLine = 0;  // line of the template file, for messages
};
using ReportBand = QList<ReportLine>;

struct ReportGroup {
    QString column;
    ReportBand header;
    ReportBand footer;
};

struct ReportTemplate {
    QString fileName;
    QString source;
    QList<QPair<QString, bool>> order;     // column, descending
    QList<QPair<QString, QString>> where;  // column, value
    int pageLength = 60;
    bool allowEmpty = false;
    QList<QPair<QString, QString>> formulas;  // declared formulas with their defaults
    ReportBand pageHeader, reportHeader, detail, reportFooter, pageFooter;
    QList<ReportGroup> groups;
};

// Reads a template's text; throws ReportError (TemplateInvalid) naming the file and the line.
ReportTemplate parseReportTemplate(const QString& text, const QString& fileName);

// The file of a template: ReportFileName as a report gives it ("cashbook.rpt", "\cashbook.rpt",
// the program folder and "\cashbook.rpt", or a full path), found ignoring the case of the file
// name; a bare name is looked up in the program folder. Empty when there is no such file.
QString findReportTemplate(const QString& reportFileName);

// Finds, reads and parses a template; throws ReportError (TemplateMissing, TemplateInvalid).
ReportTemplate loadReportTemplate(const QString& reportFileName);

}  // namespace bahi
