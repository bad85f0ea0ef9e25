#pragma once

#include <QDate>

#include "frame/ui/TFrm_Inherited.h"
#include "service/Planning.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "İş Emri - Bakım Planlama": the maintenance technicians with their figures for a month, the due
// sites of the current one in his visiting order, and the automatic plan that spreads the sites
// of the ticked technicians over their working days. Also the visiting order (drag, number,
// renumber), the technician and region of sites, planning chosen sites on one day, and deleting a
// month's open plans.
class TFrm_IsEmri_Planlama : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_IsEmri_Planlama(QWidget *parent = nullptr);

    QSpinBox *spnYil = nullptr;
    QComboBox *cmbAy = nullptr;
    LookupCombo *cmbHazirlayan = nullptr;
    QCheckBox *chkPlanlanacak = nullptr;
    QPushButton *btnTumunuSec = nullptr;
    QPushButton *btnHicbiriniSecme = nullptr;
    QPushButton *btnDetaylar = nullptr;
    DataGrid *grdPersonel = nullptr;

    LookupCombo *cmbBolge = nullptr;
    QLineEdit *txtCariKodu = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QCheckBox *chkSozlesme = nullptr;
    QCheckBox *chkServisDisi = nullptr;
    QCheckBox *chkKirmiziEtiket = nullptr;
    QCheckBox *chkLimit1 = nullptr;
    QCheckBox *chkLimit2 = nullptr;
    DataGrid *grdTesis = nullptr;
    QPushButton *btnSiraNo = nullptr;
    QPushButton *btnYenidenSirala = nullptr;
    QPushButton *btnBolgeSirala = nullptr;
    QPushButton *btnTesisGuncelle = nullptr;
    QPushButton *btnSerbestPlanlama = nullptr;

    QPushButton *btnBakimPlanla = nullptr;
    QPushButton *btnPersonelPlanSil = nullptr;
    QPushButton *btnAylikPlanSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlDetay = nullptr;
    QLabel *lblDetayPersonel = nullptr;
    QSpinBox *spnGunlukBakim = nullptr;
    QPushButton *btnGunlukKaydet = nullptr;
    QPushButton *btnTakvim = nullptr;
    QPushButton *btnDetayKapat = nullptr;

    OverlayPanel *pnlTesisGuncelle = nullptr;
    QCheckBox *chkYeniPersonel = nullptr;
    LookupCombo *cmbYeniPersonel = nullptr;
    QCheckBox *chkYeniBolge = nullptr;
    LookupCombo *cmbYeniBolge = nullptr;
    QPushButton *btnGuncelle = nullptr;
    QPushButton *btnGuncelleVazgec = nullptr;

    OverlayPanel *pnlSerbest = nullptr;
    DateEdit *dtpPlanTarih = nullptr;
    LookupCombo *cmbSerbestHazirlayan = nullptr;
    LookupCombo *cmbSerbestPersonel = nullptr;
    QPushButton *btnSerbestKaydet = nullptr;
    QPushButton *btnSerbestVazgec = nullptr;

    OverlayPanel *pnlIslem = nullptr;
    QLabel *lblIslem = nullptr;

    // Today as the window counts it (tests move it).
    void setToday(const QDate &today) { m_today = today; }
    // The staff list again, ticking as "Tümünü Seç" does, standing on the staff member (0: first).
    void reloadStaff(int staffId = 0);
    // The sites to plan of the current staff member, standing on the site (0: first).
    void reloadSites(int siteId = 0);
    Planning::SiteFilter siteFilter() const;
    // The drag's drop: the selected sites onto the target site.
    void dropSites(const QList<int> &siteIds, int targetSite);

protected:
    void prepareForShow() override;
    bool mayClose(int result) override;
    void escapePressed() override;

private:
    QWidget *buildStaffPart();
    QWidget *buildSitePart();
    void buildDetailPanel();
    void buildUpdatePanel();
    void buildFreePanel();
    void buildProgressPanel();
    void connectActions();

    int currentStaff() const;
    QList<Planning::StaffRow> tickedStaff() const;
    void tickAll(bool withoutExcess);
    QList<int> selectedSites() const;

    void showDetails();
    void saveCapacity();
    void openCalendar(int staffId);
    void plan();
    void askNumber();
    void renumberSites();
    void sortRegions();
    void showUpdate();
    void updateSites();
    void showFree();
    void planFree();
    void deleteStaffPlans();
    void deleteMonthPlans();

    QList<QWidget *> mainWidgets() const;

    QDate m_today = QDate::currentDate();
    QList<QLabel *> m_figures;
};
