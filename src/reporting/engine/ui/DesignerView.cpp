/*
 * Turns input on the canvas into zoom changes and signals and leaves the template to others. The
 * wheel and outside callers go through setZoom(), which keeps m_zoom, the scene's zoom and the
 * view transform equal. Mouse moves and releases reach the base class first and then refresh the
 * cursor from the scene's answer. Drags ask the scene for the band under the pointer and highlight
 * it until a drop or leave clears it.
 */
#include "reporting/engine/ui/DesignerView.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "reporting/engine/ui/DesignerScene.h"

namespace ReportDesign {

DesignerView::DesignerView(DesignerScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
    , m_scene(scene)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
}

void DesignerView::setZoom(double zoom)
{
    zoom = qBound(MinZoom, zoom, MaxZoom);
    // The transform is compared too, so the call is skipped just when both already match the
    // bounded value; nothing is emitted then.
    if (qFuzzyCompare(zoom, m_zoom) && qFuzzyCompare(transform().m11(), zoom))
        return;
    m_zoom = zoom;
    // The scene sizes its handles as 7 / zoom, so scene and transform both need the new value
    // before listeners hear of it.
    m_scene->setZoom(zoom);
    setTransform(QTransform::fromScale(zoom, zoom));
    emit zoomChanged(zoom);
}

double DesignerView::fitWidthZoom() const
{
    // The paper with the grey border around it, without a horizontal scroll bar.
    const QRectF area = m_scene->sceneRect();
    if (area.width() <= 0)
        return 1;
    // The viewport's width already excludes a visible vertical scroll bar; for a hidden one the
    // room is reserved, since the larger page may bring it up.
    const double available = viewport()->width() - 2 - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width());
    return qBound(MinZoom, available / area.width(), MaxZoom);
}

double DesignerView::fitPageZoom() const
{
    const QRectF area = m_scene->sceneRect();
    if (area.width() <= 0 || area.height() <= 0)
        return 1;
    const double w = (viewport()->width() - 2) / area.width();
    const double h = (viewport()->height() - 2) / area.height();
    return qBound(MinZoom, qMin(w, h), MaxZoom);
}

void DesignerView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A wheel notch is 120 units: a delta of 240 gives 2 steps and the factor 1.15 * 1.15 =
        // 1.3225, while -120 divides by 1.15. The anchor is changed for this zoom and then
        // restored, so the point under the mouse stays put.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) {
            const ViewportAnchor anchor = transformationAnchor();
            setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
            setZoom(m_zoom * std::pow(1.15, steps));
            setTransformationAnchor(anchor);
            emit zoomedByWheel();
        }
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void DesignerView::keyPressEvent(QKeyEvent *event)
{
    if (!m_scene->selectedObjects().isEmpty()) {
        int dx = 0, dy = 0;
        switch (event->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: break;
        }
        if (dx || dy) {
            // Kept from the base class, which would scroll the view. The mask drops other
            // modifiers, such as the keypad flag.
            emit arrowKey(dx, dy, event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
            event->accept();
            return;
        }
    }
    QGraphicsView::keyPressEvent(event);
}

void DesignerView::updateCursor(const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    viewport()->setCursor(m_scene->cursorAt(mapToScene(pos), modifiers));
}

void DesignerView::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    updateCursor(event->position().toPoint(), event->modifiers());
}

void DesignerView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    updateCursor(event->position().toPoint(), event->modifiers());
}

void DesignerView::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuWanted(event->globalPos());
    event->accept();
}

bool DesignerView::accepts(const QMimeData *mime) const
{
    return mime && (mime->hasFormat(Mime::Field) || mime->hasFormat(Mime::Expression));
}

void DesignerView::dragEnterEvent(QDragEnterEvent *event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    const int band = m_scene->bandAt(mapToScene(event->position().toPoint()));
    // Outside the bands this is -1, which also removes the highlight from the band just left.
    m_scene->setDropTarget(band);
    if (band >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_scene->setDropTarget(-1);
    event->accept();
}

void DesignerView::dropEvent(QDropEvent *event)
{
    m_scene->setDropTarget(-1);
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The mime data belongs to the drag, so a receiver has to read it while handling the signal.
    emit dropped(event->mimeData(), mapToScene(event->position().toPoint()));
}

} // namespace ReportDesign
