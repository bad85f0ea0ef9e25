#pragma once

#include <QHeaderView>
#include <QWidget>

class DataGrid;

// The data grid's header: column captions, the sort of every sorted column (▲1 ▼2) and, for
// banded grids, a second row with the band captions above their columns.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(DataGrid *grid);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    DataGrid *m_grid;
};

// The data grid's footer: the sums of the money columns (and a count where the window asks),
// under their columns.
class GridFooter : public QWidget
{
public:
    GridFooter(DataGrid *grid, QHeaderView *header);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    DataGrid *m_grid;
    QHeaderView *m_header;
};
