#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/ReportCatalog.h"
#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"

class DataGrid;
class OverlayPanel;
class QLineEdit;
class QPushButton;

// The report templates of one report type: print (preview), design, add, rename, copy, delete.
// The caller sets the type and hands over its data sets before showing the window.
class TFrm_Rpt_RaporList : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Rpt_RaporList(QWidget *parent = nullptr);

    // Shown when the type already has a template of the typed name; the panel stays open.
    static inline const QString NameTakenMessage = QStringLiteral("Girmiş olduğunuz rapor adı bu rapor türünde mevcuttur!");

    void setReportType(int type);
    int reportType() const { return m_type; }
    Report::DataSets &dataSets() { return m_data; }
    void setCustomerId(int id) { m_customerId = id; }

    // The template of the current entry, loaded as it prints (base template fall-back, heading).
    Report::ReportTemplate loadCurrent() const;
    int currentId() const;
    QString printer() const { return m_printer; }

    DataGrid *grdList = nullptr;
    QPushButton *btnYazdir = nullptr;
    QPushButton *btnEPosta = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;
    OverlayPanel *pnlRapor = nullptr;
    QLineEdit *txtRaporAdi = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    void reload(int selectId = 0);
    void printCurrent();
    // Renders the current template to a PDF in the export folder and opens the e-mail window with
    // it attached, the template's name as subject and the customer's address (when one is set).
    void mailCurrent();
    void designCurrent();
    void addEntry();
    void renameEntry();
    void copyEntry();
    void deleteEntry();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void escapePressed() override;

private:
    enum class PanelMode { Add, Rename, Copy };
    void showPanel(PanelMode mode);
    void savePanel();
    void refuseName();
    void design(int id);

    int m_type = 0;
    int m_customerId = 0;
    Report::DataSets m_data;
    QString m_printer;
    bool m_printerRead = false;
    PanelMode m_mode = PanelMode::Add;
};
