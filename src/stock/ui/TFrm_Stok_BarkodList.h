#pragma once

#include <QList>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Stok Barkod Listesi": the barcode labels of goods received with their item and document;
// a label's number changed, labels deleted, the missing labels made, and the labels printed.
class TFrm_Stok_BarkodList : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Stok_BarkodList(QWidget *parent = nullptr);

    static inline const QString DeleteQuestion = QStringLiteral("Seçili Barkod kayıtlarını silmek istiyor musunuz?");

    QLineEdit *txtStokKodu = nullptr;
    QLineEdit *txtStokAdi = nullptr;
    QLineEdit *txtBarkodNo = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnBarkodSil = nullptr;
    QPushButton *btnBarkodOlustur = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void search(int selectId = 0);
    // The selected labels in the grid's order, or the current one when none is selected.
    QList<int> chosenIds() const;

protected:
    void prepareForShow() override;

private:
    QLayout *buildFilters();
    void buildList();
    void connectActions();
    void renumber();
    void remove();
    void openCreation();
};
