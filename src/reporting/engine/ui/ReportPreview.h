#pragma once

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/engine/ReportExport.h"
#include "reporting/engine/Renderer.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;
class ReportPageView;

// The preview of a rendered report: pages under each other, zoom, page navigation, printing on
// the printer remembered for the report type, and export to PDF, XLSX and ODT.
class ReportPreview : public TFrm_Inherited
{
    Q_OBJECT
public:
    ReportPreview(const Report::RenderedDocument &doc, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // The printer the print dialog starts with (empty: the system's default).
    void setPrinterName(const QString &name) { m_printer = name; }
    // The printer printed on last (or the one set), for the caller to remember.
    QString printerName() const { return m_printer; }

    int pageCount() const;
    int currentPage() const;         // 1-based
    void goToPage(int page);
    double zoom() const;             // 1.0 = real size on the screen
    void setZoom(double zoom);
    // A zoom as typed into the zoom box ("135", "%135", "87,5"): the factor, 0 when it is none.
    static double parseZoom(const QString &text);
    void fitWidth();
    void fitPage();

    bool print();
    // Asks for a file name (the export folder, the report's name) and saves.
    bool exportAs(Report::Export::Format format);

    // Tests replace the printer set-up dialog (false = cancelled).
    using PrintSetup = std::function<bool(QPrinter *printer)>;
    static void setPrintSetup(PrintSetup setup);

signals:
    void printed(const QString &printerName);

protected:
    bool enterMovesFocus() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updatePageInfo();
    void showZoom();
    void addExport(QToolBar *bar, const QString &caption, const QString &name, Report::Export::Format format);

    Report::RenderedDocument m_doc;
    QString m_printer;
    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QComboBox *cmbZoom = nullptr;
    QSpinBox *spnPage = nullptr;
    QLabel *lblPages = nullptr;
    bool m_fitted = false;
    QString m_shownZoom;             // what showZoom() put into the zoom box
};
