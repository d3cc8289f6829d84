#include "common/screens/fillerwidgets.h"

#include <QComboBox>
#include <QListWidget>

namespace bahi {

void DropDownCombo(QComboBox& combo, int keyCode) {
    if (keyCode >= Qt::Key_A && keyCode <= Qt::Key_Z) combo.showPopup();
}

int FindItemIndex(const QComboBox& combo, qint32 value) {
    for (int i = 0; i < combo.count(); ++i) {
        bool ok = false;
        const qint32 key = combo.itemData(i).toInt(&ok);
        if (ok && key == value) return i;
    }
    return 0;
}

void fillCombo(QComboBox& combo, const ListEntries& entries) {
    combo.clear();
    for (const ListEntry& e : entries) combo.addItem(e.text, e.key);
    combo.setCurrentIndex(-1);
}

void fillTaxCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, taxComboEntries());
}

void fillCompanyCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, companyComboEntries());
}

void fillProductCombo(QComboBox& combo, qint32 productCompany) {
    combo.clear();
    fillCombo(combo, productComboEntries(productCompany));
}

void fillStationCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, stationComboEntries());
}

void fillUnitCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, unitComboEntries());
}

void fillCategoryCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, categoryComboEntries());
}

void fillList(QListWidget& list, const ListQuery& query, const QString& displayField, const QString& idField,
              const QString& secondField) {
    list.clear();
    for (const ListEntry& e : listEntries(query, displayField, idField, secondField)) {
        auto* item = new QListWidgetItem(e.text, &list);
        item->setData(Qt::UserRole, e.key);
    }
}

}  // namespace bahi
