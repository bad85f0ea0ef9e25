#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QPushButton;

// The daily exchange rates: typed in by hand or taken from the central bank's daily file, and the
// list of stored rates by currency and date.
class TFrm_DovizKur_Giris : public TFrm_Inherited
{
    Q_OBJECT
public:
    // Rates are definitions like the currencies: writing and deleting need the definitions screen.
    static constexpr int Screen = 141;

    explicit TFrm_DovizKur_Giris(QWidget *parent = nullptr);

    // Entry
    LookupCombo *cmbDovizTipi = nullptr;
    DateEdit *dtpKurTarihi = nullptr;
    MoneyEdit *txtKur = nullptr;
    QPushButton *btnDovizEkle = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    // List filters
    LookupCombo *cmbFiltreDoviz = nullptr;
    DateEdit *dtpBaslangic = nullptr;
    DateEdit *dtpBitis = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnTCMB = nullptr;
    QPushButton *btnKapat = nullptr;

    // The rate being changed (0 while a new one is typed).
    int editId() const { return m_editId; }

    void query();
    void download();

    static inline const QString DownloadFailedMessage =
        QStringLiteral("Günlük Döviz Kurları TCMB'den alınırken hata oluştu!\rHATA : ");
    static inline const QString DownloadedMessage = QStringLiteral("Merkez Bankası Döviz Kurları alındı.");

private:
    void fillCurrencies();
    void clearFilters();
    void showToday();
    void edit();
    void save();
    void newRate();
    void remove();
    void openCurrencies();

    int m_editId = 0;
};
