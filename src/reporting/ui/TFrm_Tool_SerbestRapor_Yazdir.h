#pragma once

#include <QStringList>

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/FreeReports.h"

class DataGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Serbest Rapor Yazdır": runs one free report and shows its rows, the columns taken from the
// result; "Excele Aktar" saves them as a workbook, or as a CSV file above the workbook limit.
class TFrm_Tool_SerbestRapor_Yazdir : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_SerbestRapor_Yazdir(const FreeReports::Report &report, QWidget *parent = nullptr);

    QLineEdit *txtRaporAdi = nullptr;
    QPlainTextEdit *txtRaporAck = nullptr;
    DataGrid *grdList = nullptr;
    QLabel *lblKayitSayisi = nullptr;
    QPushButton *btnExcelAktar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Runs the report's query and shows the rows. When the query fails the server's error is shown
    // and false returned (the window then has nothing to show).
    bool runQuery();

    // The result's field names, as the query gave them.
    const QStringList &fields() const { return m_fields; }

    // What opens the exported file (the desktop's program for its kind unless replaced).
    void setFileOpener(std::function<void(const QString &path)> opener) { m_opener = std::move(opener); }

private:
    void exportRows();

    FreeReports::Report m_report;
    QStringList m_fields;
    std::function<void(const QString &)> m_opener;
};
