#pragma once
// Small builders of the bill screens' controls, each named by its objectName so that tests find
// it, and a key hook for a widget outside the field chain. Shared by the bill screens.

#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bahi {

QLineEdit* namedLineEdit(QWidget* parent, const char* name);
QComboBox* namedComboBox(QWidget* parent, const char* name);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
// A date box with a calendar pop-up, "dd/MM/yyyy", showing today.
QDateEdit* namedDateEdit(QWidget* parent, const char* name);
// A caption and its field side by side in a grid.
void addCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field);
// Runs the action for the key (Return also for the keypad's Enter) instead of the widget's own handling.
void onKey(QWidget* widget, int key, std::function<void()> action);

}  // namespace bahi
