/*
 * Lets the user drag a block of adjacent rows within the table and reports the drop through
 * rowsDropped, so the row order changes only when the receiver of that signal acts on it.
 */
#include "masterdata/ui/RouteTable.h"

#include <QDropEvent>
#include <QHeaderView>

RouteTable::RouteTable(QWidget *parent)
    : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

QList<int> RouteTable::selectedRowList() const
{
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model promises no order, so rows picked as 5, 3, 4 are reported as 3, 4, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RouteTable::dropTarget(const QPoint &pos) const
{
    const QModelIndex at = indexAt(pos);
    if (!at.isValid() || at.row() == currentRow())
        return -1;
    return at.row();
}

void RouteTable::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void RouteTable::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this && dropTarget(event->position().toPoint()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void RouteTable::dropEvent(QDropEvent *event)
{
    // A drag from elsewhere, or one released on empty space or on the current row, gives -1; the
    // event is still accepted below, but no signal goes out.
    const int target = event->source() == this ? dropTarget(event->position().toPoint()) : -1;
    // The drop is taken over here: the view must not move or remove items itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (target >= 0)
        emit rowsDropped(selectedRowList(), target);
}
