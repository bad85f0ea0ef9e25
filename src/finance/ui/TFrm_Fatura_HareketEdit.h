#pragma once

#include <QList>

#include <array>
#include <optional>

#include "finance/Invoices.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

// "Fatura Kayıt": one purchase or sales invoice typed by hand. The header with the customer, the
// lines held in the window (added, changed and removed in memory) and the totals with discount and
// withholding; "Kaydet" writes the whole invoice with its ledger and stock movements at once.
class TFrm_Fatura_HareketEdit : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int savedId READ savedId)
public:
    static inline const QString CustomerNotFoundQuestion = QStringLiteral(
        "Girmiş olduğunuz Cari Kodu bulunamadı! \n\n Cari Listesinde arama yapmak ister misiniz?");
    static inline const QString StockNotFoundQuestion = QStringLiteral(
        "Girmiş olduğunuz kayıt numarası bulunamadı! \n\n Stok Kart Listesinde arama yapmak ister misiniz?");
    static inline const QString DailyRateQuestion =
        QStringLiteral("Günlük Döviz Kuru Girilmemiş! Döviz kurunu şimdi girmek ister misiniz?");
    static inline const QString LineDeleteQuestion = QStringLiteral("Seçili Ürün Kalemini silmek istiyor musunuz?");

    // direction: Invoices::Purchase or Sales; -1 with an invoice id takes the stored invoice's.
    // invoiceId 0: a new invoice. lineId above 0: the line grid stands on that line.
    TFrm_Fatura_HareketEdit(int direction, int invoiceId, int lineId = 0, QWidget *parent = nullptr);

    // The invoice id after a save (0 while nothing was saved), for the list to select it.
    int savedId() const { return m_savedId; }
    int direction() const { return m_direction; }
    int invoiceId() const { return m_id; }
    int customerId() const { return m_customerId; }
    // The lines as the window holds them (not yet written until "Kaydet").
    const QList<Invoices::Line> &lines() const { return m_lines; }
    // The totals of the window as last computed.
    const InvoiceTotals::Result &totals() const { return m_totals; }
    // The line being edited (its index in lines()), -1 when a new one is typed.
    int editedRow() const { return m_editRow; }

    QLabel *lblBaslik = nullptr;
    // " Kayıt Bilgileri "
    DateEdit *dtpTarih = nullptr;
    QTimeEdit *tmSaat = nullptr;
    QLineEdit *txtFaturaSeri = nullptr;
    QLineEdit *txtFaturaNo = nullptr;
    QLineEdit *txtIrsaliyeNo = nullptr;
    QCheckBox *chkAktif = nullptr;
    QLineEdit *txtEFaturaNo = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QPushButton *btnCariBul = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtAdres = nullptr;
    QLineEdit *txtVDaire = nullptr;
    QLineEdit *txtVNo = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    // "Stok Bilgileri"
    LookupCombo *cmbDepo = nullptr;
    QCheckBox *chkSerbestFatura = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QDoubleSpinBox *edtDovizKuru = nullptr;
    QLineEdit *txtStokKodu = nullptr;
    QPushButton *btnStokBul = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    MoneyEdit *edtBirimFiyat = nullptr;
    QPushButton *btnKdvHesapla = nullptr;
    QLineEdit *edtKdv = nullptr;
    QDoubleSpinBox *edtMiktar = nullptr;
    QLineEdit *txtBirim = nullptr;
    QPushButton *btnUrunEkle = nullptr;
    QPushButton *btnUrunSil = nullptr;
    QPushButton *btnIptalEt = nullptr;
    DataGrid *grdList = nullptr;
    // The totals
    MoneyEdit *edtFaturaTutar = nullptr;
    QCheckBox *chkKdvDahil = nullptr;
    QDoubleSpinBox *edtIndirimOran = nullptr;
    MoneyEdit *edtIndirimTutar = nullptr;
    MoneyEdit *edtAraToplam = nullptr;
    std::array<QLineEdit *, 3> edtKdvOran{};
    std::array<MoneyEdit *, 3> edtKdvTutar{};
    MoneyEdit *edtToplamKdv = nullptr;
    QCheckBox *chkTevkifat = nullptr;
    QLineEdit *edtOranPay = nullptr;
    QLineEdit *edtOranPayda = nullptr;
    MoneyEdit *edtTevkifatTutar = nullptr;
    MoneyEdit *edtGenelToplam = nullptr;
    QCheckBox *chkEFatura = nullptr;
    QCheckBox *chkEFaturaIade = nullptr;
    QPushButton *btnKaydet = nullptr;
    QCheckBox *chkYazdir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    // The customer with this id goes into the header (code, title, address, tax numbers, price kind,
    // withholding and e-invoice state).
    void chooseCustomer(int customerId);
    // Enter in "Cari Kodu": the exact code, else the question and the search.
    void customerCodeEntered();
    // The stock card with this id goes into the line inputs.
    void chooseCard(int stockId);
    // Enter in "Stok Kodu".
    void stockCodeEntered();
    // "Ürün Ekle": the line inputs into the grid (the edited line is replaced).
    void addLine();
    // Double-click: the grid's current line into the inputs.
    void editCurrentLine();
    // "Ürün Sil": the grid's current line out of the window.
    void removeCurrentLine();
    // "İptal Et": the line inputs as for a new line.
    void resetLineInputs();
    // Computes the totals from the lines and the discount and withholding fields and shows them.
    void recalculate();
    // A typed depot name that is not in the list.
    void depotNameMissing(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    bool enterMovesFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Esc does nothing in this window.
    void escapePressed() override {}
    bool hasUnsavedChanges() const override;

private:
    QWidget *buildHeader();
    QWidget *buildLineInputs();
    QWidget *buildTotals();
    void buildGrid();
    void connectActions();
    void fillLists();
    void loadInvoice(int lineId);
    void startNew();
    void askDailyRate();
    void lockInputs();
    void showLines();
    void showElectronicNumber(const Invoices::Invoice &invoice);
    void findCustomer();
    void findCard();
    void currencyChosen();
    void freeLineToggled(bool free);
    void activeToggled(bool active);
    void printToggled(bool print);
    void discountEdited(bool byPercent);
    void discountCleared();
    // The discount fields as the window computed them (not as typed by the user).
    void showDiscount(double amount, double percent);
    void withholdingToggled(bool on);
    void vatInclusiveToggled(bool on);
    void calculateVat();
    void save();
    void removeInvoice();
    // The invoice as the window holds it.
    Invoices::Invoice invoiceFromInputs() const;
    InvoiceTotals::Input totalsInput() const;
    // The rate of the line's currency on the invoice date (1 for lira); nothing without a stored rate.
    std::optional<double> rateOfDay(int currencyId) const;
    int rowOfKey(int detailId, int tmpKey) const;
    bool locked() const { return m_eState > 0; }

    int m_direction;
    int m_id;
    int m_savedId = 0;
    int m_customerId = 0;
    int m_priceKind = 0;
    bool m_withholdingMinimumOn = false;
    double m_withholdingMinimum = 0;
    bool m_loadedActive = true;
    int m_eState = 0;
    Invoices::Invoice m_loaded;       // the stored invoice as loaded (bulk print values kept)
    QList<Invoices::Line> m_lines;
    QList<int> m_tmpKeys;             // TmpRecNo of each line: -1 for lines read from the database
    int m_nextTmpKey = 1;
    int m_editRow = -1;
    int m_stockId = 0;
    std::array<double, 3> m_salePrices{0, 0, 0};
    bool m_discountByPercent = false;
    bool m_settingDiscount = false;
    bool m_percentTyped = false;
    bool m_amountTyped = false;
    bool m_linesChanged = false;
    bool m_loading = false;
    bool m_shown = false;
    InvoiceTotals::Result m_totals;
};
