#pragma once

#include <QList>
#include <QTableWidget>

// The route list of the region window: the user selects adjacent rows and drags them onto another
// row. The table itself moves nothing; it reports the drop and the window writes the new orders.
class RouteTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit RouteTable(QWidget *parent = nullptr);

    // Selected rows in display order.
    QList<int> selectedRowList() const;

signals:
    // Rows (display order) dropped onto the target row.
    void rowsDropped(const QList<int> &rows, int target);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The row under the point when a drop there is accepted: a data row other than the focused one.
    int dropTarget(const QPoint &pos) const;
};
