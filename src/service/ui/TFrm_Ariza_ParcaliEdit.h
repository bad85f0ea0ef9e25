#pragma once

#include <QDate>

#include <array>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Stok Malzemesi Bilgileri": one part or service item fitted on a fault or maintenance visit,
// with its price, currency, warranty and quantity; the site's earlier parts are listed below. The
// line's stock movement is written by the server with the line.
class TFrm_Ariza_ParcaliEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    static inline const QString NotFoundQuestion =
        QStringLiteral("Girmiş olduğunuz kayıt numarası bulunamadı! \n\n Stok Kart Listesinde arama yapmak ister misiniz?");

    // lineId 0: a new line. month: the maintenance month (0 for a fault); voucherKind 10 or 11.
    TFrm_Ariza_ParcaliEdit(int lineId, int recordId, int customerId, const QDate &date, const QString &voucherNumber, int month,
                           int voucherKind, int siteId, QWidget *parent = nullptr);

    // Opens the window modally; true when the line was saved (its id into *savedLineId).
    static bool open(QWidget *parent, int lineId, int recordId, int customerId, const QDate &date,
                     const QString &voucherNumber, int month, int voucherKind, int siteId, int *savedLineId = nullptr);

    int lineId() const { return m_lineId; }
    int stockId() const { return m_stockId; }

    QLineEdit *txtStokKodu = nullptr;
    QPushButton *btnStokBul = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    QLineEdit *txtBirim = nullptr;
    DateEdit *dtpTarih = nullptr;
    QLineEdit *txtMarka = nullptr;
    QLineEdit *txtSeriNo = nullptr;
    QLineEdit *txtTakilanYer = nullptr;
    QComboBox *cmbFiyatTipi = nullptr;
    QComboBox *cmbGaranti = nullptr;
    QLabel *lblGaranti = nullptr;
    MoneyEdit *edtBirimFiyat = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QLineEdit *edtKdv = nullptr;
    MoneyEdit *edtKdvDahil = nullptr;
    QPushButton *btnKdv = nullptr;
    QDoubleSpinBox *edtAdet = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QCheckBox *chkTumHareketler = nullptr;
    DataGrid *grdGecmis = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The card with this id goes into the line (code, name, unit, VAT, currency, prices).
    void chooseCard(int stockId);
    // Enter in "Stok Kodu".
    void codeEntered();
    void loadHistory();
    // The site's warranty as the line sees it (asked 100 ms after the window shows).
    void checkWarranty();

protected:
    void showEvent(QShowEvent *event) override;
    bool enterMovesFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildInputs(class QGridLayout *g);
    void connectActions();
    void loadLine();
    void findCard();
    void showGross();
    void priceKindChosen();
    void calculate();
    void save();
    // The rate of the line's currency on its day: the stored one, else asked; nothing when the
    // user gave none.
    std::optional<double> rateOfDay();

    int m_lineId;
    int m_recordId;
    int m_customerId;
    QString m_voucherNumber;
    int m_month;
    int m_voucherKind;
    int m_siteId;
    int m_stockId = 0;
    std::array<double, 3> m_prices{0, 0, 0};
    bool m_warrantyChecked = false;
    bool m_underWarranty = false;
    bool m_loading = false;
};
