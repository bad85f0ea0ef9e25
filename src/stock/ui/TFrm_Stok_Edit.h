#pragma once

#include <array>

#include "frame/ui/TFrm_Inherited.h"
#include "stock/StockStore.h"

class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The card of one stock item ("Stok Bilgileri"): its code (typed, proposed or built with the code
// wizard), names, barcode, group, unit, special codes, product group, brand and model, currency,
// VAT rate and prices without VAT (each with its price with VAT beside it and the VAT calculator),
// minimum quantity, notes and whether the mobile application offers it.
class TFrm_Stok_Edit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int stokId READ stokId)
public:
    static inline const QString BrandWindow = QStringLiteral("TFrm_Tesis_Ozellik_MarkaList");
    static inline const QString Note =
        QStringLiteral("   - Fiyat Bilgisi alanına KDV HARİÇ Fiyatları Giriniz!!! \r\n   - KDV HARİÇ Fiyatı Hesaplamak İçin Tutar "
                       "Alanlarının Yanında ki Butonu Tıklayarak Hesaplama Yapabilirsiniz...");

    // stockId 0: a new card.
    explicit TFrm_Stok_Edit(int stockId, QWidget *parent = nullptr);

    // The card as saved (0 while nothing was saved).
    int stokId() const { return m_id; }

    QLabel *lblUyari = nullptr;

    QLineEdit *txtStokKodu = nullptr;
    QPushButton *btnKodOlustur = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    QLineEdit *txtKisaAdi = nullptr;
    QLineEdit *txtMuhasebeKodu = nullptr;
    QLineEdit *txtBarkod = nullptr;
    LookupCombo *cmbGrup = nullptr;
    LookupCombo *cmbBirim = nullptr;
    std::array<LookupCombo *, 4> cmbOzelKod{};
    LookupCombo *cmbUrunGrup = nullptr;
    LookupCombo *cmbUrunMarka = nullptr;
    LookupCombo *cmbUrunModel = nullptr;
    QPushButton *btnMarkaModel = nullptr;

    LookupCombo *cmbDoviz = nullptr;
    QLineEdit *edtKdv = nullptr;
    // Purchase price and the three sales prices, each with its price with VAT and calculator.
    MoneyEdit *edtAlis = nullptr;
    MoneyEdit *edtAlisKdvli = nullptr;
    QPushButton *btnAlisKdv = nullptr;
    std::array<MoneyEdit *, 3> edtSatis{};
    std::array<MoneyEdit *, 3> edtSatisKdvli{};
    std::array<QPushButton *, 3> btnSatisKdv{};
    QLineEdit *edtMinimum = nullptr;
    QLineEdit *txtKalanAdet = nullptr;

    QPlainTextEdit *memAciklama = nullptr;
    QCheckBox *chkMobilGoster = nullptr;

    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The VAT rate as typed, 0 when it is not a whole number.
    int vatRate() const;

protected:
    void prepareForShow() override;
    // Enter in the barcode checks it before the focus moves on.
    bool enterMovesFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCardBox();
    QWidget *buildPriceBox();
    void connectActions();
    void orderFocus();
    void fillDropDowns();
    void fillProductGroups();
    void fillBrands(int keepId = 0);
    void fillModels(int keepId = 0);
    void load();
    void showCard(const StockStore::Card &card);
    StockStore::Card cardFromInputs() const;

    void updateVatViews();
    void calculate(MoneyEdit *price);
    void barcodeEntered();
    void buildCode();
    void openBrands();

    // "Kaydet": saves and closes; a refusal or an error keeps the window open with the input.
    void save();

    int m_id = 0;
    StockStore::Card m_loaded;
    bool m_loading = false;
};
