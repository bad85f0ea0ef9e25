#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Asansör ( Tesis ) Toplu Barkod Listesi Oluşturma": sites of maintenance customers whose contract
// is in force that lack barcodes (of one kind, or any), and the standard barcodes made for the
// chosen sites at once, then printed as labels on request.
class TFrm_Tesis_BarkodEdit : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_BarkodEdit(QWidget *parent = nullptr);

    static inline const QString DoneQuestion =
        QStringLiteral("Barkod Oluşturma işlemi tamamlandı... Oluşturulan barkodları yazdırmak ister misiniz?");
    static inline const QString DoneMessage = QStringLiteral("Barkod Oluşturma işlemi tamamlandı...");

    QLineEdit *txtTesisAdi = nullptr;
    LookupCombo *cmbBolge = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    // The kinds in kind order, then "Hiç Barkodu Olmayan Tesisler".
    QComboBox *cmbOlmayanBarkod = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QCheckBox *chkOlusturG = nullptr;
    QCheckBox *chkOlusturU = nullptr;
    QCheckBox *chkOlusturK = nullptr;
    QCheckBox *chkOlusturM = nullptr;
    QPushButton *btnTumunuSec = nullptr;
    QPushButton *btnBarkodOlustur = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();
    // The ids of the barcodes the last creation made.
    const QList<int> &createdIds() const { return m_created; }

protected:
    void prepareForShow() override;

private:
    void buildFilters();
    void buildList();
    void buildButtons();
    void connectActions();
    void create();

    QList<int> m_created;
};
