#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Stok Hareket Raporu": the stock movements of every document kind with their lira amounts,
// filtered by kind, direction, depot, dates, document, item, customer and site; parts replaced
// under warranty stand out. A double click opens the row's document.
class TFrm_Stok_HareketRapor : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Stok_HareketRapor(QWidget *parent = nullptr);

    // The result field whose RGB value colours a row (warranty rows).
    static inline const QString ColourField = QStringLiteral("Renk");

    // The window that shows a document of the kind (KayitTipi); empty for an unknown kind.
    static QString documentWindow(int kind);

    QComboBox *cmbKayitTipi = nullptr; // "Tümü", then the kinds 10 to 14
    QComboBox *cmbIslemTipi = nullptr; // "Tümü", "Giriş", "Çıkış"
    LookupCombo *cmbDepo = nullptr;
    DateEdit *dtTarih1 = nullptr;
    DateEdit *dtTarih2 = nullptr;
    QLineEdit *txtBelgeNo = nullptr;
    QLineEdit *txtStokKodu = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);
    // Opens the document of the current row, then searches again and stands on the row.
    void openDocument();

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void connectActions();
};
