/*
 * Shows a rendered report as a scrollable stack of pages, and prints or exports it. The page view
 * turns page sizes in millimetres into pixel rectangles for the current zoom, and the window works
 * out the current page from the scroll position through those rectangles. Buttons, zoom box, wheel
 * and fit methods change the zoom through ReportPreview::setZoom, which keeps the page in place
 * and refreshes the boxes. Printing and exporting work from the document itself, not from the
 * screen images, so the zoom has no effect on them.
 */
#include "reporting/engine/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>

#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/ExportDialog.h"
#include "reporting/engine/ReportPainter.h"

namespace {
// One hook shared by all preview windows. Being a local static, it is built on first use, so it
// can be set at any time. While it is empty, print() shows the print dialog.
ReportPreview::PrintSetup &printSetup()
{
    static ReportPreview::PrintSetup setup;
    return setup;
}
// Pixels of desk around and between the pages. The scroll and fit calculations use it too, so it
// has to stay the same value for all of them.
constexpr int Gap = 16;
} // namespace

// The pages under each other on a grey desk; only the pages in sight are drawn, each once per zoom.
class ReportPageView : public QWidget
{
public:
    // The document is borrowed by pointer and must stay valid while the view paints. Its
    // rectangles are computed here and on zoom changes only, so the page list must not change in
    // between.
    ReportPageView(const Report::RenderedDocument *doc, QWidget *parent) : QWidget(parent), m_doc(doc)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x6E, 0x76, 0x80));
        setPalette(p);
        relayout();
    }

    double zoom() const { return m_zoom; }
    // The zoom is clamped, so callers should read zoom() back: asking for 8 gives 5. Cached images
    // belong to the old zoom and must go before the next paint.
    void setZoom(double z)
    {
        m_zoom = qBound(0.1, z, 5.0);
        m_cache.clear();
        relayout();
        update();
    }
    // An inch is 25.4 mm. At 96 dpi and zoom 1 this gives about 3.78 pixels per mm, so a page 210
    // mm wide becomes 794 pixels.
    double pixelsPerMm() const { return m_zoom * logicalDpiX() / 25.4; }
    // An index out of range gives a null rectangle, so goToPage() needs no special case for an
    // empty document.
    QRect pageRect(int i) const { return m_rects.value(i); }
    // The gap below a page counts towards that page. A 1000 pixel page starting at 16 has its
    // bottom at 1015, so a y up to 1030 still finds it. Below the last page the last index is
    // returned, and without pages -1.
    int pageAt(int y) const
    {
        for (int i = 0; i < m_rects.size(); ++i)
            if (y < m_rects.at(i).bottom() + Gap)
                return i;
        return int(m_rects.size()) - 1;
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        for (int i = 0; i < m_rects.size(); ++i) {
            const QRect r = m_rects.at(i);
            // The page is grown by 4 pixels so that its shadow, offset by 3, is repainted too.
            // Skipping the other pages here is what keeps them from being rendered.
            if (!r.adjusted(-4, -4, 4, 4).intersects(e->rect()))
                continue;
            // Drawn before the page, so only the strip at the right and bottom edges remains
            // visible.
            p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 70));
            p.drawImage(r, image(i));
        }
    }

private:
    const Report::RenderedDocument *m_doc;
    double m_zoom = 1.0;
    // In widget coordinates, one per page in document order; the index is also the page index and
    // the cache key.
    QList<QRect> m_rects;
    QHash<int, QImage> m_cache;

    QImage image(int i)
    {
        auto it = m_cache.find(i);
        if (it != m_cache.end())
            return *it;
        // The check comes before the insert, so at most 13 images are held. Dropping them all is
        // simple, and pages still in sight are rendered again when next painted.
        if (m_cache.size() > 12)
            m_cache.clear();
        // Rendering in physical pixels keeps the text sharp on scaled screens: at 96 dpi, zoom 1
        // and ratio 2 the page is rendered at 192 dpi but still covers the same logical rectangle.
        const double ratio = devicePixelRatioF();
        QImage img = Report::pageImage(m_doc->pages.at(i), m_zoom * logicalDpiX() * ratio);
        img.setDevicePixelRatio(ratio);
        m_cache.insert(i, img);
        return img;
    }

    void relayout()
    {
        m_rects.clear();
        const double k = pixelsPerMm();
        int y = Gap, width = 0;
        for (const Report::RenderedPage &page : m_doc->pages) {
            const QSize s(qRound(page.size.width() * k), qRound(page.size.height() * k));
            m_rects << QRect(QPoint(Gap, y), s);
            y += s.height() + Gap;
            width = qMax(width, s.width());
        }
        // Centring needs a second pass because the widest page is known only now. With a widest
        // page of 1123, a 794 pixel page moves to 16 + 164 = 180.
        for (QRect &r : m_rects)
            r.moveLeft(Gap + (width - r.width()) / 2);
        // y already includes the gap below the last page. The fixed size gives the scroll area its
        // range, and the minimum height covers a document without pages.
        setFixedSize(width + 2 * Gap, qMax(y, 100));
    }
};

ReportPreview::ReportPreview(const Report::RenderedDocument &doc, QWidget *parent)
    : TFrm_Inherited(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("Frm_Rpt_Onizleme"));
    setWindowTitle(QStringLiteral("Rapor Önizleme - ") + doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbOnizleme"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(20, 20));
    QAction *actPrint = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Yazdır"));
    actPrint->setObjectName(QStringLiteral("actYazdir"));
    actPrint->setShortcut(QKeySequence::Print);
    actPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    bar->addSeparator();
    addExport(bar, QStringLiteral("PDF"), QStringLiteral("actPdf"), Report::Export::Format::Pdf);
    addExport(bar, QStringLiteral("Excel"), QStringLiteral("actExcel"), Report::Export::Format::Xlsx);
    addExport(bar, QStringLiteral("Word"), QStringLiteral("actOdt"), Report::Export::Format::Odt);
    bar->addSeparator();

    QAction *actFirst = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QString());
    actFirst->setToolTip(QStringLiteral("İlk Sayfa"));
    QAction *actPrev = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QString());
    actPrev->setToolTip(QStringLiteral("Önceki Sayfa"));
    spnPage = new QSpinBox(bar);
    spnPage->setObjectName(QStringLiteral("spnSayfa"));
    // The upper limit stays at 1 for an empty document, so the range is valid.
    spnPage->setRange(1, qMax(1, int(m_doc.pages.size())));
    spnPage->setAlignment(Qt::AlignRight);
    bar->addWidget(spnPage);
    lblPages = new QLabel(bar);
    lblPages->setObjectName(QStringLiteral("lblSayfaSayisi"));
    bar->addWidget(lblPages);
    QAction *actNext = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QString());
    actNext->setToolTip(QStringLiteral("Sonraki Sayfa"));
    QAction *actLast = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QString());
    actLast->setToolTip(QStringLiteral("Son Sayfa"));
    bar->addSeparator();

    QAction *actZoomOut = bar->addAction(QStringLiteral("−"));
    actZoomOut->setToolTip(QStringLiteral("Uzaklaştır"));
    actZoomOut->setShortcut(QKeySequence::ZoomOut);
    cmbZoom = new QComboBox(bar);
    cmbZoom->setObjectName(QStringLiteral("cmbYakinlik"));
    // A zoom can be chosen or typed ("135", "%135"); typed values are not added to the list.
    cmbZoom->setEditable(true);
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    cmbZoom->setMinimumContentsLength(12);
    // The data holds the zoom factor, which showZoom() looks up to find the matching entry.
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        cmbZoom->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    // Negative values mark the two fit modes; they cannot clash with a real zoom, which is at
    // least 0.1.
    cmbZoom->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    cmbZoom->addItem(QStringLiteral("Tam Sayfa"), -2.0);
    bar->addWidget(cmbZoom);
    QAction *actZoomIn = bar->addAction(QStringLiteral("+"));
    actZoomIn->setToolTip(QStringLiteral("Yakınlaştır"));
    actZoomIn->setShortcut(QKeySequence::ZoomIn);
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    QAction *actClose = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Kapat"));
    actClose->setObjectName(QStringLiteral("actKapat"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrSayfalar"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView(&m_doc, m_scroll);
    m_scroll->setWidget(m_view);
    // The filter sees wheel events before the scroll area scrolls with them, which Ctrl+wheel
    // zooming needs.
    m_scroll->viewport()->installEventFilter(this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(bar);
    root->addWidget(m_scroll, 1);
    setMinimumSize(900, 600);
    resize(1100, 850);

    Action::connect(actPrint, &QAction::triggered, this, [this] { print(); });
    connect(actFirst, &QAction::triggered, this, [this] { goToPage(1); });
    connect(actPrev, &QAction::triggered, this, [this] { goToPage(currentPage() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { goToPage(currentPage() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { goToPage(pageCount()); });
    // Reported on Return or when the focus leaves, so typing 12 does not jump to page 1 on the
    // way.
    connect(spnPage, &QSpinBox::editingFinished, this, [this] { goToPage(spnPage->value()); });
    connect(actZoomIn, &QAction::triggered, this, [this] { setZoom(zoom() * 1.25); });
    connect(actZoomOut, &QAction::triggered, this, [this] { setZoom(zoom() / 1.25); });
    // activated comes only from the user's choice, so showZoom() setting the index does not start
    // another zoom.
    connect(cmbZoom, &QComboBox::activated, this, [this](int i) {
        const double z = cmbZoom->itemData(i).toDouble();
        if (z == -1.0)
            fitWidth();
        else if (z == -2.0)
            fitPage();
        else
            setZoom(z);
    });
    // Return on an untouched box must not apply the rounded text: a zoom of 0.6734 is shown as
    // "%67,3" and would otherwise become 0.673.
    connect(cmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (cmbZoom->currentText() == m_shownZoom || cmbZoom->findText(cmbZoom->currentText()) >= 0)
            return; // the zoom shown already, or an entry of the list (the box activates it itself)
        const double z = parseZoom(cmbZoom->currentText());
        if (z > 0)
            setZoom(z);
        else
            showZoom(); // not a zoom: the box shows the current one again
    });
    connect(actClose, &QAction::triggered, this, &QDialog::accept);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageInfo(); });
    // Matches the zoom the view starts with; the first show then fits the page width.
    cmbZoom->setCurrentIndex(cmbZoom->findData(1.0));
    updatePageInfo();
}

// Null for signal and slot cuts every connection from that sender to this window, including the
// lambdas, because this is their context object.
ReportPreview::~ReportPreview()
{
    // Tearing the widgets down moves the focus, and the page box or the zoom box would then report
    // an edit to a window that is already half gone.
    disconnect(spnPage, nullptr, this, nullptr);
    disconnect(cmbZoom, nullptr, this, nullptr);
    disconnect(cmbZoom->lineEdit(), nullptr, this, nullptr);
    disconnect(m_scroll->verticalScrollBar(), nullptr, this, nullptr);
}

void ReportPreview::addExport(QToolBar *bar, const QString &caption, const QString &name, Report::Export::Format format)
{
    QAction *a = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), caption);
    a->setObjectName(name);
    a->setToolTip(caption + QStringLiteral(" olarak kaydet"));
    Action::connect(a, &QAction::triggered, this, [this, format] { exportAs(format); });
}

int ReportPreview::pageCount() const
{
    return int(m_doc.pages.size());
}

// The page found a third of the way down the viewport counts as current, numbered from 1. With a
// viewport 600 high scrolled to 1024, the point is 1224. Without pages the result is 0, which
// goToPage() raises to 1.
int ReportPreview::currentPage() const
{
    const int middle = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    return m_view->pageAt(middle) + 1;
}

// Clamping lets callers pass currentPage() - 1 or + 1 without checking the ends. Half a gap of
// desk stays visible above the page.
void ReportPreview::goToPage(int page)
{
    page = qBound(1, page, qMax(1, pageCount()));
    m_scroll->verticalScrollBar()->setValue(m_view->pageRect(page - 1).top() - Gap / 2);
    // The scroll bar reports only real changes, so the page box is refreshed here as well;
    // otherwise a typed number could remain when the position did not move.
    updatePageInfo();
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

// The page must be read before zooming, because the same scroll offset may fall on another page
// afterwards. The view returns to the top of that page, not to the exact spot.
void ReportPreview::setZoom(double z)
{
    const int page = currentPage();
    m_view->setZoom(z);
    showZoom();
    goToPage(page);
}

void ReportPreview::showZoom()
{
    const QSignalBlocker block(cmbZoom);
    // Only an exact match selects an entry. Any other zoom is shown as text with one decimal:
    // 0.7346 becomes 73.5 and is shown as "%73,5".
    const int index = cmbZoom->findData(m_view->zoom());
    if (index >= 0) {
        cmbZoom->setCurrentIndex(index);
    } else {
        const double percent = qRound(m_view->zoom() * 1000) / 10.0;
        // Clearing the index also clears the text, so the new text has to be set after it.
        cmbZoom->setCurrentIndex(-1);
        cmbZoom->setEditText(u'%' + QLocale(QLocale::Turkish, QLocale::Turkey).toString(percent, 'g', 4));
    }
    // Kept so that the Return handler can tell an untouched box from a typed value.
    m_shownZoom = cmbZoom->currentText();
}

double ReportPreview::parseZoom(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u'%');
    t.replace(u',', u'.');
    bool ok = false;
    const double percent = t.trimmed().toDouble(&ok);
    return ok && percent > 0 ? percent / 100.0 : 0;
}

// Measures the first page only, so a wider later page may still need sideways scrolling. With a
// 1080 pixel viewport, 1028 are available; a 210 mm page at 96 dpi needs 793.7, giving a zoom of
// about 1.3.
void ReportPreview::fitWidth()
{
    if (m_doc.pages.isEmpty())
        return;
    const double mm = m_doc.pages.first().size.width();
    const double available = m_scroll->viewport()->width() - 2 * Gap - 20;
    setZoom(available / (mm * logicalDpiX() / 25.4));
}

void ReportPreview::fitPage()
{
    if (m_doc.pages.isEmpty())
        return;
    const QSizeF mm = m_doc.pages.first().size;
    const double k = logicalDpiX() / 25.4;
    const double zw = (m_scroll->viewport()->width() - 2 * Gap) / (mm.width() * k);
    const double zh = (m_scroll->viewport()->height() - 2 * Gap) / (mm.height() * k);
    // The smaller factor makes both sides fit. For a 210 x 297 mm page at 96 dpi in a 1080 x 780
    // viewport, the width allows 1.32 and the height 0.67, so 0.67 is used.
    setZoom(qMin(zw, zh));
}

void ReportPreview::updatePageInfo()
{
    // Showing the page reached by scrolling must not look like an edit of the box.
    const QSignalBlocker block(spnPage);
    spnPage->setValue(currentPage());
    lblPages->setText(QStringLiteral(" / %1 ").arg(pageCount()));
}

// Returns true only when the job went through; cancelling gives false without a message, a print
// error gives false after showing one.
bool ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The remembered printer may have been removed since; an unknown name yields an empty printer
    // name and the default stays. An empty m_printer would match that empty name, hence the
    // separate test.
    if (!m_printer.isEmpty() && QPrinterInfo::printerInfo(m_printer).printerName() == m_printer)
        printer.setPrinterName(m_printer);
    // The print dialog proposes its "print to file" name from the document name: the same safe
    // name as the exports, so a "/" in the title does not point into a folder. The printed job
    // keeps the report's own title.
    printer.setDocName(Documents::fileNameFromTitle(m_doc.title.isEmpty() ? QStringLiteral("Rapor") : m_doc.title));
    printer.setFromTo(1, pageCount());
    // The hook replaces the dialog: it sets up the printer itself, and its false counts as
    // cancelling.
    if (printSetup()) {
        if (!printSetup()(&printer))
            return false;
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Yazdır"));
        dialog.setMinMax(1, pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Both stay 0 unless a page range was chosen.
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Report::print(m_doc, &printer, &error, from, to);
    // Restored before the result is checked, so the error box does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Dialogs::messageBox(error, Dialogs::Error);
        return false;
    }
    // Only a real printer is remembered for the next print(). After output to a file, the signal
    // carries the name remembered earlier, which may be empty.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        m_printer = printer.printerName();
    emit printed(m_printer);
    return true;
}

bool ReportPreview::exportAs(Report::Export::Format format)
{
    const QString base = Documents::fileNameFromTitle(m_doc.title.isEmpty() ? QStringLiteral("Rapor") : m_doc.title);
    const QString ext = u'.' + Report::Export::extension(format);
    const QString question = format == Report::Export::Format::Xlsx ? ExportDialog::ExcelQuestion
                                                                      : QStringLiteral("Aktarım işlemi tamamlandı. Dosya Açılsın mı ?");
    // The lambda does the writing once a path is settled. An empty returned path means nothing was
    // saved, so the result is false.
    return !ExportDialog::save(this, QStringLiteral("Dışa Aktar"), QDir(ProgramFolder::exportFolder()).filePath(base + ext),
                               Report::Export::filter(format), {ext},
                               [this, format](const QString &path, QString *error) {
                                   return Report::Export::save(format, m_doc, path, error);
                               },
                               question)
                .isEmpty();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // The factors are inverse, so one notch up and one down return to the same zoom,
            // unless a limit was hit.
            setZoom(wheel->angleDelta().y() > 0 ? zoom() * 1.1 : zoom() / 1.1);
            // Swallows the event, so the pages do not scroll while zooming.
            return true;
        }
    }
    return TFrm_Inherited::eventFilter(watched, event);
}

void ReportPreview::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    // Only the first show fits the page; showing the window again keeps the user's zoom.
    if (!m_fitted) {
        // The first look shows the whole width of the page.
        m_fitted = true;
        // Deferred to the event loop, when the layout has given the viewport its real width. With
        // this as context, the call is dropped if the window is gone by then.
        QTimer::singleShot(0, this, [this] { fitWidth(); });
    }
}

// Only keys the focused child did not use arrive here. Home and End need Ctrl; without it they go
// on to the base class.
void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        goToPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        goToPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            goToPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            goToPage(pageCount());
            return;
        }
        break;
    default:
        break;
    }
    TFrm_Inherited::keyPressEvent(event);
}


// Applies to every preview window from its next print(); an empty function brings the print dialog
// back.
void ReportPreview::setPrintSetup(PrintSetup setup)
{
    printSetup() = std::move(setup);
}
