#pragma once
// The plain controls of the fixed dialogs, placed in twips: command buttons that are never
// default by focus alone, labels that show their text as plain text, and etched separators.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace controls {

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                           double width = 1095, double height = 375);
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                   double width, double height = 255, bool bold = false);
// An etched line across the given width.
void etchedLine(QWidget* parent, double left, double top, double width);

}  // namespace controls
