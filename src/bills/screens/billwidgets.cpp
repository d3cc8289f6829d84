/*
 * Lays out the bill screens' captioned fields and sets box widths from a sample string.
 * captionedBand puts each BandField into a new group box's grid through the screen kit's
 * addCaptioned. addUnderCaptions puts the captions on one grid row and their fields on the row
 * below. widthForText asks the widget's style how wide a combo box or line edit must be to show
 * the sample, and only ever raises the minimum width.
 */
#include "bills/screens/billwidgets.h"

#include "common/screens/screenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace bahi {

QGroupBox* captionedBand(QWidget* parent, const QString& title, std::initializer_list<BandField> fields) {
    auto* band = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(band);
    for (const BandField& f : fields) addCaptioned(grid, f.row, f.column, f.caption, f.field, f.span);
    return band;
}

void addUnderCaptions(QGridLayout* grid, int row, const QList<QPair<QString, QWidget*>>& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        // Each caption label is made without a parent; adding it to the grid's layout gives it
        // one.
        grid->addWidget(new QLabel(fields[i].first), row, i);
        grid->addWidget(fields[i].second, row + 1, i);
    }
}

void widthForText(QWidget* box, const QString& sample) {
    // Any widget that is neither a combo box nor a line edit is sized from the bare text, with no
    // frame or margins added.
    const QSize text(box->fontMetrics().horizontalAdvance(sample), box->fontMetrics().height());
    QSize needed = text;
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo);
    } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QMargins margins = edit->textMargins();
        // The line edit's own text margin (2 pixels each side) and its frame.
        needed = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                 text + QSize(margins.left() + margins.right() + 4, 0), edit);
    }
    // The larger of the width already set and the width needed, so a wider sample passed earlier
    // is never shrunk by a narrower one.
    box->setMinimumWidth(std::max(box->minimumWidth(), needed.width()));
}

void widthForFigures(std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes) widthForText(box, kTenCharacterFigure);
}

}  // namespace bahi
