#pragma once

#include "finance/Invoices.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Fatura Rapor": the invoices of both directions with their amounts, VAT groups and
// withholding, the sums of the result, and under a splitter the lines of the current invoice.
// Opens an invoice in the entry window, deletes it, prints it again once it was sent
// electronically, and reports the result with its lines.
class TFrm_Fatura_Rapor : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Fatura_Rapor(QWidget *parent = nullptr);

    // The sums of the result, each to the kuruş.
    struct Totals
    {
        double amount = 0;      // FaturaTutar
        double discount = 0;    // IndirimTutar
        double subTotal = 0;    // amount − discount
        double vat = 0;         // KdvToplam
        double withheld = 0;    // KdvTevkifat
        double grandTotal = 0;  // GenelToplam
    };
    const Totals &totals() const { return m_totals; }

    DateEdit *dtTarih1 = nullptr;
    DateEdit *dtTarih2 = nullptr;
    QLineEdit *txtCari = nullptr;
    QLineEdit *txtFaturaNo = nullptr;
    QComboBox *cmbIslemTipi = nullptr;   // index = direction, 0 both
    QComboBox *cmbFaturaDurum = nullptr; // index = Invoices::StateFilter
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    DataGrid *grdDetay = nullptr;
    QLineEdit *txtFaturaTutar = nullptr;
    QLineEdit *txtIndirimTutar = nullptr;
    QLineEdit *txtAraToplam = nullptr;
    QLineEdit *txtKdvTutar = nullptr;
    QLineEdit *txtTevkifatTutar = nullptr;
    QLineEdit *txtGenelToplam = nullptr;
    QPushButton *btnFaturaSil = nullptr;
    QPushButton *btnTekrarYazdir = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    Invoices::ListFilter filter() const;
    // Runs the query and stands on the invoice (0: the first row); the sums and the lines follow.
    void search(int invoiceId = 0);
    // The lines of the current invoice.
    void showLines();

protected:
    void prepareForShow() override;

private:
    QWidget *buildFilters();
    void buildList();
    void buildLines();
    QWidget *buildTotals();
    void connectActions();
    void clearQuery();
    void showTotals();
    void openEntry(int lineId);
    void remove();
    void reprint();

    Totals m_totals;
};
