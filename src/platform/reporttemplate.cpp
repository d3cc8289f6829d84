/*
 * Turns template text into a ReportTemplate and finds the template file on disk. A Parser walks
 * the text one line at a time and keeps the current section and target band as state. Section
 * lines retarget that state, key = value lines fill settings or formulas, and "|" lines are split
 * into literal and field segments. Any breach of the format throws ReportError TemplateInvalid,
 * naming the file and the 1-based line. loadReportTemplate resolves the name with
 * findReportTemplate, reads the file as UTF-8 and passes the text to the parser.
 */
#include "platform/reporttemplate.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace bahi {

ReportError::ReportError(ReportFailure failure, const QString& message)
    : std::runtime_error(message.toStdString()), failure_(failure), message_(message) {}

namespace {

// The pattern is anchored, so an empty name or one holding a blank fails. It is static, so it is
// compiled once.
bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

class Parser {
public:
    Parser(const QString& fileName) : fileName_(fileName) {}

    ReportTemplate parse(const QString& text) {
        t_.fileName = fileName_;
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // The line number is kept 1-based for fail(). 0 means no line, and the message then
            // carries no line part.
            lineNo_ = i + 1;
            QString line = lines.at(i);
            if (line.endsWith(u'\r')) line.chop(1);
            // A byte-order mark is removed only from the first line. Anywhere else it would stay
            // in the text.
            if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
            // The "|" test comes before trimming, so a band line keeps its blanks. An indented "
            // |x" is trimmed and treated as a setting, or fails when it holds no "=".
            if (line.startsWith(u'|')) {
                bandLine(line.mid(1));
                continue;
            }
            const QString trimmed = line.trimmed();
            // Comment and empty lines are recognised only outside band lines, so "|# x" is
            // printed.
            if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';')) continue;
            if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
                section(trimmed.mid(1, trimmed.size() - 2).simplified());
                continue;
            }
            // The split is at the first "=", so the value may hold more of them, as "where = COL =
            // VALUE" needs.
            const qsizetype eq = trimmed.indexOf(u'=');
            if (eq < 0) fail(QStringLiteral("a printed line must start with \"|\""));
            settingLine(trimmed.left(eq).simplified(), trimmed.mid(eq + 1).trimmed());
        }
        if (t_.source.isEmpty()) {
            lineNo_ = 0;
            fail(QStringLiteral("the [report] section names no source"));
        }
        return t_;
    }

private:
    // Before the first section the state is None, where both settings and printed lines fail.
    enum class Section { None, Report, Formulas, Band };

    [[noreturn]] void fail(const QString& why) const {
        const QString where = lineNo_ > 0 ? QStringLiteral(", line %1").arg(lineNo_) : QString();
        throw ReportError(
            ReportFailure::TemplateInvalid,
            QStringLiteral("The report template \"%1\" cannot be used (%2%3).").arg(fileName_, why, where));
    }

    // The index of a group, added when it is new. Bands of groups are found by index, since
    // adding a group may move the others.
    int group(const QString& column) {
        // Columns compare ignoring case, so "[group header Vrdate]" and "[group footer VRDATE]"
        // share one group.
        if (!isIdentifier(column)) fail(QStringLiteral("\"%1\" is no column name").arg(column));
        for (int i = 0; i < t_.groups.size(); ++i)
            if (t_.groups.at(i).column.compare(column, Qt::CaseInsensitive) == 0) return i;
        t_.groups.append(ReportGroup{column, {}, {}});
        return int(t_.groups.size() - 1);
    }

    ReportBand* band() {
        if (groupIndex_ >= 0) return groupHeader_ ? &t_.groups[groupIndex_].header : &t_.groups[groupIndex_].footer;
        return band_;
    }

    void section(const QString& name) {
        const QString lower = name.toLower();
        // band_ and groupIndex_ are reset first, so [report] and [formulas] leave no band for
        // printed lines.
        band_ = nullptr;
        groupIndex_ = -1;
        kind_ = Section::Band;
        if (lower == u"report")
            kind_ = Section::Report;
        else if (lower == u"formulas")
            kind_ = Section::Formulas;
        else if (lower == u"page header")
            band_ = &t_.pageHeader;
        else if (lower == u"report header")
            band_ = &t_.reportHeader;
        else if (lower == u"detail")
            band_ = &t_.detail;
        else if (lower == u"report footer")
            band_ = &t_.reportFooter;
        else if (lower == u"page footer")
            band_ = &t_.pageFooter;
        else if (lower.startsWith(u"group header ") || lower.startsWith(u"group footer ")) {
            // "group header " and "group footer " are both 13 characters long. The rest is taken
            // from name rather than lower, so the column keeps its case. "[group header ]" was
            // already simplified to "group header", which matches neither prefix and fails as
            // unknown.
            groupIndex_ = group(name.mid(13).trimmed());
            groupHeader_ = lower.startsWith(u"group header ");
        } else
            fail(QStringLiteral("unknown section [%1]").arg(name));
    }

    void settingLine(const QString& key, const QString& value) {
        // Formula names keep their case as written. A repeated name is appended again and not
        // replaced, and the default may be empty.
        if (kind_ == Section::Formulas) {
            if (!isIdentifier(key)) fail(QStringLiteral("\"%1\" is no formula name").arg(key));
            t_.formulas.append({key, value});
            return;
        }
        // In a band section, or before any section, a key = value line fails with the printed-line
        // message.
        if (kind_ != Section::Report) fail(QStringLiteral("a printed line must start with \"|\""));
        // Keys ignore case, and because the key was simplified, "page   length" matches too.
        const QString k = key.toLower();
        if (k == u"source") {
            if (!isIdentifier(value)) fail(QStringLiteral("\"%1\" is no table or view name").arg(value));
            t_.source = value;
        } else if (k == u"order") {
            // Each comma part is a column with an optional asc or desc. "vrno desc" gives (vrno,
            // true) and "vrdate" gives (vrdate, false). An empty part from a trailing comma, or
            // three words, fails. Each further order line appends to the list.
            for (const QString& part : value.split(u',')) {
                const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
                const bool desc = words.size() == 2 && words.at(1).compare(u"desc", Qt::CaseInsensitive) == 0;
                const bool asc = words.size() == 2 && words.at(1).compare(u"asc", Qt::CaseInsensitive) == 0;
                if (words.isEmpty() || words.size() > 2 || (words.size() == 2 && !desc && !asc)
                    || !isIdentifier(words.at(0)))
                    fail(QStringLiteral("\"%1\" is no column to order by").arg(part.trimmed()));
                t_.order.append({words.at(0), desc});
            }
        } else if (k == u"where") {
            // For "branch = 2" this gives column "branch" and value "2". With no "=", left(-1)
            // returns the whole text, so the eq < 0 test in the same condition is what rejects it.
            const qsizetype eq = value.indexOf(u'=');
            const QString column = value.left(eq).trimmed();
            if (eq < 0 || !isIdentifier(column)) fail(QStringLiteral("write where = COLUMN = VALUE"));
            t_.where.append({column, value.mid(eq + 1).trimmed()});
        } else if (k == u"page length") {
            bool ok = false;
            const int n = value.toInt(&ok);
            // Only whole numbers from 1 to 1000 are accepted.
            if (!ok || n < 1 || n > 1000) fail(QStringLiteral("page length must be a number of lines"));
            t_.pageLength = n;
        } else if (k == u"allow empty") {
            const QString v = value.toLower();
            if (v != u"yes" && v != u"no") fail(QStringLiteral("allow empty must be yes or no"));
            t_.allowEmpty = v == u"yes";
        } else {
            fail(QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }

    ReportField field(const QString& body) {
        // Every part of the spec is optional, so an empty spec matches and keeps the defaults.
        // "^60" means centred and 60 wide. ">12.2g" means right-aligned, 12 wide, 2 decimals and
        // grouped.
        static const QRegularExpression formatRe(QStringLiteral("^([<>^])?(\\d+)?(?:\\.(\\d+))?([gdzGDZ]*)$"));
        static const QRegularExpression sumRe(QStringLiteral("^sum\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        ReportField f;
        const qsizetype colon = body.indexOf(u':');
        // The body splits at the first colon into name and spec.
        const QString name = (colon < 0 ? body : body.left(colon)).trimmed();
        const QString format = colon < 0 ? QString() : body.mid(colon + 1).trimmed();
        if (name.isEmpty()) {
            f.kind = ReportField::Kind::Blank;
        } else if (const auto m = sumRe.match(name); m.hasMatch()) {
            f.kind = ReportField::Kind::Sum;
            f.name = m.captured(1);
        } else if (name.compare(u"count", Qt::CaseInsensitive) == 0) {
            f.kind = ReportField::Kind::Count;
        } else if (name.compare(u"page", Qt::CaseInsensitive) == 0) {
            f.kind = ReportField::Kind::Page;
        } else if (isIdentifier(name)) {
            f.name = name;
        } else {
            fail(QStringLiteral("\"{%1}\" is no field").arg(body));
        }
        const auto m = formatRe.match(format);
        if (!m.hasMatch()) fail(QStringLiteral("\"%1\" is no field format").arg(format));
        const QString align = m.captured(1);
        if (align == u"<")
            f.align = ReportField::Align::Left;
        else if (align == u">")
            f.align = ReportField::Align::Right;
        else if (align == u"^")
            f.align = ReportField::Align::Centre;
        // Width is capped at 1000 and decimals at 10.
        if (m.hasCaptured(2)) f.width = qMin(m.captured(2).toInt(), 1000);
        if (m.hasCaptured(3)) f.decimals = qMin(m.captured(3).toInt(), 10);
        const QString flags = m.captured(4).toLower();
        f.grouped = flags.contains(u'g');
        f.date = flags.contains(u'd');
        f.blankZero = flags.contains(u'z');
        // The g and z flags need a number, so without ".decimals" they mean 0 decimals. For
        // example, "{dr:z}" gets decimals 0.
        if ((f.grouped || f.blankZero) && f.decimals < 0) f.decimals = 0;
        return f;
    }

    void bandLine(const QString& text) {
        // Only a band section with a current band takes printed lines.
        if (kind_ != Section::Band || !band()) fail(QStringLiteral("a printed line outside a band section"));
        ReportLine line;
        line.sourceLine = lineNo_;
        QString literal;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Double braces are tested before a single "{", so "{{" prints one brace. A lone "}"
            // stays literal text.
            if (c == u'{' && i + 1 < text.size() && text.at(i + 1) == u'{') {
                literal += u'{';
                ++i;
            } else if (c == u'}' && i + 1 < text.size() && text.at(i + 1) == u'}') {
                literal += u'}';
                ++i;
            } else if (c == u'{') {
                // A field ends at the first "}" after it, so its body can never hold one. A stray
                // "{" inside the body makes the name fail in field().
                const qsizetype end = text.indexOf(u'}', i);
                if (end < 0) fail(QStringLiteral("a field without its closing \"}\""));
                // Pending literal text is flushed before each field, so segments keep their order.
                // Runs of text between fields merge into one segment.
                if (!literal.isEmpty()) line.segments.append(ReportSegment{literal, false, {}});
                literal.clear();
                line.segments.append(ReportSegment{{}, true, field(text.mid(i + 1, end - i - 1))});
                i = end;
            } else {
                literal += c;
            }
        }
        if (!literal.isEmpty()) line.segments.append(ReportSegment{literal, false, {}});
        // A bare "|" adds a line with no segments, which prints as an empty line.
        band()->append(line);
    }

    QString fileName_;
    ReportTemplate t_;
    Section kind_ = Section::None;
    ReportBand* band_ = nullptr;
    int groupIndex_ = -1;
    bool groupHeader_ = true;
    int lineNo_ = 0;
};

}  // namespace

ReportTemplate parseReportTemplate(const QString& text, const QString& fileName) {
    return Parser(fileName).parse(text);
}

// A single leading backslash marks a name in the program folder. "C:\prog\cashbook.rpt" becomes
// "C:/prog/cashbook.rpt" in folder "C:/prog", and "/x.rpt" is looked up in the root. A trailing
// slash leaves no name and gives an empty result.
QString findReportTemplate(const QString& reportFileName) {
    QString given = reportFileName.trimmed();
    // "\cashbook.rpt" alone is the name behind the program folder, as the reports write it.
    if (given.startsWith(u'\\') && given.lastIndexOf(u'\\') == 0 && !given.contains(u'/')) given.remove(0, 1);
    given.replace(u'\\', u'/');
    const qsizetype slash = given.lastIndexOf(u'/');
    const QString name = given.mid(slash + 1);
    if (name.isEmpty()) return {};
    const QDir folder(slash < 0 ? programFolder() : (slash == 0 ? QStringLiteral("/") : given.left(slash)));
    // An exact match is tried first. Only then is the folder scanned for the first name equal
    // ignoring case.
    if (QFileInfo(folder.filePath(name)).isFile()) return folder.filePath(name);
    for (const QString& existing : folder.entryList(QDir::Files))
        if (existing.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(existing);
    return {};
}

ReportTemplate loadReportTemplate(const QString& reportFileName) {
    // Only the file-name part is used in the messages, whatever path was given.
    QString shown = reportFileName.trimmed();
    shown.replace(u'\\', u'/');
    shown = shown.mid(shown.lastIndexOf(u'/') + 1);
    const QString path = findReportTemplate(reportFileName);
    if (path.isEmpty())
        throw ReportError(ReportFailure::TemplateMissing,
                          QStringLiteral("The report template \"%1\" is not in the program folder %2.")
                              .arg(shown, QDir::toNativeSeparators(programFolder())));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            ReportFailure::TemplateMissing,
            QStringLiteral("The report template \"%1\" cannot be read: %2.").arg(shown, file.errorString()));
    // The parser is given only the file name, so its messages name no folder.
    return parseReportTemplate(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

}  // namespace bahi
