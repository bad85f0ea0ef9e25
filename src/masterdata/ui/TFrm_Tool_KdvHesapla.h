#pragma once

#include <optional>

#include "frame/ui/TFrm_Inherited.h"

class MoneyEdit;
class QDoubleSpinBox;
class QPushButton;

// "Kdv Hesapla": turns a price with VAT into the price without it and back, for one VAT rate.
// Both prices are shown in the money format; the price handed back is the VAT-exclusive one,
// unrounded, so a gross price typed here comes back exactly once the VAT is added again.
class TFrm_Tool_KdvHesapla : public TFrm_Inherited
{
    Q_OBJECT
public:
    // price: the price the caller holds, taken as VAT-exclusive; its gross is shown beside it.
    TFrm_Tool_KdvHesapla(double price, double ratePercent, QWidget *parent = nullptr);

    // Opens the calculator modally; the VAT-exclusive price when the user pressed "Aktar".
    static std::optional<double> ask(QWidget *parent, double price, double ratePercent);

    // The prices as last typed or computed (unrounded).
    double netPrice() const { return m_net; }
    double grossPrice() const { return m_gross; }
    double ratePercent() const;

    MoneyEdit *edtKdvDahil = nullptr;
    QDoubleSpinBox *edtKdvOran = nullptr;
    MoneyEdit *edtKdvHaric = nullptr;
    QPushButton *btnKdvCikar = nullptr;
    QPushButton *btnKdvEkle = nullptr;
    QPushButton *btnAktar = nullptr;
    QPushButton *btnKapat = nullptr;

    // "Kdv Çıkar": the net price from the gross one; "Kdv Ekle": the gross price from the net one.
    void removeVat();
    void addVat();

protected:
    void prepareForShow() override;

private:
    // Shows both prices; the inputs' own values (rounded to their decimals) do not replace them.
    void showPrices();

    double m_net = 0;
    double m_gross = 0;
    bool m_showing = false;
};
