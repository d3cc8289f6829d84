#pragma once
// Builders of the bill rows the VAT returns read, written straight into the tables in a line
// each, with the amounts exactly as given (the statements read the stored rows, whatever
// screen wrote them):
//
//   const int vat4 = addVatTaxClass("VAT 4%", 4, 2);
//   const int party = addVatParty("RAM TRADERS", "TIN-1", "AMBALA");
//   addVatSale({.party = party, .lines = {{addVatProduct("RICE", vat4), 1000, 40}}});

#include <QDate>
#include <QList>
#include <QString>

namespace bahi::test {

// The run's company row of the register with the fields the VAT headers print.
void setVatCompany(const QString& name, const QString& address, const QString& city, const QString& vrntrn,
                   const QString& cstno);
// A TaxSetUp row with its rate and outside-the-state mark (1 outside, 2 within); its TaxId.
int addVatTaxClass(const QString& description, double percent, int outside);
// A party head with its details (TIN, station); empty station: none. Its HeadCode.
int addVatParty(const QString& name, const QString& tin, const QString& station);
// A product of the tax class; its Prodid.
int addVatProduct(const QString& name, int taxId);

struct VatLine {
    int productId = 0;
    double amount = 0;  // value of goods without VAT
    double tax = 0;
};
struct VatBill {
    int saleType = 1;
    int party = 0;
    QDate date = QDate(2007, 4, 5);
    QList<VatLine> lines;
    int taxId = 0;  // sale returns: the class the return's lines carry
};
// A sale bill (or sale return) with its lines; its number. The header's net amount and tax are
// the lines' sums.
qint64 addVatSale(const VatBill& bill);
qint64 addVatSaleReturn(const VatBill& bill);

struct VatPurchase {
    int seller = 0;
    int taxId = 0;
    QDate date = QDate(2007, 4, 5);
    double total = 0, disAmt = 0, taxAmt = 0;
    QString billNo = QStringLiteral("1");
};
qint64 addVatPurchase(const VatPurchase& bill);

// An OTHERPURCHASE row: value before VAT (cost), its VAT, the net amount being their sum.
void addVatOtherPurchase(int headCode, int taxId, const QDate& date, double cost, double vat, const QString& remark);

// UserSetting row 5 (round amounts) or 7 (deduct discount) on or off.
void setVatSwitch(int setId, bool on);

}  // namespace bahi::test
