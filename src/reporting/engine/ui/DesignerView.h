#pragma once

#include <QGraphicsView>

class QMimeData;

namespace ReportDesign {

class DesignerScene;

// Drag and drop formats inside the designer (and between designer windows).
namespace Mime {
inline const QString Field = QStringLiteral("application/x-vinkoral-report-field");           // "Set\nField"
inline const QString Expression = QStringLiteral("application/x-vinkoral-report-expression"); // the text
inline const QString Objects = QStringLiteral("application/x-vinkoral-report-objects");       // a template
} // namespace Mime

// The view on the page canvas: zoom (Ctrl+wheel), rubber-band selection, arrow keys for the
// selection, the cursor that shows what a drag would do, and drops of fields and expressions.
class DesignerView : public QGraphicsView
{
    Q_OBJECT
public:
    DesignerView(DesignerScene *scene, QWidget *parent = nullptr);

    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 4.0;

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The zoom at which the paper fills the view's width.
    double fitWidthZoom() const;
    double fitPageZoom() const;

signals:
    void zoomChanged(double zoom);
    void zoomedByWheel();
    // An arrow key with objects selected: one step in the direction (-1, 0, 1).
    void arrowKey(int dx, int dy, Qt::KeyboardModifiers modifiers);
    void dropped(const QMimeData *mime, const QPointF &scenePos);
    void contextMenuWanted(const QPoint &globalPos);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool accepts(const QMimeData *mime) const;
    void updateCursor(const QPoint &pos, Qt::KeyboardModifiers modifiers);

    DesignerScene *m_scene;
    double m_zoom = 1;
};

} // namespace ReportDesign
