/*
 * Offers one button for each mobile report type and opens that type's report list with sample data
 * to design on. The constructor builds the buttons, pairs them with their type numbers and
 * connects them under the View right of Screen. A click runs openReports(), which has sampleData()
 * build the data sets and passes them to ReportLauncher. The window keeps none of this data, so
 * each click reads the samples again.
 */
#include "reporting/ui/TFrm_Rpt_RaporMobil.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "reporting/MobileReportSamples.h"
#include "reporting/ui/ReportLauncher.h"

TFrm_Rpt_RaporMobil::TFrm_Rpt_RaporMobil(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Rpt_RaporMobil"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Mobil Rapor Dizaynları"));

    const auto button = [](const QString &caption, const QString &name) {
        QPushButton *b = Form::button(caption, name);
        b->setMinimumSize(200, 48);
        return b;
    };
    btnBakimFormu = button(QStringLiteral("Bakım Formu"), QStringLiteral("btnBakimFormu"));
    btnArizaFormu = button(QStringLiteral("Arıza Formu"), QStringLiteral("btnArizaFormu"));
    btnTahsilatMakbuzu = button(QStringLiteral("Tahsilat Makbuzu"), QStringLiteral("btnTahsilatMakbuzu"));
    btnCariHareket = button(QStringLiteral("Cari Hareket Listesi"), QStringLiteral("btnCariHareket"));
    btnMobilFatura = button(QStringLiteral("Mobil Fatura"), QStringLiteral("btnMobilFatura"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *note = new QLabel(QStringLiteral("Tasarımlar şirket veritabanındaki örnek kayıtlarla açılır."));
    note->setObjectName(QStringLiteral("lblBilgi"));
    note->setWordWrap(true);
    auto *grid = new QGridLayout;
    grid->addWidget(btnBakimFormu, 0, 0);
    grid->addWidget(btnArizaFormu, 0, 1);
    grid->addWidget(btnTahsilatMakbuzu, 1, 0);
    grid->addWidget(btnCariHareket, 1, 1);
    grid->addWidget(btnMobilFatura, 2, 0);
    auto *root = new QVBoxLayout(this);
    root->addWidget(note);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(460, 260);

    // A new mobile form needs a button, a place in the grid and a row here; without the row its
    // click does nothing.
    const QList<QPair<QPushButton *, int>> types{{btnBakimFormu, MobileReportSamples::MaintenanceForm},
                                                 {btnArizaFormu, MobileReportSamples::FaultForm},
                                                 {btnTahsilatMakbuzu, MobileReportSamples::Receipt},
                                                 {btnCariHareket, MobileReportSamples::Ledger},
                                                 {btnMobilFatura, MobileReportSamples::Invoice}};
    // The handler copies type, since this list is gone by the time a button is clicked.
    for (const auto &[b, type] : types)
        Action::connect(b, &QPushButton::clicked, this, {Screen, Rights::View}, [this, type] { openReports(type); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

Report::DataSets TFrm_Rpt_RaporMobil::sampleData(int type)
{
    Report::DataSets data;
    for (const MobileReportSamples::Table &t : MobileReportSamples::build(*TDataModul::instance(), type)) {
        Report::DataSet set(t.name, t.fields);
        // Rows carry values without names, so their order has to match t.fields.
        for (const QVariantList &row : t.rows)
            set.addRow(row);
        // An empty masterSet marks a table that stands alone; otherwise the table is tied to its
        // master by the two key fields.
        if (!t.masterSet.isEmpty())
            set.setMaster(t.masterSet, t.masterKey, t.detailKey);
        data.add(set);
    }
    return data;
}

void TFrm_Rpt_RaporMobil::openReports(int type)
{
    // sampleData() runs before the list opens, so an error thrown while reading leaves no
    // half-filled list.
    ReportLauncher::openReportList(this, type, sampleData(type));
}
