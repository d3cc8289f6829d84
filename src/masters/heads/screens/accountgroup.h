#pragma once
// "GROUP INSTALLATION": the account groups with their sections; browse, add, edit and delete.
// Edit, Delete and browsing act on the group shown, by its code.

#include "common/screens/recordscreen.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class accountgroup : public RecordScreen {
    Q_OBJECT
public:
    explicit accountgroup(QWidget* parent = nullptr);

    // Captions and Enabled of the nine buttons by ButtonMode (1, 2, 3, 5).
    void Veh_butt_stat(int mode) { button_status(mode); }
    // Shows one group in the fields; a code without a group changes nothing.
    void show_form(const QVariant& GpCode) override;
    void filltype();
    // View: refills the list and shows it.
    void showDetails() override;

    QLineEdit* gname;
    QComboBox* cmdType;
    QTableWidget* fgv;
    QFrame* Frame1;
    QPushButton* btn9;   // |<
    QPushButton* btn3;   // <<
    QPushButton* btn4;   // >>
    QPushButton* btn10;  // >|
    QPushButton* btn1;   // Add / Update
    QPushButton* btn2;   // Edit / Cancel
    QPushButton* btn5;   // Delete
    QPushButton* btn8;   // View
    QPushButton* btn6;   // Exit

    int shownGroup() const { return shown_; }

protected:
    QVariant shownKey() const override { return shown_; }
    void prepareNew(qint64 number) override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void startNew() override;
    void startEdit() override;
    void cancelNew() override { cancelEntry(); }
    void cancelEdit() override { cancelEntry(); }
    void afterDelete(const QVariant& deletedKey) override;

private:
    void cancelEntry();
    void selectSection(int section);
    void showRow(int row, bool hideList);

    int shown_ = 0;      // the code of the group in the fields; 0 when none
    int CurGpCode = 0;   // the group Add and Edit started from (the update's target)
    int nextShown_ = 0;  // the group to show after a delete
};

}  // namespace bahi
