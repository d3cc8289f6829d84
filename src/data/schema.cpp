#include "data/schema.h"

#include "data/filecheck.h"
#include "platform/db.h"

namespace bahi {

namespace {

const QString kKey = QStringLiteral("INTEGER PRIMARY KEY");
const QString kAutoKey = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString kInt = QStringLiteral("INTEGER");
const QString kReal = QStringLiteral("REAL");
const QString kText = QStringLiteral("TEXT");
const QString kName = QStringLiteral("TEXT COLLATE NOCASE");
const QString kYesNo = QStringLiteral("INTEGER NOT NULL DEFAULT 0");

QString quoted(const QString& identifier) { return Database::quoteIdentifier(identifier); }

void createTable(Database& db, const TableDef& table) {
    QStringList columns;
    for (const ColumnDef& c : table.columns) columns << quoted(c.name) + u' ' + c.type;
    db.execScript(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", "))));
}

// The file's own tables and views: a TEMP table of the connection with the same name is not one.
bool fileHas(Database& db, const QString& name) {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type IN ('table','view') "
                               "AND name = ? COLLATE NOCASE"),
                {name})
        .isValid();
}

bool fileColumnExists(Database& db, const QString& table, const QString& column) {
    Statement st = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {table});
    while (st.next())
        if (st.toText(0).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void addMissingColumns(Database& db, const TableDef& table) {
    for (const ColumnDef& c : table.columns) {
        if (fileColumnExists(db, table.name, c.name)) continue;
        // A key cannot be added to a table that exists; such a table was made by an
        // older release with its own key, which stays.
        if (c.type.contains(QStringLiteral("PRIMARY KEY"))) continue;
        db.execScript(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table.name), quoted(c.name), c.type));
    }
}

}  // namespace

QList<TableDef> registerTables() {
    return {
        // One row per company; the company's particulars print in the headings of bills and reports.
        {QStringLiteral("CompanyProfile"),
         {{QStringLiteral("Company_id"), kKey},
          {QStringLiteral("CompanyName"), kName},
          {QStringLiteral("Address"), kText},
          {QStringLiteral("City"), kName},
          // Telephone numbers are text, so that leading zeros survive.
          {QStringLiteral("Phone"), kText},
          {QStringLiteral("Fax"), kText},
          {QStringLiteral("Email"), kText},
          {QStringLiteral("WebSite"), kText},
          {QStringLiteral("Superuser"), kName},
          {QStringLiteral("Password"), kText},  // a salted hash, never the password itself
          {QStringLiteral("cstno"), kText},
          {QStringLiteral("mobile"), kText},
          {QStringLiteral("vrntrn"), kText},
          {QStringLiteral("validfrom"), kText},
          {QStringLiteral("PrintType"), kInt}},
         {}},
        // The program's users with their rights; id 1 is ADMIN. Names are unique.
        {QStringLiteral("CompanyProfilePart"),
         {{QStringLiteral("id"), kAutoKey},
          {QStringLiteral("Superuser"), QStringLiteral("TEXT COLLATE NOCASE NOT NULL UNIQUE")},
          {QStringLiteral("Password"), kText},  // a salted hash of the upper-cased password
          {QStringLiteral("Pedit"), kYesNo},
          {QStringLiteral("Pdelete"), kYesNo}},
         {}},
        // The financial years of each company.
        {QStringLiteral("finyear"),
         {{QStringLiteral("slno"), kAutoKey},
          {QStringLiteral("Company_id"), kInt},
          {QStringLiteral("FinID"), kText},
          {QStringLiteral("FinYr"), kText}},
         {QStringLiteral("Company_id")}},
    };
}

QList<TableDef> dataFileTables() {
    QList<TableDef> tables = {
        // Account groups, each in one section of the final accounts (GpCat 1 trading,
        // 2 profit and loss, 3 balance sheet). Groups 1 to 26 come with the file.
        {QStringLiteral("AccountGps"),
         {{QStringLiteral("GpCode"), kAutoKey}, {QStringLiteral("GpName"), kName}, {QStringLiteral("GpCat"), kInt}},
         {}},
        // Account heads; HeadCode is Max + 1, the opening balance is signed (debit positive).
        {QStringLiteral("AccountHeads"),
         {{QStringLiteral("HeadCode"), kKey},
          {QStringLiteral("GpCode"), kInt},
          {QStringLiteral("HeadName"), kName},
          {QStringLiteral("OpnBalance"), kReal},
          {QStringLiteral("CurBalance"), kReal},
          {QStringLiteral("VatType"), kInt},
          {QStringLiteral("ToDelete"), kYesNo},
          {QStringLiteral("Limit"), kReal}},
         {QStringLiteral("GpCode"), QStringLiteral("HeadName")}},
        // At most one row of party details per head, under the head's code.
        {QStringLiteral("PartyDetails"),
         {{QStringLiteral("PartyCode"), kInt},
          {QStringLiteral("Address1"), kText},
          {QStringLiteral("Address2"), kText},
          {QStringLiteral("Tel_Off"), kText},
          {QStringLiteral("Tel_Res"), kText},
          {QStringLiteral("Fax"), kText},
          {QStringLiteral("Email"), kText},
          {QStringLiteral("Destination"), kText},
          {QStringLiteral("Bazaar"), kInt},
          {QStringLiteral("StationId"), kInt},
          {QStringLiteral("EccCode"), kText},
          {QStringLiteral("CstCode"), kText},
          {QStringLiteral("Address3"), kText},
          {QStringLiteral("Range"), kText},
          {QStringLiteral("BazaarName"), kText}},
         {QStringLiteral("PartyCode")}},
        // Tax classes with the heads their tax, sales and purchases post to.
        {QStringLiteral("TaxSetUp"),
         {{QStringLiteral("TaxId"), kAutoKey},
          {QStringLiteral("TaxDesc"), kName},
          {QStringLiteral("TaxPercent"), kReal},
          {QStringLiteral("TaxPosting"), kInt},
          {QStringLiteral("SalePosting"), kInt},
          {QStringLiteral("PurPosting"), kInt},
          {QStringLiteral("Outside"), kInt}},
         {}},
        // The eight expense posting slots.
        {QStringLiteral("ExpenSetup"),
         {{QStringLiteral("Expid"), kKey}, {QStringLiteral("Expdesp"), kText}, {QStringLiteral("Expposting"), kInt}},
         {}},
        // Market areas that group parties.
        {QStringLiteral("MastBazaar"),
         {{QStringLiteral("BazaarId"), kKey},
          {QStringLiteral("BazaarName"), kName},
          {QStringLiteral("ShortName"), kName}},
         {}},
        // Setting rows read by the VAT returns.
        {QStringLiteral("UserSetting"),
         {{QStringLiteral("SetId"), kKey},
          {QStringLiteral("SetYesNo"), kYesNo},
          {QStringLiteral("setValue"), QString()}},
         {}},
        // Products of the product companies.
        {QStringLiteral("MastProduct"),
         {{QStringLiteral("Prodid"), kKey},
          {QStringLiteral("ProductName"), kName},
          {QStringLiteral("compid"), kInt},
          {QStringLiteral("UnitType"), kInt},
          {QStringLiteral("opqty"), kReal},
          {QStringLiteral("wt"), kReal},
          {QStringLiteral("Taxtype"), kInt}},
         {QStringLiteral("compid")}},
        // Product companies.
        {QStringLiteral("CompanyInstall"), {{QStringLiteral("CompNo"), kKey}, {QStringLiteral("CompName"), kName}}, {}},
        // Units of quantity.
        {QStringLiteral("UnitInstall"), {{QStringLiteral("unitid"), kKey}, {QStringLiteral("unitname"), kName}}, {}},
        // Stations (towns) of the parties.
        {QStringLiteral("MastStation"),
         {{QStringLiteral("Id"), kAutoKey}, {QStringLiteral("Descr"), kName}, {QStringLiteral("DisttId"), kInt}},
         {}},
        // Product categories.
        {QStringLiteral("category"), {{QStringLiteral("Id"), kAutoKey}, {QStringLiteral("Descr"), kName}}, {}},
        // Salesmen offered by the sale screens.
        {QStringLiteral("salesman"), {{QStringLiteral("salemanid"), kKey}, {QStringLiteral("salemanam"), kName}}, {}},
    };
    tables += tradeAndReportTables();
    return tables;
}

QList<ViewDef> dataFileViews() {
    // Each print drops and creates its query again; these first forms select nothing.
    return {
        {QStringLiteral("Journal_Query"), QStringLiteral("SELECT * FROM Journal WHERE 0")},
        {QStringLiteral("Address_Book"), QStringLiteral("SELECT * FROM PartyDetails WHERE 0")},
        {QStringLiteral("Invoice_Query"), QStringLiteral("SELECT * FROM Sale WHERE 0")},
        {QStringLiteral("Ledger_Query"), QStringLiteral("SELECT * FROM Ledger WHERE 0")},
    };
}

namespace {

// A key of several columns that no two rows may share, created once. A file whose rows already
// break it keeps working without the index: the program's own numbering still guards it.
void createUniqueKey(Database& db, const QString& table, const QStringList& columns) {
    QStringList names;
    QStringList quotedColumns;
    for (const QString& c : columns) {
        names << c.trimmed();
        quotedColumns << quoted(c.trimmed());
    }
    try {
        db.execScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(quoted(QStringLiteral("ux_%1_%2").arg(table, names.join(QLatin1Char('_')))),
                               quoted(table), quotedColumns.join(QStringLiteral(", "))));
    } catch (const DbError&) {}
}

}  // namespace

void ensureSchema(Database& db, const QList<TableDef>& tables, const QList<ViewDef>& views) {
    Transaction tx(db);
    for (const TableDef& table : tables) {
        if (fileHas(db, table.name))
            addMissingColumns(db, table);
        else
            createTable(db, table);
        for (const QString& column : table.indexes) {
            if (column.startsWith(kUniquePrefix)) {
                createUniqueKey(db, table.name, column.mid(kUniquePrefix.size()).split(QLatin1Char(',')));
                continue;
            }
            db.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(quoted(QStringLiteral("ix_%1_%2").arg(table.name, column)), quoted(table.name),
                                   quoted(column)));
        }
    }
    for (const ViewDef& view : views)
        if (!fileHas(db, view.name))
            db.execScript(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(view.name), view.select));
    tx.commit();
}

namespace {

// The schema brought up to date and the file marked as ours, in one unit of work. The mark is
// written only when it is not there yet, so an up-to-date file is not written at all.
void ensureAndMark(Database& db, BookFile kind, const QList<TableDef>& tables, const QList<ViewDef>& views,
                   const QStringList& statements = {}) {
    Transaction tx(db);
    ensureSchema(db, tables, views);
    for (const QString& statement : statements) db.execScript(statement);
    const int mark = kind == BookFile::Register ? kRegisterApplicationId : kDataFileApplicationId;
    if (db.scalar(QStringLiteral("PRAGMA application_id")).toInt() != mark
        || db.scalar(QStringLiteral("PRAGMA user_version")).toInt() != kFileLayoutVersion)
        stampFile(db, kind);
    tx.commit();
}

}  // namespace

void ensureRegisterSchema(Database& db) { ensureAndMark(db, BookFile::Register, registerTables(), {}); }

void ensureDataFileSchema(Database& db) {
    ensureAndMark(db, BookFile::DataFile, dataFileTables(), dataFileViews(),
                  tradeUniqueIndexes() + tradeLookupIndexes());
}

}  // namespace bahi
