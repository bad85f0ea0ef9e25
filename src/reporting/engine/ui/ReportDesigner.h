#pragma once

#include <QList>
#include <QPointer>

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"
#include "reporting/engine/ui/DesignerScene.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QUndoStack;
class QUndoView;

namespace ReportDesign {
class DesignerView;
class ExpressionList;
class FieldTree;
class PropertyPanel;
} // namespace ReportDesign

// The report designer: the firm lays out its printouts (invoice forms, lists) on a page of bands
// and objects bound to the data sets the printing window hands over. The caller stores the
// template ("Kaydet" runs its save handler) and shows the preview ("Önizleme" runs its preview
// handler); "Farklı Kaydet…" and "Dosyadan Aç…" exchange templates with files.
//
// Every change goes through one undo stack. The window closes with Accepted when the template was
// saved through the save handler at least once, else Rejected.
class ReportDesigner : public TFrm_Inherited
{
    Q_OBJECT
public:
    using SaveHandler = std::function<bool(const Report::ReportTemplate &, QString *error)>;
    using PreviewHandler = std::function<void(QWidget *parent, const Report::ReportTemplate &)>;

    ReportDesigner(const Report::ReportTemplate &report, const Report::DataSets &data, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    Report::ReportTemplate report() const { return m_report; }
    bool isModified() const;
    void setSaveHandler(SaveHandler handler);
    void setPreviewHandler(PreviewHandler handler);

    // --- what the menus and tool buttons do ---------------------------------------------------
    // "Kaydet": through the save handler; without one, into a file. False when nothing was saved.
    bool save();
    // "Farklı Kaydet…": the template as a file the user chooses; the catalogue is not touched.
    bool saveAs();
    bool saveToFile(const QString &path, QString *error = nullptr) const;
    // "Dosyadan Aç…": replaces the design with a template file (undoable).
    bool openFile();
    bool loadFile(const QString &path, QString *error = nullptr);
    void preview();

    // A band of a type; master and detail data bands run over `dataSet`. The band is placed where
    // that type belongs and becomes the current band.
    void addBand(Report::BandType type, const QString &dataSet = QString());
    void moveBand(int band, int step);
    void deleteBand(int band);
    // An object of the usual size in the current band (the band of the selection, the clicked
    // band, else the first data band), selected afterwards.
    void addObject(Report::ObjectType type);
    // A text object for a field or an expression dropped at a scene position.
    bool dropAt(const QMimeData *mime, const QPointF &scenePos);
    // Puts an expression into the selected text object at the editor's cursor.
    void insertExpression(const QString &expression);

    void copy();
    void cut();
    void paste();
    void deleteSelection();
    void selectAll();
    // Moves (or, with resize, sizes) the selection by whole steps of `step` millimetres.
    void nudge(int dx, int dy, double step, bool resize);
    enum class Align { Left, Right, Top, Bottom, SameWidth, SameHeight };
    void align(Align how);
    void bringToFront(bool front);

    // Selection by object names (case-insensitive); unknown names are left out.
    void selectObjects(const QStringList &names);
    QStringList selectedObjectNames() const;
    int currentBand() const;
    void setCurrentBand(int band);

    // A zoom of the user's own; fitWidth() lets the page follow the view's width again.
    void setZoom(double zoom);
    void fitWidth();
    double zoom() const;
    void setGrid(bool snap, double stepMm);
    bool snapsToGrid() const;
    double gridStep() const;

    // The view position of a point given in millimetres within a band (for the mouse).
    QPoint viewPoint(int band, const QPointF &mm) const;
    int bandIndex(const QString &name) const;

    QUndoStack *undoStack() const { return m_undo; }
    ReportDesign::DesignerScene *scene() const { return m_scene; }
    ReportDesign::DesignerView *view() const { return m_view; }
    ReportDesign::PropertyPanel *panel() const { return m_panel; }
    ReportDesign::FieldTree *fieldTree() const { return m_fields; }
    ReportDesign::ExpressionList *expressionList() const { return m_expressions; }

    QAction *actKaydet = nullptr;
    QAction *actFarkliKaydet = nullptr;
    QAction *actDosyadanAc = nullptr;
    QAction *actOnizleme = nullptr;
    QAction *actKapat = nullptr;
    QAction *actGeriAl = nullptr;
    QAction *actYinele = nullptr;
    QAction *actKes = nullptr;
    QAction *actKopyala = nullptr;
    QAction *actYapistir = nullptr;
    QAction *actSil = nullptr;
    QAction *actTumunuSec = nullptr;
    QAction *actOneGetir = nullptr;
    QAction *actArkayaGonder = nullptr;
    QAction *actIzgara = nullptr;
    QAction *actYakinlastir = nullptr;
    QAction *actUzaklastir = nullptr;
    QAction *actGercekBoyut = nullptr;
    QAction *actSayfaGenisligi = nullptr;
    QAction *actSecim = nullptr;
    QList<QAction *> objectTools;        // Metin, Resim, Barkod, QR Kod, Çizgi, Dikdörtgen
    QAction *actSolaHizala = nullptr;
    QAction *actSagaHizala = nullptr;
    QAction *actUsteHizala = nullptr;
    QAction *actAltaHizala = nullptr;
    QAction *actAyniGenislik = nullptr;
    QAction *actAyniYukseklik = nullptr;
    QAction *actBantYukari = nullptr;
    QAction *actBantAsagi = nullptr;
    QAction *actBantSil = nullptr;
    QMenu *mnuBantEkle = nullptr;
    QComboBox *cmbZoom = nullptr;
    QComboBox *cmbGrid = nullptr;

public slots:
    void reject() override;

protected:
    bool wantsInfoSuffix() const override { return false; }
    bool enterMovesFocus() const override { return false; }
    void escapePressed() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct State
    {
        Report::ReportTemplate report;
        QList<ReportDesign::ObjectRef> selection;
        int band = -1;
    };
    class Command;

    void buildActions();
    void buildMenus();
    void buildToolBars(QToolBar *main, QToolBar *design);
    void buildBandMenu(QMenu *menu);
    State currentState() const;
    // Applies a state (redo or undo of a change, or the first load).
    void applyState(const State &state);
    // Runs an edit on a copy of the current state and pushes it as one undoable change when it
    // changed anything. Edits with the same merge key in a row become one step.
    void change(const QString &text, const std::function<bool(State &)> &edit, const QString &mergeKey = QString());

    void refreshPanel();
    void refreshActions();
    void refreshTitle();
    void applyObjectEdit(const QString &property, const QVariant &value);
    void applyBandEdit(const QString &property, const QVariant &value);
    void applyPageEdit(const QString &property, const QVariant &value);
    void loadPicture();
    void clearPicture();
    void onMoved(const QList<ReportDesign::ObjectPlacement> &moves);
    void onResized(ReportDesign::ObjectRef ref, const QRectF &rect);
    void onBandResized(int band, double height);
    void onDrawn(int band, const QRectF &rect);
    void onArrow(int dx, int dy, Qt::KeyboardModifiers modifiers);
    void showContextMenu(const QPoint &globalPos);
    void setZoomFromBox();
    void showSelection();
    void syncZoomBox(double zoom);
    void chooseTool(QAction *tool);
    // The band new objects go into.
    int targetBand() const;
    bool confirmClose();
    QString refsKey(const QList<ReportDesign::ObjectRef> &refs) const;

    Report::ReportTemplate m_report;
    Report::DataSets m_data;
    SaveHandler m_saveHandler;
    PreviewHandler m_previewHandler;
    QUndoStack *m_undo = nullptr;
    ReportDesign::DesignerScene *m_scene = nullptr;
    ReportDesign::DesignerView *m_view = nullptr;
    ReportDesign::PropertyPanel *m_panel = nullptr;
    ReportDesign::FieldTree *m_fields = nullptr;
    ReportDesign::ExpressionList *m_expressions = nullptr;
    QUndoView *m_history = nullptr;
    QTabWidget *m_leftTabs = nullptr;
    QSplitter *m_splitter = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_selectionInfo = nullptr;
    QActionGroup *m_tools = nullptr;
    bool m_applying = false;
    bool m_savedOnce = false;
    bool m_autoFit = true;
    bool m_scrolledToTop = false;
    bool m_closing = false;
    bool m_destroying = false;
};
