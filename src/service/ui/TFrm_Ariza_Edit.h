#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"
#include "service/FaultSite.h"
#include "service/ServiceRecords.h"
#include "service/ui/RecordWindows.h"

class LookupCombo;
class MoneyEdit;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QTimeEdit;

// "Arıza Kayıt": one fault call. The operator picks the site, notes the caller and the fault and
// dispatches a technician; later the times, the result, the parts and repairs (the lines below) and
// the delivery of the signed form are added to the same record.
class TFrm_Ariza_Edit : public TFrm_Inherited, public RecordWindows::RecordWindowBase
{
    Q_OBJECT
public:
    // recordId 0: a new record; lineId: the line to stand on; siteId: the site of a new record.
    TFrm_Ariza_Edit(int recordId, int lineId, int siteId, QWidget *parent = nullptr);

    // Opens the window modally; true when a save completed while it was open.
    static bool open(QWidget *parent, int recordId, int lineId = 0, int siteId = 0);

    int recordId() const { return m_id; }
    int siteId() const { return m_site ? m_site->id : 0; }
    bool saved() const { return m_saved; }
    // Risk limit 2 of the site's customer is exceeded: the fault goes to nobody.
    bool riskLimited() const { return m_riskLimited; }
    const QList<int> &warningsTakenOver() const { return m_warningIds; }

    // Record
    QLineEdit *txtFisNo = nullptr;
    QDateEdit *dtpTarih = nullptr;
    QTimeEdit *tmSaat = nullptr;
    // Site
    QPushButton *btnTesisAra = nullptr;
    // "Arıza Kayıt Bilgileri"
    QGroupBox *grpKayit = nullptr;
    QComboBox *cmbArayan = nullptr;
    QLineEdit *txtTelefon = nullptr;
    LookupCombo *cmbKayitAlan = nullptr;
    // "Arıza Detayı"
    QGroupBox *grpDetay = nullptr;
    LookupCombo *cmbArizaGrup = nullptr; // kept, not shown
    LookupCombo *cmbAriza = nullptr;
    QPlainTextEdit *memSikayet = nullptr;
    // "Sonuç"
    QGroupBox *grpSonuc = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    QPushButton *btnPersonelEkle = nullptr;
    QPushButton *btnEnYakinPersonel = nullptr;
    DateTimeEdit *dtpBildirim = nullptr;
    DateTimeEdit *dtpGidis = nullptr;
    DateTimeEdit *dtpBitis = nullptr;
    LookupCombo *cmbSonuc = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    // "Arıza Bilgileri"
    QGroupBox *grpBilgi = nullptr;
    QCheckBox *chkUcretlendir = nullptr;
    MoneyEdit *edtServisUcret = nullptr;
    MoneyEdit *edtServisUcretKdvli = nullptr;
    QPushButton *btnUcretKdv = nullptr;
    // Lines: see RecordLines
    QPushButton *btnYazdir = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // "Kaydet": true when the record was saved (closeAfter: the window then closes).
    bool save(bool closeAfter);
    // The site chosen in the site search (the questions of a closed fault service and of an open
    // fault record come first).
    void chooseSite(int siteId);
    void reloadLines(int lineId);

protected:
    void showEvent(QShowEvent *event) override;
    bool mayClose(int result) override;

private:
    QWidget *buildSiteBox();
    QGroupBox *buildRecordBox();
    QGroupBox *buildDetailBox();
    QGroupBox *buildResultBox();
    QGroupBox *buildFeeBox();
    QWidget *buildLines();
    void connectActions();
    void watchInputs();
    void fillDropDowns();

    void loadRecord(int id);
    // Shows the site (new: as for a new record, with the warnings and warranty questions).
    void loadSite(int siteId, bool forNewRecord);
    void showFee();
    void searchSite();
    void staffChosen();
    void startChosen();
    void nearestStaff();
    void addStaff();
    void calculateFee();

    ServiceRecords::FaultRecord recordFromInputs() const;
    void checklist();
    void warnings();
    void fittedParts();
    void print();
    void setChanged();
    void enableSiteGroups(bool on);

    int m_id = 0;
    int m_lineId = 0;
    std::optional<FaultSite::Site> m_site;
    QList<int> m_warningIds;
    bool m_saved = false;
    bool m_riskLimited = false;
    bool m_loading = false;
    bool m_searchedOnShow = false;
    ServiceRecords::FaultRecord m_loaded;
};
