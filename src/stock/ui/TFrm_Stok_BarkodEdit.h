#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Stok Barkod Tanımlama": the incoming stock movements with the number of labels each already has
// (rows whose label count differs from their quantity drawn in the colour of the legend), and the
// missing labels made at once for every listed movement.
class TFrm_Stok_BarkodEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Stok_BarkodEdit(QWidget *parent = nullptr);

    // The colour of movements that lack labels, RGB(254, 177, 180).
    static constexpr unsigned MissingColour = 0xFEB1B4;

    DateEdit *dtTarih1 = nullptr;
    DateEdit *dtTarih2 = nullptr;
    QLineEdit *txtBelgeNo = nullptr;
    QLineEdit *txtStokKodu = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    QComboBox *cmbBarkodDurum = nullptr; // "Tüm Kayıtlar", "Barkodsuzlar"
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QLabel *lblBarkodsuz = nullptr;
    QPushButton *btnBarkodOlustur = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();
    // The labels the last creation made.
    int createdCount() const { return m_created; }

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void create();

    int m_created = 0;
};
