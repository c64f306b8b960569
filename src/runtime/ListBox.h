#pragma once
// A list box with the semantics the windows depend on:
// - ListIndex is the selected row (-1 none). Setting it, by the program or the user, raises
//   Click synchronously, and only when the row actually changes.
// - An out-of-range row is refused: setListIndex returns false and the selection stays.
// - Adding, removing and clearing rows raise no Click (the selection index follows the rows:
//   removing the selected row leaves no selection, removing a row above it moves it up).
// - Only the left button selects, and the user cannot empty the selection. A right press raises
//   MouseDown with button 2 and contextMenuRequested; the context-menu key (key code 93) raises
//   contextMenuRequested too, unless a KeyDown handler took the key.
// - Fast at 100,000 rows: uniform row heights, bulk insert.

#include <QListView>
#include <QStringList>

namespace rt {

class ListBoxModel;

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int ListIndex() const;
    // Selects a row (or -1 for none); raises Click when the row changes. False for a row outside
    // -1..ListCount()-1, which changes nothing.
    bool setListIndex(int row);

    int ListCount() const;
    // The text of a row; empty for a row that does not exist.
    QString List(int row) const;
    // Changes a row's text; false for a row that does not exist.
    bool setList(int row, const QString& text);
    // Appends a row, or inserts it at index (0..ListCount()).
    void AddItem(const QString& text, int index = -1);
    // Appends many rows at once.
    void addItems(const QStringList& texts);
    // Removes a row; false for a row that does not exist.
    bool RemoveItem(int row);
    void Clear();
    // Every row's text in order.
    QStringList items() const;
    // Replaces all rows at once (no Click; no selection afterwards).
    void setItems(const QStringList& texts);

    // The first visible row; setting it scrolls (clamped to the rows that exist).
    int TopIndex() const;
    void setTopIndex(int row);
    // Rows that fit in the visible area.
    int visibleRows() const;

    double fontSize() const;
    void setFontSize(double points);

    // When on, local files dropped on the list are reported by filesDropped (no URLs of other kinds).
    void setAcceptFileDrops(bool accept);
    bool acceptsFileDrops() const;

signals:
    void Click();
    void DblClick();
    // The first visible row changed (the user scrolled, or setTopIndex).
    void Scroll();
    // Button 1 left, 2 right, 4 middle; shift mask Shift 1, Ctrl 2, Alt 4; x and y in twips.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // Key code (see Conversions.h) and shift mask; set *handled to stop the list's own handling.
    void KeyDown(int keyCode, int shift, bool* handled);
    // A right press or the context-menu key: the pop-up menu opens at globalPos.
    void contextMenuRequested(const QPoint& globalPos);
    // Local file paths dropped on the list, in drop order.
    void filesDropped(const QStringList& paths);

    // (implementation details are private)
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ListBoxModel* model_ = nullptr;
    int current_ = -1;
    int lastTop_ = 0;
    bool acceptFileDrops_ = false;
    bool updating_ = false;       // our own row or selection changes: no Click from them
    bool inDoubleClick_ = false;  // the second press of a double click raises no MouseDown
    bool menuKeyShown_ = false;   // the menu key already raised contextMenuRequested

    int selectedRow() const;
    void showRowQuietly(int row);
    void onSelectionChanged();
    void noteTopIndex();
    void emitMouse(bool down, QMouseEvent* event);
};

}  // namespace rt
