#pragma once
// What the book screens share: their colours, their title, and loading the run's year as the
// default period, and a text print written and shown in the text-print window.

#include "common/screens/previewfont.h"
#include "print/booktext.h"

#include <QColor>
#include <QString>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace bahi {

inline const QColor kBooksBack(98, 138, 198);     // the window
inline const QColor kBooksButton(202, 225, 251);  // the buttons
inline const QColor kBooksFrame(198, 203, 222);   // a frame

// The screen's back colour.
void paintBack(QWidget* widget, const QColor& color);

// A white bold Verdana title label.
QLabel* makeBooksTitle(QWidget* parent, const char* objectName, const QString& text, double pointSize);

// Loading a book: the data file and the register are opened again, FinID is read again from the
// register, and when the year's row is there the period becomes the whole financial year
// (otherwise the pickers keep their dates). A failure is shown; false then.
bool openBooksYear(QWidget* screen, QDateEdit* from, QDateEdit* to);

// Writes the print into the program folder's file and shows it in the text-print window (the
// user is told when the file could not be written).
void showBookText(const char* fileName, const BookText& text, QWidget* parent);
// Writes the print into the program folder's file (DosPrintFile names it) without showing it;
// false, the user told, when it could not be written.
bool writeBookText(const char* fileName, const BookText& text, QWidget* parent);

// ---- the registers with a preview of their own ------------------------------------------------
// A read-only fixed-pitch preview (textPreviewFont) at the register's size that does not wrap lines.
QPlainTextEdit* makeRegisterPreview(QWidget* parent, double pointSize = kTextPreviewPointSize);
// Shows the file DosPrintFile names in the preview, replacing what it showed.
void loadRegisterPreview(QPlainTextEdit* preview);
// "&Print": the last text report written goes to the printer port through the text-print
// window, which is not shown; a missing report or port is told.
void printLastTextReport(QWidget* parent);

// The kind box of a register screen and the selection it shows: Enter goes from the kind, once
// one is chosen, to the selection (hidden for a date-wise run, so passed over) and on to the run
// button. Esc closes the screen from the kind, and from the selection where the screen says so;
// on the run button it does nothing.
void chainRegisterKind(QWidget* screen, QComboBox* kind, QComboBox* selection, QPushButton* run,
                       bool selectionEscCloses);

}  // namespace bahi
