#pragma once
// Building blocks of the tag dialogs: labels sized to their captions, text boxes placed in twips,
// and the dialogs' frame.

#include <QString>

class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace tags {

// A plain-text label sized to its caption, with no background.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top);
QLineEdit* makeTextBox(QWidget* parent, const QString& name, double left, double top, double width, double height);
// The dialogs' font and fixed frame: no control box, no minimise or maximise button, not in the
// task bar.
void setDialogFrame(QDialog& dialog, const QString& caption, double width, double height);
// Esc closes the dialog without doing anything, whatever Shift, Ctrl or Alt are held (QDialog's
// own Esc wants none of them). Whether the key was Esc.
bool escapeCloses(QDialog& dialog, const QKeyEvent& event);

}  // namespace tags
