#pragma once

#include <optional>

#include "frame/ui/TFrm_Inherited.h"
#include "service/Maintenance.h"
#include "service/ui/RecordWindows.h"

class DateEdit;
class LookupCombo;
class QGroupBox;

// "Periyodik Bakım Takibi": one maintenance visit of a site in one month of the working year: the
// technician, the times, the result, the parts and repairs (the lines below), the month's
// maintenance fee, the delivery of the signed form and the way to the month's safety checklist.
class TFrm_Bakim_Edit : public TFrm_Inherited, public RecordWindows::RecordWindowBase
{
    Q_OBJECT
public:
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
    QGroupBox *grpSonuc = nullptr;
    LookupCombo *cmbPersonel = nullptr;
    QPushButton *btnPersonelEkle = nullptr;
    DateTimeEdit *dtpBaslama = nullptr;
    DateTimeEdit *dtpBitis = nullptr;
    LookupCombo *cmbSonuc = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    // the lines and their buttons: see RecordLines
    QPushButton *btnBakimUcret = nullptr;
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
    void addProductLine();
    void addFee();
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
    bool m_loading = false;
    bool m_closeQuietly = false;
};
