#pragma once
// The look of the two screens a run starts with (company and year, login): maximised on a
// white background without a close box, in Verdana, with the picture "new.gif" of the
// program folder.

class QDialog;
class QLabel;

namespace bahi {

void styleWelcomeScreen(QDialog& screen);
// A label showing "new.gif" (empty when the picture is missing), named Image1.
QLabel* welcomePicture(QDialog& screen);

}  // namespace bahi
