#pragma once
// Building blocks of the tag dialogs: buttons, labels and text boxes placed in twips, and the
// focus colouring of their text boxes.

#include <QObject>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tags {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                        double width, double height);
// A plain-text label sized to its caption, with no background.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top);
QLineEdit* makeTextBox(QWidget* parent, const QString& name, double left, double top, double width, double height);
// The dialogs' font and fixed frame: no control box, no minimise or maximise button, not in the
// task bar.
void setDialogFrame(QDialog& dialog, const QString& caption, double width, double height);

// Select_All_Text when a box gets the focus, white again when it loses it.
class FocusColouring : public QObject {
public:
    explicit FocusColouring(QObject* parent) : QObject(parent) {}
    void watch(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tags
