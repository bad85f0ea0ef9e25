#pragma once

#include "finance/Invoices.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Fatura Hareket İşlemleri": the invoices of one direction (purchase or sales) with their
// customer, filtered by date, number, customer, remark, dispatch note and state. Adds and opens
// invoices in the entry window, deletes them with everything that hangs on them, and reports the
// list with its lines.
class TFrm_Fatura_HareketList : public TFrm_Inherited
{
    Q_OBJECT
public:
    // direction: Invoices::Purchase or Invoices::Sales.
    explicit TFrm_Fatura_HareketList(int direction, QWidget *parent = nullptr);

    // The window that enters one invoice, opened by class with QVariantMap{IslemTipi, FaturaId,
    // FaturaDetayId}; it hands the saved invoice's id back in its property "savedId".
    static inline const QString EntryWindow = QStringLiteral("TFrm_Fatura_HareketEdit");

    int direction() const { return m_direction; }

    QLabel *lblBaslik = nullptr;
    DateEdit *dtTarih1 = nullptr;
    DateEdit *dtTarih2 = nullptr;
    QLineEdit *txtFaturaNo = nullptr;
    QLineEdit *txtCariKodu = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtAciklama = nullptr;
    QLineEdit *txtIrsaliyeNo = nullptr;
    QComboBox *cmbFaturaDurum = nullptr; // index = Invoices::StateFilter
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    Invoices::ListFilter filter() const;
    // Runs the query and stands on the invoice (0: the first row).
    void search(int invoiceId = 0);

protected:
    void prepareForShow() override;

private:
    QWidget *buildFilters();
    void buildList();
    void connectActions();
    void clearQuery();
    void openEntry(int invoiceId);
    void remove();

    int m_direction;
};

// Opens the invoice entry window for an invoice (0: a new one) of a direction (-1: the stored
// invoice's), standing on a line (0: none); the id of the invoice saved in it, 0 when nothing was
// saved, or nothing when the program has no entry window.
std::optional<int> openInvoiceEntry(QWidget *parent, int direction, int invoiceId, int lineId);
