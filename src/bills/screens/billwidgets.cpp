#include "bills/screens/billwidgets.h"

#include "common/screens/screenkit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace bahi {

QGroupBox* captionedBand(QWidget* parent, const QString& title, std::initializer_list<BandField> fields) {
    auto* band = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(band);
    for (const BandField& f : fields) addCaptioned(grid, f.row, f.column, f.caption, f.field, f.span);
    return band;
}

void addUnderCaptions(QGridLayout* grid, int row, const QList<QPair<QString, QWidget*>>& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields[i].first), row, i);
        grid->addWidget(fields[i].second, row + 1, i);
    }
}

namespace {
// The date a box allowing none shows as blank.
const QDate kNoDate(1752, 9, 14);
}  // namespace

void allowNoDate(QDateEdit* box) {
    box->setMinimumDate(kNoDate);
    box->setSpecialValueText(QStringLiteral(" "));
}

void setDateOrNone(QDateEdit* box, const QDate& date) { box->setDate(date.isValid() ? date : kNoDate); }

QDate dateOrNone(const QDateEdit* box) { return box->date() == kNoDate ? QDate() : box->date(); }

}  // namespace bahi
