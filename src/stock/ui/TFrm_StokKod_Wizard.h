#pragma once

#include <array>

#include <QList>

#include "frame/ui/TFrm_Inherited.h"
#include "stock/StockCodes.h"

class DataGrid;
class OverlayPanel;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// "Stok Kodu Tanımlama": builds a stock code by choosing one building block on each level, from
// "Stok Üst Grup" down to at most "Özellik 5"; blocks are added, changed, deleted, and copied from
// one parent to another here. "Aktar" hands the code built so far back to the stock card.
class TFrm_StokKod_Wizard : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(QString code READ code)
public:
    explicit TFrm_StokKod_Wizard(QWidget *parent = nullptr);

    // The current level (1 to 8).
    int level() const { return m_level; }
    // The code and name built from the chosen blocks of the levels down to the current one.
    QString builtCode() const;
    QString builtName() const;
    // The code handed back by "Aktar" (empty until then).
    QString code() const { return m_code; }
    // The blocks "Kopyala" remembered.
    const QList<StockCodes::Block> &copied() const { return m_copied; }

    QLabel *lblBaslik = nullptr;
    DataGrid *grdSecim = nullptr;
    QAction *mnKopyala = nullptr;
    QAction *mnYapistir = nullptr;
    QLineEdit *txtKodu = nullptr;
    QLineEdit *txtAdi = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnGeri = nullptr;
    QPushButton *btnIleri = nullptr;
    QPushButton *btnAktar = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlGiris = nullptr;
    QLineEdit *txtGirisKodu = nullptr;
    QLineEdit *txtGirisAdi = nullptr;
    QPushButton *btnGirisKaydet = nullptr;
    QPushButton *btnGirisVazgec = nullptr;

    void next();
    void back();
    void copy();
    void paste();

protected:
    void prepareForShow() override;
    void escapePressed() override;

private:
    void buildGrid();
    void buildEntryPanel();
    void connectActions();

    // The block chosen on the level above the current one (0 on level 1).
    int parentId() const;
    void openLevel(int focusId);
    void showCaption();
    void takeFocusedRow();
    void showChoices();
    void addEntry();
    void editEntry();
    void openEntry(int id, const QString &code, const QString &name);
    void saveEntry();
    void removeEntry();
    void handBack();
    void openPaths();

    int m_level = 1;
    int m_entryId = 0;
    QString m_code;
    QString m_captionSuffix;
    std::array<StockCodes::Block, StockCodes::Levels + 1> m_choice{}; // levels 1..8
    QList<StockCodes::Block> m_copied;
};
