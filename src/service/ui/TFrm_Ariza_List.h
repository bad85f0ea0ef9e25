#pragma once

#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "service/FaultList.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Tesis Arıza Takibi": the fault records by date, voucher number, site, customer, region and the
// list options, with the technician's progress, the state counters, the complaint and the result of
// the current record below the list. Opens the fault window and the site window, deletes faults
// that carry no invoice and prints the list with its lines. Queries again every 30 seconds.
class TFrm_Ariza_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    static inline const QString SiteWindow = QStringLiteral("TFrm_Tesis_Edit");
    static constexpr int DefaultRefreshMs = 30000;

    // Opens the fault window on a record (0: a new one) and says whether it saved. The program's
    // fault window unless replaced (a test puts a stand-in here).
    using FaultOpener = std::function<bool(QWidget *parent, int recordId, int siteId)>;
    static FaultOpener &faultOpener();

    explicit TFrm_Ariza_List(QWidget *parent = nullptr);

    DateEdit *dtTarih1 = nullptr;
    DateEdit *dtTarih2 = nullptr;
    QLineEdit *txtFisNo = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtCariKodu = nullptr;
    QLineEdit *txtUnvani = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QGroupBox *grpListe = nullptr;
    QCheckBox *chkBildirilmeyen = nullptr;
    QCheckBox *chkSonucGelmeyen = nullptr;
    QCheckBox *chkGiderilen = nullptr;
    QCheckBox *chkTakipte = nullptr;
    QCheckBox *chkServisDisi = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;

    QLabel *lblToplamAdet = nullptr;
    QLabel *lblBildirilmeyen = nullptr;
    QLabel *lblSonucGelmeyen = nullptr;
    QLabel *lblGiderilen = nullptr;
    QLabel *lblTakipte = nullptr;
    QLabel *lblServisDisi = nullptr;

    DataGrid *grdList = nullptr;
    QLineEdit *txtSikayet = nullptr;
    QLineEdit *txtSonuc = nullptr;

    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnTesis = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    QTimer *tmrYenile = nullptr;
    // The refresh period (30 s; tests shorten it).
    void setRefreshInterval(int ms);

    // The filters as the inputs hold them.
    FaultList::Filter filter() const;
    // Runs the query and the counters and stands on the record (0: the first row).
    void search(int selectId = 0);

protected:
    void prepareForShow() override;

private:
    QWidget *buildFilters();
    QWidget *buildCounters();
    void buildList();
    QWidget *buildDetails();
    QWidget *buildLegend();
    void connectActions();

    void showTotal();
    void clearQuery();
    void refresh();
    void showCurrent();
    void add();
    void change();
    void remove();
    void openSite();
    void print();
    // Runs a window of the list with the refresh held, so the list does not move under it.
    void holdingRefresh(const std::function<void()> &fn);
};
