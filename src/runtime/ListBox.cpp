/*
 * Gives a QListView the behaviour of a classic single-selection list box: rows are plain strings
 * in a private read-only model, and the chosen row is kept in current_ beside the view's selection
 * model. Changes made by code go through setListIndex, AddItem, RemoveItem and setItems, which set
 * updating_ so the selection signal is ignored and then call showRowQuietly; only a user selection
 * and setListIndex raise Click. Mouse, key, scroll and drop events become the signals MouseDown,
 * MouseUp, KeyDown, DblClick, Scroll, contextMenuRequested and filesDropped, with positions in
 * twips.
 */
#include "runtime/ListBox.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace rt {

// Read-only rows fed in bulk: one reset or one insert per call, whatever the number of rows.
class ListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Child indexes have no rows, as the list is flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return rows_.at(index.row());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    const QStringList& rows() const { return rows_; }

    void replace(const QStringList& texts)
    {
        beginResetModel();
        rows_ = texts;
        endResetModel();
    }

    void insert(int at, const QStringList& texts)
    {
        if (texts.isEmpty())
            return;
        // One insert notice covers the whole batch; at must lie between 0 and the row count.
        beginInsertRows({}, at, at + int(texts.size()) - 1);
        if (at == rows_.size())
            rows_.append(texts);
        else
            for (qsizetype i = 0; i < texts.size(); ++i)
                rows_.insert(at + i, texts.at(i));
        endInsertRows();
    }

    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        rows_.removeAt(row);
        endRemoveRows();
    }

    void setText(int row, const QString& text)
    {
        // The row must exist; the callers check the range first.
        rows_[row] = text;
        const QModelIndex i = index(row);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

private:
    QStringList rows_;
};

ListBox::ListBox(QWidget* parent) : QListView(parent)
{
    model_ = new ListBoxModel(this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    // Scrolling by whole rows keeps the scroll bar's value equal to the top row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::onSelectionChanged);
}

int ListBox::ListIndex() const
{
    return current_;
}

bool ListBox::setListIndex(int row)
{
    // -1 is accepted and clears the selection; a row past the end changes nothing and returns
    // false.
    if (row < -1 || row >= ListCount())
        return false;
    // Choosing the row already chosen raises no Click.
    if (row == current_)
        return true;
    showRowQuietly(row);
    current_ = row;
    if (row >= 0)
        scrollTo(model_->index(row), QAbstractItemView::EnsureVisible);
    emit Click();
    return true;
}

int ListBox::ListCount() const
{
    return int(model_->rows().size());
}

QString ListBox::List(int row) const
{
    if (row < 0 || row >= ListCount())
        return {};
    return model_->rows().at(row);
}

bool ListBox::setList(int row, const QString& text)
{
    if (row < 0 || row >= ListCount())
        return false;
    model_->setText(row, text);
    return true;
}

void ListBox::AddItem(const QString& text, int index)
{
    const int count = ListCount();
    // An index below 0 or past the end appends.
    const int at = (index < 0 || index > count) ? count : index;
    // Rows at or after the insert point move down one: with row 2 chosen, inserting at 1 or 2
    // makes it row 3, inserting at 3 leaves it row 2.
    const int expected = (current_ >= at) ? current_ + 1 : current_;
    updating_ = true;
    model_->insert(at, QStringList{text});
    updating_ = false;
    showRowQuietly(expected);
    current_ = expected;
}

void ListBox::addItems(const QStringList& texts)
{
    updating_ = true;
    // Appends in one batch and leaves the chosen row as it is, since no row before it moves.
    model_->insert(ListCount(), texts);
    updating_ = false;
}

bool ListBox::RemoveItem(int row)
{
    if (row < 0 || row >= ListCount())
        return false;
    int expected = current_;
    // Removing the chosen row leaves none chosen and raises no Click; removing a row above it
    // moves it up one.
    if (row == current_)
        expected = -1;
    else if (row < current_)
        expected = current_ - 1;
    updating_ = true;
    model_->remove(row);
    updating_ = false;
    showRowQuietly(expected);
    current_ = expected;
    return true;
}

void ListBox::Clear()
{
    setItems({});
}

QStringList ListBox::items() const
{
    return model_->rows();
}

// Replacing the rows drops the choice without Click; the model reset may move the scroll position,
// which noteTopIndex then reports.
void ListBox::setItems(const QStringList& texts)
{
    updating_ = true;
    model_->replace(texts);
    selectionModel()->clear();
    updating_ = false;
    current_ = -1;
    noteTopIndex();
}

int ListBox::TopIndex() const
{
    const int count = ListCount();
    if (count == 0)
        return 0;
    // The scroll bar follows the rows only after the pending layout has run.
    const_cast<ListBox*>(this)->executeDelayedItemsLayout();
    return std::clamp(verticalScrollBar()->value(), 0, count - 1);
}

void ListBox::setTopIndex(int row)
{
    const int count = ListCount();
    if (count == 0)
        return;
    executeDelayedItemsLayout();
    // The row is clamped, so -5 shows row 0 and a row past the end scrolls as far as the bar
    // allows; Scroll follows if the top moved.
    verticalScrollBar()->setValue(std::clamp(row, 0, count - 1));
    noteTopIndex();
}

int ListBox::visibleRows() const
{
    const_cast<ListBox*>(this)->executeDelayedItemsLayout();
    // Row height comes from row 0 or, with no rows, from the font; a 100-pixel viewport with
    // 16-pixel rows gives 6 whole rows.
    int rowHeight = ListCount() > 0 ? sizeHintForRow(0) : 0;
    if (rowHeight <= 0)
        rowHeight = fontMetrics().height();
    return rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

double ListBox::fontSize() const
{
    return font().pointSizeF();
}

void ListBox::setFontSize(double points)
{
    // Also refuses NaN, for which the comparison is false.
    if (!(points > 0))
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void ListBox::setAcceptFileDrops(bool accept)
{
    acceptFileDrops_ = accept;
    // Both the view and its viewport take the flag, as drag and drop events arrive at the
    // viewport.
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
}

bool ListBox::acceptsFileDrops() const
{
    return acceptFileDrops_;
}

int ListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Makes the shown selection match a row without raising Click.
void ListBox::showRowQuietly(int row)
{
    // The old flag is restored instead of cleared, since callers may already be inside an update.
    const bool was = updating_;
    updating_ = true;
    const int shown = selectedRow();
    if (row < 0 && shown >= 0)
        selectionModel()->clear();
    else if (row >= 0 && shown != row)
        selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
    updating_ = was;
}

void ListBox::onSelectionChanged()
{
    if (updating_)
        return;
    const int row = selectedRow();
    if (row == current_)
        return;
    if (row < 0) {
        // A single-selection list box cannot be emptied by the user (Ctrl+click, a click below the rows).
        showRowQuietly(current_);
        return;
    }
    current_ = row;
    emit Click();
}

void ListBox::noteTopIndex()
{
    const int top = TopIndex();
    // Scroll is raised only when the top row really changed, so several calls for one move report
    // it once.
    if (top == lastTop_)
        return;
    lastTop_ = top;
    emit Scroll();
}

void ListBox::emitMouse(bool down, QMouseEvent* event)
{
    const int button = buttonNumber(event->button());
    const int shift = shiftMask(event->modifiers());
    const double x = event->position().x() * TwipsPerPixel;
    const double y = event->position().y() * TwipsPerPixel;
    if (down)
        emit MouseDown(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // The view may handle part of a double click as a press; the flag keeps that from raising a
    // second MouseDown.
    if (!inDoubleClick_)
        emitMouse(true, event);
    if (event->button() == Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    // Only the left button selects; the right one asks for the pop-up menu where the pointer is.
    event->accept();
    if (event->button() == Qt::RightButton)
        emit contextMenuRequested(event->globalPosition().toPoint());
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    emitMouse(false, event);
    if (event->button() == Qt::LeftButton)
        QListView::mouseReleaseEvent(event);
    else
        event->accept();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks of other buttons are swallowed; DblClick comes after the view's own handling,
    // once the first click has chosen the row.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    inDoubleClick_ = true;
    QListView::mouseDoubleClickEvent(event);
    inDoubleClick_ = false;
    emit DblClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    // A KeyDown receiver sets the flag to keep the key from the view, which then neither moves the
    // selection nor opens a menu.
    emit KeyDown(keyCode(*event), shiftMask(event->modifiers()), &handled);
    if (handled) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        // Some platforms follow the key with a context-menu event; that one is then skipped.
        menuKeyShown_ = true;
        event->accept();
        emit contextMenuRequested(QCursor::pos());
        return;
    }
    QListView::keyPressEvent(event);
}

void ListBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A right press has already asked for the menu.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    if (menuKeyShown_) {
        menuKeyShown_ = false;
        return;
    }
    emit contextMenuRequested(QCursor::pos());
}

namespace {

QStringList localFiles(const QMimeData* data)
{
    // Only local files with a non-empty path are kept; other links and empty paths are dropped.
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

}  // namespace

void ListBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move both check the data, so a drag with no local file shows as refused over the
    // list.
    if (acceptFileDrops_ && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptFileDrops_ && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListBox::dropEvent(QDropEvent* event)
{
    // The data is read again at the drop; with file drops off, or nothing local in it, the drop is
    // refused.
    const QStringList paths = acceptFileDrops_ ? localFiles(event->mimeData()) : QStringList{};
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // Each scroll, by wheel, bar or keyboard, reports a changed top row.
    noteTopIndex();
}

}  // namespace rt
