#pragma once

#include <array>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class OverlayPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// Builds a region code step by step from the address hierarchy: country, city, district and
// neighbourhood, each chosen (or added) from a list, then a suffix of the user's; saves the region
// with that code and the address path as its note.
class TFrm_Tanim_BolgeKod_Wizard : public TFrm_Inherited
{
    Q_OBJECT
public:
    static constexpr int Screen = 142;
    static constexpr int LastLevel = 4;

    // regionId 0 builds a new region; faultPerId is the fault staff member the region gets.
    TFrm_Tanim_BolgeKod_Wizard(int regionId, int faultPerId, QWidget *parent = nullptr);

    int level() const { return m_level; }
    bool regionPanelOpen() const;
    // The code and the path built from the choices so far.
    QString builtCode() const;
    QString builtPath() const;
    // The region written by the wizard (0 while none).
    int savedId() const { return m_savedId; }

    QLabel *lblBaslik = nullptr;
    QLineEdit *txtKod = nullptr;
    QLineEdit *txtYol = nullptr;
    QStackedWidget *stack = nullptr;
    DataGrid *grdSecim = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnGeri = nullptr;
    QPushButton *btnIleri = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlGiris = nullptr;
    QLineEdit *txtGirisKodu = nullptr;
    QLineEdit *txtGirisKisaAd = nullptr;
    QLineEdit *txtGirisAdi = nullptr;
    QPushButton *btnGirisKaydet = nullptr;
    QPushButton *btnGirisVazgec = nullptr;

    QWidget *pnlBolge = nullptr;
    QLineEdit *txtBolgeOnEk = nullptr;
    QLineEdit *txtBolgeEk = nullptr;
    QLineEdit *txtBolgeAdi = nullptr;
    LookupCombo *cmbBakimPer = nullptr;
    QLineEdit *txtOpsiyon = nullptr;
    QLineEdit *txtOncelik = nullptr;
    DataGrid *grdBolgeler = nullptr;
    QPushButton *btnBolgeKaydet = nullptr;

    void next();
    void back();

protected:
    void escapePressed() override;

private:
    struct Choice
    {
        int id = 0;
        QString code, name;
    };

    void openLevel(int focusId);
    void takeFocusedRow();
    void showChoices();
    void addEntry();
    void editEntry();
    void saveEntry();
    void removeEntry();
    void openRegionPanel();
    void closeRegionPanel();
    void saveRegion();

    int m_regionId;
    int m_faultPerId;
    int m_level = 1;
    int m_entryId = 0;
    int m_savedId = 0;
    std::array<Choice, 8> m_choice; // levels 1..7
};
