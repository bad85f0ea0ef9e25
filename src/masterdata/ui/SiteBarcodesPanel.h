#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "masterdata/SiteBarcodes.h"

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// The "Barkodlar" tab of the site window: the site's barcodes, added or changed here and written
// with the site ("Barkod Ekle"; a double click picks a row for change), deleted in the database at
// once ("Barkod Sil", delete right of the site screen), and the standard barcodes made at once
// ("Otomatik Barkod Tanımla", hidden while the settings make them on every save).
class SiteBarcodesPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SiteBarcodesPanel(QWidget *parent = nullptr);

    static inline const QString DeleteQuestion = QStringLiteral(
        "DİKKAT! Tesise ait Barkod Bilgisi silindiğinde SİLİNEN BARKOD NUMARASI ile MOBİL CİHAZINIZDAN TESİS BİLGİLERİNE "
        "ERİŞİLEMEZ!!!\n\nMobil Cihazınızdan Tesis Bilgilerine ulaşılamaması sonucu, İŞLERİNİZDE AKSAKLIKLAR "
        "YAŞANABİLİR!\n\nSeçili Barkod Bilgisini silmek istediğinize emin misiniz?");
    static inline const QString SaveFirstQuestion = QStringLiteral(
        "Otomatik Barkod tanımlamak için öncelikle Tesis Kayıt işlemini tamamlamanız gerekmektedir!\n\n"
        "Tesis bilgilerini kaydettikten sonra Barkod tanımlamak ister misiniz?");
    static inline const QString NumberInListMessage = QStringLiteral("Girmiş olduğunuz Barkod Numarası zaten tanımlıdır! ");
    // "Tesis için "<kind>" Barkod tanımlıdır! Barkod tipini kontrol ediniz..."
    static QString kindTakenMessage(int kind);

    // The site the rows belong to (0 while it is not saved) and its name (the note of standard barcodes).
    void setSite(int siteId, const QString &siteName);
    int siteId() const { return m_siteId; }
    // Replaces the rows (as loaded, or as written by the site's save) and empties the inputs.
    void setRows(const QList<SiteBarcode> &rows);
    // The rows with their marks; after changing them directly, refresh() shows them again.
    QList<SiteBarcode> &rows() { return m_rows; }
    void refresh();
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Whether a row is new or changed (not written yet).
    bool hasPending() const;
    // Asked by "Otomatik Barkod Tanımla" for a site not saved yet, after the user agreed: saves the
    // site (a save that asked for barcode creation) and returns true when it now has an id
    // (setSite has been called).
    void setEnsureSaved(std::function<bool()> ensureSaved) { m_ensureSaved = std::move(ensureSaved); }

    QComboBox *cmbBarkodTipi = nullptr;
    QLineEdit *txtBarkodNo = nullptr;
    QLineEdit *txtBarkodAciklama = nullptr;
    QPushButton *btnBarkodEkle = nullptr;
    QPushButton *btnBarkodSil = nullptr;
    QPushButton *btnOtoBarkod = nullptr;
    DataGrid *grdBarkod = nullptr;

signals:
    // The user added or changed a row (the site window then has something to save).
    void changed();

private:
    void buildInputs();
    void buildGrid();
    void connectActions();

    // Double click: the row's values go into the inputs and "Barkod Ekle" changes it.
    void pick();
    void addOrChange();
    void remove();
    void createStandard();
    void clearInputs();
    // The index in m_rows of the grid's current row, -1 without one.
    int currentIndex() const;
    // Brings this tab to the front of the window's tabs.
    void showTab();

    QList<SiteBarcode> m_rows;
    int m_siteId = 0;
    QString m_siteName;
    int m_editIndex = -1; // the row "Barkod Ekle" changes, -1: it adds one
    std::function<bool()> m_ensureSaved;
};
