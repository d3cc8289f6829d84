#include "bills/screens/billwidgets.h"

#include "common/screens/screenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

QLineEdit* namedLineEdit(QWidget* parent, const char* name) { return makeWidget<QLineEdit>(parent, name); }

QComboBox* namedComboBox(QWidget* parent, const char* name) { return makeWidget<QComboBox>(parent, name); }

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    return makeWidget<QPushButton>(parent, name, caption);
}

QDateEdit* namedDateEdit(QWidget* parent, const char* name) {
    auto* d = makeWidget<QDateEdit>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setDate(QDate::currentDate());
    return d;
}

}  // namespace bahi
