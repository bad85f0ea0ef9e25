#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

// "Stok Listesi": the goods cards (not the service items) with filters on code, name, group, the
// special codes and the product group, brand and model; adding, changing and deleting cards, the
// list report and the bulk update of the selected cards. Opened as a picker it hands the chosen
// card back (property stokId).
class TFrm_Stok_List : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int stokId READ stockId)
public:
    static inline const QString CardWindow = QStringLiteral("TFrm_Stok_Edit");
    // The property the card window hands its saved card back in.
    static constexpr const char *CardProperty = "stokId";

    explicit TFrm_Stok_List(bool picker = false, QWidget *parent = nullptr);

    // The card handed back by a picker (0 when none was chosen).
    int stockId() const { return m_chosen; }

    QLineEdit *txtStokKodu = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    LookupCombo *cmbGrup = nullptr;
    LookupCombo *cmbOzelKod1 = nullptr;
    LookupCombo *cmbOzelKod2 = nullptr;
    LookupCombo *cmbOzelKod3 = nullptr;
    LookupCombo *cmbOzelKod4 = nullptr;
    LookupCombo *cmbUrunGrup = nullptr;
    LookupCombo *cmbUrunMarka = nullptr;
    LookupCombo *cmbUrunModel = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnTopluGuncelle = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Runs the query with the filters and stands on the card (0: the first row).
    void search(int selectId = 0);

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void connectActions();
    void fillDropDowns();
    void productGroupChanged();
    void brandChanged();

    void add();
    void change();
    void remove();
    void bulkUpdate();

    bool m_picker = false;
    int m_chosen = 0;
};
