#pragma once

#include <optional>

#include "frame/ui/TFrm_Inherited.h"
#include "service/Maintenance.h"

class DataGrid;
class DateEdit;
class DateTimeEdit;
class LookupCombo;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// "Periyodik Bakım Takibi": one maintenance visit of a site in one month of the working year: the
// technician, the times, the result, the parts and repairs (the lines below), the month's
// maintenance fee, the delivery of the signed form and the way to the month's safety checklist.
class TFrm_Bakim_Edit : public TFrm_Inherited
{
    Q_OBJECT
public:
    static inline const QString StaffWindow = QStringLiteral("TFrm_Personel_Edit");
    static inline const QString ChecklistWindow = QStringLiteral("TFrm_BakimKriterKontrol");
    static inline const QString WarningsWindow = QStringLiteral("TFrm_IkazEmir_List");

    // recordId 0: a new visit of the site; lineId: the line to stand on.
    TFrm_Bakim_Edit(int siteId, int recordId, int lineId, QWidget *parent = nullptr);

    // Opens the window modally; true when a save completed while it was open.
    static bool open(QWidget *parent, int siteId, int recordId, int lineId = 0);

    int recordId() const { return m_id; }
    int siteId() const { return m_site ? m_site->id : 0; }
    bool saved() const { return m_saved; }

    QLineEdit *txtFisNo = nullptr;
    DateEdit *dtpTarih = nullptr;
    LookupCombo *cmbBakimAy = nullptr;
    QLineEdit *txtTesisKodu = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYonetici = nullptr;
    QPlainTextEdit *memAdres = nullptr;
    QLabel *lblBakiye = nullptr;
    QGroupBox *grpSonuc = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    QPushButton *btnPersonelEkle = nullptr;
    DateTimeEdit *dtpBaslama = nullptr;
    DateTimeEdit *dtpBitis = nullptr;
    LookupCombo *cmbSonuc = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QLineEdit *txtFisTeslimAlan = nullptr;
    QCheckBox *chkFormTeslim = nullptr;
    DateTimeEdit *dtpFormTeslim = nullptr;
    DataGrid *grdList = nullptr;
    QLabel *lblTakilan = nullptr;
    QLabel *lblGarantili = nullptr;
    QLabel *lblParcasiz = nullptr;
    QPushButton *btnStokEkle = nullptr;
    QPushButton *btnParcasizEkle = nullptr;
    QPushButton *btnKayitSil = nullptr;
    QPushButton *btnBakimUcret = nullptr;
    QPushButton *btnDigerPersonel = nullptr;
    QPushButton *btnTeknikEksik = nullptr;
    QPushButton *btnTakilanMalzeme = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnIkazEmir = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // "Kaydet": true when the record was saved (closeAfter: the window then closes).
    bool save(bool closeAfter);
    void reloadLines(int lineId);

protected:
    bool mayClose(int result) override;

private:
    QWidget *buildSiteBox();
    QGroupBox *buildResultBox();
    QWidget *buildLines();
    void connectActions();
    void watchInputs();
    void loadRecord(int id);
    void loadSite(int siteId, bool forNewRecord);

    Maintenance::Record recordFromInputs() const;
    // Buttons that need a saved record: asks and saves first; true when the record is saved.
    bool ensureSaved(const QString &question);
    void addProductLine();
    void addRepairLine();
    void openLine();
    void removeLine();
    void addFee();
    void otherStaff();
    void addStaff();
    void checklist();
    void warnings();
    void fittedParts();
    void setChanged();
    // The rate of the site's currency for the fee, asked from the user; nothing when none was given.
    std::optional<double> askRate();

    int m_id = 0;
    std::optional<Maintenance::Site> m_site;
    bool m_saved = false;
    bool m_deliveryExisted = false;
    bool m_loading = false;
    bool m_closeQuietly = false;
};
