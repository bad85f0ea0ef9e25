/*
 * Paints the header and the footer of a DataGrid, both of which ask the grid for columns, bands,
 * sorts and sums at each paint and keep no copy. With bands the header is twice as high:
 * paintSection draws captions in the lower half, and paintEvent then adds the bands in the upper
 * half. The footer takes positions and widths from the header, so its texts follow moved, resized
 * and hidden columns.
 */
#include "frame/ui/GridHeader.h"

#include <QPainter>

#include "frame/ui/DataGrid.h"
#include "frame/ui/GridColours.h"

GridHeader::GridHeader(DataGrid *grid)
    : QHeaderView(Qt::Horizontal)
    , m_grid(grid)
{
    // A QHeaderView made by hand is not clickable by default, unlike the one a table view makes
    // for itself, so clicks on captions have to be turned on here.
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setStretchLastSection(true);
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (m_grid->bandCount() > 0)
        s.setHeight(s.height() * 2);
    return s;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logical) const
{
    const bool banded = m_grid->bandCount() > 0;
    // The lower half is the caption's cell in a banded grid. In a header 48 pixels high the cell
    // starts at 24, the same height() / 2 that paintEvent uses for the bands, so the two parts
    // meet without a gap.
    const QRect cell = banded ? rect.adjusted(0, rect.height() / 2, 0, 0) : rect;
    painter->save();
    painter->fillRect(cell, GridColours::header);
    painter->setPen(GridColours::header.darker(130));
    // drawRect with a one-pixel pen reaches one pixel past the width and height, so the rectangle
    // is made smaller to keep the lines inside the cell.
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->setPen(Qt::black);
    QString text = model()->headerData(logical, Qt::Horizontal).toString();
    const QList<GridSort> sorts = m_grid->sorts();
    const QString field = m_grid->gridModel()->columns().value(logical).field;
    // The number after the arrow is the place in the sort order and appears only with several
    // sorts: a single one gives "▲", the second of two gives "▼2" when descending.
    for (int i = 0; i < sorts.size(); ++i)
        if (sorts[i].field.compare(field, Qt::CaseInsensitive) == 0)
            text += (sorts[i].descending ? QStringLiteral(" ▼") : QStringLiteral(" ▲"))
                + (sorts.size() > 1 ? QString::number(i + 1) : QString());
    painter->drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
    painter->restore();
}

// The base class paints the sections first; the bands go on top of the upper half that
// paintSection left free.
void GridHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (m_grid->bandCount() == 0)
        return;
    QPainter p(viewport());
    const int h = height() / 2;
    const QList<GridColumn> &cols = m_grid->gridModel()->columns();
    for (int b = 0; b < m_grid->bandCount(); ++b) {
        // A band reaches from the left edge of its leftmost visible column to the right edge of
        // its rightmost one, in viewport coordinates, so it scrolls with them. Two columns at 100
        // and 180, each 80 wide, give 100 to 260. The starting values stay crossed when the band
        // has no visible column, and the test below then skips it.
        int left = INT_MAX, right = INT_MIN;
        for (int c = 0; c < cols.size(); ++c) {
            if (cols[c].band != b || isSectionHidden(c))
                continue;
            const int x = sectionViewportPosition(c);
            left = qMin(left, x);
            right = qMax(right, x + sectionSize(c));
        }
        if (left >= right)
            continue;
        const QRect band(left, 0, right - left, h);
        p.fillRect(band, GridColours::header.darker(108));
        p.setPen(GridColours::header.darker(140));
        p.drawRect(band.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(band, Qt::AlignCenter, m_grid->bands().value(b));
    }
}

// The header passed in has to be the one that lays out the grid's columns, since each footer text
// is placed by its sections.
GridFooter::GridFooter(DataGrid *grid, QHeaderView *header)
    : QWidget(grid)
    , m_grid(grid)
    , m_header(header)
{
    setFixedHeight(fontMetrics().height() + 8);
    setAutoFillBackground(false);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), GridColours::header);
    p.setPen(GridColours::header.darker(130));
    p.drawLine(0, 0, width(), 0);
    p.setPen(Qt::black);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // The viewport and the footer are both inside the grid: the columns start at its left edge.
    const int offset = m_grid->view()->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
    for (int c = 0; c < m_grid->gridModel()->columnCount(); ++c) {
        if (m_header->isSectionHidden(c))
            continue;
        const QString text = m_grid->footerText(c);
        if (text.isEmpty())
            continue;
        const QRect cell(offset + m_header->sectionViewportPosition(c) + 3, 0, m_header->sectionSize(c) - 6, height());
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
