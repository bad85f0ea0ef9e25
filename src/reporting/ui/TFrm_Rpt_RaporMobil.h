#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/engine/ReportData.h"

class QPushButton;

// The designs of the forms the phones print: each button opens the report templates of one
// mobile report type with sample data sets from the company database to design them on.
class TFrm_Rpt_RaporMobil : public TFrm_Inherited
{
    Q_OBJECT
public:
    // The screen of the report templates.
    static constexpr int Screen = 146;

    explicit TFrm_Rpt_RaporMobil(QWidget *parent = nullptr);

    QPushButton *btnBakimFormu = nullptr;     // 201
    QPushButton *btnArizaFormu = nullptr;     // 202
    QPushButton *btnTahsilatMakbuzu = nullptr; // 203
    QPushButton *btnCariHareket = nullptr;    // 204
    QPushButton *btnMobilFatura = nullptr;    // 205
    QPushButton *btnKapat = nullptr;

    // The sample data sets of a mobile report type.
    static Report::DataSets sampleData(int type);

private:
    void openReports(int type);
};
