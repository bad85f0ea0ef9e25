#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QList>

#include <optional>

#include "reporting/engine/Renderer.h"
#include "reporting/engine/ReportTemplate.h"

class QGraphicsRectItem;

// The page canvas of the report designer: the paper with its margins, the bands stacked in their
// order, each under a caption strip, and the objects of each band drawn the way the report prints
// them. Scene units are screen pixels at 100 % (dotsPerMm() of them per millimetre); the view
// zooms by its transform.
//
// The scene never changes the template: a finished mouse gesture (a move, a resize, a band's new
// height, a drawn object) is reported by a signal and the designer turns it into an undoable
// change, after which it hands the scene the new template.
namespace ReportDesign {

// An object by its place in the template: band index and index within the band.
struct ObjectRef
{
    int band = -1;
    int index = -1;
    bool isValid() const { return band >= 0 && index >= 0; }
    friend bool operator==(const ObjectRef &a, const ObjectRef &b) { return a.band == b.band && a.index == b.index; }
    friend bool operator<(const ObjectRef &a, const ObjectRef &b)
    {
        return a.band != b.band ? a.band < b.band : a.index < b.index;
    }
};

inline size_t qHash(const ObjectRef &r, size_t seed = 0)
{
    return ::qHash(r.band * 100003 + r.index, seed);
}

// Where a moved object ends up: its band (another one when it was dragged there) and rectangle.
struct ObjectPlacement
{
    ObjectRef ref;
    int band = -1;
    QRectF rect;
};

class DesignerScene;

class PageItem : public QGraphicsItem
{
public:
    explicit PageItem(DesignerScene *scene);
    void setGeometry(const QSizeF &paperPx, const QMarginsF &marginsPx, double realHeightPx, bool empty);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    DesignerScene *m_scene;
    QSizeF m_size;
    QMarginsF m_margins;
    double m_realHeight = 0;
    bool m_empty = false;
};

class BandItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };
    BandItem(DesignerScene *scene, int index, const Report::Band &band, double widthPx);
    int type() const override { return Type; }

    int index() const { return m_index; }
    const Report::Band &band() const { return m_band; }
    double heightMm() const { return m_band.height; }
    void setHeightMm(double mm);
    double areaHeight() const;   // px
    double width() const { return m_width; }
    void setHighlighted(bool on);

    QRectF stripRect() const;    // above the band's area, in item coordinates
    QRectF areaRect() const;     // the band itself: (0, 0) is its top-left corner
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    DesignerScene *m_scene;
    int m_index;
    Report::Band m_band;         // without its objects
    double m_width;
    bool m_highlighted = false;
};

class ObjectItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 2 };
    ObjectItem(DesignerScene *scene, ObjectRef ref, const Report::ReportObject &object);
    int type() const override { return Type; }

    ObjectRef ref() const { return m_ref; }
    const Report::ReportObject &object() const { return m_object; }
    QRectF rectMm() const { return m_object.rect; }
    // Places the item (band coordinates, mm) without touching the template.
    void setRectMm(const QRectF &rect);
    // The frame of the object in item coordinates (px).
    QRectF frameRect() const;
    // The handles' size follows the zoom, and with it the item's bounds.
    void zoomChanged() { prepareGeometryChange(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void prepareLook();

    DesignerScene *m_scene;
    ObjectRef m_ref;
    Report::ReportObject m_object;
    Report::RenderedItem m_look;   // what the engine's painter draws, with sample values
};

class DesignerScene : public QGraphicsScene
{
    Q_OBJECT
public:
    // Resize handles, clockwise from the top-left corner.
    enum Handle { NoHandle = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    explicit DesignerScene(QObject *parent = nullptr);
    ~DesignerScene() override;

    void setDotsPerMm(double k) { m_k = k; }
    double dotsPerMm() const { return m_k; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void setGrid(bool snap, double stepMm);
    bool snapsToGrid() const { return m_snap; }
    double gridStep() const { return m_grid; }
    // A length in mm on the grid when snapping is on; else to a tenth of a millimetre.
    double snap(double mm) const;

    // Rebuilds the canvas for a template; the selection is given again afterwards.
    void setReport(const Report::ReportTemplate &report);
    const Report::ReportTemplate &report() const { return m_report; }

    // Selection: objects (in the order they were selected; the first one is the reference of the
    // align helpers) and the current band (the band of the last click; -1 for the page).
    QList<ObjectRef> selectedObjects() const { return m_order; }
    void selectObjects(const QList<ObjectRef> &refs);
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // Arms a drawing tool: the next click or drag in a band places an object of that type.
    void setTool(std::optional<Report::ObjectType> tool);
    std::optional<Report::ObjectType> tool() const { return m_tool; }
    // Ends a gesture in progress without changing anything (Esc).
    void cancelGesture();

    // Geometry.
    BandItem *bandItem(int band) const { return m_bands.value(band); }
    ObjectItem *objectItem(ObjectRef ref) const { return m_objects.value(ref); }
    int bandAt(const QPointF &scenePos, bool withStrip = true) const;
    QPointF toBandMm(int band, const QPointF &scenePos) const;
    QPointF toScene(int band, const QPointF &mm) const;
    QRectF pageRect() const;
    ObjectItem *objectAt(const QPointF &scenePos) const;
    Qt::CursorShape cursorAt(const QPointF &scenePos, Qt::KeyboardModifiers modifiers) const;
    // A band highlighted as the target of a drop (-1: none).
    void setDropTarget(int band);

    static constexpr double StripHeight = 20;   // px at 100 %

signals:
    void objectsMoved(const QList<ReportDesign::ObjectPlacement> &moves);
    void objectResized(ReportDesign::ObjectRef ref, const QRectF &rect);
    void bandResized(int band, double heightMm);
    void drawn(int band, const QRectF &rect);
    void selectionStateChanged();
    void pointerMoved(int band, const QPointF &mm);
    void objectDoubleClicked(ReportDesign::ObjectRef ref);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum class Gesture { None, Pending, Move, Resize, BandHeight, Draw };

    void layoutBands();
    void updateBands();
    void onSelectionChanged();
    QPair<ObjectItem *, Handle> handleAt(const QPointF &scenePos) const;
    int bandEdgeAt(const QPointF &scenePos) const;
    double handleSize() const { return 7 / m_zoom; }
    QRectF drawnRect(const QPointF &scenePos) const;

    Report::ReportTemplate m_report;
    double m_k = 96 / 25.4;
    double m_zoom = 1;
    bool m_snap = true;
    double m_grid = 2.5;
    PageItem *m_page = nullptr;
    QList<BandItem *> m_bands;
    QHash<ObjectRef, ObjectItem *> m_objects;
    QList<ObjectRef> m_order;
    int m_currentBand = -1;
    int m_dropTarget = -1;
    bool m_rebuilding = false;
    std::optional<Report::ObjectType> m_tool;

    Gesture m_gesture = Gesture::None;
    QPointF m_pressPos;
    ObjectItem *m_grabbed = nullptr;
    QHash<ObjectItem *, QRectF> m_original;
    Handle m_handle = NoHandle;
    int m_gestureBand = -1;
    double m_originalHeight = 0;
    QPointF m_drawOrigin;            // mm in m_gestureBand
    QGraphicsRectItem *m_drawFrame = nullptr;

    friend class ObjectItem;
    friend class BandItem;
};

} // namespace ReportDesign

Q_DECLARE_METATYPE(ReportDesign::ObjectRef)
