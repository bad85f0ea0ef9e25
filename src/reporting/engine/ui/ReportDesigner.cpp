/*
 * Edits a report template in a window: DesignerScene and DesignerView show the bands and objects,
 * PropertyPanel their values, and side tabs the data fields, expressions and undo history. Edits
 * do not write to m_report; they hand a function to change(), which runs it on a copy of State and
 * pushes a Command holding the state before and after. The push calls redo(), and applyState()
 * then sets m_report, feeds the scene and refreshes panel, actions and title; undo takes the same
 * path. Objects are addressed by band and index, so an edit that reorders or removes them must
 * renumber or clear the selection too.
 */
#include "reporting/engine/ui/ReportDesigner.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

#include <algorithm>

#include "frame/Dialogs.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "reporting/engine/ui/DataPanel.h"
#include "reporting/engine/ui/DesignerIcons.h"
#include "reporting/engine/ui/DesignerView.h"
#include "reporting/engine/ui/PropertyPanel.h"

using namespace ReportDesign;
using Report::Band;
using Report::BandType;
using Report::ObjectType;
using Report::ReportObject;
using Report::ReportTemplate;

namespace {

// Template files larger than this are not design files (pictures included).
constexpr qint64 MaxTemplateFileSize = 64 * 1024 * 1024;

const QString FileFilter = QStringLiteral("Rapor Tasarımı (*.xml);;Tüm Dosyalar (*)");

// The stem of a new band's name; addBand() passes it to freeName() to get a name not yet used in
// the report. The stems are plain ASCII spellings of the Turkish words and end up in saved
// templates, so changing one affects new bands but not existing ones.
QString bandPrefix(BandType type)
{
    // There is no default label, so a compiler can warn when an enumerator is added without a
    // case. The return after the switch serves values outside the enumeration.
    switch (type) {
    case BandType::ReportTitle: return QStringLiteral("RaporBasligi");
    case BandType::PageHeader: return QStringLiteral("SayfaBasligi");
    case BandType::ColumnHeader: return QStringLiteral("SutunBasligi");
    case BandType::GroupHeader: return QStringLiteral("GrupBasligi");
    case BandType::MasterData: return QStringLiteral("AnaVeri");
    case BandType::DetailData: return QStringLiteral("DetayVeri");
    case BandType::GroupFooter: return QStringLiteral("GrupAltligi");
    case BandType::Summary: return QStringLiteral("RaporOzeti");
    case BandType::PageFooter: return QStringLiteral("SayfaAltligi");
    }
    return QStringLiteral("Bant");
}

// Starting height in millimetres for a band made by addBand(). Group headers, group footers and
// page footers have no case of their own and get 8. fitBand() raises the height later when an
// object reaches lower.
double defaultBandHeight(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return 20;
    case BandType::PageHeader: return 10;
    case BandType::ColumnHeader: return 8;
    case BandType::MasterData:
    case BandType::DetailData: return 6;
    case BandType::Summary: return 15;
    default: return 8;
    }
}

// Only one band of these types prints.
bool singleBand(BandType type)
{
    // The group and data bands are left out, so a report can hold several of them. addBand()
    // refuses a second band of the types listed here, and buildBandMenu() greys out their entries
    // by the same test.
    return type == BandType::ReportTitle || type == BandType::PageHeader || type == BandType::ColumnHeader
        || type == BandType::Summary || type == BandType::PageFooter;
}

// The stem handed to freeName() for new objects, and for pasted ones whose own name is empty or
// already in use.
QString objectPrefix(ObjectType type)
{
    switch (type) {
    case ObjectType::Text: return QStringLiteral("Metin");
    case ObjectType::Picture: return QStringLiteral("Resim");
    case ObjectType::Barcode: return QStringLiteral("Barkod");
    case ObjectType::QrCode: return QStringLiteral("QRKod");
    case ObjectType::Line: return QStringLiteral("Cizgi");
    case ObjectType::Rectangle: return QStringLiteral("Dikdortgen");
    }
    return QStringLiteral("Nesne");
}

// Size in millimetres for an object placed without a drag. A line has height 0, which makes it
// horizontal; code that tests such a rectangle for overlap must first give it some thickness, as
// addObject() does.
QSizeF defaultSize(ObjectType type)
{
    switch (type) {
    case ObjectType::Text: return {30, 5};
    case ObjectType::Picture: return {30, 20};
    case ObjectType::Barcode: return {45, 15};
    case ObjectType::QrCode: return {20, 20};
    case ObjectType::Line: return {40, 0};
    case ObjectType::Rectangle: return {40, 15};
    }
    return {30, 5};
}

Icons::Kind objectIcon(ObjectType type)
{
    switch (type) {
    case ObjectType::Text: return Icons::Text;
    case ObjectType::Picture: return Icons::Picture;
    case ObjectType::Barcode: return Icons::Barcode;
    case ObjectType::QrCode: return Icons::QrCode;
    case ObjectType::Line: return Icons::Line;
    case ObjectType::Rectangle: return Icons::Rectangle;
    }
    return Icons::Text;
}

// Makes an object that is not yet part of any template. The name is free in t at this moment only,
// so the object has to be appended before the next one is made from the same template, or both
// could get the same name.
ReportObject newObject(const ReportTemplate &t, ObjectType type, const QRectF &rect)
{
    ReportObject o;
    o.type = type;
    o.name = t.freeName(objectPrefix(type));
    o.rect = rect;
    // Lines and rectangles are given a 0.3 mm stroke; the other types keep the default width of
    // ReportObject.
    if (type == ObjectType::Line || type == ObjectType::Rectangle)
        o.frameWidth = 0.3;
    return o;
}

// Rounds millimetres to two decimals, so that 12.3456 becomes 12.35. Positions computed by
// repeated adding or by subtracting widths pass through here, which keeps floating point residue
// out of the stored template and out of comparisons with the old value.
double clean(double mm)
{
    return std::round(mm * 100) / 100;
}

// A band grows to show an object put into it.
void fitBand(Band &band, const QRectF &rect)
{
    // The tolerance of 0.001 mm keeps rounding noise from changing the height. A band of 6 mm that
    // receives an object at y 4 with height 5 becomes 9 mm high; a band that is already high
    // enough is left as it is, so this never shrinks one.
    if (rect.bottom() > band.height + 0.001)
        band.height = clean(rect.bottom());
}

// Objects and bands share one set of names, compared without regard to case. The two exceptions
// are matched by address, so the caller must pass the element inside t itself: a copy would not be
// recognised and its own original would count as a clash. Null excepts nothing, which is what
// paste() needs for objects not yet in the template.
bool nameTaken(const ReportTemplate &t, const QString &name, const ReportObject *exceptObject, const Band *exceptBand)
{
    for (const Band &b : t.bands) {
        if (&b != exceptBand && b.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (const ReportObject &o : b.objects)
            if (&o != exceptObject && o.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// Stores a value and tells whether it differed. Edit functions return this result to change(),
// where false means that no undo step is made. T is deduced from both arguments, so they must have
// exactly the same type; convert the value at the call.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// One property of an object; false when it already had that value.
bool setObjectProperty(ReportObject &o, const QString &p, const QVariant &v)
{
    // Works on a copy of the rectangle, so assign() can compare the finished rectangle with the
    // old one and report an unchanged value as false.
    QRectF r = o.rect;
    if (p == QLatin1String("x")) {
        // moveLeft() and moveTop() shift the rectangle and keep its size. setLeft() or setTop()
        // would leave the opposite edge in place and change the width or height instead.
        r.moveLeft(clean(v.toDouble()));
        return assign(o.rect, r);
    }
    if (p == QLatin1String("y")) {
        r.moveTop(clean(v.toDouble()));
        return assign(o.rect, r);
    }
    if (p == QLatin1String("w")) {
        // A negative width or height is cut to 0, since a rectangle with negative size would have
        // its edges swapped. Zero itself stays allowed because lines need it.
        r.setWidth(qMax(0.0, clean(v.toDouble())));
        return assign(o.rect, r);
    }
    if (p == QLatin1String("h")) {
        r.setHeight(qMax(0.0, clean(v.toDouble())));
        return assign(o.rect, r);
    }
    if (p == QLatin1String("name")) return assign(o.name, v.toString());
    if (p == QLatin1String("text")) return assign(o.text, v.toString());
    if (p == QLatin1String("format")) return assign(o.format, v.toString());
    if (p == QLatin1String("fontFamily")) return assign(o.fontFamily, v.toString());
    if (p == QLatin1String("fontSize")) return assign(o.fontSize, v.toDouble());
    if (p == QLatin1String("bold")) return assign(o.bold, v.toBool());
    if (p == QLatin1String("italic")) return assign(o.italic, v.toBool());
    if (p == QLatin1String("underline")) return assign(o.underline, v.toBool());
    if (p == QLatin1String("color")) return assign(o.color, v.value<QColor>());
    if (p == QLatin1String("background")) return assign(o.background, v.value<QColor>());
    if (p == QLatin1String("frameColor")) return assign(o.frameColor, v.value<QColor>());
    // The two alignments share one flag value. Each edit keeps the bits of the other direction:
    // with AlignLeft and AlignVCenter stored, an hAlign of AlignRight gives AlignRight and
    // AlignVCenter. The incoming value must therefore carry flags of its own direction only.
    if (p == QLatin1String("hAlign"))
        return assign(o.alignment, (o.alignment & Qt::AlignVertical_Mask) | Qt::Alignment(v.toInt()));
    if (p == QLatin1String("vAlign"))
        return assign(o.alignment, (o.alignment & Qt::AlignHorizontal_Mask) | Qt::Alignment(v.toInt()));
    if (p == QLatin1String("wordWrap")) return assign(o.wordWrap, v.toBool());
    if (p == QLatin1String("canGrow")) return assign(o.canGrow, v.toBool());
    if (p == QLatin1String("frame")) return assign(o.frame, v.toInt());
    if (p == QLatin1String("frameWidth")) return assign(o.frameWidth, clean(v.toDouble()));
    if (p == QLatin1String("barcodeKind")) return assign(o.barcodeKind, v.toString());
    if (p == QLatin1String("showText")) return assign(o.showText, v.toBool());
    if (p == QLatin1String("keepAspect")) return assign(o.keepAspect, v.toBool());
    // An unknown property key changes nothing, and change() then just refreshes the panel. A key
    // added to the panel needs a branch above and a caption in propertyCaption().
    return false;
}

// Turkish wording for a property key, used in the undo texts that the history tab shows. Object,
// band and page keys share this one table, so a key used by more than one of them reads the same
// everywhere. A key without an entry is returned as it is.
QString propertyCaption(const QString &p)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("x"), QStringLiteral("konum")},        {QStringLiteral("y"), QStringLiteral("konum")},
        {QStringLiteral("w"), QStringLiteral("genişlik")},     {QStringLiteral("h"), QStringLiteral("yükseklik")},
        {QStringLiteral("name"), QStringLiteral("ad")},        {QStringLiteral("text"), QStringLiteral("metin")},
        {QStringLiteral("format"), QStringLiteral("biçim")},   {QStringLiteral("fontFamily"), QStringLiteral("yazı tipi")},
        {QStringLiteral("fontSize"), QStringLiteral("yazı boyutu")}, {QStringLiteral("bold"), QStringLiteral("kalın")},
        {QStringLiteral("italic"), QStringLiteral("italik")}, {QStringLiteral("underline"), QStringLiteral("altı çizili")},
        {QStringLiteral("color"), QStringLiteral("renk")},     {QStringLiteral("background"), QStringLiteral("arka plan")},
        {QStringLiteral("frameColor"), QStringLiteral("çizgi rengi")}, {QStringLiteral("hAlign"), QStringLiteral("hizalama")},
        {QStringLiteral("vAlign"), QStringLiteral("hizalama")}, {QStringLiteral("wordWrap"), QStringLiteral("kaydırma")},
        {QStringLiteral("canGrow"), QStringLiteral("uzama")},  {QStringLiteral("frame"), QStringLiteral("çerçeve")},
        {QStringLiteral("frameWidth"), QStringLiteral("çizgi kalınlığı")}, {QStringLiteral("barcodeKind"), QStringLiteral("barkod türü")},
        {QStringLiteral("showText"), QStringLiteral("barkod metni")}, {QStringLiteral("keepAspect"), QStringLiteral("en-boy oranı")},
        {QStringLiteral("height"), QStringLiteral("yükseklik")}, {QStringLiteral("dataSet"), QStringLiteral("veri kümesi")},
        {QStringLiteral("groupExpression"), QStringLiteral("grup ifadesi")}, {QStringLiteral("startNewPage"), QStringLiteral("yeni sayfa")},
        {QStringLiteral("size"), QStringLiteral("kağıt")},     {QStringLiteral("orientation"), QStringLiteral("sayfa yönü")},
        {QStringLiteral("marginLeft"), QStringLiteral("kenar boşluğu")}, {QStringLiteral("marginTop"), QStringLiteral("kenar boşluğu")},
        {QStringLiteral("marginRight"), QStringLiteral("kenar boşluğu")}, {QStringLiteral("marginBottom"), QStringLiteral("kenar boşluğu")},
    };
    return captions.value(p, p);
}

// Writes millimetres with no more decimals than the value needs, at most two, and with the Turkish
// decimal comma: 12 gives 12, 2.5 gives 2,5 and 12.25 gives 12,25. The text is for display; it is
// not what the template stores.
QString mmText(double v)
{
    return QLocale(QLocale::Turkish).toString(v, 'f', v == std::round(v) ? 0 : (v * 10 == std::round(v * 10) ? 1 : 2));
}

} // namespace

// --- undo -------------------------------------------------------------------------------------

// A change as the whole state before and after it: undo and redo restore exactly what was there,
// selection included. Templates share their data until changed, so a step costs little.
class ReportDesigner::Command : public QUndoCommand
{
public:
    // Takes complete states and moves them in. The constructor does not touch the designer; the
    // change becomes visible when QUndoStack::push() calls redo().
    Command(ReportDesigner *designer, const QString &text, State before, State after, QString mergeKey)
        : QUndoCommand(text)
        , m_designer(designer)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_merge(std::move(mergeKey))
    {
    }

    // QUndoStack tries to merge neighbouring commands only when their ids are equal and not -1. An
    // empty merge key therefore keeps a command separate, while commands with a key share one id
    // and are told apart in mergeWith().
    int id() const override { return m_merge.isEmpty() ? -1 : 0x564B; }

    // Joins a newer command into this one, so that a run of key presses or typed letters is undone
    // in one go. m_before stays that of the first command and m_after becomes that of the latest:
    // moves from 10 to 12.5 and on to 15 turn into one step from 10 to 15. By the time this is
    // called the newer command's redo() has already run, so nothing has to be applied here.
    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast relies on the id: QUndoStack offers only commands with an equal id, and the
        // stack is filled by change() with this class alone.
        const auto *o = static_cast<const Command *>(other);
        if (o->m_merge != m_merge)
            return false;
        m_after = o->m_after;
        return true;
    }

    void undo() override { m_designer->applyState(m_before); }
    void redo() override { m_designer->applyState(m_after); }

private:
    // Not owned. The commands call back through this pointer, which is why the designer's
    // destructor empties the stack itself.
    ReportDesigner *m_designer;
    State m_before;
    State m_after;
    QString m_merge;
};

// --- window -----------------------------------------------------------------------------------

ReportDesigner::ReportDesigner(const ReportTemplate &report, const Report::DataSets &data, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_report(report)
    , m_data(data)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    // Sorted before the first state is formed, so that the band indexes used by the scene, the
    // selection and the undo steps refer to the sorted order from the start.
    m_report.sortBands();

    m_undo = new QUndoStack(this);
    // QUndoStack accepts a limit only while it is empty, so this has to stay ahead of the first
    // push. Beyond 500 steps the oldest ones are dropped.
    m_undo->setUndoLimit(500);
    m_scene = new DesignerScene(this);
    // Converts the screen's logical resolution to dots per millimetre, with 25.4 mm to the inch:
    // 96 dpi gives about 3.78. At zoom 1.0 the page then appears in its nominal size.
    m_scene->setDotsPerMm(logicalDpiY() / 25.4);
    m_view = new DesignerView(m_scene);
    m_view->setObjectName(QStringLiteral("pnlSayfa"));
    m_panel = new PropertyPanel;
    m_panel->setObjectName(QStringLiteral("pnlOzellikler"));
    m_fields = new FieldTree;
    m_fields->setObjectName(QStringLiteral("lstAlanlar"));
    m_fields->setDataSets(m_data);
    m_expressions = new ExpressionList;
    m_expressions->setObjectName(QStringLiteral("lstIfadeler"));
    m_expressions->setDataSets(m_data);
    m_history = new QUndoView(m_undo);
    m_history->setObjectName(QStringLiteral("lstGecmis"));
    m_history->setEmptyLabel(QStringLiteral("<Açılıştaki tasarım>"));

    QStringList setNames;
    for (const Report::DataSet &s : m_data.all())
        setNames << s.name();
    m_panel->setDataSetNames(setNames);

    // The actions come before menus and tool bars, which only arrange them. The view and the undo
    // stack must already exist here, because buildActions() adds the page shortcuts to m_view and
    // connects undo and redo to m_undo.
    buildActions();
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuDizayn"));
    auto *mainBar = new QToolBar(this);
    mainBar->setObjectName(QStringLiteral("tlbDosya"));
    auto *designBar = new QToolBar(this);
    designBar->setObjectName(QStringLiteral("tlbTasarim"));
    buildMenus();
    // Collects the menus made by buildMenus(). The direct children are found in the order they
    // were created, which gives the order on the menu bar. The band menu is also a direct child of
    // this window but lacks the topLevel property, so it stays a submenu.
    for (QMenu *m : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        if (m->property("topLevel").toBool())
            menuBar->addMenu(m);
    buildToolBars(mainBar, designBar);
    m_panel->setBandActions(actBantYukari, actBantAsagi, actBantSil);

    m_leftTabs = new QTabWidget;
    m_leftTabs->setObjectName(QStringLiteral("tabVeri"));
    m_leftTabs->addTab(m_fields, Icons::icon(Icons::DataSet), QStringLiteral("Veri"));
    m_leftTabs->addTab(m_expressions, Icons::icon(Icons::Expression), QStringLiteral("İfadeler"));
    m_leftTabs->addTab(m_history, Icons::icon(Icons::Undo), QStringLiteral("Geçmiş"));
    m_leftTabs->setDocumentMode(true);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_leftTabs);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_panel);
    // Only the page in the middle has a stretch factor, so additional window width goes to it and
    // the two side panels keep theirs.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setStretchFactor(2, 0);
    m_splitter->setSizes({270, 820, 330});
    m_splitter->setChildrenCollapsible(false);
    m_leftTabs->setMinimumWidth(200);
    m_panel->setMinimumWidth(290);

    m_status = new QStatusBar;
    m_status->setObjectName(QStringLiteral("stbDurum"));
    m_status->setSizeGripEnabled(false);
    m_position = new QLabel;
    m_position->setMinimumWidth(190);
    m_selectionInfo = new QLabel;
    m_selectionInfo->setMinimumWidth(220);
    m_status->addPermanentWidget(m_selectionInfo);
    m_status->addPermanentWidget(m_position);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->setMenuBar(menuBar);
    root->addWidget(mainBar);
    root->addWidget(designBar);
    root->addWidget(m_splitter, 1);
    root->addWidget(m_status);
    setSizeGripEnabled(false);
    resize(1440, 920);

    // Clean state decides the asterisk in the title. The index changes with each push, undo and
    // redo, and the second connection uses that to keep the undo and redo actions up to date.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] {
        refreshTitle();
        refreshActions();
    });
    connect(m_undo, &QUndoStack::indexChanged, this, [this] { refreshActions(); });
    connect(m_scene, &DesignerScene::selectionStateChanged, this, [this] {
        // applyState() changes band and selection one after the other and refreshes once at the
        // end. Reacting to the signals in between would show a half-applied state.
        if (m_applying)
            return;
        refreshPanel();
        refreshActions();
    });
    connect(m_scene, &DesignerScene::objectsMoved, this, [this](const QList<ObjectPlacement> &moves) { Action::run([&] { onMoved(moves); }); });
    connect(m_scene, &DesignerScene::objectResized, this, [this](ObjectRef ref, const QRectF &r) { Action::run([&] { onResized(ref, r); }); });
    connect(m_scene, &DesignerScene::bandResized, this, [this](int band, double h) { Action::run([&] { onBandResized(band, h); }); });
    connect(m_scene, &DesignerScene::drawn, this, [this](int band, const QRectF &r) { Action::run([&] { onDrawn(band, r); }); });
    connect(m_scene, &DesignerScene::objectDoubleClicked, this, [this] { m_panel->focusText(); });
    // A negative band means that the pointer is over no band, and the position text is cleared.
    // Coordinates are counted within the band, so the text names the band as well.
    connect(m_scene, &DesignerScene::pointerMoved, this, [this](int band, const QPointF &mm) {
        if (band < 0) {
            m_position->clear();
            return;
        }
        m_position->setText(QStringLiteral("%1   X: %2   Y: %3 mm").arg(m_report.bands.value(band).name, mmText(mm.x()), mmText(mm.y())));
    });
    connect(m_view, &DesignerView::arrowKey, this, [this](int dx, int dy, Qt::KeyboardModifiers m) { Action::run([&] { onArrow(dx, dy, m); }); });
    connect(m_view, &DesignerView::dropped, this, [this](const QMimeData *mime, const QPointF &p) { Action::run([&] { dropAt(mime, p); }); });
    connect(m_view, &DesignerView::contextMenuWanted, this, &ReportDesigner::showContextMenu);
    connect(m_view, &DesignerView::zoomChanged, this, &ReportDesigner::syncZoomBox);
    // Zooming with the wheel ends the automatic fit to the width. zoomChanged cannot be used for
    // this, since the automatic fit itself also changes the zoom.
    connect(m_view, &DesignerView::zoomedByWheel, this, [this] { m_autoFit = false; });
    // The filter sits on the viewport, whose resize events tell how much room the page really has.
    // eventFilter() refits the page from there.
    m_view->viewport()->installEventFilter(this);
    connect(m_panel, &PropertyPanel::objectEdited, this, [this](const QString &p, const QVariant &v) { Action::run([&] { applyObjectEdit(p, v); }); });
    connect(m_panel, &PropertyPanel::bandEdited, this, [this](const QString &p, const QVariant &v) { Action::run([&] { applyBandEdit(p, v); }); });
    connect(m_panel, &PropertyPanel::pageEdited, this, [this](const QString &p, const QVariant &v) { Action::run([&] { applyPageEdit(p, v); }); });
    Action::connect(m_panel, &PropertyPanel::loadPictureRequested, this, [this] { loadPicture(); });
    Action::connect(m_panel, &PropertyPanel::clearPictureRequested, this, [this] { clearPicture(); });
    connect(m_fields, &FieldTree::expressionActivated, this, &ReportDesigner::insertExpression);
    connect(m_expressions, &ExpressionList::expressionActivated, this, &ReportDesigner::insertExpression);
    // Other programs can change the clipboard too, so the paste action follows the clipboard's own
    // signal and not just copy().
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { refreshActions(); });

    // Shows the opening design without a push: the stack stays empty and clean, and undo cannot go
    // back beyond this state. It comes after the widgets and connections because applyState()
    // refreshes panel, actions and title.
    applyState(State{m_report, {}, -1});
    m_view->setZoom(1.0);
    syncZoomBox(1.0);
    // syncZoomBox() has just put a zoom message on the status bar; the window opens without it.
    m_status->clearMessage();
    m_view->setFocus();
}

ReportDesigner::~ReportDesigner()
{
    // Inputs losing the focus while the window goes report their last edits: nothing is changed
    // any more. The stack's commands call back into this window; they go first.
    m_destroying = true;
    m_panel->blockSignals(true);
    m_scene->blockSignals(true);
    // clear() can emit index and clean signals, and the functions connected to them refresh
    // actions and title. They are disconnected first so that they do not run during destruction.
    m_undo->disconnect(this);
    m_undo->clear();
}

// Compares the stack position with the last clean mark, not the templates. Undoing back to the
// saved step makes the design unmodified again, while typing a value and typing the old one back
// in separate steps still counts as modified.
bool ReportDesigner::isModified() const
{
    return !m_undo->isClean();
}

// Without a handler save() falls back to saveAs(), so the window can also work on a file alone.
void ReportDesigner::setSaveHandler(SaveHandler handler)
{
    m_saveHandler = std::move(handler);
    refreshActions();
}

// The preview action is enabled only while a handler is set, hence the refresh.
void ReportDesigner::setPreviewHandler(PreviewHandler handler)
{
    m_previewHandler = std::move(handler);
    refreshActions();
}

// --- building ---------------------------------------------------------------------------------

void ReportDesigner::buildActions()
{
    // Creates an action owned by the window and also adds it there, so its shortcut works even
    // when no visible menu or bar shows the action. The tooltip names the shortcut and leaves out
    // the ellipsis of the caption.
    auto make = [this](const QString &text, const QString &name, Icons::Kind icon, const QKeySequence &key = {}) {
        auto *a = new QAction(Icons::icon(icon), text, this);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(u'…'), key.toString(QKeySequence::NativeText)));
        }
        addAction(a);
        return a;
    };
    // Keys that also mean something in the inputs (copy, paste, delete, arrows) work on the page
    // only while it has the focus.
    auto onPage = [this](QAction *a) {
        // make() has already added the action to the window. It is taken off again, since
        // otherwise the window would still count as one of the widgets in which the shortcut
        // applies.
        removeAction(a);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_view->addAction(a);
        return a;
    };
    actKaydet = make(QStringLiteral("Kaydet"), QStringLiteral("actKaydet"), Icons::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    actFarkliKaydet = make(QStringLiteral("Farklı Kaydet…"), QStringLiteral("actFarkliKaydet"), Icons::SaveAs,
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actDosyadanAc = make(QStringLiteral("Dosyadan Aç…"), QStringLiteral("actDosyadanAc"), Icons::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    actOnizleme = make(QStringLiteral("Önizleme"), QStringLiteral("actOnizleme"), Icons::Preview, QKeySequence(Qt::Key_F5));
    actKapat = make(QStringLiteral("Kapat"), QStringLiteral("actKapat"), Icons::Delete);
    // make() asks for an icon kind; actions that are to appear as plain text have it removed
    // afterwards.
    actKapat->setIcon(QIcon());
    actGeriAl = make(QStringLiteral("Geri Al"), QStringLiteral("actGeriAl"), Icons::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    actYinele = make(QStringLiteral("Yinele"), QStringLiteral("actYinele"), Icons::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y));
    // setShortcuts() replaces the whole list, so the first key has to be repeated here. The
    // tooltip keeps naming the key that was given to make().
    actYinele->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actKes = onPage(make(QStringLiteral("Kes"), QStringLiteral("actKes"), Icons::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)));
    actKopyala = onPage(make(QStringLiteral("Kopyala"), QStringLiteral("actKopyala"), Icons::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)));
    actYapistir = onPage(make(QStringLiteral("Yapıştır"), QStringLiteral("actYapistir"), Icons::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)));
    actSil = onPage(make(QStringLiteral("Sil"), QStringLiteral("actSil"), Icons::Delete, QKeySequence(Qt::Key_Delete)));
    actTumunuSec = onPage(make(QStringLiteral("Tümünü Seç"), QStringLiteral("actTumunuSec"), Icons::Pointer, QKeySequence(Qt::CTRL | Qt::Key_A)));
    actTumunuSec->setIcon(QIcon());
    actOneGetir = make(QStringLiteral("Öne Getir"), QStringLiteral("actOneGetir"), Icons::ToFront);
    actArkayaGonder = make(QStringLiteral("Arkaya Gönder"), QStringLiteral("actArkayaGonder"), Icons::ToBack);
    actIzgara = make(QStringLiteral("Izgaraya Yasla"), QStringLiteral("actIzgara"), Icons::Grid, QKeySequence(Qt::CTRL | Qt::Key_G));
    actIzgara->setCheckable(true);
    actIzgara->setChecked(true);
    actYakinlastir = make(QStringLiteral("Yakınlaştır"), QStringLiteral("actYakinlastir"), Icons::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // On many keyboards plus is the shifted equals key, so Ctrl with equals zooms in as well.
    actYakinlastir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    actUzaklastir = make(QStringLiteral("Uzaklaştır"), QStringLiteral("actUzaklastir"), Icons::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    actGercekBoyut = make(QStringLiteral("Gerçek Boyut (%100)"), QStringLiteral("actGercekBoyut"), Icons::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_0));
    actGercekBoyut->setIcon(QIcon());
    actSayfaGenisligi = make(QStringLiteral("Sayfa Genişliği"), QStringLiteral("actSayfaGenisligi"), Icons::ZoomIn);
    actSayfaGenisligi->setIcon(QIcon());

    // The group is exclusive: checking one tool unchecks the others, and one tool is checked at a
    // time. Its triggered signal comes from the user's choice and not from setChecked(), so
    // chooseTool() can check an action without calling itself.
    m_tools = new QActionGroup(this);
    m_tools->setExclusive(true);
    actSecim = make(QStringLiteral("Seç"), QStringLiteral("actSecim"), Icons::Pointer);
    actSecim->setToolTip(QStringLiteral("Nesneleri seç, taşı ve boyutlandır"));
    actSecim->setCheckable(true);
    actSecim->setChecked(true);
    m_tools->addAction(actSecim);
    const QList<QPair<ObjectType, QString>> tools{{ObjectType::Text, QStringLiteral("actMetin")},
                                                  {ObjectType::Picture, QStringLiteral("actResim")},
                                                  {ObjectType::Barcode, QStringLiteral("actBarkod")},
                                                  {ObjectType::QrCode, QStringLiteral("actQRKod")},
                                                  {ObjectType::Line, QStringLiteral("actCizgi")},
                                                  {ObjectType::Rectangle, QStringLiteral("actDikdortgen")}};
    for (const auto &t : tools) {
        QAction *a = make(ReportTemplate::objectTypeCaption(t.first), t.second, objectIcon(t.first));
        a->setCheckable(true);
        // The object type travels in the action's data and is read back by chooseTool(), onDrawn()
        // and the insert menus. actSecim has no such data, so code must compare with actSecim
        // before it reads a type.
        a->setData(int(t.first));
        a->setToolTip(QStringLiteral("%1: bir banda tıklayın ya da bantta sürükleyerek çizin").arg(a->text()));
        m_tools->addAction(a);
        objectTools << a;
    }
    connect(m_tools, &QActionGroup::triggered, this, &ReportDesigner::chooseTool);

    actSolaHizala = make(QStringLiteral("Sola Hizala"), QStringLiteral("actSolaHizala"), Icons::AlignLeft);
    actSagaHizala = make(QStringLiteral("Sağa Hizala"), QStringLiteral("actSagaHizala"), Icons::AlignRight);
    actUsteHizala = make(QStringLiteral("Üste Hizala"), QStringLiteral("actUsteHizala"), Icons::AlignTop);
    actAltaHizala = make(QStringLiteral("Alta Hizala"), QStringLiteral("actAltaHizala"), Icons::AlignBottom);
    actAyniGenislik = make(QStringLiteral("Aynı Genişlik"), QStringLiteral("actAyniGenislik"), Icons::SameWidth);
    actAyniYukseklik = make(QStringLiteral("Aynı Yükseklik"), QStringLiteral("actAyniYukseklik"), Icons::SameHeight);
    for (QAction *a : {actSolaHizala, actSagaHizala, actUsteHizala, actAltaHizala, actAyniGenislik, actAyniYukseklik})
        a->setToolTip(a->text() + QStringLiteral(" (ilk seçilen nesneye göre)"));
    actBantYukari = make(QStringLiteral("Yukarı"), QStringLiteral("actBantYukari"), Icons::BandUp);
    actBantYukari->setToolTip(QStringLiteral("Veri bandını bir üste taşı"));
    actBantAsagi = make(QStringLiteral("Aşağı"), QStringLiteral("actBantAsagi"), Icons::BandDown);
    actBantAsagi->setToolTip(QStringLiteral("Veri bandını bir alta taşı"));
    actBantSil = make(QStringLiteral("Bandı Sil"), QStringLiteral("actBantSil"), Icons::Delete);

    Action::connect(actKaydet, &QAction::triggered, this, [this] { save(); });
    Action::connect(actFarkliKaydet, &QAction::triggered, this, [this] { saveAs(); });
    Action::connect(actDosyadanAc, &QAction::triggered, this, [this] { openFile(); });
    Action::connect(actOnizleme, &QAction::triggered, this, [this] { preview(); });
    connect(actKapat, &QAction::triggered, this, &ReportDesigner::reject);
    connect(actGeriAl, &QAction::triggered, m_undo, &QUndoStack::undo);
    connect(actYinele, &QAction::triggered, m_undo, &QUndoStack::redo);
    Action::connect(actKes, &QAction::triggered, this, [this] { cut(); });
    Action::connect(actKopyala, &QAction::triggered, this, [this] { copy(); });
    Action::connect(actYapistir, &QAction::triggered, this, [this] { paste(); });
    Action::connect(actSil, &QAction::triggered, this, [this] { deleteSelection(); });
    Action::connect(actTumunuSec, &QAction::triggered, this, [this] { selectAll(); });
    Action::connect(actOneGetir, &QAction::triggered, this, [this] { bringToFront(true); });
    Action::connect(actArkayaGonder, &QAction::triggered, this, [this] { bringToFront(false); });
    // Passes the step now in use, so switching the grid off and on keeps it. setGrid() may check
    // this action itself and so come back here once.
    connect(actIzgara, &QAction::toggled, this, [this](bool on) { setGrid(on, gridStep()); });
    // Steps are factors, not fixed amounts: from 100 percent it goes to 125 and then about 156.
    // Zooming out divides by the same factor and so returns to where it was.
    connect(actYakinlastir, &QAction::triggered, this, [this] { setZoom(zoom() * 1.25); });
    connect(actUzaklastir, &QAction::triggered, this, [this] { setZoom(zoom() / 1.25); });
    connect(actGercekBoyut, &QAction::triggered, this, [this] { setZoom(1.0); });
    connect(actSayfaGenisligi, &QAction::triggered, this, [this] { fitWidth(); });
    Action::connect(actSolaHizala, &QAction::triggered, this, [this] { align(Align::Left); });
    Action::connect(actSagaHizala, &QAction::triggered, this, [this] { align(Align::Right); });
    Action::connect(actUsteHizala, &QAction::triggered, this, [this] { align(Align::Top); });
    Action::connect(actAltaHizala, &QAction::triggered, this, [this] { align(Align::Bottom); });
    Action::connect(actAyniGenislik, &QAction::triggered, this, [this] { align(Align::SameWidth); });
    Action::connect(actAyniYukseklik, &QAction::triggered, this, [this] { align(Align::SameHeight); });
    Action::connect(actBantYukari, &QAction::triggered, this, [this] { moveBand(m_scene->currentBand(), -1); });
    Action::connect(actBantAsagi, &QAction::triggered, this, [this] { moveBand(m_scene->currentBand(), 1); });
    Action::connect(actBantSil, &QAction::triggered, this, [this] { deleteBand(m_scene->currentBand()); });

    mnuBantEkle = new QMenu(QStringLiteral("Bant Ekle"), this);
    mnuBantEkle->setObjectName(QStringLiteral("mnuBantEkle"));
    mnuBantEkle->setIcon(Icons::icon(Icons::Band));
    // The entries depend on which bands the report has, so the menu is filled afresh each time it
    // opens. The call below fills it once in advance, so it is not empty before that.
    connect(mnuBantEkle, &QMenu::aboutToShow, this, [this] { buildBandMenu(mnuBantEkle); });
    buildBandMenu(mnuBantEkle);
}

void ReportDesigner::buildBandMenu(QMenu *menu)
{
    menu->clear();
    const BandType order[] = {BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::GroupHeader,
                              BandType::MasterData,  BandType::DetailData, BandType::GroupFooter,  BandType::Summary,
                              BandType::PageFooter};
    for (const BandType type : order) {
        const QString caption = ReportTemplate::bandTypeCaption(type);
        // A lookup in the current template; it is right only for the moment the menu is filled.
        // addBand() repeats the test when the entry is chosen.
        const bool taken = singleBand(type) && m_report.findBand(type);
        if ((type == BandType::MasterData || type == BandType::DetailData) && !m_data.isEmpty()) {
            // The data set is chosen right here: masters first for a master band, details first
            // for a detail band.
            QMenu *sub = menu->addMenu(Icons::icon(Icons::Band), caption);
            QList<const Report::DataSet *> sets;
            for (const Report::DataSet &s : m_data.all())
                sets << &s;
            // The sort is stable, so within masters and within details the sets keep the order of
            // m_data. With A and C as masters and B as a detail of A, a master band lists A, C, B
            // and a detail band lists B, A, C.
            std::stable_sort(sets.begin(), sets.end(), [type](const Report::DataSet *a, const Report::DataSet *b) {
                const bool da = !a->masterSet().isEmpty(), db = !b->masterSet().isEmpty();
                return type == BandType::DetailData ? da > db : da < db;
            });
            for (const Report::DataSet *s : sets) {
                const QString text = s->masterSet().isEmpty() ? s->name() : QStringLiteral("%1  (%2 detayı)").arg(s->name(), s->masterSet());
                // The name is copied into the connected function, which runs later, when the
                // loop's pointer is gone.
                const QString name = s->name();
                QAction *a = sub->addAction(Icons::icon(Icons::DataSet), text);
                Action::connect(a, &QAction::triggered, this, [this, type, name] { addBand(type, name); });
            }
            sub->addSeparator();
            // Leaves the band's data set empty; it can be filled in afterwards through the
            // property panel, which ends in applyBandEdit().
            QAction *none = sub->addAction(QStringLiteral("Veri kümesi sonra seçilecek"));
            Action::connect(none, &QAction::triggered, this, [this, type] { addBand(type); });
            continue;
        }
        QAction *a = menu->addAction(Icons::icon(Icons::Band), caption);
        a->setEnabled(!taken);
        if (taken)
            a->setToolTip(QStringLiteral("Raporda zaten var"));
        Action::connect(a, &QAction::triggered, this, [this, type] { addBand(type); });
    }
}

void ReportDesigner::buildMenus()
{
    // Menus made here carry the topLevel property by which the constructor finds them for the menu
    // bar. A new one appears there without further code, in the order of creation.
    auto top = [this](const QString &title, const QString &name) {
        auto *m = new QMenu(title, this);
        m->setObjectName(name);
        m->setProperty("topLevel", true);
        return m;
    };
    QMenu *file = top(QStringLiteral("&Dosya"), QStringLiteral("mnuDosya"));
    file->addActions({actKaydet, actFarkliKaydet, actDosyadanAc});
    file->addSeparator();
    file->addAction(actOnizleme);
    file->addSeparator();
    file->addAction(actKapat);
    QMenu *edit = top(QStringLiteral("D&üzen"), QStringLiteral("mnuDuzen"));
    edit->addActions({actGeriAl, actYinele});
    edit->addSeparator();
    edit->addActions({actKes, actKopyala, actYapistir, actSil});
    edit->addSeparator();
    edit->addAction(actTumunuSec);
    edit->addSeparator();
    edit->addActions({actOneGetir, actArkayaGonder});
    QMenu *insert = top(QStringLiteral("&Ekle"), QStringLiteral("mnuEkle"));
    for (QAction *tool : std::as_const(objectTools)) {
        const auto type = ObjectType(tool->data().toInt());
        // These are new actions and not the tools themselves: an entry here places an object at
        // once through addObject(), whereas the tool action waits for a click or a drag on the
        // page.
        QAction *a = insert->addAction(tool->icon(), tool->text());
        a->setToolTip(QStringLiteral("Seçili banda yerleştirir"));
        Action::connect(a, &QAction::triggered, this, [this, type] { addObject(type); });
    }
    insert->addSeparator();
    insert->addMenu(mnuBantEkle);
    QMenu *band = top(QStringLiteral("&Bant"), QStringLiteral("mnuBant"));
    band->addMenu(mnuBantEkle);
    band->addSeparator();
    band->addActions({actBantYukari, actBantAsagi, actBantSil});
    QMenu *arrange = top(QStringLiteral("&Hizala"), QStringLiteral("mnuHizala"));
    arrange->addActions({actSolaHizala, actSagaHizala, actUsteHizala, actAltaHizala});
    arrange->addSeparator();
    arrange->addActions({actAyniGenislik, actAyniYukseklik});
    QMenu *look = top(QStringLiteral("&Görünüm"), QStringLiteral("mnuGorunum"));
    look->addAction(actIzgara);
    QMenu *grid = look->addMenu(QStringLiteral("Izgara Aralığı"));
    for (const double step : {0.5, 1.0, 2.5, 5.0}) {
        QAction *a = grid->addAction(QStringLiteral("%1 mm").arg(mmText(step)));
        // Changes the spacing only and passes the snap setting on unchanged, so choosing a step
        // does not turn the grid on.
        connect(a, &QAction::triggered, this, [this, step] { setGrid(snapsToGrid(), step); });
    }
    look->addSeparator();
    look->addActions({actYakinlastir, actUzaklastir, actGercekBoyut, actSayfaGenisligi});
}

void ReportDesigner::buildToolBars(QToolBar *main, QToolBar *design)
{
    for (QToolBar *bar : {main, design}) {
        bar->setIconSize(QSize(20, 20));
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setStyleSheet(QStringLiteral("QToolBar { border: none; border-bottom: 1px solid #C5CDD8; spacing: 2px; padding: 2px 4px; }"));
    }
    main->addActions({actKaydet, actFarkliKaydet, actDosyadanAc, actOnizleme});
    main->addSeparator();
    for (QAction *a : {actGeriAl, actYinele, actKes, actKopyala, actYapistir, actSil}) {
        main->addAction(a);
        // The bar creates a button for each action, and its style can be changed only after the
        // action has been added. The cast gives null for a widget that is no tool button, and the
        // style is then left alone.
        if (auto *b = qobject_cast<QToolButton *>(main->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (a == actYinele)
            main->addSeparator();
    }
    main->addSeparator();
    main->addAction(actUzaklastir);
    cmbZoom = new QComboBox;
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    // Typed zoom values are used but not added to the list, which setZoomFromBox() searches by
    // text.
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    cmbZoom->setToolTip(QStringLiteral("Yakınlık (Ctrl + fare tekerleği)"));
    // The item data is the zoom factor, so 150 percent is stored as 1.5. The two entries after the
    // loop store -1 and -2, which are no factors but marks that setZoomFromBox() turns into
    // fitting the width and fitting the page.
    for (const int z : {50, 75, 100, 125, 150, 200, 300, 400})
        cmbZoom->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    cmbZoom->addItem(QStringLiteral("Sayfa genişliği"), -1.0);
    cmbZoom->addItem(QStringLiteral("Tüm sayfa"), -2.0);
    cmbZoom->setMinimumContentsLength(13);
    main->addWidget(cmbZoom);
    main->addAction(actYakinlastir);
    for (QAction *a : {actUzaklastir, actYakinlastir})
        if (auto *b = qobject_cast<QToolButton *>(main->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    main->addSeparator();
    main->addAction(actIzgara);
    cmbGrid = new QComboBox;
    cmbGrid->setObjectName(QStringLiteral("cmbGrid"));
    cmbGrid->setToolTip(QStringLiteral("Izgara aralığı"));
    for (const double step : {0.5, 1.0, 2.5, 5.0})
        cmbGrid->addItem(QStringLiteral("%1 mm").arg(mmText(step)), step);
    // Index 2 is the 2.5 mm entry. activated is emitted for the user's choice only, so this line
    // sets the display and does not run setGrid().
    cmbGrid->setCurrentIndex(2);
    main->addWidget(cmbGrid);
    connect(cmbZoom, &QComboBox::activated, this, &ReportDesigner::setZoomFromBox);
    // Return in the edit field is handled as well as a choice from the list; both read the box's
    // text, so it does not matter which of the two arrives, or whether both do.
    connect(cmbZoom->lineEdit(), &QLineEdit::returnPressed, this, &ReportDesigner::setZoomFromBox);
    connect(cmbGrid, &QComboBox::activated, this, [this] { setGrid(snapsToGrid(), cmbGrid->currentData().toDouble()); });

    design->addAction(actSecim);
    design->addSeparator();
    design->addActions(objectTools);
    design->addSeparator();
    auto *bandButton = new QToolButton;
    bandButton->setObjectName(QStringLiteral("btnBantEkle"));
    bandButton->setMenu(mnuBantEkle);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bandButton->setIcon(Icons::icon(Icons::Band));
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setAutoRaise(true);
    design->addWidget(bandButton);
    design->addSeparator();
    for (QAction *a : {actSolaHizala, actSagaHizala, actUsteHizala, actAltaHizala, actAyniGenislik, actAyniYukseklik, actOneGetir,
                       actArkayaGonder}) {
        if (a == actOneGetir)
            design->addSeparator();
        design->addAction(a);
        if (auto *b = qobject_cast<QToolButton *>(design->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

// --- state ------------------------------------------------------------------------------------

ReportDesigner::State ReportDesigner::currentState() const
{
    // Template, selection and band are taken together because the indexes in the selection mean
    // something only for this very template.
    return State{m_report, m_scene->selectedObjects(), m_scene->currentBand()};
}

// Makes a stored state the current one; undo, redo and new edits all pass through here. It does
// not push anything, so it may be called from within a command.
void ReportDesigner::applyState(const State &state)
{
    m_applying = true;
    // The order is fixed: the scene needs the new template before band and selection, as their
    // indexes may not exist in the old one. m_report is set first because refreshPanel() later
    // looks the selected objects up in it.
    m_report = state.report;
    m_scene->setReport(m_report);
    // The band is set before the selection, so that the selection has the last word in what the
    // scene reports and the panel shows.
    m_scene->setCurrentBand(state.band);
    m_scene->selectObjects(state.selection);
    m_applying = false;
    refreshPanel();
    refreshActions();
    refreshTitle();
}

// The one way to edit the design. edit receives a copy of the current state, alters it and returns
// whether something changed; on false the copy is dropped, whatever it contains. It runs before
// this method returns, so callers may capture their locals by reference. A merge key joins the
// step with the one before if that has the same key; without it the step stands alone.
void ReportDesigner::change(const QString &text, const std::function<bool(State &)> &edit, const QString &mergeKey)
{
    // Inputs that lose the focus during destruction can still report an edit; by then the stack
    // must not receive new commands.
    if (m_destroying)
        return;
    State before = currentState();
    State after = before;
    if (!edit(after)) {
        // Nothing changed (or the edit was refused): the panel shows the values again.
        refreshPanel();
        return;
    }
    // The push itself calls redo() and so applyState(). After this line m_report already holds the
    // new state, and references into the old template must not be used any more.
    m_undo->push(new Command(this, text, std::move(before), std::move(after), mergeKey));
}

// Writes the selection as text for merge keys: objects 1 and 2 of band 0 give 0.1,0.2. The order
// of selection counts, so the same objects chosen in another order give another key and start a
// new undo step.
QString ReportDesigner::refsKey(const QList<ObjectRef> &refs) const
{
    QStringList parts;
    for (const ObjectRef &r : refs)
        parts << QStringLiteral("%1.%2").arg(r.band).arg(r.index);
    return parts.join(u',');
}

// Chooses what the panel shows: the first selected object with the number selected, otherwise the
// current band, otherwise the page. The references of the selection are used without a range
// check, so the scene and m_report have to be in step when this is called.
void ReportDesigner::refreshPanel()
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    const int band = m_scene->currentBand();
    if (!selection.isEmpty()) {
        const ObjectRef r = selection.first();
        m_panel->showObjects(m_report.bands.at(r.band).objects.at(r.index), int(selection.size()));
        m_selectionInfo->setText(selection.size() == 1 ? QStringLiteral("Seçili: %1").arg(m_report.bands.at(r.band).objects.at(r.index).name)
                                                       : QStringLiteral("%1 nesne seçili").arg(selection.size()));
    } else if (band >= 0 && band < m_report.bands.size()) {
        m_panel->showBand(m_report.bands.at(band));
        m_selectionInfo->setText(QStringLiteral("Bant: %1").arg(m_report.bands.at(band).name));
    } else {
        m_panel->showPage(m_report);
        const QSizeF s = m_report.page.sizeMm();
        m_selectionInfo->setText(QStringLiteral("Sayfa: %1 × %2 mm").arg(mmText(s.width()), mmText(s.height())));
    }
}

// Derives the enabled state of the actions from selection, band, clipboard, handlers and undo
// stack. It keeps no state of its own and may be called as often as needed; whatever changes one
// of these sources must lead here.
void ReportDesigner::refreshActions()
{
    const int selected = int(m_scene->selectedObjects().size());
    const int band = m_scene->currentBand();
    // The same four types as in moveBand(). An index outside the list gives false, so the
    // neighbours band - 1 and band + 1 can be asked about at either end.
    auto isData = [this](int i) {
        if (i < 0 || i >= m_report.bands.size())
            return false;
        const BandType t = m_report.bands.at(i).type;
        return t == BandType::GroupHeader || t == BandType::MasterData || t == BandType::DetailData || t == BandType::GroupFooter;
    };
    const bool dataBand = isData(band);
    actKes->setEnabled(selected > 0);
    actKopyala->setEnabled(selected > 0);
    // Delete also works without selected objects: deleteSelection() then removes the current band.
    actSil->setEnabled(selected > 0 || band >= 0);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Paste needs objects in the designer's own format, not just text, and at least one band to
    // receive them.
    actYapistir->setEnabled(clip && clip->hasFormat(Mime::Objects) && !m_report.bands.isEmpty());
    actOneGetir->setEnabled(selected > 0);
    actArkayaGonder->setEnabled(selected > 0);
    // Aligning compares with the first selected object, so it takes at least two.
    for (QAction *a : {actSolaHizala, actSagaHizala, actUsteHizala, actAltaHizala, actAyniGenislik, actAyniYukseklik})
        a->setEnabled(selected > 1);
    actBantYukari->setEnabled(dataBand && isData(band - 1));
    actBantAsagi->setEnabled(dataBand && isData(band + 1));
    actBantSil->setEnabled(band >= 0 && band < m_report.bands.size());
    actOnizleme->setEnabled(bool(m_previewHandler));
    actGeriAl->setEnabled(m_undo->canUndo());
    actYinele->setEnabled(m_undo->canRedo());
    actGeriAl->setToolTip(m_undo->canUndo() ? QStringLiteral("Geri Al: %1 (Ctrl+Z)").arg(m_undo->undoText()) : QStringLiteral("Geri Al (Ctrl+Z)"));
    actYinele->setToolTip(m_undo->canRedo() ? QStringLiteral("Yinele: %1 (Ctrl+Y)").arg(m_undo->redoText()) : QStringLiteral("Yinele (Ctrl+Y)"));
}

void ReportDesigner::refreshTitle()
{
    const QString name = m_report.name.isEmpty() ? QStringLiteral("(adsız)") : m_report.name;
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1%2").arg(name, isModified() ? QStringLiteral(" *") : QString()) + infoSuffix());
}

// --- file and catalogue -----------------------------------------------------------------------

bool ReportDesigner::save()
{
    // Returns true when the design was stored, which confirmClose() takes as leave to close.
    if (!m_saveHandler)
        return saveAs();
    QString error;
    // Set only by the handler's own result, so it counts as a failure until the handler has
    // reported success.
    bool saved = false;
    Action::run([&] { saved = m_saveHandler(m_report, &error); });
    if (!saved) {
        // A handler may fail without a text, for instance when it has told the user itself; then
        // no second message appears here.
        if (!error.isEmpty())
            Dialogs::error(QStringLiteral("Rapor kaydedilemedi.\n") + error);
        return false;
    }
    // Moves the clean mark to the present step, and cleanChanged then removes the asterisk from
    // the title. Undoing past this point makes the design modified again.
    m_undo->setClean();
    // Remembered for reject(), which reports Accepted once something has been stored, even if
    // later changes were dropped.
    m_savedOnce = true;
    m_status->showMessage(QStringLiteral("Rapor kaydedildi."), 5000);
    return true;
}

bool ReportDesigner::saveAs()
{
    QString base = TextHelpers::plainFileName(m_report.name.isEmpty() ? QStringLiteral("Rapor") : m_report.name);
    // Separators in the report's name would be read as folders in the proposed path: a name such
    // as A/B is offered as A_B.
    base.replace(u'/', u'_').replace(u'\\', u'_');
    QString folder = ProgramFolder::exportFolder();
    // The export folder may not exist; the dialog then starts in the user's documents.
    if (!QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, QStringLiteral("Farklı Kaydet"), folder + u'/' + base + QStringLiteral(".xml"), FileFilter);
    dialog.setObjectName(QStringLiteral("dlgFarkliKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().first();
    QString error;
    if (!saveToFile(path, &error)) {
        Dialogs::error(error);
        return false;
    }
    // This writes a copy and does not move the clean mark, so the title still shows changes not
    // stored through the save handler.
    m_status->showMessage(QStringLiteral("Tasarım dosyaya yazıldı: %1").arg(QDir::toNativeSeparators(path)), 8000);
    return true;
}

bool ReportDesigner::saveToFile(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and puts it in place of the target on commit(). If
    // something fails before that, an existing design under this name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    file.write(m_report.toXml().toUtf8());
    // commit() also fails when an earlier write did, so the result of write() need not be checked
    // separately. error may be null in both branches.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool ReportDesigner::openFile()
{
    QFileDialog dialog(this, QStringLiteral("Dosyadan Aç"), ProgramFolder::exportFolder(), FileFilter);
    dialog.setObjectName(QStringLiteral("dlgDosyadanAc"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString error;
    if (!loadFile(dialog.selectedFiles().first(), &error)) {
        Dialogs::error(error);
        return false;
    }
    return true;
}

// Reads a design from a file as one undoable step. On failure it returns false, fills error if
// given, and leaves the current design alone, because change() is reached only after reading and
// parsing have succeeded.
bool ReportDesigner::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Dosya açılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // Tested before readAll(), so a huge file is not loaded into memory first.
    if (file.size() > MaxTemplateFileSize) {
        if (error)
            *error = QStringLiteral("Dosya bir rapor tasarımı olamayacak kadar büyük: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QString parseError;
    ReportTemplate loaded = ReportTemplate::fromXml(text, &parseError);
    // A blank file is refused whether or not the parser reports an error for it; otherwise it
    // could replace the design with an empty template.
    if (!parseError.isEmpty() || text.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path),
                                                  parseError.isEmpty() ? QStringLiteral("Dosya boş.") : parseError);
        return false;
    }
    // The design comes from the file; the name stays the catalogue's.
    if (!m_report.name.isEmpty())
        loaded.name = m_report.name;
    // The file may list its bands in another order. They are sorted before the state is stored, as
    // in the constructor, so that the indexes hold from then on.
    loaded.sortBands();
    // Selection and band are reset along with the template, since their indexes belong to the old
    // design.
    change(QStringLiteral("Dosyadan aç: %1").arg(QFileInfo(path).fileName()), [&loaded](State &s) {
        s.report = loaded;
        s.selection.clear();
        s.band = -1;
        return true;
    });
    m_status->showMessage(QStringLiteral("Tasarım dosyadan okundu: %1").arg(QDir::toNativeSeparators(path)), 8000);
    return true;
}

void ReportDesigner::preview()
{
    if (m_previewHandler)
        m_previewHandler(this, m_report);
}

// --- bands ------------------------------------------------------------------------------------

void ReportDesigner::addBand(BandType type, const QString &dataSet)
{
    // The menu greys out such entries, but this method can be called by other ways too, so the
    // rule is enforced here.
    if (singleBand(type) && m_report.findBand(type)) {
        Dialogs::info(QStringLiteral("Raporda zaten bir \"%1\" bandı var.").arg(ReportTemplate::bandTypeCaption(type)));
        return;
    }
    change(QStringLiteral("Bant ekle: %1").arg(ReportTemplate::bandTypeCaption(type)), [&](State &s) {
        Band b;
        b.type = type;
        b.name = s.report.freeName(bandPrefix(type));
        b.height = defaultBandHeight(type);
        // Only bands that repeat per row keep the data set; for the others the argument is
        // ignored.
        if (b.repeatsPerRow())
            b.dataSet = dataSet;
        if (type == BandType::PageFooter)
            b.canGrow = false;
        // The new band is placed relative to the band in use: that of the first selected object,
        // or the current one. bandInsertIndex() decides the place by type, so callers need not
        // know the order of bands.
        const int at = s.report.bandInsertIndex(type, s.selection.isEmpty() ? s.band : s.selection.first().band);
        s.report.bands.insert(at, b);
        s.selection.clear();
        s.band = at;
        return true;
    });
}

// Swaps a band with its neighbour; step is -1 for up and 1 for down. Both must be group or data
// bands, so a report title or a page footer cannot be moved or passed. From band 3 with step -1,
// bands 3 and 2 change places and the selection follows to 2.
void ReportDesigner::moveBand(int band, int step)
{
    const int other = band + step;
    auto isData = [this](int i) {
        if (i < 0 || i >= m_report.bands.size())
            return false;
        const BandType t = m_report.bands.at(i).type;
        return t == BandType::GroupHeader || t == BandType::MasterData || t == BandType::DetailData || t == BandType::GroupFooter;
    };
    if (!isData(band) || !isData(other))
        return;
    change(QStringLiteral("Bant taşı: %1").arg(m_report.bands.at(band).name), [&](State &s) {
        s.report.bands.swapItemsAt(band, other);
        s.selection.clear();
        s.band = other;
        return true;
    });
}

// The objects in the band go with it, and undo brings both back. An index of -1, which stands for
// no current band, is ignored, so callers can pass currentBand() as it is.
void ReportDesigner::deleteBand(int band)
{
    if (band < 0 || band >= m_report.bands.size())
        return;
    change(QStringLiteral("Bant sil: %1").arg(m_report.bands.at(band).name), [&](State &s) {
        s.report.bands.removeAt(band);
        s.selection.clear();
        s.band = -1;
        return true;
    });
}

void ReportDesigner::onBandResized(int band, double height)
{
    if (band < 0 || band >= m_report.bands.size())
        return;
    change(QStringLiteral("Bant yüksekliği: %1").arg(m_report.bands.at(band).name), [&](State &s) {
        // Selects the resized band in the new state. If the height turns out the same, edit
        // returns false and this assignment is dropped with the copy.
        s.band = band;
        return assign(s.report.bands[band].height, clean(qMax(0.0, height)));
    });
}

// --- objects ----------------------------------------------------------------------------------

int ReportDesigner::targetBand() const
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (!selection.isEmpty())
        return selection.first().band;
    if (m_scene->currentBand() >= 0)
        return m_scene->currentBand();
    for (int i = 0; i < m_report.bands.size(); ++i)
        if (m_report.bands.at(i).type == BandType::MasterData)
            return i;
    return m_report.bands.isEmpty() ? -1 : 0;
}

void ReportDesigner::addObject(ObjectType type)
{
    const int band = targetBand();
    if (band < 0) {
        Dialogs::info(QStringLiteral("Nesne eklemek için önce bir bant ekleyin."));
        return;
    }
    // The first free place from the left on the band's top, on the grid; in a full band, under
    // what is there.
    const QSizeF size = defaultSize(type);
    const Band &b = m_report.bands.at(band);
    // The search advances by the grid step if snapping is on, otherwise by 1 mm.
    const double step = snapsToGrid() ? gridStep() : 1.0;
    double below = 0;
    for (const ReportObject &o : b.objects)
        below = qMax(below, o.rect.normalized().bottom());
    // The fallback, kept if no free place is found on the top edge: at the left, half a step past
    // the lowest object, then snapped.
    QRectF place(QPointF(0, m_scene->snap(below + step / 2)), size);
    const double width = m_report.page.contentWidth();
    // The object must fit within the content width, with 0.001 mm allowed for rounding. Rectangles
    // that merely touch do not intersect, so next to a text from 0 to 30 mm a new one can start at
    // 30.
    for (double x = 0; x + size.width() <= width + 0.001; x += step) {
        const QRectF candidate(QPointF(x, 0), size);
        // QRectF::intersects() is false for a rectangle without width or height. Lines are given
        // 0.01 mm for the test, or new objects would be put straight onto them; place itself keeps
        // the original size.
        const QRectF probe = candidate.adjusted(0, 0, 0, size.height() < 0.01 ? 0.01 : 0);
        bool free = true;
        for (const ReportObject &o : b.objects) {
            const QRectF other = o.rect.normalized().adjusted(0, 0, o.rect.width() < 0.01 ? 0.01 : 0, o.rect.height() < 0.01 ? 0.01 : 0);
            if (probe.intersects(other)) {
                free = false;
                break;
            }
        }
        if (free) {
            place = candidate;
            break;
        }
    }
    change(QStringLiteral("Ekle: %1").arg(ReportTemplate::objectTypeCaption(type)), [&](State &s) {
        // The name is made from s.report, the copy being edited, and the object appended to that
        // same copy.
        s.report.bands[band].objects.append(newObject(s.report, type, place));
        fitBand(s.report.bands[band], place);
        // Selects the object just appended, whose index is the new size less one.
        s.selection = {ObjectRef{band, int(s.report.bands.at(band).objects.size()) - 1}};
        s.band = band;
        return true;
    });
    // After the change the panel shows the new text object, so typing can begin at once. Before
    // it, the focus would have gone to the previous selection's text.
    if (type == ObjectType::Text)
        m_panel->focusText();
}

// Turns a click or drag of the scene into an object. A click gives the standard size. Otherwise a
// side shorter than 1 mm gets its standard length: a text drawn 25 by 0.4 mm becomes 25 by 5. The
// band must be a valid index.
void ReportDesigner::onDrawn(int band, const QRectF &drawnRect)
{
    const QAction *tool = m_tools->checkedAction();
    // Read before chooseTool() below goes back to selecting, as the checked action is what tells
    // the type. actSecim carries no type, so Text is used for it.
    const auto type = tool && tool != actSecim ? ObjectType(tool->data().toInt()) : ObjectType::Text;
    QRectF rect = drawnRect;
    const QSizeF standard = defaultSize(type);
    if (rect.width() < 0.01 && rect.height() < 0.01) {
        rect.setSize(standard);
    } else if (type == ObjectType::Line) {
        // A drawn line runs across or down, whichever the drag did more.
        if (rect.width() >= rect.height())
            rect.setHeight(0);
        else
            rect.setWidth(0);
    } else {
        if (rect.width() < 1)
            rect.setWidth(standard.width());
        if (rect.height() < 1)
            rect.setHeight(standard.height());
    }
    // A tool serves for one object; the next press on the page selects again.
    chooseTool(actSecim);
    change(QStringLiteral("Ekle: %1").arg(ReportTemplate::objectTypeCaption(type)), [&](State &s) {
        s.report.bands[band].objects.append(newObject(s.report, type, rect));
        fitBand(s.report.bands[band], rect);
        s.selection = {ObjectRef{band, int(s.report.bands.at(band).objects.size()) - 1}};
        s.band = band;
        return true;
    });
    if (type == ObjectType::Text)
        m_panel->focusText();
}

// Keeps the checked action, the scene's tool and the view's drag mode in agreement, so tools
// should be changed through here. Null means the selection tool.
void ReportDesigner::chooseTool(QAction *tool)
{
    if (!tool)
        tool = actSecim;
    tool->setChecked(true);
    if (tool == actSecim)
        m_scene->setTool(std::nullopt);
    else
        m_scene->setTool(ObjectType(tool->data().toInt()));
    // The rubber band is for selecting. While a tool is active it is off, so that the drag draws
    // the object's rectangle instead.
    m_view->setDragMode(tool == actSecim ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
    if (tool != actSecim)
        m_status->showMessage(QStringLiteral("%1: bir banda tıklayın ya da bantta sürükleyerek çizin (Esc: vazgeç)").arg(tool->text()));
    else
        m_status->clearMessage();
}

// Makes a text object from a dragged data field or expression. Returns false, without an undo
// step, when the point is over no band or the data is of another kind or malformed.
bool ReportDesigner::dropAt(const QMimeData *mime, const QPointF &scenePos)
{
    const int band = m_scene->bandAt(scenePos);
    if (!mime || band < 0)
        return false;
    const QPointF mm = m_scene->toBandMm(band, scenePos);
    // Both coordinates are snapped, and y is kept from going above the band's top edge.
    const QPointF at(m_scene->snap(mm.x()), qMax(0.0, m_scene->snap(mm.y())));
    const Band &target = m_report.bands.at(band);
    ReportObject o = newObject(m_report, ObjectType::Text, QRectF(at, defaultSize(ObjectType::Text)));
    QString what;
    if (mime->hasFormat(Mime::Field)) {
        // A field is carried as two lines, data set and field name. Anything but exactly two
        // non-empty parts is refused.
        const QStringList parts = QString::fromUtf8(mime->data(Mime::Field)).split(u'\n');
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            return false;
        const QString &set = parts.at(0), &field = parts.at(1);
        const Report::DataSet *ds = m_data.find(set);
        what = field;
        if (target.type == BandType::ColumnHeader) {
            // Over a column header the field's caption is what the column is called.
            o.text = ds ? ds->caption(field) : field;
            o.bold = true;
        } else {
            o.text = fieldExpression(ds ? ds->name() : set, field);
            // The value in the first row decides format and alignment: dates get a date format,
            // floating point numbers two decimals and right alignment, integers right alignment
            // alone. Without rows or with an unknown set the value is invalid, and the object
            // keeps its defaults.
            const QVariant sample = ds && ds->rowCount() ? ds->value(0, field) : QVariant();
            switch (sample.typeId()) {
            case QMetaType::QDate: o.format = QStringLiteral("date"); break;
            case QMetaType::QDateTime: o.format = QStringLiteral("datetime"); break;
            case QMetaType::Double:
            case QMetaType::Float:
                o.format = QStringLiteral("number:#,##0.00");
                o.alignment = Qt::AlignRight | Qt::AlignVCenter;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong: o.alignment = Qt::AlignRight | Qt::AlignVCenter; break;
            default: break;
            }
        }
    } else if (mime->hasFormat(Mime::Expression)) {
        o.text = QString::fromUtf8(mime->data(Mime::Expression));
        what = o.text;
        if (o.text.isEmpty())
            return false;
    } else {
        return false;
    }
    // The object was named against m_report. The state edited here starts as a copy of it, so the
    // name is still free.
    change(QStringLiteral("Alan ekle: %1").arg(what), [&](State &s) {
        s.report.bands[band].objects.append(o);
        fitBand(s.report.bands[band], o.rect);
        s.selection = {ObjectRef{band, int(s.report.bands.at(band).objects.size()) - 1}};
        s.band = band;
        return true;
    });
    m_view->setFocus();
    return true;
}

void ReportDesigner::insertExpression(const QString &expression)
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.size() == 1) {
        const ReportObject &o = m_report.bands.at(selection.first().band).objects.at(selection.first().index);
        // Lines and rectangles have no text to insert into; for them, and for no or several
        // selected objects, the status bar tells the user what to do.
        if (o.type != ObjectType::Line && o.type != ObjectType::Rectangle) {
            m_panel->insertIntoText(expression);
            return;
        }
    }
    m_status->showMessage(QStringLiteral("İfadeyi eklemek için bir metin nesnesi seçin ya da alanı sayfaya sürükleyin."), 6000);
}

// Applies a finished drag. References are positions in the bands' lists, so moving one object to
// another band shifts those behind it. The lists are therefore rebuilt, each object paired with
// its old reference. With A, B, C in band 0 and D in band 1, moving B across gives A, C and D, B;
// B becomes 1.1 and C becomes 0.1.
void ReportDesigner::onMoved(const QList<ObjectPlacement> &moves)
{
    if (moves.isEmpty())
        return;
    const bool crosses = std::any_of(moves.cbegin(), moves.cend(), [](const ObjectPlacement &m) { return m.band != m.ref.band; });
    change(crosses ? QStringLiteral("Başka banda taşı") : QStringLiteral("Taşı"), [&](State &s) {
        QHash<ObjectRef, ObjectPlacement> placed;
        for (const ObjectPlacement &m : moves)
            placed.insert(m.ref, m);
        // Objects that stay keep their order; objects that change band go to the top of the new one.
        QList<QList<QPair<ObjectRef, ReportObject>>> bands(s.report.bands.size());
        QList<QPair<ObjectRef, ReportObject>> arriving;
        for (int b = 0; b < s.report.bands.size(); ++b) {
            for (int i = 0; i < s.report.bands.at(b).objects.size(); ++i) {
                const ObjectRef ref{b, i};
                ReportObject o = s.report.bands.at(b).objects.at(i);
                const auto it = placed.constFind(ref);
                if (it == placed.constEnd()) {
                    bands[b] << qMakePair(ref, o);
                    continue;
                }
                o.rect = it->rect;
                // A target outside the report's bands keeps the object in its band but still gives
                // it the new rectangle. This check also makes the index used for the arriving
                // objects below valid.
                if (it->band == b || it->band < 0 || it->band >= s.report.bands.size())
                    bands[b] << qMakePair(ref, o);
                else
                    arriving << qMakePair(ref, o);
            }
        }
        // Appended after the objects that stay, so that the arrivals get the last places, in the
        // order they had before.
        for (const auto &a : std::as_const(arriving))
            bands[placed.value(a.first).band] << a;
        // Maps old references to new ones, so that the same objects are selected after the move as
        // before.
        QHash<ObjectRef, ObjectRef> renumbered;
        for (int b = 0; b < bands.size(); ++b) {
            QList<ReportObject> objects;
            for (int i = 0; i < bands.at(b).size(); ++i) {
                renumbered.insert(bands.at(b).at(i).first, ObjectRef{b, i});
                objects << bands.at(b).at(i).second;
            }
            s.report.bands[b].objects = objects;
        }
        QList<ObjectRef> selection;
        for (const ObjectRef &r : std::as_const(s.selection))
            selection << renumbered.value(r, r);
        s.selection = selection;
        if (!selection.isEmpty())
            s.band = selection.first().band;
        return true;
    });
}

void ReportDesigner::onResized(ObjectRef ref, const QRectF &rect)
{
    change(QStringLiteral("Boyutlandır"), [&](State &s) {
        // The reference comes with a signal from the scene and is checked against the state being
        // edited; one that does not fit makes no undo step.
        if (ref.band < 0 || ref.band >= s.report.bands.size() || ref.index < 0 || ref.index >= s.report.bands.at(ref.band).objects.size())
            return false;
        return assign(s.report.bands[ref.band].objects[ref.index].rect, rect);
    });
}

// Arrow keys move by a grid step, also when snapping is off; Ctrl makes it a fine step of 0.1 mm,
// and Shift changes the size instead of the position.
void ReportDesigner::onArrow(int dx, int dy, Qt::KeyboardModifiers modifiers)
{
    const double step = modifiers & Qt::ControlModifier ? 0.1 : gridStep();
    nudge(dx, dy, step, modifiers & Qt::ShiftModifier);
}

void ReportDesigner::nudge(int dx, int dy, double step, bool resize)
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.isEmpty())
        return;
    change(resize ? QStringLiteral("Boyutlandır") : QStringLiteral("Kaydır"), [&](State &s) {
        bool changed = false;
        for (const ObjectRef &r : selection) {
            // A reference into the copied state; non-const access gives the copy its own data, so
            // the state kept for undo is not touched.
            QRectF &rect = s.report.bands[r.band].objects[r.index].rect;
            QRectF next = rect;
            if (resize) {
                next.setWidth(clean(qMax(0.0, rect.width() + dx * step)));
                next.setHeight(clean(qMax(0.0, rect.height() + dy * step)));
            } else {
                next.moveTo(clean(rect.x() + dx * step), clean(rect.y() + dy * step));
            }
            // assign() stands first on purpose: with changed in front, the short-circuit would
            // skip the objects after the first one that moved.
            changed = assign(rect, next) || changed;
        }
        return changed;
    }, (resize ? QStringLiteral("size:") : QStringLiteral("nudge:")) + refsKey(selection));
}

// Fits the other selected objects to the first one, which itself does not change. Edges are
// measured within each object's own band, so for objects in different bands Top and Bottom match
// the distance from the band's top, not the height on the page.
void ReportDesigner::align(Align how)
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.size() < 2)
        return;
    static const QHash<int, QString> names{{int(Align::Left), QStringLiteral("Sola hizala")},
                                           {int(Align::Right), QStringLiteral("Sağa hizala")},
                                           {int(Align::Top), QStringLiteral("Üste hizala")},
                                           {int(Align::Bottom), QStringLiteral("Alta hizala")},
                                           {int(Align::SameWidth), QStringLiteral("Aynı genişlik")},
                                           {int(Align::SameHeight), QStringLiteral("Aynı yükseklik")}};
    change(names.value(int(how)), [&](State &s) {
        // A copy, so the reference stays fixed while the others are written.
        const QRectF ref = s.report.bands.at(selection.first().band).objects.at(selection.first().index).rect;
        bool changed = false;
        for (int i = 1; i < selection.size(); ++i) {
            QRectF &r = s.report.bands[selection.at(i).band].objects[selection.at(i).index].rect;
            QRectF next = r;
            switch (how) {
            case Align::Left: next.moveLeft(ref.left()); break;
            // Moves the whole object so that its right edge meets the reference: with a right edge
            // at 40 and a width of 20 it starts at 20. Setting the right edge directly would
            // change the width.
            case Align::Right: next.moveLeft(clean(ref.right() - r.width())); break;
            case Align::Top: next.moveTop(ref.top()); break;
            case Align::Bottom: next.moveTop(clean(ref.bottom() - r.height())); break;
            case Align::SameWidth: next.setWidth(ref.width()); break;
            case Align::SameHeight: next.setHeight(ref.height()); break;
            }
            changed = assign(r, next) || changed;
        }
        return changed;
    });
}

// The order in a band's list is the stacking order. The selected objects go to the end, or to the
// start, of their own band's list and keep their order among themselves: with A and C chosen from
// A, B, C, D, bringing to front gives B, D, A, C.
void ReportDesigner::bringToFront(bool front)
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.isEmpty())
        return;
    change(front ? QStringLiteral("Öne getir") : QStringLiteral("Arkaya gönder"), [&](State &s) {
        QHash<ObjectRef, ObjectRef> renumbered;
        for (int b = 0; b < s.report.bands.size(); ++b) {
            QList<int> chosen, others;
            for (int i = 0; i < s.report.bands.at(b).objects.size(); ++i)
                (selection.contains(ObjectRef{b, i}) ? chosen : others) << i;
            if (chosen.isEmpty())
                continue;
            const QList<int> order = front ? others + chosen : chosen + others;
            QList<ReportObject> objects;
            for (int i = 0; i < order.size(); ++i) {
                // The old position leads to the new one: in that example 0 goes to 2 and 2 goes to
                // 3. Objects not chosen are entered too, but only the selected ones are looked up.
                renumbered.insert(ObjectRef{b, order.at(i)}, ObjectRef{b, i});
                objects << s.report.bands.at(b).objects.at(order.at(i));
            }
            s.report.bands[b].objects = objects;
        }
        // If no selected object changed its place, the objects were already at that end and the
        // list is as before. The result is then false and no undo step appears.
        bool changed = false;
        QList<ObjectRef> next;
        for (const ObjectRef &r : std::as_const(s.selection)) {
            const ObjectRef n = renumbered.value(r, r);
            changed = changed || !(n == r);
            next << n;
        }
        s.selection = next;
        return changed;
    });
}

// Puts the objects on the clipboard as a small template with a single band, so that copying uses
// the same XML as saving. Their texts are added as plain text for other programs, one per line.
// The objects stand in the order of selection.
void ReportDesigner::copy()
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.isEmpty())
        return;
    ReportTemplate clip;
    Band band;
    band.type = BandType::MasterData;
    band.name = QStringLiteral("Pano");
    QStringList texts;
    for (const ObjectRef &r : selection) {
        const ReportObject &o = m_report.bands.at(r.band).objects.at(r.index);
        band.objects << o;
        if (!o.text.isEmpty())
            texts << o.text;
    }
    clip.bands << band;
    auto *mime = new QMimeData;
    mime->setData(Mime::Objects, clip.toXml().toUtf8());
    mime->setText(texts.join(u'\n'));
    // The clipboard takes ownership of the data; it must not be deleted here or used afterwards.
    QApplication::clipboard()->setMimeData(mime);
    refreshActions();
}

// Two separate parts: the copy is not undoable, the removal is. actKes is enabled only with
// selected objects, which this relies on, since deleteSelection() without any works on the current
// band.
void ReportDesigner::cut()
{
    copy();
    deleteSelection();
}

void ReportDesigner::paste()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(Mime::Objects))
        return;
    const ReportTemplate clip = ReportTemplate::fromXml(QString::fromUtf8(mime->data(Mime::Objects)));
    // The objects of all bands in the clip go into one target band; the band on the clipboard is
    // just a carrier.
    QList<ReportObject> objects;
    for (const Band &b : clip.bands)
        objects << b.objects;
    const int band = targetBand();
    if (objects.isEmpty() || band < 0)
        return;
    change(QStringLiteral("Yapıştır"), [&](State &s) {
        // This reference stays valid through the loop because s.report is not copied or its band
        // list changed while it is in use.
        QList<ReportObject> &into = s.report.bands[band].objects;
        // Pasted over their own originals they move a step aside, each paste one more.
        const double step = snapsToGrid() ? gridStep() : 2;
        double offset = 0;
        auto collides = [&into, &objects](double d) {
            // Looks for an object of the same type at the same place. Adding 1 to both sides is
            // for qFuzzyCompare(), which is relative and does not work for values at zero.
            for (const ReportObject &o : objects)
                for (const ReportObject &e : into)
                    if (e.type == o.type && qFuzzyCompare(e.rect.x() + 1, o.rect.x() + d + 1) && qFuzzyCompare(e.rect.y() + 1, o.rect.y() + d + 1))
                        return true;
            return false;
        };
        // With the original at 10 and a step of 2.5, the first paste lands at 12.5 and the second
        // at 15, since 12.5 is taken by then. The limit of 100 mm ends the search, and the objects
        // are then placed even if they coincide.
        while (collides(offset) && offset < 100)
            offset += step;
        s.selection.clear();
        for (ReportObject o : objects) {
            o.rect.translate(offset, offset);
            o.rect = QRectF(clean(o.rect.x()), clean(o.rect.y()), o.rect.width(), o.rect.height());
            // Tested against s.report, to which the objects pasted before have already been added,
            // so names also stay distinct within one paste. A name not in use is kept, as after
            // cutting.
            if (o.name.isEmpty() || nameTaken(s.report, o.name, nullptr, nullptr))
                o.name = s.report.freeName(objectPrefix(o.type));
            into.append(o);
            fitBand(s.report.bands[band], o.rect);
            s.selection << ObjectRef{band, int(into.size()) - 1};
        }
        s.band = band;
        return true;
    });
}

// Removes the selected objects, or the current band if none is selected. The band the first object
// was in becomes the current one.
void ReportDesigner::deleteSelection()
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.isEmpty()) {
        deleteBand(m_scene->currentBand());
        return;
    }
    change(selection.size() == 1 ? QStringLiteral("Sil: %1").arg(m_report.bands.at(selection.first().band).objects.at(selection.first().index).name)
                                 : QStringLiteral("%1 nesne sil").arg(selection.size()),
           [&](State &s) {
               // Removed from the last to the first, because each removal shifts the objects
               // behind it. Of 1 and 3 in one band, 3 goes first; the other way round it would
               // already have become 2. The selection itself is in the order of choosing and thus
               // needs sorting.
               QList<ObjectRef> sorted = selection;
               std::sort(sorted.begin(), sorted.end());
               for (int i = int(sorted.size()) - 1; i >= 0; --i)
                   s.report.bands[sorted.at(i).band].objects.removeAt(sorted.at(i).index);
               s.band = selection.first().band;
               s.selection.clear();
               return true;
           });
}

void ReportDesigner::selectAll()
{
    // Everything in the current band; without one, everything.
    const int band = m_scene->currentBand();
    QList<ObjectRef> refs;
    for (int b = 0; b < m_report.bands.size(); ++b)
        if (band < 0 || b == band)
            for (int i = 0; i < m_report.bands.at(b).objects.size(); ++i)
                refs << ObjectRef{b, i};
    // Goes straight to the scene: selecting by itself is not an undo step and does not make the
    // design modified.
    m_scene->selectObjects(refs);
}

// Selects by name without regard to case, taking the first match for each name. Names that are not
// found are passed over, and an empty result clears the selection.
void ReportDesigner::selectObjects(const QStringList &names)
{
    QList<ObjectRef> refs;
    for (const QString &name : names) {
        bool found = false;
        for (int b = 0; b < m_report.bands.size() && !found; ++b)
            for (int i = 0; i < m_report.bands.at(b).objects.size() && !found; ++i)
                if (m_report.bands.at(b).objects.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
                    refs << ObjectRef{b, i};
                    found = true;
                }
    }
    m_scene->selectObjects(refs);
    showSelection();
}

QStringList ReportDesigner::selectedObjectNames() const
{
    QStringList names;
    for (const ObjectRef &r : m_scene->selectedObjects())
        names << m_report.bands.at(r.band).objects.at(r.index).name;
    return names;
}

int ReportDesigner::currentBand() const
{
    return m_scene->currentBand();
}

void ReportDesigner::setCurrentBand(int band)
{
    // The selection is cleared first, since the panel and targetBand() prefer a selected object to
    // the current band.
    m_scene->selectObjects({});
    m_scene->setCurrentBand(band);
}

// --- properties -------------------------------------------------------------------------------

void ReportDesigner::applyObjectEdit(const QString &property, const QVariant &value)
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (selection.isEmpty())
        return;
    if (property == QLatin1String("name")) {
        const ObjectRef r = selection.first();
        const QString name = value.toString().trimmed();
        const ReportObject &o = m_report.bands.at(r.band).objects.at(r.index);
        if (name.isEmpty()) {
            Dialogs::warning(QStringLiteral("Nesne adı boş olamaz."));
            // Puts the old name back into the input, which still shows the refused one.
            refreshPanel();
            return;
        }
        // The object itself is excepted, so changing just the case of its name is allowed. The
        // reference points into m_report, as nameTaken() compares addresses.
        if (nameTaken(m_report, name, &o, nullptr)) {
            Dialogs::warning(QStringLiteral("\"%1\" adı raporda başka bir nesne ya da bant tarafından kullanılıyor.").arg(name));
            refreshPanel();
            return;
        }
        change(QStringLiteral("Ad: %1").arg(name), [&](State &s) { return assign(s.report.bands[r.band].objects[r.index].name, name); });
        return;
    }
    change(QStringLiteral("Değiştir: %1").arg(propertyCaption(property)), [&](State &s) {
        bool changed = false;
        for (const ObjectRef &r : selection)
            changed = setObjectProperty(s.report.bands[r.band].objects[r.index], property, value) || changed;
        return changed;
    }, QStringLiteral("object:%1:%2").arg(property, refsKey(selection)));
}

void ReportDesigner::applyBandEdit(const QString &property, const QVariant &value)
{
    const int band = m_scene->currentBand();
    if (band < 0 || band >= m_report.bands.size())
        return;
    if (property == QLatin1String("name")) {
        const QString name = value.toString().trimmed();
        if (name.isEmpty()) {
            Dialogs::warning(QStringLiteral("Bant adı boş olamaz."));
            refreshPanel();
            return;
        }
        // The band itself is excepted by its address in m_report, as with objects.
        if (nameTaken(m_report, name, nullptr, &m_report.bands.at(band))) {
            Dialogs::warning(QStringLiteral("\"%1\" adı raporda başka bir nesne ya da bant tarafından kullanılıyor.").arg(name));
            refreshPanel();
            return;
        }
    }
    change(QStringLiteral("Bant: %1").arg(propertyCaption(property)), [&](State &s) {
        Band &b = s.report.bands[band];
        if (property == QLatin1String("name")) return assign(b.name, value.toString().trimmed());
        if (property == QLatin1String("height")) return assign(b.height, clean(qMax(0.0, value.toDouble())));
        if (property == QLatin1String("dataSet")) return assign(b.dataSet, value.toString().trimmed());
        if (property == QLatin1String("groupExpression")) {
            // The group is an expression without brackets; a dropped field brings its own.
            QString group = value.toString().trimmed();
            // Brackets are removed only if they are one pair around the whole: [A] becomes A,
            // while [A] + [B] also starts and ends with brackets but has two pairs and stays as it
            // is.
            if (group.startsWith(u'[') && group.endsWith(u']') && group.count(u'[') == 1 && group.count(u']') == 1)
                group = group.mid(1, group.size() - 2).trimmed();
            return assign(b.groupExpression, group);
        }
        if (property == QLatin1String("canGrow")) return assign(b.canGrow, value.toBool());
        if (property == QLatin1String("startNewPage")) return assign(b.startNewPage, value.toBool());
        return false;
    }, QStringLiteral("band:%1:%2").arg(property).arg(band));
}

// Edits page setup and the report's name, which the panel treats as a page property.
void ReportDesigner::applyPageEdit(const QString &property, const QVariant &value)
{
    change(QStringLiteral("Sayfa: %1").arg(propertyCaption(property)), [&](State &s) {
        Report::PageSetup &p = s.report.page;
        // The margins are changed in a copy and stored together at the end, so assign() can
        // compare them as a whole. The four branches below fall through to that comparison; the
        // others return at once.
        QMarginsF m = p.margins;
        if (property == QLatin1String("name")) return assign(s.report.name, value.toString().trimmed());
        if (property == QLatin1String("size")) return assign(p.size, QPageSize::PageSizeId(value.toInt()));
        if (property == QLatin1String("orientation")) return assign(p.orientation, QPageLayout::Orientation(value.toInt()));
        if (property == QLatin1String("marginLeft")) m.setLeft(clean(value.toDouble()));
        else if (property == QLatin1String("marginTop")) m.setTop(clean(value.toDouble()));
        else if (property == QLatin1String("marginRight")) m.setRight(clean(value.toDouble()));
        else if (property == QLatin1String("marginBottom")) m.setBottom(clean(value.toDouble()));
        else return false;
        return assign(p.margins, m);
    }, QStringLiteral("page:%1").arg(property));
    refreshTitle();
}

void ReportDesigner::loadPicture()
{
    QFileDialog dialog(this, QStringLiteral("Resim Yükle"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif);;Tüm Dosyalar (*)"));
    dialog.setObjectName(QStringLiteral("dlgResimYukle"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // The image is decoded from the file, and a null image means that it could not be read. This
    // happens before change(), so a bad file leaves the design alone.
    const QImage image(path);
    if (image.isNull()) {
        Dialogs::error(QStringLiteral("Resim okunamadı: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    change(QStringLiteral("Resim yükle"), [&](State &s) {
        bool changed = false;
        for (const ObjectRef &r : selection) {
            ReportObject &o = s.report.bands[r.band].objects[r.index];
            // Other objects in the selection are passed over. If there is no picture object among
            // them, the result is false and no undo step is made.
            if (o.type == ObjectType::Picture) {
                o.picture = image;
                changed = true;
            }
        }
        return changed;
    });
}

void ReportDesigner::clearPicture()
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    change(QStringLiteral("Resmi temizle"), [&](State &s) {
        bool changed = false;
        for (const ObjectRef &r : selection) {
            ReportObject &o = s.report.bands[r.band].objects[r.index];
            // Pictures that are already empty do not count as changed, so clearing twice gives one
            // undo step.
            if (o.type == ObjectType::Picture && !o.picture.isNull()) {
                o.picture = QImage();
                changed = true;
            }
        }
        return changed;
    });
}

// --- view -------------------------------------------------------------------------------------

void ReportDesigner::setZoom(double zoom)
{
    m_autoFit = false;
    m_view->setZoom(zoom);
    showSelection();
}

// Switches the automatic fit on, so later resizes of the view are followed too, until setZoom() or
// the wheel ends it.
void ReportDesigner::fitWidth()
{
    m_autoFit = true;
    m_view->setZoom(m_view->fitWidthZoom());
}

bool ReportDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // Until the user picks a zoom of his own, the page keeps the view's width.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && m_autoFit) {
        // Postponed to the event loop, because the filter sees the event before the viewport has
        // handled it. By the time the function runs, the user may have chosen a zoom, hence the
        // second test of m_autoFit.
        QTimer::singleShot(0, this, [this] {
            if (!m_autoFit)
                return;
            // The same part of the page stays at the top (the top of the page at first).
            const QRectF page = m_scene->pageRect();
            // Read before the zoom changes, as the scene position of the view's corner depends on
            // it. Until the window has been fitted while visible, 20 units above the page are used
            // instead.
            const double top = m_scrolledToTop ? m_view->mapToScene(QPoint(0, 0)).y() : page.top() - 20;
            m_view->setZoom(m_view->fitWidthZoom());
            // centerOn() wants the middle, so half the viewport's height is added in scene units:
            // 800 pixels at zoom 2 make 200 units below the top.
            m_view->centerOn(page.center().x(), top + m_view->viewport()->height() / (2 * m_view->zoom()));
            m_scrolledToTop = m_scrolledToTop || isVisible();
        });
    }
    // The event is only observed and still reaches the viewport through the base class's answer.
    return TFrm_Inherited::eventFilter(watched, event);
}

// Scrolls just as far as needed to show the first selected object or, without one, the current
// band's strip, with 30 pixels around it. With neither, nothing moves.
void ReportDesigner::showSelection()
{
    const QList<ObjectRef> selection = m_scene->selectedObjects();
    if (!selection.isEmpty()) {
        if (const ObjectItem *item = m_scene->objectItem(selection.first()))
            m_view->ensureVisible(item->mapRectToScene(item->frameRect()), 30, 30);
    } else if (const BandItem *band = m_scene->bandItem(m_scene->currentBand())) {
        m_view->ensureVisible(band->mapRectToScene(band->stripRect()), 30, 30);
    }
}

double ReportDesigner::zoom() const
{
    return m_view->zoom();
}

// Reads the box's text, since a typed value has no reliable current index. A listed text gives its
// stored factor. Other text is read as a percentage in Turkish notation, so %125 gives 1.25 and
// 87,5 gives 0.875; if it is no number, the present zoom is kept.
void ReportDesigner::setZoomFromBox()
{
    const int index = cmbZoom->findText(cmbZoom->currentText());
    double z = index >= 0 ? cmbZoom->itemData(index).toDouble() : 0;
    if (index < 0) {
        QString digits = cmbZoom->currentText();
        digits.remove(u'%').remove(u' ');
        bool ok = false;
        const double percent = QLocale(QLocale::Turkish).toDouble(digits, &ok);
        z = ok ? percent / 100 : zoom();
    }
    if (z == -1.0)
        fitWidth();
    else
        setZoom(z == -2.0 ? m_view->fitPageZoom() : z);
    // Replaces the typed text or the name of a fit with the percentage reached, also when the
    // input could not be read.
    syncZoomBox(zoom());
    m_view->setFocus();
}

// Writes the zoom into the box without running setZoomFromBox(), as setting the edit text emits
// neither of the signals connected to it. The status bar must exist by now, so the constructor
// connects zoomChanged only after creating it.
void ReportDesigner::syncZoomBox(double zoom)
{
    if (cmbZoom)
        cmbZoom->setEditText(QStringLiteral("%%1").arg(qRound(zoom * 100)));
    m_status->showMessage(QStringLiteral("Yakınlık %%1").arg(qRound(zoom * 100)), 2000);
}

void ReportDesigner::setGrid(bool snap, double stepMm)
{
    // The scene is set first. setChecked() below emits toggled, whose function calls setGrid()
    // again with gridStep(); by then the scene returns the new step, and the action already agrees
    // with snap, so the second call ends there.
    m_scene->setGrid(snap, stepMm);
    if (actIzgara->isChecked() != snap)
        actIzgara->setChecked(snap);
    // A step that is not in the list is used by the scene all the same, and the box keeps its
    // entry. Choosing an entry here emits no activated signal.
    const int i = cmbGrid ? cmbGrid->findData(stepMm) : -1;
    if (i >= 0)
        cmbGrid->setCurrentIndex(i);
}

bool ReportDesigner::snapsToGrid() const
{
    return m_scene->snapsToGrid();
}

double ReportDesigner::gridStep() const
{
    return m_scene->gridStep();
}

// Converts a position within a band to a pixel of the view's viewport, at the present zoom and
// scroll position.
QPoint ReportDesigner::viewPoint(int band, const QPointF &mm) const
{
    return m_view->mapFromScene(m_scene->toScene(band, mm));
}

// Finds a band by name without regard to case, or gives -1. The index holds only until bands are
// added, moved or removed.
int ReportDesigner::bandIndex(const QString &name) const
{
    for (int i = 0; i < m_report.bands.size(); ++i)
        if (m_report.bands.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The menu lives on the stack, and exec() returns only after it has closed. Entries and submenus
// created here go with it, while the shared actions and mnuBantEkle belong to the window and stay.
void ReportDesigner::showContextMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    const bool objects = !m_scene->selectedObjects().isEmpty();
    menu.addActions({actKes, actKopyala, actYapistir, actSil});
    menu.addSeparator();
    if (objects) {
        menu.addActions({actOneGetir, actArkayaGonder});
        if (m_scene->selectedObjects().size() > 1) {
            QMenu *arrange = menu.addMenu(QStringLiteral("Hizala"));
            arrange->addActions({actSolaHizala, actSagaHizala, actUsteHizala, actAltaHizala, actAyniGenislik, actAyniYukseklik});
        }
        menu.addSeparator();
    }
    QMenu *insert = menu.addMenu(QStringLiteral("Ekle"));
    for (QAction *tool : std::as_const(objectTools)) {
        const auto type = ObjectType(tool->data().toInt());
        QAction *a = insert->addAction(tool->icon(), tool->text());
        Action::connect(a, &QAction::triggered, this, [this, type] { addObject(type); });
    }
    menu.addMenu(mnuBantEkle);
    // Band actions are offered only when no object is selected, so that it is clear what the menu
    // refers to.
    if (m_scene->currentBand() >= 0 && !objects)
        menu.addActions({actBantYukari, actBantAsagi, actBantSil});
    menu.exec(globalPos);
}

// --- closing ----------------------------------------------------------------------------------

void ReportDesigner::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    refreshTitle();
}

// Escape works in two stages: with a drawing tool active it returns to selecting, and only without
// one does it try to close the window.
void ReportDesigner::escapePressed()
{
    if (m_scene->tool()) {
        chooseTool(actSecim);
        return;
    }
    reject();
}

// True means that the window may close. Choosing to save closes it only if save() succeeds, so a
// failed or cancelled save leads back to the design with the changes intact.
bool ReportDesigner::confirmClose()
{
    if (!isModified())
        return true;
    const QString name = m_report.name.isEmpty() ? QStringLiteral("Rapor") : m_report.name;
    switch (Dialogs::yesNoCancel(QStringLiteral("Rapor Tasarımı"),
                                 QStringLiteral("\"%1\" tasarımında kaydedilmemiş değişiklikler var.\n\n"
                                                "Evet: Kaydet ve kapat\nHayır: Kaydetmeden kapat\nİptal: Vazgeç, tasarıma dön")
                                     .arg(name))) {
    case Dialogs::Yes: return save();
    case Dialogs::No: return true;
    default: return false;
    }
}

// Closing by the action or Escape comes through here. m_closing makes a nested call during done()
// or the base reject() return at once, so it cannot ask or close twice.
void ReportDesigner::reject()
{
    if (m_closing)
        return;
    // A drag still under way is ended before the question about unsaved changes appears.
    m_scene->cancelGesture();
    if (!confirmClose())
        return;
    m_closing = true;
    // The caller learns from Accepted that a stored version exists, even if the user dropped the
    // changes made after the last save.
    if (m_savedOnce)
        done(QDialog::Accepted);
    else
        TFrm_Inherited::reject();
    // Reset so that the same window can be shown and closed again.
    m_closing = false;
}
