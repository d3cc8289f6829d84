#pragma once
// The pick-list prompt: the caller sets SearchText, calls fillData with the table, the field
// shown and searched, the key field, a second field (empty for none) and the title, shows the
// dialog modally and reads PromptChoice. Enter hands back the key of the selected row (0 when
// none is selected); Esc leaves PromptChoice as it was.

#include "shell/prompt.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace bahi {

class frmPrompt : public QDialog {
    Q_OBJECT
public:
    explicit frmPrompt(QWidget* parent = nullptr);

    void fillData(const QString& tableName, const QString& displayField, const QString& idField,
                  const QString& secondField, const QString& title);

    QLineEdit* txtPrompt = nullptr;
    QListWidget* LstDATA = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void txtPrompt_Change();
    void enterList();
    void choose();
    void colourFindBox(bool found);

    QString table_;
    QString displayField_;
    QString idField_;
    QString secondField_;
    QString title_;
    QList<PromptItem> items_;
};

}  // namespace bahi
