#pragma once
// Builders of the product masters on the open data file: product companies, units, categories,
// tax classes and products with every column, and the lines of bills and batches that name a
// product. Each returns the new row's key.

#include "masters/products/productrecords.h"

#include <QString>

namespace bahi::test {

int addProductCompany(const QString& name, const QString& alias = QStringLiteral("AL"));
int addUnit(const QString& name, double factor = 1);
int addCategory(const QString& name);
int addTaxClass(const QString& desc, double percent = 4);
// A product with every column as given (Prodid is ignored: the database gives the key).
int addProductRecord(const ProductRecord& product);

// The tables whose lines name a product.
enum class ProductLine { Batch, Sale, Purchase, SaleReturn, PurchaseReturn };
// A line of that table naming the product, with a quantity and a weight (a batch row only names it).
void addProductLine(ProductLine table, int prodid, double quantity = 0, double weight = 0);

}  // namespace bahi::test
