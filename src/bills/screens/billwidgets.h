#pragma once
// Small builders of the bill screens' controls, each named by its objectName so that tests find
// it. Shared by the bill screens; captions and key hooks come from the screen kit.

#include "common/screens/screenkit.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bahi {

QLineEdit* namedLineEdit(QWidget* parent, const char* name);
QComboBox* namedComboBox(QWidget* parent, const char* name);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
// A date box with a calendar pop-up, "dd/MM/yyyy", showing today.
QDateEdit* namedDateEdit(QWidget* parent, const char* name);

}  // namespace bahi
