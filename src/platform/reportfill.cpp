/*
 * Turns a report template and the rows of its source table into pages of text lines.
 * readReportRows checks every column the template names against the table, builds one SELECT with
 * its conditions and order, and reads all rows into memory. fillReport hands them to a Filler,
 * which checks each band of the template and then walks the rows once: where a group column
 * changes it prints the inner groups' footers, then the headers from that group inward, then the
 * detail. Sums are kept per group, per page and for the whole report.
 */
#include "platform/reportfill.h"

#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <QHash>

namespace bahi {

int ReportRows::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

// The value as a number: numbers as they are, texts that read as an amount ("1,500.00").
bool numberOf(const QVariant& v, double* out) {
    if (isNumberType(v)) {
        *out = v.toDouble();
        return true;
    }
    if (v.typeId() != QMetaType::QString) return false;
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return false;
    bool ok = false;
    *out = readAmount(text, &ok);
    return ok;
}


}  // namespace

QString formatReportValue(const QVariant& value, const ReportField& field) {
    QString text;
    bool numeric = false;
    if (field.kind == ReportField::Kind::Blank) {
        // blanks of the field's width
    } else if (field.date) {
        // A date comes as a QDate or as a text whose first ten characters are an ISO date, so a
        // time after it is ignored; a text that is no date prints as it is.
        QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : fromIso(value.toString().left(10));
        text = date.isValid() ? dmyText(date) : value.toString();
    } else if (double x = 0; field.decimals >= 0 && numberOf(value, &x)) {
        numeric = true;
        text = field.grouped ? groupedNumber(x, field.decimals) : fixedNumber(x, field.decimals);
        // Blanking looks at the rounded value, so with 2 decimals both 0.004 and -0.004 print
        // empty rather than as 0.00.
        if (field.blankZero && roundHalfAway(x, field.decimals) == 0) text.clear();
    } else if (isNumberType(value)) {
        numeric = true;
        text = plainNumber(value.toDouble());
        if (field.blankZero && value.toDouble() == 0) text.clear();
    } else if (value.typeId() == QMetaType::QDate) {
        text = dmyText(value.toDate());
    } else if (!value.isNull()) {
        text = value.toString();
    }

    if (field.width <= 0) return text;
    ReportField::Align align = field.align;
    if (align == ReportField::Align::Default)
        align = (numeric || field.decimals >= 0) ? ReportField::Align::Right : ReportField::Align::Left;
    // A right-aligned value ends at the field's end, as its heading does: the blank a work
    // table keeps after a cell ("1500.00 ") does not push it left.
    if (align == ReportField::Align::Right) {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ') --end;
        text.truncate(end);
    }
    const qsizetype room = field.width - text.size();
    double x = 0;
    // A number is never cut, nor a text that reads as an amount: the line grows instead.
    if (room < 0) return (numeric || numberOf(text, &x)) ? text : text.left(field.width);
    switch (align) {
    case ReportField::Align::Right: return QString(room, u' ') + text;
    // Centring puts the odd space on the right: a room of 5 gives 2 spaces before the text and 3
    // after.
    case ReportField::Align::Centre: return QString(room / 2, u' ') + text + QString(room - room / 2, u' ');
    default: return text + QString(room, u' ');
    }
}

ReportRows readReportRows(Database& db, const ReportTemplate& report) {
    ReportRows result;
    try {
        if (!db.tableExists(report.source))
            throw ReportError(
                ReportFailure::TemplateInvalid,
                QStringLiteral("The report template \"%1\" reads \"%2\", which the data file does not have.")
                    .arg(report.fileName, report.source));
        QString sql = QStringLiteral("SELECT * FROM %1").arg(Database::quoteIdentifier(report.source));
        // Every column the template filters or orders by must be a column of the source: the
        // engine would read an unknown quoted name as a text and quietly ignore it.
        QStringList known;
        {
            // The probe statement lives in its own block, so it goes out of scope before the real
            // query is prepared; it only supplies the table's column names.
            Statement probe = db.prepare(sql);
            for (int i = 0; i < probe.columnCount(); ++i) known << probe.columnName(i);
        }
        auto checkColumn = [&](const QString& column) {
            if (!known.contains(column, Qt::CaseInsensitive))
                throw ReportError(
                    ReportFailure::TemplateInvalid,
                    QStringLiteral("The report template \"%1\" names the column \"%2\", which \"%3\" does not have.")
                        .arg(report.fileName, column, report.source));
        };
        for (const auto& where : report.where) checkColumn(where.first);
        for (const auto& order : report.order) checkColumn(order.first);
        QVariantList values;
        QStringList conditions;
        // Condition values are bound as parameters in the order of their columns, column names go
        // through quoteIdentifier, and the conditions are joined with AND.
        for (const auto& [column, value] : report.where) {
            conditions << QStringLiteral("%1 = ?").arg(Database::quoteIdentifier(column));
            values << value;
        }
        if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        QStringList order;
        for (const auto& [column, desc] : report.order)
            order << Database::quoteIdentifier(column) + (desc ? QStringLiteral(" DESC") : QString());
        if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

        Statement st = db.prepare(sql);
        st.bindAll(values);
        for (int i = 0; i < st.columnCount(); ++i) result.columns << st.columnName(i);
        while (st.next()) {
            QVariantList row;
            row.reserve(result.columns.size());
            for (int i = 0; i < result.columns.size(); ++i) row << st.value(i);
            result.rows << row;
        }
    } catch (const DbError& e) {
        // A busy data file is reported as DataBusy with a try-again message; every other database
        // error becomes TemplateInvalid naming the template.
        if (e.isBusy())
            throw ReportError(
                ReportFailure::DataBusy,
                QStringLiteral("The data file is in use by another program; please try again. (%1)").arg(e.message()));
        throw ReportError(
            ReportFailure::TemplateInvalid,
            QStringLiteral("The report template \"%1\" cannot read its data: %2").arg(report.fileName, e.message()));
    }
    return result;
}

namespace {

// A group's, page's or report's sums, added exactly: two weights of 0.105 and 0.3 are 0.405.
struct Totals {
    QHash<int, DecimalTotal> sums;  // by column index
    int count = 0;
};

enum class Area { PageHeader, ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

// A Filler is built for one fill: its constructor checks the template against the rows and throws
// ReportError on the first problem, and fill then produces the pages.
class Filler {
public:
    Filler(const ReportTemplate& t, const ReportRows& rows, const ReportFormulas& formulas) : t_(t), r_(rows) {
        // Names are lower-cased for lookup, and the caller's formulas go in after the template's,
        // so one with the same name replaces the template's value.
        for (const auto& [name, value] : t.formulas) formulas_.insert(name.toLower(), value);
        for (const ReportFormula& f : formulas) formulas_.insert(f.name.toLower(), f.value);
        for (const ReportGroup& g : t.groups) {
            const int c = r_.columnIndex(g.column);
            if (c < 0) fail(QStringLiteral("it groups by \"%1\", which its data lack").arg(g.column), 0);
            groupColumns_ << c;
        }
        check(t.pageHeader, Area::PageHeader);
        check(t.reportHeader, Area::ReportHeader);
        check(t.detail, Area::Detail);
        check(t.reportFooter, Area::ReportFooter);
        check(t.pageFooter, Area::PageFooter);
        for (const ReportGroup& g : t.groups) {
            check(g.header, Area::GroupHeader);
            check(g.footer, Area::GroupFooter);
        }
        // Capacity is the number of body lines a page holds: a page length of 66 with 3 header and
        // 2 footer lines leaves 61, and it must be at least 1.
        capacity_ = t.pageLength - int(t.pageHeader.size()) - int(t.pageFooter.size());
        if (capacity_ < 1) fail(QStringLiteral("its page length leaves no room for rows"), 0);
        groupTotals_.resize(t.groups.size());
    }

    QList<ReportPage> fill() {
        const int n = int(r_.rows.size());
        place(band(t_.reportHeader, 0, nullptr));
        for (int r = 0; r < n; ++r) {
            next_ = r;
            // For the first row every group counts as changed (index 0), so all group headers
            // print; otherwise it is the first group whose column differs from the previous row's,
            // or the group count when none does.
            const int changed = r == 0 ? 0 : firstChangedGroup(r);
            // Footers close only from the changed group inward, before the new row's headers, with
            // totals that do not yet include row r.
            if (r > 0 && changed < int(groupTotals_.size())) closeGroups(changed, r);
            Block block;
            for (int g = changed; g < t_.groups.size(); ++g) block += band(t_.groups.at(g).header, r, nullptr);
            block += band(t_.detail, r, nullptr);
            // Row r goes into every group's totals and the report's before it is placed; page
            // totals are added in place, once the page it lands on is known.
            for (Totals& totals : groupTotals_) add(totals, r);
            add(report_, r);
            place(block, r);
            last_ = r;
        }
        next_ = n;
        if (n > 0) closeGroups(0, n);
        place(band(t_.reportFooter, last_, &report_));
        // A page still open is ended, and a report that placed nothing at all still gets one page
        // with its page header and footer.
        if (open_ || pages_.isEmpty()) {
            if (!open_) startPage();
            endPage();
        }
        return pages_;
    }

private:
    // Each pending line keeps its own copy of the totals, because closeGroups resets a group's
    // totals right after building its footer band and the lines render only when placed.
    struct Pending {
        const ReportLine* line;
        int row;
        Totals totals;
        bool useTotals;
    };
    using Block = QList<Pending>;

    [[noreturn]] void fail(const QString& why, int line) const {
        const QString where = line > 0 ? QStringLiteral(", line %1").arg(line) : QString();
        throw ReportError(
            ReportFailure::TemplateInvalid,
            QStringLiteral("The report template \"%1\" cannot be used (%2%3).").arg(t_.fileName, why, where));
    }

    void check(const ReportBand& lines, Area area) const {
        const bool footer = area == Area::GroupFooter || area == Area::ReportFooter || area == Area::PageFooter;
        for (const ReportLine& line : lines)
            for (const ReportSegment& s : line.segments) {
                if (!s.isField) continue;
                const ReportField& f = s.field;
                if ((f.kind == ReportField::Kind::Sum || f.kind == ReportField::Kind::Count) && !footer)
                    fail(QStringLiteral("totals belong in a footer"), line.sourceLine);
                if (f.kind == ReportField::Kind::Sum && r_.columnIndex(f.name) < 0)
                    fail(QStringLiteral("sum(%1) names no column of \"%2\"").arg(f.name, t_.source), line.sourceLine);
                if (f.kind == ReportField::Kind::Value && r_.columnIndex(f.name) < 0
                    && !formulas_.contains(f.name.toLower()))
                    fail(QStringLiteral("{%1} names no column of \"%2\" and no formula").arg(f.name, t_.source),
                         line.sourceLine);
            }
    }

    Block band(const ReportBand& lines, int row, const Totals* totals) const {
        Block block;
        for (const ReportLine& line : lines)
            block << Pending{&line, row, totals ? *totals : Totals{}, totals != nullptr};
        return block;
    }

    void add(Totals& totals, int r) const {
        ++totals.count;
        const QVariantList& row = r_.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            double x = 0;
            if (numberOf(row.at(c), &x)) totals.sums[c].add(x);
        }
    }

    int firstChangedGroup(int r) const {
        for (int g = 0; g < groupColumns_.size(); ++g) {
            const int c = groupColumns_.at(g);
            if (r_.rows.at(r).at(c).toString() != r_.rows.at(r - 1).at(c).toString()) return g;
        }
        return int(groupColumns_.size());
    }

    // Footers of the groups from the innermost out to `outer`, before row `next` prints.
    void closeGroups(int outer, int next) {
        next_ = next;
        Block block;
        // Groups close from the innermost outward, each footer showing the last printed row's
        // values and that group's totals, which then start again from nothing.
        for (int g = int(t_.groups.size()) - 1; g >= outer; --g) {
            block += band(t_.groups.at(g).footer, last_, &groupTotals_[g]);
            groupTotals_[g] = Totals{};
        }
        place(block);
    }

    QString render(const ReportLine& line, int row, const Totals* totals) const {
        QString out;
        for (const ReportSegment& s : line.segments) {
            if (!s.isField) {
                out += s.text;
                continue;
            }
            const ReportField& f = s.field;
            QVariant value;
            switch (f.kind) {
            case ReportField::Kind::Page: value = page_; break;
            case ReportField::Kind::Count: value = totals ? totals->count : 0; break;
            case ReportField::Kind::Sum:
                value = totals ? totals->sums.value(r_.columnIndex(f.name)).value() : 0.0;
                break;
            case ReportField::Kind::Blank: break;
            case ReportField::Kind::Value: {
                const int c = r_.columnIndex(f.name);
                if (c >= 0)
                    value = (row >= 0 && row < r_.rows.size()) ? r_.rows.at(row).at(c) : QVariant();
                else
                    value = formulas_.value(f.name.toLower());
                break;
            }
            }
            out += formatReportValue(value, f);
        }
        return out;
    }

    void startPage() {
        ++page_;
        open_ = true;
        body_ = 0;
        pageTotals_ = Totals{};
        current_.clear();
        // The page header shows the next row to print, clamped into the data: after the last row
        // it uses the last one, and with no rows it uses row 0.
        const int headerRow = qBound(0, next_, qMax(0, int(r_.rows.size()) - 1));
        for (const ReportLine& line : t_.pageHeader) current_ << render(line, headerRow, nullptr);
    }

    void endPage() {
        // Empty lines are added up to capacity only when there is a page footer, so the footer
        // sits at the foot of the page; without one the page ends after its last line.
        if (!t_.pageFooter.isEmpty())
            while (body_ < capacity_) {
                current_ << QString();
                ++body_;
            }
        for (const ReportLine& line : t_.pageFooter) current_ << render(line, last_, &pageTotals_);
        pages_ << current_;
        open_ = false;
    }

    // Places a block on the page, on a fresh page when it does not fit in what is left (a
    // block longer than a page runs over). rowCounted is the row the block prints, if any.
    void place(const Block& block, int rowCounted = -1) {
        if (block.isEmpty() && rowCounted < 0) return;
        if (!open_) startPage();
        // A block that does not fit in what is left starts a fresh page, unless the page has no
        // body yet: then it runs over, breaking where the check below finds the page full.
        if (body_ > 0 && body_ + block.size() > capacity_) {
            endPage();
            startPage();
        }
        // The row is added to the page totals after any page break above, so it counts toward the
        // page where its block starts.
        if (rowCounted >= 0) add(pageTotals_, rowCounted);
        for (const Pending& p : block) {
            if (body_ >= capacity_) {
                endPage();
                startPage();
            }
            current_ << render(*p.line, p.row, p.useTotals ? &p.totals : nullptr);
            ++body_;
        }
    }

    const ReportTemplate& t_;
    const ReportRows& r_;
    QHash<QString, QVariant> formulas_;
    QList<int> groupColumns_;
    QList<Totals> groupTotals_;
    Totals report_, pageTotals_;
    QList<ReportPage> pages_;
    ReportPage current_;
    int capacity_ = 0;
    int page_ = 0;
    int body_ = 0;
    int next_ = 0;  // the next row to print, for the page header
    int last_ = 0;  // the last row printed, for footers
    bool open_ = false;
};

}  // namespace

QList<ReportPage> fillReport(const ReportTemplate& report, const ReportRows& rows, const ReportFormulas& formulas) {
    // An empty result is refused with NoRows unless the template allows an empty report, in which
    // case its headers and footers still print.
    if (rows.rows.isEmpty() && !report.allowEmpty)
        throw ReportError(ReportFailure::NoRows, QStringLiteral("There are no records to print."));
    return Filler(report, rows, formulas).fill();
}

}  // namespace bahi
