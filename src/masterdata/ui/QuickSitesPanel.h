#pragma once

#include <QList>

#include "frame/ui/OverlayPanel.h"

class LookupCombo;
class MoneyEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Hızlı Tesis Ekleme" over the customer card: a number of sites made at once under the saved
// customer, one block (A, B, ...) each, with the same type, stops, flats, fee and staff.
class QuickSitesPanel : public OverlayPanel
{
    Q_OBJECT
public:
    // window: the card the panel is shown over.
    explicit QuickSitesPanel(QWidget *window);

    // Fills the drop-downs, proposes the customer's code and title and the defaults, and shows the
    // panel with the given areas of the window disabled.
    void showFor(int customerId, const QString &code, const QString &title, const QList<QWidget *> &disable);

    LookupCombo *cmbHBolge = nullptr;
    LookupCombo *cmbHTip = nullptr;
    QSpinBox *spnHDurak = nullptr;
    QLineEdit *txtHTesisKodu = nullptr;
    QLineEdit *txtHTesisAdi = nullptr;
    QSpinBox *spnHTesisSayisi = nullptr;
    QSpinBox *spnHDaire = nullptr;
    MoneyEdit *edtHBakimUcret = nullptr;
    MoneyEdit *edtHBakimUcretKdvli = nullptr;
    LookupCombo *cmbHBakimPer = nullptr;
    LookupCombo *cmbHArizaPer = nullptr;
    QPushButton *btnHEkle = nullptr;
    QPushButton *btnHVazgec = nullptr;

signals:
    // The sites were made and the panel is hidden; firstId: the first new site (0 when none).
    void sitesAdded(int firstId);

private:
    // The captioned inputs of the panel.
    void buildFields();
    // The fee without VAT with the VAT-included fee beside it, as one row.
    void buildFeeRow(QGridLayout *grid);
    void connectActions();
    // The VAT-included fee after the fee, at the rate of the settings.
    void updateFeeWithVat();
    // "Ekle": the required fields, the question, then the sites are made and the panel closes.
    void addSites();

    int m_customerId = 0;
};
